#include "server_database.h"

#include <sys/stat.h>

bool OpenServerDatabase(const std::string& path, const char* schema, sqlite3*& db, std::string& error) {
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    error = "cannot open " + path;
    return false;
  }
  ::chmod(path.c_str(), 0600);
  // Set before the schema runs, which may itself have to wait for another connection's lock.
  sqlite3_busy_timeout(db, 5000);
  const std::string statements = std::string("PRAGMA journal_mode=WAL;") + schema;
  if (sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = "cannot prepare " + path + ": " + sqlite3_errmsg(db);
    return false;
  }
  return true;
}
