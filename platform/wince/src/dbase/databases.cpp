// Databases as a whole: create, delete, describe, enumerate and change them.
#include <algorithm>
#include <map>
#include <mutex>

#include "../objectstore/textfold.h"
#include "database.h"
#include "dbase_trace.h"
#include "positions.h"
#include "wince/errors.h"

using wince::objectstore::FoldText;
using wince::objectstore::FromUtf8;
using wince::objectstore::Query;
using wince::objectstore::StoreAccess;
using wince::objectstore::ToUtf8;
using wince::objectstore::Transaction;

namespace wince::dbase {
namespace {

// ReadInfo fetches these columns by number, so their order must match it. The trailing space lets
// LoadDatabase and FindDatabase append their WHERE clauses.
const char kSelectDatabase[] =
    "SELECT id, name, type, flags, modified, num_records, size, nsorts, sort0, flags0, sort1, flags1, "
    "sort2, flags2, sort3, flags3 FROM cedb_databases ";

// The query must be standing on a row of kSelectDatabase.
void ReadInfo(const Query& q, DatabaseInfo& info) {
  info.id = q.Int(0);
  info.name = FromUtf8(q.Text(1));
  info.type = static_cast<DWORD>(q.Int(2));
  info.flags = static_cast<DWORD>(q.Int(3));
  info.modified = q.Int(4);
  info.num_records = q.Int(5);
  info.size = q.Int(6);
  // A damaged entry may say anything; never more sort orders than there are.
  info.num_sorts = static_cast<WORD>(std::clamp<int64_t>(q.Int(7), 0, CEDB_MAXSORTORDER));
  // Sort order i sits in columns 8 + 2i and 9 + 2i, so the last pair is 14 and 15. All slots are
  // read, used or not.
  for (int i = 0; i < CEDB_MAXSORTORDER; ++i) {
    info.sorts[i].propid = static_cast<CEPROPID>(q.Int(8 + 2 * i));
    info.sorts[i].dwFlags = static_cast<DWORD>(q.Int(9 + 2 * i));
  }
}

// The key pairs the store generation with the database id, so handles left from an earlier opening
// do not count against the same id in a later one.
struct OpenCounts {
  std::mutex lock;
  std::map<std::pair<uint64_t, int64_t>, int> counts;
};
OpenCounts& Counts() {
  // Allocated once and never freed, so handles closed while the program's static objects are being
  // destroyed can still use it.
  static auto* counts = new OpenCounts;
  return *counts;
}

// A name as the caller gave it: at most CEDB_MAXDBASENAMELEN - 1 characters.
bool TakeName(const WCHAR* name, std::u16string& out) {
  if (!name) return false;
  size_t n = 0;
  while (n < CEDB_MAXDBASENAMELEN && name[n]) ++n;
  // Reaching CEDB_MAXDBASENAMELEN means no terminator was found within the array. The scan stops
  // there, so an unterminated name is refused without reading past its end.
  if (n == 0 || n >= CEDB_MAXDBASENAMELEN) return false;
  out.assign(name, n);
  return true;
}

// The count is tested before any entry is read, which keeps the loop inside the array. A count of
// 0 passes even with a null pointer.
bool CheckSorts(WORD count, const SORTORDERSPEC* sorts) {
  if (count > CEDB_MAXSORTORDER || (count && !sorts)) return false;
  for (WORD i = 0; i < count; ++i)
    if (!CanSortOn(TypeFromPropID(sorts[i].propid))) return false;
  return true;
}

void FillInfo(const DatabaseInfo& info, CEDBASEINFO& out) {
  // Clearing first leaves the unused sort specs empty and, as at most CEDB_MAXDBASENAMELEN - 1
  // characters are copied, the name terminated.
  out = CEDBASEINFO();
  out.dwFlags = info.flags;
  size_t n = std::min<size_t>(info.name.size(), CEDB_MAXDBASENAMELEN - 1);
  std::copy(info.name.begin(), info.name.begin() + n, out.szDbaseName);
  out.dwDbaseType = info.type;
  // The field has 16 bits, so large counts are capped, not wrapped: 70000 rows are reported as
  // 65535, where a bare cast would give 4464.
  out.wNumRecords = static_cast<WORD>(std::min<int64_t>(info.num_records, 0xFFFF));
  out.wNumSortOrder = info.num_sorts;
  out.dwSize = static_cast<DWORD>(std::min<int64_t>(info.size, 0xFFFFFFFF));
  out.ftLastModified.dwLowDateTime = static_cast<DWORD>(info.modified);
  out.ftLastModified.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(info.modified) >> 32);
  for (int i = 0; i < info.num_sorts; ++i) out.rgSortSpecs[i] = info.sorts[i];
}

// An enumeration keeps no query open between calls. It remembers the last id returned, and the
// generation lets CeFindNextDatabaseEx refuse a handle from another opening of the store.
class FindHandle final : public KernelObject {
 public:
  FindHandle(uint64_t g, DWORD t) : generation(g), type(t) {}
  uint64_t generation;
  DWORD type;
  int64_t last = 0;
};

// Re-keys every row of a database after its sort orders changed.
bool RekeyRows(StoreAccess& access, const DatabaseInfo& info) {
  // All rows are collected before the first update, so the SELECT is finished by the time the
  // table it reads is changed. The whole database's properties are in memory meanwhile.
  std::vector<std::pair<int64_t, std::string>> rows;
  {
    Query q(access, "SELECT oid, props FROM cedb_records WHERE db=?1");
    q.Bind(1, info.id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) rows.emplace_back(q.Int(0), q.Blob(1));
    // The loop also ends on an error; without this test a partial list would be taken for the
    // whole and some rows would keep their old keys.
    if (rc != SQLITE_DONE) return false;
  }
  std::vector<StoredProp> props;
  for (auto& [oid, blob] : rows) {
    if (!DecodeRow(blob, props)) props.clear();  // a damaged row sorts as having no values
    Query u(access, "UPDATE cedb_records SET k0=?2, k1=?3, k2=?4, k3=?5 WHERE oid=?1");
    u.Bind(1, oid);
    // Key column i is parameter 2 + i. Without sort orders k0 still gets a key, because a handle
    // opened unsorted walks the first order; the other unused columns become NULL.
    for (int i = 0; i < CEDB_MAXSORTORDER; ++i) {
      if (i < info.num_sorts)
        u.Bind(2 + i, SortKey(props, info.sorts[i], oid));
      else if (i == 0)
        u.Bind(2, UnsortedKey(oid));
      else
        u.BindNull(2 + i);
    }
    if (u.Step() != SQLITE_DONE) return false;
  }
  return true;
}

}  // namespace

