// The object store file: opening it (owner-only, WAL, every commit synced),
// its tables, the shared connection and its statement cache.
#include "store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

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
  // An open batch belongs to the thread that began it; the others' calls
  // wait for its end. Nested batches only count.
  std::condition_variable batchEnded;
  std::thread::id batchOwner;
  int batchDepth = 0;
  uint64_t batchSerial = 0;     // counts the outermost batches begun
  bool batchAbandoned = false;  // an inner batch gave up: the whole one goes
  uint64_t generation = 0;
  uint64_t write_serial = 0;
  std::unordered_map<const char*, sqlite3_stmt*> statements;
  std::set<std::string> reported;  // paths whose failure was already printed
  std::string failure;             // why the last opening failed
  // Why the store in use, or the one last refused, is damaged; empty when
  // it is not known to be.
  std::string damage;
  // Files found damaged, by path: their signature then and the reason.
  std::map<std::string, std::pair<std::string, std::string>> damaged;
  // When SQLite rolled an open batch's transaction back under it (a full
  // disk), the error that did so: the batch's later writes fail too.
  DWORD batchBroken = 0;
  // The long walk's page cache is set.
  bool walkCacheOn = false;
};

// The tables a store of this version has.
const char* const kTables[] = {"cedb_databases", "cedb_records", "reg_keys", "reg_values"};

uint32_t BigEndian(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  return value;
}

// Whether the file is shorter than its own header says, which a file that
// lost its end is, but so is one a checkpoint is writing at the moment. The
// header's page count holds only while its change counter matches the one
// it was written with.
bool LooksShort(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char header[100];
  ssize_t got = ::read(fd, header, sizeof header);
  struct stat st{};
  fstat(fd, &st);
  ::close(fd);
  if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return false;
  uint32_t page_size = BigEndian(header + 16, 2);
  if (page_size == 1) page_size = 65536;
  uint32_t pages = BigEndian(header + 28, 4);
  bool count_valid = pages > 0 && BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
  return count_valid && static_cast<uint64_t>(st.st_size) < static_cast<uint64_t>(pages) * page_size;
}

// SQLite's own check, which reads every page; asked of a file that looks
// short, and when a program starts.
bool PassesQuickCheck(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW &&
            std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
  sqlite3_finalize(stmt);
  return ok;
}

bool HasTable(sqlite3* db, const char* name) {
  sqlite3_stmt* stmt = nullptr;
  bool found = false;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    found = sqlite3_step(stmt) == SQLITE_ROW;
  }
  sqlite3_finalize(stmt);
  return found;
}

int CountRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int count = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    count = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return count;
}

// Why an opened file cannot be used as this version's store; null when it
// can. A file with tables of its own is never taken for a new store.
const char* StoreProblem(sqlite3* db, int version) {
  if (version > 1) return "made by a newer version of the program";
  if (version < 1) {
    return CountRows(db, "SELECT count(*) FROM sqlite_master") == 0 ? nullptr
                                                                     : "a database of something else, not an object store";
  }
  for (const char* table : kTables)
    if (!HasTable(db, table)) return "damaged: a table of the store is missing";
  const int outOfRange = CountRows(db, "SELECT count(*) FROM cedb_databases WHERE nsorts < 0 OR nsorts > 4");
  if (outOfRange < 0) return "damaged: a page of the file cannot be read";
  if (outOfRange > 0) return "damaged: a database entry has a sort count out of range";
  return nullptr;
}

// Files of the device are the owner's alone; one found open to others is
// closed to them, which is said once.
void KeepOwnerOnly(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return;
  if (chmod(path.c_str(), st.st_mode & 0700) == 0)
    std::fprintf(stderr, "%s was open to others; it is now the owner's only\n", path.c_str());
}

Store& TheStore() {
  static auto* store = new Store;  // outlives static destruction
  return *store;
}

std::atomic<int> g_commitsBeforeCut{0};

// A commit reached the file; the crash tests may end the process here.
void NoteCommit() {
  if (g_commitsBeforeCut.load() > 0 && --g_commitsBeforeCut == 0) _exit(kCutExitStatus);
}

