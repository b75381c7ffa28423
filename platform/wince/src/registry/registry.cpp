// The registry in the object store: keys (reg_keys, a tree by parent id) and
// their values (reg_values). Open keys are HKEY objects checked against a
// table of live ones; the predefined roots are the keys 1 to 3.
#include "wince/registry.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "../objectstore/store.h"
#include "../objectstore/textfold.h"
#include "wince/errors.h"
#include "wince/trace.h"

using wince::objectstore::FoldText;
using wince::objectstore::FromUtf8;
using wince::objectstore::Query;
using wince::objectstore::StoreAccess;
using wince::objectstore::ToUtf8;
using wince::objectstore::Transaction;

// What an open key handle points to: the row in reg_keys, and the opening of the store in which
// that row was found. An id means nothing in a later opening, which may be another device's file.
struct HKEY__ {
  int64_t id;
  uint64_t generation;
};

namespace {

// Value names only: a value may hold anything, a password among them.
const wince::TraceChannel kTrace("registry");

// Live HKEY objects; guarded by the store's lock (every call holds a StoreAccess).
std::set<HKEY__*>& OpenKeys() {
  // Allocated once and never freed, so the set is still there for calls made while static objects
  // are being destroyed.
  static auto* keys = new std::set<HKEY__*>;
  return *keys;
}

// The error the store left, as a registry result.
LONG StoreError() {
  // Falls back to a real error code when none was left, so that a failure is never returned as
  // ERROR_SUCCESS, which is 0.
  DWORD e = GetLastError();
  return e ? static_cast<LONG>(e) : ERROR_CANTOPEN;
}

// The key an HKEY stands for, or an error result.
LONG Resolve(StoreAccess& access, HKEY hKey, int64_t& id) {
  if (!access.ok()) return StoreError();
  // The roots are constants, not HKEY__ objects: they must be sorted out before anything is
  // dereferenced, and they stay valid across openings of the store.
  if (hKey == HKEY_CLASSES_ROOT) { id = 1; return ERROR_SUCCESS; }
  if (hKey == HKEY_CURRENT_USER) { id = 2; return ERROR_SUCCESS; }
  if (hKey == HKEY_LOCAL_MACHINE) { id = 3; return ERROR_SUCCESS; }
  // The order matters: the table is asked first, so a closed or made-up handle is rejected without
  // reading through its pointer.
  if (!hKey || !OpenKeys().count(hKey) || hKey->generation != access.generation()) return ERROR_INVALID_HANDLE;
  // The handle may outlive its key, as RegDeleteKeyW removes rows without looking at open handles.
  Query q(access, "SELECT 1 FROM reg_keys WHERE id=?1");
  q.Bind(1, hKey->id);
  int rc = q.Step();
  if (rc == SQLITE_DONE) return ERROR_KEY_DELETED;
  if (rc != SQLITE_ROW) return StoreError();
  id = hKey->id;
  return ERROR_SUCCESS;
}

// Splits "A\\B\\C" into its names; empty parts are skipped.
bool SplitPath(LPCWSTR path, std::vector<std::u16string>& parts) {
  parts.clear();
  if (!path) return true;
  std::u16string part;
  for (const WCHAR* p = path;; ++p) {
    if (*p == u'\\' || *p == 0) {
      // The limit holds for each name, not for the whole path.
      if (part.size() > MAX_REG_KEY_NAME) return false;
      if (!part.empty()) parts.push_back(part);
      part.clear();
      if (*p == 0) break;
    } else {
      part += *p;
    }
  }
  return true;
}

// A null name and an empty one both fold to the empty string, so they address the same unnamed
// value.
std::string FoldedName(LPCWSTR name) { return ToUtf8(FoldText(name ? std::u16string(name) : std::u16string())); }

// Finds (or, with create, makes) the key below parent; *created tells which.
LONG Walk(StoreAccess& access, int64_t parent, const std::vector<std::u16string>& parts, bool create,
          int64_t& id, bool* created) {
  // With no parts the result is the parent itself, which is how an empty subkey opens the key
  // again.
  id = parent;
  if (created) *created = false;
  for (const auto& part : parts) {
    // Siblings are matched by folded name; the name column keeps the spelling used when the key
    // was made.
    Query find(access, "SELECT id FROM reg_keys WHERE parent=?1 AND fold=?2");
    find.Bind(1, id);
    find.BindText(2, ToUtf8(FoldText(part)));
    int rc = find.Step();
    if (rc == SQLITE_ROW) {
      id = find.Int(0);
      continue;
    }
    if (rc != SQLITE_DONE) return StoreError();
    if (!create) return ERROR_FILE_NOT_FOUND;
    Query add(access, "INSERT INTO reg_keys(parent, name, fold, modified) VALUES(?1, ?2, ?3, ?4)");
    add.Bind(1, id);
    add.BindText(2, ToUtf8(part));
    add.BindText(3, ToUtf8(FoldText(part)));
    add.Bind(4, wince::objectstore::FileTimeNow());
    if (add.Step() != SQLITE_DONE) return StoreError();
    // The new row becomes the parent of the next part. The caller holds the store's lock, so no
    // other thread can insert on this connection in between.
    id = sqlite3_last_insert_rowid(access.db());
    // One new key anywhere along the path is enough to set this.
    if (created) *created = true;
  }
  return ERROR_SUCCESS;
}

// The caller must hold the StoreAccess, which guards the table. The object stays allocated until
// RegCloseKey.
HKEY NewKey(StoreAccess& access, int64_t id) {
  auto* key = new HKEY__{id, access.generation()};
  OpenKeys().insert(key);
  return key;
}

// Sets the key's last write time. Callers run it in the transaction of the value change, so that
// both are stored or neither is.
bool Touch(StoreAccess& access, int64_t id) {
  Query q(access, "UPDATE reg_keys SET modified=?2 WHERE id=?1");
  q.Bind(1, id);
  q.Bind(2, wince::objectstore::FileTimeNow());
  return q.Step() == SQLITE_DONE;
}

// Splits the 64-bit time into halves: 0x100000002 gives low 2 and high 1.
void PutFileTime(PFILETIME out, int64_t value) {
  if (!out) return;
  out->dwLowDateTime = static_cast<DWORD>(value);
  out->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(value) >> 32);
}