// False means either that there is no such id or that the query failed; info is then left
// untouched.
bool LoadDatabase(StoreAccess& access, int64_t id, DatabaseInfo& info) {
  static const std::string sql = std::string(kSelectDatabase) + "WHERE id=?1";
  Query q(access, sql.c_str());
  q.Bind(1, id);
  if (q.Step() != SQLITE_ROW) return false;
  ReadInfo(q, info);
  return true;
}

bool FindDatabase(StoreAccess& access, const std::u16string& name, DatabaseInfo& info) {
  static const std::string sql = std::string(kSelectDatabase) + "WHERE fold=?1";
  Query q(access, sql.c_str());
  // Matches the fold column, which create and rename fill with the same FoldText and ToUtf8 calls.
  // All of these must fold alike, or existing names would no longer be found.
  q.BindText(1, ToUtf8(FoldText(name)));
  if (q.Step() != SQLITE_ROW) return false;
  ReadInfo(q, info);
  return true;
}

bool CheckVolume(const CEGUID* guid) {
  if (!guid || CHECK_SYSTEMGUID(guid)) return true;
  // The error code is set here, so callers simply return their own failure value.
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

void NoteOpened(uint64_t generation, int64_t id, int delta) {
  std::lock_guard<std::mutex> guard(Counts().lock);
  // Creates the entry at 0 if it is missing. Entries that drop to 0 are erased below, so IsOpen
  // need only ask whether one exists.
  int& n = Counts().counts[{generation, id}];
  n += delta;
  if (n <= 0) Counts().counts.erase({generation, id});
}

bool IsOpen(uint64_t generation, int64_t id) {
  std::lock_guard<std::mutex> guard(Counts().lock);
  return Counts().counts.count({generation, id}) > 0;
}

}  // namespace wince::dbase

using namespace wince::dbase;