void EndBatchLocked(Store& store) {
  store.batchDepth = 0;
  store.batchOwner = std::thread::id();
  store.batchAbandoned = false;
  store.batchBroken = 0;
  store.batchEnded.notify_all();
}

// Page cache sizes in KiB: SQLite's usual one, and a long walk's.
const char kUsualCache[] = "PRAGMA cache_size=-2000";
const char kWalkCache[] = "PRAGMA cache_size=-8192";

// Lowering the size frees the pages above it.
void SetWalkCacheLocked(Store& store, bool on) {
  if (store.walkCacheOn == on || !store.db) return;
  if (sqlite3_exec(store.db, on ? kWalkCache : kUsualCache, nullptr, nullptr, nullptr) == SQLITE_OK)
    store.walkCacheOn = on;
}

void CloseLocked(Store& store) {
  store.damage.clear();
  store.walkCacheOn = false;
  if (store.batchDepth > 0) EndBatchLocked(store);  // closing rolls it back
  for (auto& entry : store.statements) sqlite3_finalize(entry.second);
  store.statements.clear();
  if (store.db) {
    // What the journal holds goes into the store file, so that the file
    // alone holds the device; the last connection's close then removes it.
    sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close_v2(store.db);
    store.db = nullptr;
  }
}

void Report(Store& store, const std::string& path, const char* what) {
  store.failure = what;
  if (store.reported.insert(path).second)
    std::fprintf(stderr, "object store %s cannot be opened: %s\n", path.c_str(), what);
}

bool IsThere(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

// What the files beside the store say before anything opens it: a store
// file that is missing, empty or cut shorter than its header while its
// journal is still there lost what the journal belongs to, and is never
// taken for a new store; journal files the program cannot write would let
// it read the store but keep nothing.
const char* FilesProblem(const std::string& path, DWORD& error) {
  const bool journal = IsThere(path + "-wal") || IsThere(path + "-shm");
  struct stat st{};
  const bool there = stat(path.c_str(), &st) == 0;
  if (journal && (!there || (S_ISREG(st.st_mode) && st.st_size < 100))) {
    error = ERROR_INVALID_DATA;
    return "damaged: the file is empty or cut short while its journal remains";
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    int fd = ::open((path + suffix).c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
    } else if (errno != ENOENT) {
      error = ERROR_ACCESS_DENIED;
      return "its journal files cannot be written";
    }
  }
  return nullptr;
}

// "file:" form of a path, for opening with URI parameters.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri;
}

// Reads what the file is through a connection that cannot change it: read
// only, and without a journal the file taken as it stands, so that neither
// the look nor its close writes, folds or deletes anything. With every_page,
// each page is read (a program's start); otherwise only a file that looks
// short. Null when the file can be used; otherwise the reason, with the
// platform error set.
const char* Inspect(const std::string& path, bool every_page, int& version, std::string& reason) {
  const bool has_wal = IsThere(path + "-wal");
  const std::string uri = FileUri(path) + (has_wal ? "?mode=ro" : "?immutable=1");
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 5000);
    rc = SchemaVersion(db, version);
  }
  const char* problem = nullptr;
  if (rc == SQLITE_OK) {
    problem = StoreProblem(db, version);
    const bool looks_short = LooksShort(path);
    if (problem == nullptr && (looks_short || every_page) && !PassesQuickCheck(db))
      problem = looks_short ? "damaged: the file is shorter than it says" : "damaged: a page of the file is garbled";
    if (problem != nullptr) SetLastError(ERROR_INVALID_DATA);
  } else {
    // A file that is not a store (or is damaged) is left as it is.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    problem = reason.c_str();
    SetErrorFromSqlite(rc);
  }
  sqlite3_close_v2(db);
  return problem;
}

