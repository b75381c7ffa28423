// Internal: the object store, one SQLite file per device holding the property
// databases and the registry. One connection, guarded by one mutex; every
// caller takes a StoreAccess for the length of its call.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "wince/types.h"

namespace wince::objectstore {

class StoreAccess;

// A cached prepared statement, reset and unbound when the Query ends.
class Query {
 public:
  Query(StoreAccess& access, const char* sql);
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  ~Query();

  bool ok() const { return stmt_ != nullptr; }
  void Bind(int index, int64_t value);
  void Bind(int index, const std::string& blob);  // as a blob
  // As a blob, not copied: it must outlive the Query.
  void BindStatic(int index, const std::string& blob);
  void BindText(int index, const std::string& utf8);
  void BindNull(int index);
  // SQLITE_ROW: a row is there; SQLITE_DONE: no (more) rows; else an error,
  // already turned into the last-error code.
  int Step();
  int64_t Int(int column) const;
  std::string Blob(int column) const;
  // The column's bytes where SQLite holds them, valid until the next step.
  const char* BlobData(int column, size_t& size) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  StoreAccess& access_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Holds the store's lock and makes sure the store is open on the current
// device. ok() is false when the file cannot be opened (the last-error code
// says why).
class StoreAccess {
 public:
  StoreAccess();
  StoreAccess(const StoreAccess&) = delete;
  StoreAccess& operator=(const StoreAccess&) = delete;

  bool ok() const { return db_ != nullptr; }
  sqlite3* db() const { return db_; }
  // Counts openings of the store; handles from an earlier opening are stale.
  uint64_t generation() const { return *generation_; }
  // Counts committed writes of this process, so cached reads know when to refetch.
  uint64_t write_serial() const { return *write_serial_; }
  void NoteWrite();

  // The page cache of a long walk holds the pages of a list of ten
  // thousand documents, so that a list twice as long takes twice the time.
  // It stays after the walk, so that the list shown again reads no page
  // from the file; the usual, smaller cache comes back when a write commits
  // (a download's pages would fill it to no use).
  void UseWalkCache();

  // Runs a statement without results; false (last-error set) on failure.
  bool Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);

 private:
  std::unique_lock<std::mutex> lock_;
  sqlite3* db_ = nullptr;
  // The store's counters, read under its lock; a walk asks for them often.
  const uint64_t* generation_ = nullptr;
  const uint64_t* write_serial_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when not committed. Inside a
// batch (a transaction already open) it is a savepoint of the batch.
class Transaction {
 public:
  explicit Transaction(StoreAccess& access);
  ~Transaction();
  bool ok() const { return begun_; }
  bool Commit();

 private:
  StoreAccess& access_;
  bool nested_ = false;
  bool begun_ = false;
  bool done_ = false;
};

// Turns an SQLite result code into the platform's last-error code; with the
// connection, a write that failed for want of space is ERROR_DISK_FULL.
void SetErrorFromSqlite(int rc, sqlite3* db = nullptr);

// 100-nanosecond intervals since 1601, now (host clock, UTC).
int64_t FileTimeNow();

// UTF-16 <-> UTF-8 for names kept as SQL text.
std::string ToUtf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);

}  // namespace wince::objectstore
