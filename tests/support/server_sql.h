// A change made on the stand-in server's side between runs, straight into
// the company database of its data folder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace test_support {

inline void ExecCompanySql(const std::string& dataDir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir + "/company.db").c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The text with its quotes doubled, to stand inside an SQL string.
inline std::string SqlQuoted(std::string text) {
  for (size_t at = 0; (at = text.find('\'', at)) != std::string::npos; at += 2) text.insert(at, "'");
  return text;
}

// The server renames one of its list entries, keeping its list id.
inline void RenameListEntry(const std::string& dataDir, const std::string& kind, const std::string& was,
                            const std::string& name) {
  ExecCompanySql(dataDir, "UPDATE list_records SET full_name = '" + SqlQuoted(name) +
                              "', fields = replace(fields, '\"" + SqlQuoted(was) + "\"', '\"" + SqlQuoted(name) +
                              "\"') WHERE kind = '" + kind + "' AND full_name = '" + SqlQuoted(was) + "'");
}

}  // namespace test_support