// Which file a path holds, and whether it changed: device, inode, size and
// time of the last change.
std::string FileSignature(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return std::string();
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

bool OpenLocked(Store& store, bool every_page = false) {
  std::string path = ObjectStorePath();
  DWORD error = 0;
  if (const char* problem = FilesProblem(path, error)) {
    if (error == ERROR_INVALID_DATA) store.damage = problem;
    Report(store, path, problem);
    SetLastError(error);
    return false;
  }
  // Create the file owner-only before SQLite does; its journal files take
  // the same permissions.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    Report(store, path, errno == EISDIR ? "a folder, not a file" : std::strerror(errno));
    return false;
  }
  ::close(fd);
  for (const char* suffix : {"", "-wal", "-shm"}) KeepOwnerOnly(path + suffix);
  // A file found damaged stays refused while it is the same file, though a
  // later opening reads only what looks short.
  auto known = store.damaged.find(path);
  if (known != store.damaged.end() && known->second.first == FileSignature(path)) {
    store.damage = known->second.second;
    Report(store, path, known->second.second.c_str());
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  // What the file is, before anything is changed in it.
  int version = 0;
  std::string reason;
  if (const char* problem = Inspect(path, every_page, version, reason)) {
    DWORD saved = GetLastError();
    if (saved == ERROR_INVALID_DATA) {
      store.damaged[path] = {FileSignature(path), problem};
      store.damage = problem;
    }
    Report(store, path, problem);
    SetLastError(saved);
    return false;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
  }
  const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && version < 1) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Report(store, path, db && rc != SQLITE_READONLY ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    SetErrorFromSqlite(rc);
    // Nothing of a refused store is folded or deleted on the way out.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return false;
  }
  store.reported.erase(path);
  store.failure.clear();
  store.damage.clear();
  store.db = db;
  ++store.generation;
  return true;
}

}  // namespace

// The batch this thread last gave up waiting for.
thread_local uint64_t t_batchWaitedOut = 0;

StoreAccess::StoreAccess() : lock_(TheStore().lock) {
  Store& store = TheStore();
  generation_ = &store.generation;
  write_serial_ = &store.write_serial;
  // Another thread's batch is one document's rows; a wait far past that is
  // refused rather than endless. A thread waits its time once for a batch:
  // the store calls of one save after the first refused fail at once.
  const auto mine = std::this_thread::get_id();
  auto mayGo = [&] { return store.batchDepth == 0 || store.batchOwner == mine; };
  if (!mayGo() && (t_batchWaitedOut == store.batchSerial ||
                   !store.batchEnded.wait_for(lock_, std::chrono::seconds(10), mayGo))) {
    t_batchWaitedOut = store.batchSerial;
    SetLastError(ERROR_SHARING_VIOLATION);
    return;
  }
  if (!store.db) OpenLocked(store);
  db_ = store.db;
}

void StoreAccess::NoteWrite() {
  Store& store = TheStore();
  ++store.write_serial;
  SetWalkCacheLocked(store, false);
}

void StoreAccess::UseWalkCache() { SetWalkCacheLocked(TheStore(), true); }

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
const char* Query::BlobData(int column, size_t& size) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  size = data ? static_cast<size_t>(sqlite3_column_bytes(stmt_, column)) : 0;
  return data ? static_cast<const char*>(data) : "";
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
const char kSavepoint[] = "SAVEPOINT store_write";
const char kRelease[] = "RELEASE store_write";
const char kRollbackToSavepoint[] = "ROLLBACK TO store_write";

}  // namespace

// A write that failed inside a batch may have made SQLite roll the whole
// batch back; the writes after it must then fail too rather than land on
// their own.
void NoteBatchBroken(StoreAccess& access, DWORD error) {
  Store& store = TheStore();
  if (store.batchDepth > 0 && store.batchBroken == 0 && sqlite3_get_autocommit(access.db()) != 0)
    store.batchBroken = error != 0 ? error : ERROR_WRITE_FAULT;
}

Transaction::Transaction(StoreAccess& access) : access_(access) {
  if (!access_.ok()) return;
  const Store& store = TheStore();
  nested_ = sqlite3_get_autocommit(access_.db()) == 0;
  if (store.batchDepth > 0 && !nested_) {
    SetLastError(store.batchBroken != 0 ? store.batchBroken : ERROR_WRITE_FAULT);
    return;
  }
  begun_ = RunCached(access_, nested_ ? kSavepoint : kBegin);
}

