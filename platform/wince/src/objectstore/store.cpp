// The object store file: opening it (owner-only, WAL, every commit synced),
// its tables, the shared connection and its statement cache.
#include "store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <set>

#include "wince/device.h"
#include "wince/errors.h"

namespace wince::objectstore {
namespace {

// Version 1 of the store's tables, made once in a new file.
const char* const kSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS cedb_databases(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  fold TEXT NOT NULL UNIQUE,
  type INTEGER NOT NULL,
  flags INTEGER NOT NULL,
  modified INTEGER NOT NULL,
  num_records INTEGER NOT NULL DEFAULT 0,
  size INTEGER NOT NULL DEFAULT 0,
  nsorts INTEGER NOT NULL,
  sort0 INTEGER, flags0 INTEGER, sort1 INTEGER, flags1 INTEGER,
  sort2 INTEGER, flags2 INTEGER, sort3 INTEGER, flags3 INTEGER);
CREATE TABLE IF NOT EXISTS cedb_records(
  oid INTEGER PRIMARY KEY AUTOINCREMENT,
  db INTEGER NOT NULL,
  k0 BLOB NOT NULL, k1 BLOB, k2 BLOB, k3 BLOB,
  props BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS cedb_records_k0 ON cedb_records(db, k0);
CREATE INDEX IF NOT EXISTS cedb_records_k1 ON cedb_records(db, k1);
CREATE INDEX IF NOT EXISTS cedb_records_k2 ON cedb_records(db, k2);
CREATE INDEX IF NOT EXISTS cedb_records_k3 ON cedb_records(db, k3);
CREATE TABLE IF NOT EXISTS reg_keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  modified INTEGER NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS reg_values(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  key INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(key, fold));
INSERT OR IGNORE INTO reg_keys(id, parent, name, fold, modified) VALUES
  (1, 0, 'HKEY_CLASSES_ROOT', 'hkey_classes_root', 0),
  (2, 0, 'HKEY_CURRENT_USER', 'hkey_current_user', 0),
  (3, 0, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine', 0);
PRAGMA user_version = 1;
COMMIT;
)sql";

int SchemaVersion(sqlite3* db, int& version) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      version = sqlite3_column_int(stmt, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

struct Store {
  std::mutex lock;
  sqlite3* db = nullptr;
  uint64_t generation = 0;
  uint64_t write_serial = 0;
  std::unordered_map<const char*, sqlite3_stmt*> statements;
  std::set<std::string> reported;  // paths whose failure was already printed
};

Store& TheStore() {
  static auto* store = new Store;  // outlives static destruction
  return *store;
}

void CloseLocked(Store& store) {
  for (auto& entry : store.statements) sqlite3_finalize(entry.second);
  store.statements.clear();
  if (store.db) {
    sqlite3_close_v2(store.db);
    store.db = nullptr;
  }
}

void Report(Store& store, const std::string& path, const char* what) {
  if (store.reported.insert(path).second)
    std::fprintf(stderr, "object store %s cannot be opened: %s\n", path.c_str(), what);
}

bool OpenLocked(Store& store) {
  std::string path = ObjectStorePath();
  // Create the file owner-only before SQLite does; its journal files take
  // the same permissions.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    Report(store, path, std::strerror(errno));
    return false;
  }
  ::close(fd);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
  }
  const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
  int version = 0;
  if (rc == SQLITE_OK) rc = SchemaVersion(db, version);
  if (rc == SQLITE_OK && version < 1) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // A file that is not a store (or is damaged) is left as it is.
    Report(store, path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    SetErrorFromSqlite(rc);
    sqlite3_close_v2(db);
    return false;
  }
  store.reported.erase(path);
  store.db = db;
  ++store.generation;
  return true;
}

}  // namespace

StoreAccess::StoreAccess() : lock_(TheStore().lock) {
  Store& store = TheStore();
  if (!store.db) OpenLocked(store);
  db_ = store.db;
}

uint64_t StoreAccess::generation() const { return TheStore().generation; }
uint64_t StoreAccess::write_serial() const { return TheStore().write_serial; }
void StoreAccess::NoteWrite() { ++TheStore().write_serial; }

bool StoreAccess::Exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    SetErrorFromSqlite(rc, db_);
    return false;
  }
  return true;
}