// Copies a name into a caller's buffer of *size characters.
LONG PutName(const std::u16string& name, LPWSTR buffer, LPDWORD size) {
  if (!buffer || !size) return ERROR_INVALID_PARAMETER;
  // The size passed in counts the terminator, the size handed back does not: "abc" needs 4 and
  // returns 3. When the buffer is too small, the size is left unchanged.
  if (name.size() + 1 > *size) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = 0;
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Copies value data into a caller's buffer of *size bytes.
LONG PutData(const std::string& data, LPBYTE buffer, LPDWORD size) {
  // A null buffer with a size asks for the length only. A buffer that is too small gets no partial
  // data, but the needed size is reported, so the caller can allocate and ask again.
  if (buffer && !size) return ERROR_INVALID_PARAMETER;
  if (!size) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(data.size());
  if (buffer && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (buffer && needed) std::memcpy(buffer, data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*Reserved*/, LPWSTR /*lpClass*/, DWORD /*dwOptions*/,
                     REGSAM /*samDesired*/, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                     LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::vector<std::u16string> parts;
  if (!SplitPath(lpSubKey, parts)) return ERROR_INVALID_PARAMETER;
  StoreAccess access;
  int64_t parent;
  // ERROR_SUCCESS is 0, so a nonzero rc is an error to pass on; the same form is used throughout.
  if (LONG rc = Resolve(access, hKey, parent)) return rc;
  // One transaction spans the whole path: if creating A\B\C fails at C, the new A and B are rolled
  // back with it.
  Transaction t(access);
  if (!t.ok()) return StoreError();
  int64_t id;
  bool created = false;
  if (LONG rc = Walk(access, parent, parts, true, id, &created)) return rc;
  // The commit comes before the handle is made, so no handle is given out for a key that was
  // rolled back. If each key existed already, nothing was written and the transaction may simply
  // end uncommitted.
  if (created && !t.Commit()) return StoreError();
  *phkResult = NewKey(access, id);
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*ulOptions*/, REGSAM /*samDesired*/, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::vector<std::u16string> parts;
  if (!SplitPath(lpSubKey, parts)) return ERROR_INVALID_PARAMETER;
  StoreAccess access;
  int64_t parent;
  if (LONG rc = Resolve(access, hKey, parent)) return rc;
  int64_t id;
  if (LONG rc = Walk(access, parent, parts, false, id, nullptr)) return rc;
  *phkResult = NewKey(access, id);
  return ERROR_SUCCESS;
}

// Closing a root succeeds and does nothing, as there is no object behind it.
LONG RegCloseKey(HKEY hKey) {
  if (hKey == HKEY_CLASSES_ROOT || hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  StoreAccess access;  // for the lock; a key outlives the store it was opened in
  // erase both tests for the handle and removes it, so closing a handle twice gives
  // ERROR_INVALID_HANDLE rather than a second delete. The generation is not checked, so stale
  // handles can still be freed.
  if (!hKey || !OpenKeys().erase(hKey)) return ERROR_INVALID_HANDLE;
  delete hKey;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD /*lpReserved*/, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
  StoreAccess access;
  int64_t id;
  if (LONG rc = Resolve(access, hKey, id)) return rc;
  Query q(access, "SELECT type, data FROM reg_values WHERE key=?1 AND fold=?2");
  q.Bind(1, id);
  q.BindText(2, FoldedName(lpValueName));
  int rc = q.Step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return StoreError();
  // The type is set before the data is copied, so the caller gets it even when the result is
  // ERROR_MORE_DATA.
  if (lpType) *lpType = static_cast<DWORD>(q.Int(0));
  return PutData(q.Blob(1), lpData, lpcbData);
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
  // Null data is accepted only with a length of 0, and a REG_DWORD must be exactly 4 bytes.
  if ((cbData && !lpData) || (dwType == REG_DWORD && cbData != 4)) return ERROR_INVALID_PARAMETER;
  kTrace.Print("set value \"%s\" (type %u, %u bytes)", ToUtf8(lpValueName ? lpValueName : u"").c_str(),
               unsigned(dwType), unsigned(cbData));
  StoreAccess access;
  int64_t id;
  if (LONG rc = Resolve(access, hKey, id)) return rc;
  Transaction t(access);
  if (!t.ok()) return StoreError();
  // Inserts or overwrites in one statement, which relies on (key, fold) being unique. An existing
  // value keeps its row and the spelling of its name, and so its place in RegEnumValueW; only type
  // and data change.
  Query q(access,
          "INSERT INTO reg_values(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
          "ON CONFLICT(key, fold) DO UPDATE SET type=excluded.type, data=excluded.data");
  q.Bind(1, id);
  q.BindText(2, ToUtf8(lpValueName ? std::u16string(lpValueName) : std::u16string()));
  q.BindText(3, FoldedName(lpValueName));
  q.Bind(4, dwType);
  // The length is given explicitly, so zero bytes inside the data are kept.
  q.Bind(5, std::string(reinterpret_cast<const char*>(lpData ? lpData : reinterpret_cast<const BYTE*>("")), cbData));
  // Any failing step returns before the commit takes effect, and the transaction's destructor
  // undoes the rest.
  if (q.Step() != SQLITE_DONE || !Touch(access, id) || !t.Commit()) return StoreError();
  return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  StoreAccess access;
  int64_t id;
  if (LONG rc = Resolve(access, hKey, id)) return rc;
  Transaction t(access);
  if (!t.ok()) return StoreError();
  Query q(access, "DELETE FROM reg_values WHERE key=?1 AND fold=?2");
  q.Bind(1, id);
  q.BindText(2, FoldedName(lpValueName));
  if (q.Step() != SQLITE_DONE) return StoreError();
  // Deleting nothing is no SQL error, so the row count tells whether the value existed. It must be
  // read before Touch, whose UPDATE replaces the count.
  if (sqlite3_changes(access.db()) == 0) return ERROR_FILE_NOT_FOUND;
  if (!Touch(access, id) || !t.Commit()) return StoreError();
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  std::vector<std::u16string> parts;
  // An empty path would walk to hKey itself, so it is refused: a key can be deleted only by name
  // through a key above it.
  if (!SplitPath(lpSubKey, parts) || parts.empty()) return ERROR_INVALID_PARAMETER;
  StoreAccess access;
  int64_t parent;
  if (LONG rc = Resolve(access, hKey, parent)) return rc;
  Transaction t(access);
  if (!t.ok()) return StoreError();
  int64_t id;
  if (LONG rc = Walk(access, parent, parts, false, id, nullptr)) return rc;
  // Collects the key and everything below it: for key 7 with child 9 and grandchild 12 the tree is
  // 7, 9, 12.
  const char* tree = "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT k.id FROM reg_keys k JOIN tree ON k.parent=tree.id) ";
  static const std::string values = std::string(tree) + "DELETE FROM reg_values WHERE key IN tree";
  static const std::string keys = std::string(tree) + "DELETE FROM reg_keys WHERE id IN tree";
  // Values go first, because the tree is found through reg_keys and would be gone once the keys
  // are deleted. Handles open on the removed keys stay in the table and must still be closed.
  for (const std::string* sql : {&values, &keys}) {
    Query q(access, sql->c_str());
    q.Bind(1, id);
    if (q.Step() != SQLITE_DONE) return StoreError();
  }
  if (!t.Commit()) return StoreError();
  return ERROR_SUCCESS;
}

// The index is a position in id order, counted anew on each call. Deleting the subkey at index 0
// moves the next one to 0, so a caller that deletes while it enumerates must not advance the
// index.
LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcName, LPDWORD /*lpReserved*/,
                   LPWSTR lpClass, LPDWORD lpcClass, PFILETIME lpftLastWriteTime) {
  StoreAccess access;
  int64_t id;
  if (LONG rc = Resolve(access, hKey, id)) return rc;
  Query q(access, "SELECT name, modified FROM reg_keys WHERE parent=?1 ORDER BY id LIMIT 1 OFFSET ?2");
  q.Bind(1, id);
  q.Bind(2, dwIndex);
  int rc = q.Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return StoreError();
  if (LONG put = PutName(FromUtf8(q.Text(0)), lpName, lpcName)) return put;
  // No class is stored for a key, so it is reported as an empty string.
  if (lpClass && lpcClass && *lpcClass) lpClass[0] = 0;
  if (lpcClass) *lpcClass = 0;
  PutFileTime(lpftLastWriteTime, q.Int(1));
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcValueName, LPDWORD /*lpReserved*/,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  StoreAccess access;
  int64_t id;
  if (LONG rc = Resolve(access, hKey, id)) return rc;
  Query q(access, "SELECT name, type, data FROM reg_values WHERE key=?1 ORDER BY id LIMIT 1 OFFSET ?2");
  q.Bind(1, id);
  q.Bind(2, dwIndex);
  int rc = q.Step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return StoreError();
  // A name buffer that is too small ends the call here, before type and data are touched. If only
  // the data buffer is too small, the name and its length have already been written.
  if (LONG put = PutName(FromUtf8(q.Text(0)), lpValueName, lpcValueName)) return put;
  if (lpType) *lpType = static_cast<DWORD>(q.Int(1));
  return PutData(q.Blob(2), lpData, lpcbData);
}

// Counts and maximum lengths are gathered by reading the rows on each call. The outputs are filled
// in only after both scans succeed, and each may be null.
LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcClass, LPDWORD /*lpReserved*/, LPDWORD lpcSubKeys,
                      LPDWORD lpcMaxSubKeyLen, LPDWORD lpcMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcMaxValueNameLen, LPDWORD lpcMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME lpftLastWriteTime) {
  StoreAccess access;
  int64_t id;
  if (LONG rc = Resolve(access, hKey, id)) return rc;
  DWORD keys = 0, max_key = 0, values = 0, max_name = 0, max_data = 0;
  {
    Query q(access, "SELECT name FROM reg_keys WHERE parent=?1");
    q.Bind(1, id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
      ++keys;
      // Measured in UTF-16 units without the terminator, so a caller adds 1 for its buffer. The
      // UTF-8 text is converted first because its length would differ for letters outside ASCII.
      max_key = std::max<DWORD>(max_key, static_cast<DWORD>(FromUtf8(q.Text(0)).size()));
    }
    // The loop also ends on an error, and a partial count must not pass for the whole.
    if (rc != SQLITE_DONE) return StoreError();
  }
  {
    // For a blob length() gives bytes, the unit lpcbData uses, and the data itself need not be
    // copied out.
    Query q(access, "SELECT name, length(data) FROM reg_values WHERE key=?1");
    q.Bind(1, id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
      ++values;
      max_name = std::max<DWORD>(max_name, static_cast<DWORD>(FromUtf8(q.Text(0)).size()));
      max_data = std::max<DWORD>(max_data, static_cast<DWORD>(q.Int(1)));
    }
    if (rc != SQLITE_DONE) return StoreError();
  }
  int64_t modified = 0;
  {
    Query q(access, "SELECT modified FROM reg_keys WHERE id=?1");
    q.Bind(1, id);
    // Resolve does not look the roots up in the table, so a row may be missing here; the time then
    // stays 0.
    if (q.Step() == SQLITE_ROW) modified = q.Int(0);
  }
  if (lpClass && lpcClass && *lpcClass) lpClass[0] = 0;
  if (lpcClass) *lpcClass = 0;
  if (lpcSubKeys) *lpcSubKeys = keys;
  if (lpcMaxSubKeyLen) *lpcMaxSubKeyLen = max_key;
  if (lpcMaxClassLen) *lpcMaxClassLen = 0;
  if (lpcValues) *lpcValues = values;
  if (lpcMaxValueNameLen) *lpcMaxValueNameLen = max_name;
  if (lpcMaxValueLen) *lpcMaxValueLen = max_data;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  PutFileTime(lpftLastWriteTime, modified);
  return ERROR_SUCCESS;
}
