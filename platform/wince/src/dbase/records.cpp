// Open databases and their rows: open, seek, read, write and delete.
//
// Every sort order of a row is kept as a key column (k0..k3) whose bytes
// compare in the sort order and end in the row's object id, with an index on
// (database, key). Every seek by value is then one index search, a walk
// fetches the rows ahead in batches, and a seek by position goes through the
// order's position tree (positions.h).
#include <endian.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "../objectstore/textfold.h"
#include "database.h"
#include "dbase_trace.h"
#include "positions.h"
#include "wince/errors.h"

using wince::objectstore::FromUtf8;
using wince::objectstore::Query;
using wince::objectstore::StoreAccess;
using wince::objectstore::Transaction;

namespace wince::dbase {
namespace {

// The statements of one key column.
struct ColumnSql {
  std::string first, last, after, before, at_or_after, key_of;
};

const ColumnSql& Sql(int column) {
  static const std::array<ColumnSql, CEDB_MAXSORTORDER> sql = [] {
    std::array<ColumnSql, CEDB_MAXSORTORDER> all;
    for (int c = 0; c < CEDB_MAXSORTORDER; ++c) {
      std::string k(1, 'k');
      k += static_cast<char>('0' + c);
      std::string from = " FROM cedb_records WHERE db=?1 ";
      ColumnSql& s = all[c];
      s.first = "SELECT " + k + from + "ORDER BY " + k + " LIMIT 1";
      s.last = "SELECT " + k + from + "ORDER BY " + k + " DESC LIMIT 1";
      s.after = "SELECT " + k + ", props" + from + "AND " + k + " > ?2 ORDER BY " + k + " LIMIT ?3";
      s.before = "SELECT " + k + from + "AND " + k + " < ?2 ORDER BY " + k + " DESC LIMIT 1";
      s.at_or_after = "SELECT " + k + from + "AND " + k + " >= ?2 ORDER BY " + k + " LIMIT 1";
      s.key_of = "SELECT " + k + ", props FROM cedb_records WHERE oid=?2 AND db=?1";
    }
    return all;
  }();
  return sql[column];
}

constexpr unsigned kMaxBatch = 64;
// Steps after which a walk is a long one, that has the long walk's page cache.
constexpr unsigned kLongWalk = 256;

// The object id a key ends in; false for a key too short to hold one.
bool OidOfKey(const char* key, size_t size, int64_t& oid) {
  if (size < 8) return false;
  uint64_t big_endian;
  std::memcpy(&big_endian, key + size - 8, 8);
  oid = static_cast<int64_t>(be64toh(big_endian));
  return true;
}

// The row of a key; false for a key too short to name one.
bool RowOfKey(std::string key, RowRef& out) {
  int64_t oid;
  if (!OidOfKey(key.data(), key.size(), oid)) return false;
  out = RowRef();
  out.oid = oid;
  out.key = std::move(key);
  return true;
}

// Runs a key query bound to (db, a); true with the row in out. The key alone
// is read, as it names the row.
bool OneRow(StoreAccess& access, const std::string& sql, int64_t db, const std::string* a, RowRef& out) {
  Query q(access, sql.c_str());
  q.Bind(1, db);
  if (a) q.BindStatic(2, *a);
  return q.Step() == SQLITE_ROW && RowOfKey(q.Blob(0), out);
}

// The row at a position of the handle's order (0: the first).
bool RowAt(StoreAccess& access, const DatabaseHandle* d, int64_t position, RowRef& out) {
  if (position == 0) return OneRow(access, Sql(d->column).first, d->db, nullptr, out);
  std::string key;
  return positions::KeyAt(access, d->db, d->column, position, key) && RowOfKey(std::move(key), out);
}

int64_t RowCount(StoreAccess& access, const DatabaseHandle* d) {
  return positions::Count(access, d->db, d->column);
}

DatabaseHandle* Resolve(HANDLE h, StoreAccess& access) {
  auto* handle = LookupHandleAs<DatabaseHandle>(h);
  if (!handle || (access.ok() && handle->generation != access.generation())) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return access.ok() ? handle : nullptr;
}

void ForgetAhead(DatabaseHandle* d) {
  d->ahead.clear();
  d->ahead_next = 0;
  d->walk_run = 0;
}

// row becomes current and gets the former current row: a row ahead of a
// walk so keeps buffers for the next fetch.
void MoveTo(StoreAccess& access, DatabaseHandle* d, RowRef& row, int64_t index) {
  d->position = DatabaseHandle::Position::kRow;
  swap(d->current, row);
  d->index = index;
  d->index_serial = access.write_serial();
  d->props_serial = access.write_serial();
}

// The current row's position when still known (writes move positions).
int64_t KnownIndex(StoreAccess& access, const DatabaseHandle* d) {
  return d->index_serial == access.write_serial() ? d->index : -1;
}

// The first row becomes current once there is one.
void ResolveStart(StoreAccess& access, DatabaseHandle* d) {
  if (d->position != DatabaseHandle::Position::kStart) return;
  RowRef row;
  if (OneRow(access, Sql(d->column).first, d->db, nullptr, row)) MoveTo(access, d, row, 0);
}

// The row n places after the current one (n >= 1), or null. A walk (n = 1
// over and over) is served from rows fetched ahead: the row given is the
// one in its place ahead, which moving to it fills with the current row.
// Any other step fills other.
RowRef* StepForward(StoreAccess& access, DatabaseHandle* d, int64_t n, RowRef& other) {
  if (n == 1) {
    if (d->ahead_serial == access.write_serial() && d->ahead_next < d->ahead.size()) {
      ++d->walk_run;
      return &d->ahead[d->ahead_next++];
    }
    unsigned batch = std::min<unsigned>(kMaxBatch, 1u << std::min(d->walk_run, 6u));
    if (d->walk_run >= kLongWalk) access.UseWalkCache();
    Query q(access, Sql(d->column).after.c_str());
    q.Bind(1, d->db);
    q.BindStatic(2, d->current.key);
    q.Bind(3, int64_t{batch});
    d->ahead_next = 0;
    const WORD named = static_cast<WORD>(d->named.size());
    size_t fetched = 0;
    while (q.Step() == SQLITE_ROW) {
      // The places of the last fetch are filled again, their buffers kept.
      if (fetched == d->ahead.size()) d->ahead.emplace_back();
      RowRef& row = d->ahead[fetched];
      size_t size;
      const char* key = q.BlobData(0, size);
      if (!OidOfKey(key, size, row.oid)) continue;  // as any seek, a key that names no row is passed over
      ++fetched;
      row.key.assign(key, size);
      // Only the values the walk reads are kept; a damaged row is kept
      // whole, for its read to fail as any read of it does.
      const char* props = q.BlobData(1, size);
      if (d->projection && ProjectRow(props, size, d->named.data(), named, row.props, row.read_at, row.read_size,
                                       d->shape)) {
        row.projection = d->projection;
      } else {
        row.props.assign(props, size);
        row.projection = 0;
      }
      row.has_props = true;
    }
    d->ahead.resize(fetched);
    d->ahead_serial = access.write_serial();
    if (d->ahead.empty()) return nullptr;
    ++d->walk_run;
    return &d->ahead[d->ahead_next++];
  }
  ForgetAhead(d);
  const bool found = RowAt(access, d, positions::CountUpTo(access, d->db, d->column, d->current.key) + n - 1, other);
  return found ? &other : nullptr;
}

// The caller's seek value, turned into the kind of the open sort order.
bool SeekValue(const DatabaseHandle* d, DWORD_PTR value, StoredProp& out) {
  const auto* propval = reinterpret_cast<const CEPROPVAL*>(value);
  const SORTORDERSPEC& order = d->sorts[d->column];
  if (!propval || !d->sorted || HIWORD(propval->propid) != HIWORD(order.propid)) return false;
  StoredProp given;
  if (!FromPropVal(*propval, given)) return false;
  WORD kind = TypeFromPropID(order.propid);
  if (given.kind() == kind) {
    out = std::move(given);
    return true;
  }
  return ConvertNumeric(given, kind, out);
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && std::memcmp(s.data(), prefix.data(), prefix.size()) == 0;
}

int64_t CountBefore(StoreAccess& access, const DatabaseHandle* d, const std::string& key) {
  return positions::CountBelow(access, d->db, d->column, key);
}

void KeysFor(const DatabaseHandle* d, const std::vector<StoredProp>& props, int64_t oid,
             std::array<std::string, CEDB_MAXSORTORDER>& keys, int& count) {
  count = std::max<int>(1, d->num_sorts);
  for (int i = 0; i < count; ++i)
    keys[i] = i < d->num_sorts ? SortKey(props, d->sorts[i], oid) : UnsortedKey(oid);
}

void BindKeys(Query& q, int first, const std::array<std::string, CEDB_MAXSORTORDER>& keys, int count) {
  for (int i = 0; i < CEDB_MAXSORTORDER; ++i) {
    if (i < count) q.Bind(first + i, keys[i]); else q.BindNull(first + i);
  }
}

bool UpdateTotals(StoreAccess& access, int64_t db, int64_t records, int64_t size) {
  Query q(access,
          "UPDATE cedb_databases SET num_records=num_records+?2, size=size+?3, modified=?4 WHERE id=?1");
  q.Bind(1, db);
  q.Bind(2, records);
  q.Bind(3, size);
  q.Bind(4, objectstore::FileTimeNow());
  if (q.Step() != SQLITE_DONE) return false;
  if (sqlite3_changes(access.db()) == 0) {  // the database was deleted under the handle
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

const char* SeekName(DWORD type) {
  switch (type) {
    case CEDB_SEEK_CEOID: return "by object id";
    case CEDB_SEEK_BEGINNING: return "from the start";
    case CEDB_SEEK_END: return "from the end";
    case CEDB_SEEK_CURRENT: return "from the current row";
    case CEDB_SEEK_VALUEFIRSTEQUAL: return "first equal value";
    case CEDB_SEEK_VALUENEXTEQUAL: return "next equal value";
    case CEDB_SEEK_VALUEGREATER: return "greater value";
    case CEDB_SEEK_VALUESMALLER: return "smaller value";
    default: return "of an unknown kind";
  }
}

void TraceSeek(StoreAccess& access, const DatabaseHandle* d, DWORD type, bool found) {
  if (!kDbaseTrace.On()) return;
  kDbaseTrace.Print("seek \"%s\" %s: %s, rows %lld", TraceName(d->name).c_str(), SeekName(type),
                    found ? "found" : "not found", static_cast<long long>(RowCount(access, d)));
}

void TraceChange(StoreAccess& access, const DatabaseHandle* d, const char* what) {
  if (!kDbaseTrace.On()) return;
  kDbaseTrace.Print("%s \"%s\": rows %lld", what, TraceName(d->name).c_str(),
                    static_cast<long long>(RowCount(access, d)));
}

}  // namespace

DatabaseHandle::DatabaseHandle(uint64_t g, const DatabaseInfo& info, int c, bool s, DWORD f)
    : generation(g), db(info.id), name(info.name), num_sorts(info.num_sorts), column(c), sorted(s), flags(f) {
  std::copy(info.sorts, info.sorts + CEDB_MAXSORTORDER, sorts);
  NoteOpened(generation, db, 1);
}

DatabaseHandle::~DatabaseHandle() {
  NoteOpened(generation, db, -1);
}

}  // namespace wince::dbase

using namespace wince::dbase;

HANDLE CeOpenDatabaseEx(PCEGUID pguid, PCEOID poid, LPWSTR lpszName, CEPROPID propid, DWORD dwFlags,
                        CENOTIFYREQUEST* /*pRequest*/) {
  if (!CheckVolume(pguid)) return INVALID_HANDLE_VALUE;
  StoreAccess access;
  if (!access.ok()) return INVALID_HANDLE_VALUE;
  DatabaseInfo info;
  if (poid && *poid) {
    if (!IsDatabaseOid(*poid) || !LoadDatabase(access, DatabaseId(*poid), info)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
  } else {
    if (!lpszName || !*lpszName) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
    if (!FindDatabase(access, lpszName, info)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    if (poid) *poid = DatabaseOid(info.id);
  }
  int column = 0;
  if (propid) {
    column = -1;
    for (int i = 0; i < info.num_sorts; ++i) {
      if (info.sorts[i].propid == propid) {
        column = i;
        break;
      }
    }
    if (column < 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
  }
  if (kDbaseTrace.On())
    kDbaseTrace.Print("open \"%s\": rows %lld", TraceName(info.name).c_str(), static_cast<long long>(info.num_records));
  return wince::RegisterHandle(new DatabaseHandle(access.generation(), info, column, propid != 0, dwFlags));
}

HANDLE CeOpenDatabase(PCEOID poid, LPWSTR lpszName, CEPROPID propid, DWORD dwFlags, HWND /*hwndNotify*/) {
  return CeOpenDatabaseEx(nullptr, poid, lpszName, propid, dwFlags, nullptr);
}

CEOID CeSeekDatabase(HANDLE hDatabase, DWORD dwSeekType, DWORD_PTR dwValue, LPDWORD lpdwIndex) {
  StoreAccess access;
  DatabaseHandle* d = Resolve(hDatabase, access);
  if (!d) return 0;
  ResolveStart(access, d);
  const ColumnSql& sql = Sql(d->column);
  using Position = DatabaseHandle::Position;
  bool on_row = d->position == Position::kRow;
  RowRef own;
  RowRef* row = &own;  // the row found: own, or a walk's row ahead
  bool found = false;
  int64_t index = -1;
  bool walking = false;

  switch (dwSeekType) {
    case CEDB_SEEK_CEOID: {
      Query q(access, sql.key_of.c_str());
      q.Bind(1, d->db);
      q.Bind(2, static_cast<int64_t>(static_cast<CEOID>(dwValue)));
      if (dwValue && !IsDatabaseOid(static_cast<CEOID>(dwValue)) && q.Step() == SQLITE_ROW) {
        own.oid = static_cast<CEOID>(dwValue);
        own.key = q.Blob(0);
        own.props = q.Blob(1);
        own.has_props = true;
        found = true;
      }
      if (!found) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      break;
    }
    case CEDB_SEEK_BEGINNING:
      found = RowAt(access, d, static_cast<DWORD>(dwValue), own);
      index = static_cast<DWORD>(dwValue);
      break;
    case CEDB_SEEK_END:
      if (static_cast<DWORD>(dwValue) == 0)
        found = OneRow(access, sql.last, d->db, nullptr, own);
      else
        found = RowAt(access, d, RowCount(access, d) - 1 - static_cast<DWORD>(dwValue), own);
      break;
    case CEDB_SEEK_CURRENT: {
      auto n = static_cast<int64_t>(static_cast<LONG>(static_cast<DWORD>(dwValue)));
      if (d->position == Position::kEnd) {
        if (n == -1) found = OneRow(access, sql.last, d->db, nullptr, own);
        else if (n < 0) found = RowAt(access, d, RowCount(access, d) + n, own);
      } else if (on_row && n == 0) {
        own = d->current;
        found = true;
        index = KnownIndex(access, d);
      } else if (on_row && n > 0) {
        RowRef* next = StepForward(access, d, n, own);
        found = next != nullptr;
        if (found) row = next;
        walking = n == 1;
      } else if (on_row && n == -1) {
        found = OneRow(access, sql.before, d->db, &d->current.key, own);
      } else if (on_row) {
        found = RowAt(access, d, CountBefore(access, d, d->current.key) + n, own);
      }
      if (found && on_row && KnownIndex(access, d) >= 0) index = KnownIndex(access, d) + n;
      break;
    }
    case CEDB_SEEK_VALUEFIRSTEQUAL:
    case CEDB_SEEK_VALUENEXTEQUAL:
    case CEDB_SEEK_VALUEGREATER:
    case CEDB_SEEK_VALUESMALLER: {
      StoredProp value;
      if (!SeekValue(d, dwValue, value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      // One bound in SQL, the other checked on the row found: the rows
      // holding a value, or those with one value, lie together in the order.
      std::string prefix = ValuePrefix(value, d->sorts[d->column]);
      if (dwSeekType == CEDB_SEEK_VALUEFIRSTEQUAL) {
        found = OneRow(access, sql.at_or_after, d->db, &prefix, own) && StartsWith(own.key, prefix);
      } else if (dwSeekType == CEDB_SEEK_VALUEGREATER) {
        found = OneRow(access, sql.at_or_after, d->db, &prefix, own) && HoldsValue(own.key);
      } else if (dwSeekType == CEDB_SEEK_VALUESMALLER) {
        found = OneRow(access, sql.before, d->db, &prefix, own) && HoldsValue(own.key);
      } else if (on_row) {
        RowRef* next = StepForward(access, d, 1, own);
        found = next && StartsWith(next->key, prefix);
        if (found) row = next;
        walking = found;
        if (found && KnownIndex(access, d) >= 0) index = KnownIndex(access, d) + 1;
      }
      break;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }

  // The steps of a walk are not traced: one list would drown the rest.
  if (!walking) TraceSeek(access, d, dwSeekType, found);
  if (!found) {
    if (dwSeekType == CEDB_SEEK_VALUENEXTEQUAL) ForgetAhead(d);
    SetLastError(ERROR_NOT_FOUND);
    return 0;
  }
  if (!walking) ForgetAhead(d);
  if (lpdwIndex) {
    if (index < 0) index = CountBefore(access, d, row->key);
    *lpdwIndex = static_cast<DWORD>(index);
  }
  CEOID oid = static_cast<CEOID>(row->oid);
  MoveTo(access, d, *row, index);
  return oid;
}

CEOID CeReadRecordPropsEx(HANDLE hDbase, DWORD dwFlags, LPWORD lpcPropID, CEPROPID* rgPropID, LPBYTE* lplpBuffer,
                          LPDWORD lpcbBuffer, HANDLE /*hHeap*/) {
  StoreAccess access;
  DatabaseHandle* d = Resolve(hDbase, access);
  if (!d) return 0;
  if (!lpcPropID || (lplpBuffer && *lplpBuffer && !lpcbBuffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ResolveStart(access, d);
  if (d->position != DatabaseHandle::Position::kRow) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return 0;
  }
  if (!rgPropID) {
    d->projection = 0;
  } else if (!d->projection || !std::equal(d->named.begin(), d->named.end(), rgPropID, rgPropID + *lpcPropID)) {
    d->named.assign(rgPropID, rgPropID + *lpcPropID);
    d->projection = ++d->projections_made;
    d->shape.values.clear();
  }
  RowRef& row = d->current;
  if (!row.has_props || d->props_serial != access.write_serial() ||
      (row.projection && row.projection != d->projection)) {
    Query q(access, "SELECT props FROM cedb_records WHERE oid=?1 AND db=?2");
    q.Bind(1, row.oid);
    q.Bind(2, d->db);
    int rc = q.Step();
    if (rc != SQLITE_ROW) {
      if (rc == SQLITE_DONE) SetLastError(ERROR_NO_MORE_ITEMS);  // deleted since it was sought
      return 0;
    }
    row.props = q.Blob(0);
    row.has_props = true;
    row.projection = 0;
    d->props_serial = access.write_serial();
  }
  // Every value (the usual read) or the wanted ones go straight from the
  // stored form into the buffer; a walk's row ahead came measured for them.
  const std::vector<size_t>* at = &d->read_at;
  WORD count = 0;
  DWORD size = 0;
  bool ok = true;
  if (!rgPropID) {
    ok = MeasureRow(row.props, count, size);
  } else if (row.projection) {
    at = &row.read_at;
    size = row.read_size;
  } else {
    ok = MeasureWanted(row.props, rgPropID, *lpcPropID, d->read_at, size);
  }
  if (!ok) {
    SetLastError(ERROR_INVALID_DATA);
    return 0;
  }
  if (rgPropID) count = *lpcPropID;
  CEOID oid = static_cast<CEOID>(row.oid);
  if (lplpBuffer) {
    BYTE* buffer = *lplpBuffer;
    if (!buffer) {
      buffer = static_cast<BYTE*>(LocalAlloc(LMEM_FIXED, size ? size : 1));
    } else if (*lpcbBuffer < size) {
      if (!(dwFlags & CEDB_ALLOWREALLOC)) {
        *lpcbBuffer = size;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
      }
      buffer = static_cast<BYTE*>(LocalReAlloc(buffer, size, LMEM_MOVEABLE));
    }
    if (!buffer) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    if (rgPropID)
      FillReadBufferWanted(row.props, rgPropID, *at, buffer);
    else
      FillReadBufferFromRow(row.props, count, buffer);
    *lplpBuffer = buffer;
    if (lpcbBuffer) *lpcbBuffer = size;
  }
  *lpcPropID = count;
  if (d->flags & CEDB_AUTOINCREMENT) {
    RowRef other;
    if (RowRef* next = StepForward(access, d, 1, other)) {
      int64_t known = KnownIndex(access, d);
      int64_t index = known >= 0 ? known + 1 : -1;
      MoveTo(access, d, *next, index);
    } else {
      d->position = DatabaseHandle::Position::kEnd;
    }
  }
  return oid;
}

CEOID CeReadRecordProps(HANDLE hDbase, DWORD dwFlags, LPWORD lpcPropID, CEPROPID* rgPropID, LPBYTE* lplpBuffer,
                        LPDWORD lpcbBuffer) {
  return CeReadRecordPropsEx(hDbase, dwFlags, lpcPropID, rgPropID, lplpBuffer, lpcbBuffer, nullptr);
}

CEOID CeWriteRecordProps(HANDLE hDbase, CEOID oidRecord, WORD cPropID, CEPROPVAL* rgPropVal) {
  StoreAccess access;
  DatabaseHandle* d = Resolve(hDbase, access);
  if (!d) return 0;
  if (cPropID == 0 || !rgPropVal || IsDatabaseOid(oidRecord)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The values as given; a later value of one property wins over an earlier one.
  std::vector<StoredProp> given;
  std::vector<CEPROPID> removed;
  for (WORD i = 0; i < cPropID; ++i) {
    if (rgPropVal[i].wFlags & CEDB_PROPDELETE) {
      removed.push_back(rgPropVal[i].propid);
      continue;
    }
    StoredProp p;
    if (!FromPropVal(rgPropVal[i], p)) return 0;
    auto same = std::find_if(given.begin(), given.end(), [&](const StoredProp& g) { return g.propid == p.propid; });
    if (same != given.end()) *same = std::move(p); else given.push_back(std::move(p));
  }

  Transaction t(access);
  if (!t.ok()) return 0;
  std::vector<StoredProp> row;
  std::array<std::string, CEDB_MAXSORTORDER> old_keys;
  int64_t oid = oidRecord;
  int64_t old_size = 0;
  if (oidRecord == 0) {
    Query q(access, "SELECT seq FROM sqlite_sequence WHERE name='cedb_records'");
    oid = (q.Step() == SQLITE_ROW ? q.Int(0) : 0) + 1;
    if (oid >= static_cast<int64_t>(kDatabaseOidBit)) {
      SetLastError(ERROR_DATABASE_FULL);
      return 0;
    }
    row = std::move(given);
  } else {
    Query q(access, "SELECT props, k0, k1, k2, k3 FROM cedb_records WHERE oid=?1 AND db=?2");
    q.Bind(1, oid);
    q.Bind(2, d->db);
    int rc = q.Step();
    if (rc != SQLITE_ROW) {
      if (rc == SQLITE_DONE) SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    for (int i = 0; i < CEDB_MAXSORTORDER; ++i) old_keys[i] = q.Blob(1 + i);
    std::string blob = q.Blob(0);
    old_size = static_cast<int64_t>(blob.size());
    if (!DecodeRow(blob, row)) {
      SetLastError(ERROR_INVALID_DATA);
      return 0;
    }
    for (CEPROPID id : removed)
      row.erase(std::remove_if(row.begin(), row.end(), [&](const StoredProp& p) { return p.propid == id; }),
                row.end());
    for (auto& p : given) {
      auto same = std::find_if(row.begin(), row.end(), [&](const StoredProp& r) { return r.propid == p.propid; });
      if (same != row.end()) *same = std::move(p); else row.push_back(std::move(p));
    }
  }
  std::string blob = EncodeRow(row);
  std::array<std::string, CEDB_MAXSORTORDER> keys;
  int key_count = 0;
  KeysFor(d, row, oid, keys, key_count);
  if (oidRecord == 0) {
    Query q(access, "INSERT INTO cedb_records(oid, db, k0, k1, k2, k3, props) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    q.Bind(1, oid);
    q.Bind(2, d->db);
    BindKeys(q, 3, keys, key_count);
    q.Bind(7, blob);
    if (q.Step() != SQLITE_DONE) return 0;
  } else {
    Query q(access, "UPDATE cedb_records SET k0=?2, k1=?3, k2=?4, k3=?5, props=?6 WHERE oid=?1");
    q.Bind(1, oid);
    BindKeys(q, 2, keys, key_count);
    q.Bind(6, blob);
    if (q.Step() != SQLITE_DONE) return 0;
  }
  if (!UpdateTotals(access, d->db, oidRecord == 0 ? 1 : 0, static_cast<int64_t>(blob.size()) - old_size)) return 0;
  if (!t.Commit()) return 0;
  positions::NoteRow(access, d->db, oidRecord == 0 ? nullptr : old_keys.data(), keys.data(), key_count);

  // The current row moves with its new values.
  if (d->position == DatabaseHandle::Position::kRow && d->current.oid == oid) {
    d->current.key = keys[d->column];
    d->current.props = blob;
    d->current.has_props = true;
    d->current.projection = 0;
    d->props_serial = access.write_serial();
  }
  TraceChange(access, d, oidRecord == 0 ? "add row to" : "write row of");
  return static_cast<CEOID>(oid);
}

BOOL CeDeleteRecord(HANDLE hDatabase, CEOID oidRecord) {
  StoreAccess access;
  DatabaseHandle* d = Resolve(hDatabase, access);
  if (!d) return FALSE;
  if (oidRecord == 0 || IsDatabaseOid(oidRecord)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Transaction t(access);
  if (!t.ok()) return FALSE;
  int64_t size = 0;
  std::array<std::string, CEDB_MAXSORTORDER> old_keys;
  {
    Query q(access, "SELECT length(props), k0, k1, k2, k3 FROM cedb_records WHERE oid=?1 AND db=?2");
    q.Bind(1, oidRecord);
    q.Bind(2, d->db);
    int rc = q.Step();
    if (rc != SQLITE_ROW) {
      if (rc == SQLITE_DONE) SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    size = q.Int(0);
    for (int i = 0; i < CEDB_MAXSORTORDER; ++i) old_keys[i] = q.Blob(1 + i);
  }
  {
    Query q(access, "DELETE FROM cedb_records WHERE oid=?1");
    q.Bind(1, oidRecord);
    if (q.Step() != SQLITE_DONE) return FALSE;
  }
  if (!UpdateTotals(access, d->db, -1, -size)) return FALSE;
  if (!t.Commit()) return FALSE;
  positions::NoteRow(access, d->db, old_keys.data(), nullptr, std::max<int>(1, d->num_sorts));
  // A deleted current row keeps its place in the order: the next step goes
  // on from there, and reading it fails.
  if (d->position == DatabaseHandle::Position::kRow && d->current.oid == oidRecord) d->current.has_props = false;
  TraceChange(access, d, "delete row of");
  return TRUE;
}