sqlite3_stmt* StoreAccess::Prepare(const char* sql) {
  auto& statements = TheStore().statements;
  auto found = statements.find(sql);
  if (found != statements.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    SetErrorFromSqlite(rc);
    return nullptr;
  }
  statements.emplace(sql, stmt);
  return stmt;
}

Query::Query(StoreAccess& access, const char* sql) : access_(access) {
  if (access_.ok()) stmt_ = access_.Prepare(sql);
}

Query::~Query() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
}

void Query::Bind(int index, int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}
void Query::Bind(int index, const std::string& blob) {
  if (stmt_) sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}
void Query::BindStatic(int index, const std::string& blob) {
  if (stmt_) sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
}
void Query::BindText(int index, const std::string& utf8) {
  if (stmt_) sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}
void Query::BindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
}

int Query::Step() {
  if (!stmt_) return SQLITE_ERROR;
  int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) SetErrorFromSqlite(rc, access_.db());
  return rc;
}

int64_t Query::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
std::string Query::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}
std::string Query::Text(int column) const {
  const unsigned char* data = sqlite3_column_text(stmt_, column);
  int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}
bool Query::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

namespace {

// Runs a cached statement without results (BEGIN, COMMIT, ROLLBACK).
bool RunCached(StoreAccess& access, const char* sql) {
  sqlite3_stmt* stmt = access.Prepare(sql);
  if (!stmt) return false;
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) SetErrorFromSqlite(rc, access.db());
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

const char kBegin[] = "BEGIN IMMEDIATE";
const char kCommit[] = "COMMIT";
const char kRollback[] = "ROLLBACK";

}  // namespace

Transaction::Transaction(StoreAccess& access) : access_(access) {
  begun_ = access_.ok() && RunCached(access_, kBegin);
}

Transaction::~Transaction() {
  if (begun_ && !done_) {
    DWORD saved = GetLastError();  // keep the reason of the failure, not the rollback's
    RunCached(access_, kRollback);
    SetLastError(saved);
  }
}

bool Transaction::Commit() {
  if (!begun_ || done_) return false;
  done_ = true;
  if (!RunCached(access_, kCommit)) {
    DWORD saved = GetLastError();
    RunCached(access_, kRollback);
    SetLastError(saved);
    return false;
  }
  access_.NoteWrite();
  return true;
}

void SetErrorFromSqlite(int rc, sqlite3* db) {
  if ((rc & 0xff) == SQLITE_IOERR && db) {
    int e = errno;  // the failed write's own, when SQLite kept none
    if (int kept = sqlite3_system_errno(db)) e = kept;
    if (e == ENOSPC || e == EFBIG || e == EDQUOT) {
      SetLastError(ERROR_DISK_FULL);
      return;
    }
  }
  switch (rc & 0xff) {
    case SQLITE_FULL: SetLastError(ERROR_DISK_FULL); break;
    case SQLITE_IOERR:
      SetLastError(rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ ? ERROR_READ_FAULT : ERROR_WRITE_FAULT);
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: SetLastError(ERROR_INVALID_DATA); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: SetLastError(ERROR_SHARING_VIOLATION); break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: SetLastError(ERROR_ACCESS_DENIED); break;
    case SQLITE_NOMEM: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    case SQLITE_TOOBIG: SetLastError(ERROR_INVALID_PARAMETER); break;
    default: SetLastError(ERROR_INTERNAL_ERROR); break;
  }
}

int64_t FileTimeNow() {
  using namespace std::chrono;
  int64_t since_1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  return since_1970 + 116444736000000000LL;
}

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    uint32_t c;
    size_t extra;
    if (b < 0x80) { c = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { out += u'\xFFFD'; ++i; continue; }
    bool bad = false;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) { bad = true; break; }
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (bad) { out += u'\xFFFD'; ++i; continue; }
    i += extra + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace wince::objectstore

namespace wince {

std::string ObjectStorePath() { return DeviceFolder() + "/objectstore.db"; }

void CloseObjectStore() {
  auto& store = objectstore::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  objectstore::CloseLocked(store);
}

}  // namespace wince