CEOID CeCreateDatabaseEx(PCEGUID pceguid, CEDBASEINFO* info) {
  if (!CheckVolume(pceguid)) return 0;
  std::u16string name;
  if (!info || !(info->dwFlags & CEDB_VALIDNAME) || !TakeName(info->szDbaseName, name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Each field of info counts only when its CEDB_VALID flag is set. Without CEDB_VALIDSORTSPEC the
  // count is ignored and the database gets no sort orders.
  WORD num_sorts = (info->dwFlags & CEDB_VALIDSORTSPEC) ? info->wNumSortOrder : 0;
  if (!CheckSorts(num_sorts, info->rgSortSpecs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  StoreAccess access;
  Transaction t(access);
  if (!t.ok()) return 0;
  DatabaseInfo existing;
  // Looked up inside the transaction that inserts, so check and insert belong together. The
  // comparison ignores case: "Notes" clashes with "NOTES".
  if (FindDatabase(access, name, existing)) {
    SetLastError(ERROR_DUP_NAME);
    return 0;
  }
  Query q(access,
          "INSERT INTO cedb_databases(name, fold, type, flags, modified, nsorts, sort0, flags0, sort1, flags1, "
          "sort2, flags2, sort3, flags3) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  q.BindText(1, ToUtf8(name));
  q.BindText(2, ToUtf8(wince::objectstore::FoldText(name)));
  q.Bind(3, (info->dwFlags & CEDB_VALIDTYPE) ? info->dwDbaseType : 0);
  // The low 16 bits carry the CEDB_VALID request bits and are not stored: 0x00010012 is kept as
  // 0x00010000.
  q.Bind(4, (info->dwFlags & CEDB_VALIDDBFLAGS) ? (info->dwFlags & ~0xFFFFu) : 0);
  q.Bind(5, wince::objectstore::FileTimeNow());
  q.Bind(6, num_sorts);
  // Sort order i goes to parameters 7 + 2i and 8 + 2i, up to 13 and 14. Unused slots are written
  // as 0.
  for (int i = 0; i < CEDB_MAXSORTORDER; ++i) {
    q.Bind(7 + 2 * i, i < num_sorts ? int64_t{info->rgSortSpecs[i].propid} : 0);
    q.Bind(8 + 2 * i, i < num_sorts ? int64_t{info->rgSortSpecs[i].dwFlags} : 0);
  }
  if (q.Step() != SQLITE_DONE) return 0;
  // Must be read on this connection before another insert changes it. The id is handed out only
  // once the commit has succeeded; id 5 is returned as 0x80000005.
  int64_t id = sqlite3_last_insert_rowid(access.db());
  if (!t.Commit()) return 0;
  return DatabaseOid(id);
}

CEOID CeCreateDatabase(LPWSTR lpszName, DWORD dwDbaseType, WORD wNumSortOrder, SORTORDERSPEC* rgSortSpecs) {
  CEDBASEINFO info = {};
  info.dwFlags = CEDB_VALIDNAME | CEDB_VALIDTYPE | CEDB_VALIDSORTSPEC;
  std::u16string name;
  // The count is checked here although CeCreateDatabaseEx checks it again, because the loop below
  // copies into a fixed array first.
  if (!TakeName(lpszName, name) || wNumSortOrder > CEDB_MAXSORTORDER || (wNumSortOrder && !rgSortSpecs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The structure starts zeroed and TakeName leaves room for one more character, so the copy is
  // terminated.
  std::copy(name.begin(), name.end(), info.szDbaseName);
  info.dwDbaseType = dwDbaseType;
  info.wNumSortOrder = wNumSortOrder;
  for (WORD i = 0; i < wNumSortOrder; ++i) info.rgSortSpecs[i] = rgSortSpecs[i];
  return CeCreateDatabaseEx(nullptr, &info);
}

BOOL CeDeleteDatabaseEx(PCEGUID pguid, CEOID oid) {
  if (!CheckVolume(pguid)) return FALSE;
  if (!IsDatabaseOid(oid)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  StoreAccess access;
  DatabaseInfo traced;
  // The name and row count for the trace must be fetched before the entry is deleted, and are
  // fetched only when tracing is on.
  const bool trace = kDbaseTrace.On() && access.ok() && LoadDatabase(access, DatabaseId(oid), traced);
  Transaction t(access);
  if (!t.ok()) return FALSE;
  {
    Query q(access, "DELETE FROM cedb_databases WHERE id=?1");
    q.Bind(1, DatabaseId(oid));
    if (q.Step() != SQLITE_DONE) return FALSE;
  }
  // A DELETE that matches nothing still ends in SQLITE_DONE, so the change count is what reveals
  // an unknown id. It must be read before the next DELETE, which overwrites it and may rightly
  // remove no rows.
  if (sqlite3_changes(access.db()) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    Query q(access, "DELETE FROM cedb_records WHERE db=?1");
    q.Bind(1, DatabaseId(oid));
    if (q.Step() != SQLITE_DONE) return FALSE;
  }
  if (!t.Commit()) return FALSE;
  // Done only after the commit, so a delete that fails leaves the remembered positions alone.
  positions::Forget(DatabaseId(oid));
  if (trace)
    kDbaseTrace.Print("delete \"%s\": rows %lld", TraceName(traced.name).c_str(),
                      static_cast<long long>(traced.num_records));
  return TRUE;
}

BOOL CeDeleteDatabase(CEOID oid) { return CeDeleteDatabaseEx(nullptr, oid); }

BOOL CeOidGetInfoEx(PCEGUID pguid, CEOID oid, CEOIDINFO* poidInfo) {
  if (!CheckVolume(pguid)) return FALSE;
  if (!poidInfo || oid == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  StoreAccess access;
  if (!access.ok()) return FALSE;
  // The high bit of the id decides which table is asked: a database gets its full description, a
  // row only its parent database.
  if (IsDatabaseOid(oid)) {
    DatabaseInfo info;
    if (!LoadDatabase(access, DatabaseId(oid), info)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    poidInfo->wObjType = OBJTYPE_DATABASE;
    poidInfo->wPad = 0;
    FillInfo(info, poidInfo->infDatabase);
    return TRUE;
  }
  Query q(access, "SELECT db FROM cedb_records WHERE oid=?1");
  q.Bind(1, oid);
  if (q.Step() != SQLITE_ROW) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  poidInfo->wObjType = OBJTYPE_RECORD;
  poidInfo->wPad = 0;
  poidInfo->infRecord.oidParent = DatabaseOid(q.Int(0));
  return TRUE;
}

BOOL CeOidGetInfo(CEOID oid, CEOIDINFO* poidInfo) { return CeOidGetInfoEx(nullptr, oid, poidInfo); }

HANDLE CeFindFirstDatabaseEx(PCEGUID pguid, DWORD dwDbaseType) {
  if (!CheckVolume(pguid)) return INVALID_HANDLE_VALUE;
  StoreAccess access;
  if (!access.ok()) return INVALID_HANDLE_VALUE;
  // Nothing is searched yet, so a valid handle comes back even when no database matches; the first
  // call for the next one finds that out.
  return wince::RegisterHandle(new FindHandle(access.generation(), dwDbaseType));
}

HANDLE CeFindFirstDatabase(DWORD dwDbaseType) { return CeFindFirstDatabaseEx(nullptr, dwDbaseType); }

CEOID CeFindNextDatabaseEx(HANDLE hEnum, PCEGUID pguid) {
  if (!CheckVolume(pguid)) return 0;
  auto* find = wince::LookupHandleAs<FindHandle>(hEnum);
  StoreAccess access;
  // Generations are compared only when the store opened. If it did not, the return below leaves
  // the error code alone instead of blaming the handle.
  if (!find || (access.ok() && find->generation != access.generation())) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!access.ok()) return 0;
  // Type 0 matches every type. Since the search resumes above the last id, deleting the database
  // just returned does not disturb the enumeration.
  Query q(access,
          "SELECT id FROM cedb_databases WHERE id > ?1 AND (?2 = 0 OR type = ?2) ORDER BY id LIMIT 1");
  q.Bind(1, find->last);
  q.Bind(2, find->type);
  int rc = q.Step();
  if (rc != SQLITE_ROW) {
    // Only a true end sets this code; after a failed query the last error is not overwritten with
    // it.
    if (rc == SQLITE_DONE) SetLastError(ERROR_NO_MORE_ITEMS);
    return 0;
  }
  find->last = q.Int(0);
  return DatabaseOid(find->last);
}

CEOID CeFindNextDatabase(HANDLE hEnum) { return CeFindNextDatabaseEx(hEnum, nullptr); }

// Loads the stored description, replaces the fields whose CEDB_VALID flags are set and writes
// every column back, so fields not named keep their values.
BOOL CeSetDatabaseInfoEx(PCEGUID pguid, CEOID oidDbase, CEDBASEINFO* pNewInfo) {
  if (!CheckVolume(pguid)) return FALSE;
  if (!pNewInfo || !IsDatabaseOid(oidDbase)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string name;
  if ((pNewInfo->dwFlags & CEDB_VALIDNAME) && !TakeName(pNewInfo->szDbaseName, name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool new_sorts = pNewInfo->dwFlags & CEDB_VALIDSORTSPEC;
  if (new_sorts && !CheckSorts(pNewInfo->wNumSortOrder, pNewInfo->rgSortSpecs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  StoreAccess access;
  Transaction t(access);
  if (!t.ok()) return FALSE;
  DatabaseInfo info;
  if (!LoadDatabase(access, DatabaseId(oidDbase), info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Open handles carry their own copy of the sort orders and the key column they walk, and
  // re-keying would invalidate both. Changes to name, type, flags or time are allowed while the
  // database is open.
  if (new_sorts && IsOpen(access.generation(), info.id)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  if (pNewInfo->dwFlags & CEDB_VALIDNAME) {
    DatabaseInfo other;
    // The look-up ignores case and may find this same database, so the ids are compared: renaming
    // "notes" to "Notes" is allowed.
    if (FindDatabase(access, name, other) && other.id != info.id) {
      SetLastError(ERROR_DUP_NAME);
      return FALSE;
    }
    info.name = name;
  }
  if (pNewInfo->dwFlags & CEDB_VALIDTYPE) info.type = pNewInfo->dwDbaseType;
  if (pNewInfo->dwFlags & CEDB_VALIDDBFLAGS) info.flags = pNewInfo->dwFlags & ~0xFFFFu;
  // Slots beyond the new count are cleared, so going from three orders to one leaves no old specs
  // in the table. A count of 0 removes all orders.
  if (new_sorts) {
    info.num_sorts = pNewInfo->wNumSortOrder;
    for (int i = 0; i < CEDB_MAXSORTORDER; ++i)
      info.sorts[i] = i < info.num_sorts ? pNewInfo->rgSortSpecs[i] : SORTORDERSPEC{};
  }
  Query q(access,
          "UPDATE cedb_databases SET name=?2, fold=?3, type=?4, flags=?5, modified=?6, nsorts=?7, sort0=?8, "
          "flags0=?9, sort1=?10, flags1=?11, sort2=?12, flags2=?13, sort3=?14, flags3=?15 WHERE id=?1");
  q.Bind(1, info.id);
  q.BindText(2, ToUtf8(info.name));
  q.BindText(3, ToUtf8(FoldText(info.name)));
  q.Bind(4, info.type);
  q.Bind(5, info.flags);
  // The two halves are joined as FillInfo split them: high 1 and low 2 give 0x100000002. Without
  // the flag, the change itself is stamped with the current time.
  q.Bind(6, (pNewInfo->dwFlags & CEDB_VALIDMODTIME)
                ? static_cast<int64_t>((uint64_t{pNewInfo->ftLastModified.dwHighDateTime} << 32) |
                                       pNewInfo->ftLastModified.dwLowDateTime)
                : wince::objectstore::FileTimeNow());
  q.Bind(7, info.num_sorts);
  for (int i = 0; i < CEDB_MAXSORTORDER; ++i) {
    q.Bind(8 + 2 * i, int64_t{info.sorts[i].propid});
    q.Bind(9 + 2 * i, int64_t{info.sorts[i].dwFlags});
  }
  if (q.Step() != SQLITE_DONE) return FALSE;
  // Runs in the same transaction as the update, so the stored sort orders and the row keys change
  // together. It needs info with the new orders already filled in.
  if (new_sorts && !RekeyRows(access, info)) return FALSE;
  if (!t.Commit()) return FALSE;
  // The rows may now stand in a different order, so remembered positions no longer hold. Other
  // changes leave the order as it was.
  if (new_sorts) positions::Forget(info.id);
  return TRUE;
}

BOOL CeSetDatabaseInfo(CEOID oidDbase, CEDBASEINFO* pNewInfo) {
  return CeSetDatabaseInfoEx(nullptr, oidDbase, pNewInfo);
}