Transaction::~Transaction() {
  if (begun_ && !done_) {
    DWORD saved = GetLastError();  // keep the reason of the failure, not the rollback's
    if (nested_) {
      RunCached(access_, kRollbackToSavepoint);
      RunCached(access_, kRelease);
      NoteBatchBroken(access_, saved);
    } else {
      RunCached(access_, kRollback);
    }
    SetLastError(saved);
  }
}

bool Transaction::Commit() {
  if (!begun_ || done_) return false;
  done_ = true;
  if (!RunCached(access_, nested_ ? kRelease : kCommit)) {
    DWORD saved = GetLastError();
    RunCached(access_, nested_ ? kRollbackToSavepoint : kRollback);
    if (nested_) {
      RunCached(access_, kRelease);
      NoteBatchBroken(access_, saved);
    }
    SetLastError(saved);
    return false;
  }
  access_.NoteWrite();
  if (!nested_) NoteCommit();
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
    case SQLITE_NOTADB:
      // Callers that pass the store's connection hold its lock.
      if (db != nullptr && db == TheStore().db) TheStore().damage = "damaged: a page of the file cannot be read";
      SetLastError(ERROR_INVALID_DATA);
      break;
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

bool ObjectStoreFoundDamaged(std::string& why) {
  auto& store = objectstore::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  if (store.damage.empty()) return false;
  why = store.damage;
  return true;
}

std::string UnusableStoreText(const std::string& why) {
  return "The device in " + DeviceFolder() + " cannot be used: its object store cannot be opened (" +
         (why.empty() ? std::string("unreadable") : why) + ").";
}

bool CheckObjectStore(std::string& why) {
  auto& store = objectstore::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  if (!store.db && !objectstore::OpenLocked(store, true)) {
    why = store.failure;
    return false;
  }
  return true;
}

bool BeginObjectStoreBatch() {
  objectstore::StoreAccess access;
  if (!access.ok()) return false;
  auto& store = objectstore::TheStore();
  if (store.batchDepth > 0) {
    ++store.batchDepth;
    return true;
  }
  if (!access.Exec("BEGIN IMMEDIATE")) return false;
  store.batchOwner = std::this_thread::get_id();
  store.batchDepth = 1;
  ++store.batchSerial;
  return true;
}

bool CommitObjectStoreBatch() {
  objectstore::StoreAccess access;
  auto& store = objectstore::TheStore();
  if (!access.ok() || store.batchDepth == 0) return false;
  if (--store.batchDepth > 0) return !store.batchAbandoned;  // the outer batch commits
  // A failed write may have ended the batch already; then nothing is kept.
  const DWORD broken = store.batchBroken;
  bool kept = !store.batchAbandoned && broken == 0 && sqlite3_get_autocommit(access.db()) == 0 &&
              access.Exec("COMMIT");
  if (!kept) {
    DWORD saved = broken != 0 ? broken : GetLastError();
    if (sqlite3_get_autocommit(access.db()) == 0) access.Exec("ROLLBACK");
    SetLastError(saved);
  }
  objectstore::EndBatchLocked(store);
  access.NoteWrite();
  if (kept) objectstore::NoteCommit();
  return kept;
}

void EndAfterCommitsForTest(int commits) { objectstore::g_commitsBeforeCut = commits > 0 ? commits : 0; }

void AbandonObjectStoreBatch() {
  objectstore::StoreAccess access;
  auto& store = objectstore::TheStore();
  if (!access.ok() || store.batchDepth == 0) return;
  if (--store.batchDepth > 0) {
    store.batchAbandoned = true;
    return;
  }
  if (sqlite3_get_autocommit(access.db()) == 0) access.Exec("ROLLBACK");
  objectstore::EndBatchLocked(store);
  access.NoteWrite();
}

}  // namespace wince
