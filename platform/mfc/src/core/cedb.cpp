// The framework's property-database classes over the platform's calls.
#include "mfc/cedb.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The range tests come before the cast because converting an out-of-range double to an integer is
// undefined. For short, 40000.7 gives 32767 and -2.9 is cut to -2; for USHORT, -5 gives 0. NaN
// fails both comparisons, so it is caught first and becomes 0.
template <class T> T ClampDouble(double d) {
  if (std::isnan(d)) return 0;
  if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(d);
}

// Stands in for a null string, so that a string property hands out a readable pointer. It is not
// const because LPWSTR is not, but all properties share it: callers must not write through it.
char16_t g_emptyText[1] = {0};

}  // namespace

// ---- CCeDBProp --------------------------------------------------------------

CCeDBProp::CCeDBProp() { std::memset(&m_propval, 0, sizeof m_propval); }

// The default constructor zeroes the value first; a string then gets the shared empty text instead
// of a null pointer.
CCeDBProp::CCeDBProp(WORD wIdent, WORD wType) : CCeDBProp() {
  m_propval.propid = PROPID_FROM(wIdent, wType);
  if (wType == Type_String) m_propval.val.lpwstr = g_emptyText;
}

CCeDBProp::CCeDBProp(const CEPROPVAL& propval, BOOL bCopy) : CCeDBProp() { Assign(propval, bCopy); }

CCeDBProp::CCeDBProp(const CCeDBProp& other) : CCeDBProp() { *this = other; }

// A memberwise copy would leave the value pointing into the other object's buffer, so ownership is
// worked out by comparing the value's pointer with the other's own storage. An empty vector is
// left out because its data() may be null and would match a borrowed null blob.
CCeDBProp& CCeDBProp::operator=(const CCeDBProp& other) {
  if (this != &other) {
    // Owned data is copied; borrowed data stays borrowed.
    bool owned = (other.GetType() == Type_String && other.m_propval.val.lpwstr == other.m_text.c_str()) ||
                 (other.GetType() == Type_Blob && !other.m_bytes.empty() &&
                  other.m_propval.val.blob.lpb == other.m_bytes.data());
    Assign(other.m_propval, owned);
  }
  return *this;
}

CCeDBProp::~CCeDBProp() = default;

void CCeDBProp::DropData() {
  m_text.clear();
  m_bytes.clear();
}

// Copies the whole value, then repairs the pointer inside it when the type is string or blob. With
// copy set, the data moves into this object's storage; otherwise the pointer stays the source's,
// which must outlive its use here. Scalars and file times need no more than the structure copy.
void CCeDBProp::Assign(const CEPROPVAL& propval, bool copy) {
  DropData();
  m_propval = propval;
  if (GetType() == Type_String && copy) {
    // Into the text's own storage: refilled read after read, it seldom grows.
    m_text.assign(propval.val.lpwstr ? propval.val.lpwstr : g_emptyText);
    m_propval.val.lpwstr = m_text.data();
  } else if (GetType() == Type_String) {
    SetString(propval.val.lpwstr ? propval.val.lpwstr : g_emptyText, copy);
  } else if (GetType() == Type_Blob) {
    SetBlob(propval.val.blob, copy);
  }
  m_propval.wFlags = propval.wFlags;
  m_propval.wLenData = propval.wLenData;
}

void CCeDBProp::SetIdent(WORD wIdent) { m_propval.propid = PROPID_FROM(wIdent, GetType()); }

// Changes only the type half of the property id. The value is not converted, which is why the
// scalar setters store theirs after calling this.
void CCeDBProp::SetType(WORD wType) {
  m_propval.propid = PROPID_FROM(GetIdent(), wType);
  if (wType == Type_String && !m_propval.val.lpwstr) m_propval.val.lpwstr = g_emptyText;
}

// Integers are cut to their low 16 bits, while doubles are clamped: a Long of 70000 gives 4464, a
// Double of 70000 gives 32767. Strings, blobs and file times give 0.
short CCeDBProp::GetShort() const {
  switch (GetType()) {
    case Type_Short: return m_propval.val.iVal;
    case Type_UShort: return static_cast<short>(m_propval.val.uiVal);
    case Type_Long:
    case Type_Bool: return static_cast<short>(m_propval.val.lVal);
    case Type_ULong: return static_cast<short>(m_propval.val.ulVal);
    case Type_Double: return ClampDouble<short>(m_propval.val.dblVal);
    default: return 0;
  }
}

// Going through GetShort loses nothing, since the cast back restores the 16 bits: 40000 becomes
// -25536 and then 40000 again. Doubles need their own clamp, or everything above 32767 would stop
// there.
USHORT CCeDBProp::GetUShort() const { return static_cast<USHORT>(GetType() == Type_Double ? ClampDouble<USHORT>(m_propval.val.dblVal) : GetShort()); }

LONG CCeDBProp::GetLong() const {
  switch (GetType()) {
    case Type_Short: return m_propval.val.iVal;
    case Type_UShort: return m_propval.val.uiVal;
    case Type_Long:
    case Type_Bool: return m_propval.val.lVal;
    case Type_ULong: return static_cast<LONG>(m_propval.val.ulVal);
    case Type_Double: return ClampDouble<LONG>(m_propval.val.dblVal);
    default: return 0;
  }
}

// Unsigned values survive the detour through LONG because the bits are kept: 3000000000 turns into
// -1294967296 and back. A negative Short or Long wraps to a large number, whereas a negative
// Double clamps to 0.
ULONG CCeDBProp::GetULong() const {
  return GetType() == Type_Double ? ClampDouble<ULONG>(m_propval.val.dblVal) : static_cast<ULONG>(GetLong());
}

FILETIME CCeDBProp::GetFiletime() const {
  if (GetType() == Type_Filetime) return m_propval.val.filetime;
  return FILETIME{0, 0};
}

LPWSTR CCeDBProp::GetString() const {
  if (GetType() == Type_String && m_propval.val.lpwstr) return m_propval.val.lpwstr;
  return g_emptyText;
}

// The result points at the property's current data and is not a copy. The caller must not free it,
// nor use it after the property is set again or destroyed.
CEBLOB CCeDBProp::GetBlob() const {
  if (GetType() == Type_Blob) return m_propval.val.blob;
  return CEBLOB{0, nullptr};
}

BOOL CCeDBProp::GetBool() const {
  switch (GetType()) {
    // Tested as a double, because going through GetLong would cut 0.25 to 0 and report FALSE.
    case Type_Double: return m_propval.val.dblVal != 0;
    case Type_Short:
    case Type_UShort:
    case Type_Long:
    case Type_ULong:
    case Type_Bool: return GetLong() != 0;
    default: return FALSE;
  }
}

double CCeDBProp::GetDouble() const {
  switch (GetType()) {
    case Type_Double: return m_propval.val.dblVal;
    // Read directly, since GetLong would turn values above 2147483647 negative.
    case Type_ULong: return m_propval.val.ulVal;
    case Type_Short:
    case Type_UShort:
    case Type_Long:
    case Type_Bool: return GetLong();
    default: return 0;
  }
}

void CCeDBProp::SetShort(short iVal) {
  DropData();
  SetType(Type_Short);
  // Clears eight bytes of the union before the narrower value goes in, so that no part of an
  // earlier pointer or double remains beside it. The other integer setters do the same.
  m_propval.val.dblVal = 0;
  m_propval.val.iVal = iVal;
}

void CCeDBProp::SetUShort(USHORT uiVal) {
  DropData();
  SetType(Type_UShort);
  m_propval.val.dblVal = 0;
  m_propval.val.uiVal = uiVal;
}

void CCeDBProp::SetLong(LONG lVal) {
  DropData();
  SetType(Type_Long);
  m_propval.val.dblVal = 0;
  m_propval.val.lVal = lVal;
}

void CCeDBProp::SetULong(ULONG ulVal) {
  DropData();
  SetType(Type_ULong);
  m_propval.val.dblVal = 0;
  m_propval.val.ulVal = ulVal;
}

void CCeDBProp::SetFiletime(const FILETIME& ft) {
  DropData();
  SetType(Type_Filetime);
  m_propval.val.filetime = ft;
}

// With bCopy the text is kept in m_text; without it only the pointer is stored, and the caller
// must keep the text alive and in place. Null is taken as the empty text.
void CCeDBProp::SetString(LPCWSTR pszVal, BOOL bCopy) {
  if (!pszVal) pszVal = g_emptyText;
  if (bCopy) {
    std::u16string copy(pszVal);  // pszVal may point into m_text
    m_bytes.clear();
    m_text = std::move(copy);
    m_propval.val.lpwstr = m_text.data();
  } else {
    DropData();
    m_propval.val.lpwstr = const_cast<LPWSTR>(pszVal);
  }
  m_propval.propid = PROPID_FROM(GetIdent(), Type_String);
}

void CCeDBProp::SetBlob(const CEBLOB& blob, BOOL bCopy) {
  if (bCopy) {
    // The copy is finished before m_bytes is replaced, as the source may lie in m_bytes itself. A
    // null pointer makes the range empty whatever dwCount says, so a count of 5 with no data is
    // stored as 0 bytes.
    std::vector<BYTE> copy(blob.lpb, blob.lpb + (blob.lpb ? blob.dwCount : 0));
    m_text.clear();
    m_bytes = std::move(copy);
    m_propval.val.blob.dwCount = static_cast<DWORD>(m_bytes.size());
    m_propval.val.blob.lpb = m_bytes.data();
  } else {
    DropData();
    m_propval.val.blob = blob;
  }
  m_propval.propid = PROPID_FROM(GetIdent(), Type_Blob);
}

void CCeDBProp::SetBool(BOOL bVal) {
  DropData();
  SetType(Type_Bool);
  m_propval.val.dblVal = 0;
  m_propval.val.boolVal = bVal;
}

void CCeDBProp::SetDouble(double dblVal) {
  DropData();
  SetType(Type_Double);
  m_propval.val.dblVal = dblVal;
}

// ---- CCeDBRecord ------------------------------------------------------------

CCeDBRecord::CCeDBRecord() = default;
CCeDBRecord::~CCeDBRecord() = default;

// Stores the pointer, not a copy: the property stays the caller's and must outlive its use in this
// record. Identifiers are not checked for duplicates; lookups return the first match. The limit
// keeps every count and index within a WORD.
BOOL CCeDBRecord::AddProp(CCeDBProp* pProp) {
  if (!pProp || m_props.size() >= 0xFFFF) return FALSE;
  m_props.push_back(pProp);
  return TRUE;
}

BOOL CCeDBRecord::AddProps(CCeDBProp* rgProps, WORD wCount) {
  if (!rgProps && wCount) return FALSE;
  // Checked before anything is added, so the call takes all the properties or none: with 65530
  // held, 6 more make 65536 and are refused.
  if (m_props.size() + wCount > 0xFFFF) return FALSE;
  for (WORD i = 0; i < wCount; ++i) m_props.push_back(&rgProps[i]);
  return TRUE;
}

// Takes the first property with this identifier off the list, whatever its type. The object itself
// is not destroyed, whether it belongs to the caller or to m_readProps.
BOOL CCeDBRecord::DeleteProp(WORD wIdent) {
  auto found = std::find_if(m_props.begin(), m_props.end(), [&](CCeDBProp* p) { return p->GetIdent() == wIdent; });
  if (found == m_props.end()) return FALSE;
  m_props.erase(found);
  return TRUE;
}

// Destroys the properties made by earlier reads, so pointers obtained from them end here.
// Properties added by the caller are merely forgotten.
void CCeDBRecord::DeleteAllProps() {
  m_props.clear();
  m_readProps.clear();
  m_oid = 0;
}

CCeDBProp* CCeDBRecord::GetPropFromIdent(WORD wIdent) const {
  for (CCeDBProp* p : m_props)
    if (p->GetIdent() == wIdent) return p;
  return nullptr;
}

CCeDBProp* CCeDBRecord::GetPropFromIndex(WORD wIndex) const {
  return wIndex < m_props.size() ? m_props[wIndex] : nullptr;
}

// Replaces the whole list, including properties the caller added. The values are deep-copied
// because they lie in the database's read buffer, which the next read reuses. With 3 properties
// kept and 5 arriving, the first 3 are refilled and 2 are made. A pointer from an earlier read may
// therefore show the new row's value, or be gone if the new row is shorter.
void CCeDBRecord::TakeReadProps(const CEPROPVAL* props, WORD count, CEOID oid) {
  // The values of the last read are filled again rather than made anew: a
  // walk that reads row after row into one record allocates little.
  m_props.clear();
  if (m_readProps.size() > count) m_readProps.resize(count);
  for (WORD i = 0; i < count; ++i) {
    if (i < m_readProps.size()) m_readProps[i]->Assign(props[i], true);
    else m_readProps.push_back(std::make_unique<CCeDBProp>(props[i], TRUE));
    m_props.push_back(m_readProps[i].get());
  }
  m_oid = oid;
}

// ---- CCeDBDatabase ----------------------------------------------------------

CCeDBDatabase::CCeDBDatabase() = default;

CCeDBDatabase::~CCeDBDatabase() {
  Close();
  // Close leaves the read buffer in place so that it serves later opens; it is released only here,
  // with LocalFree because it is a local-heap block.
  if (m_pBuffer) LocalFree(m_pBuffer);
}

// Tests by opening, so any failure to open counts as not existing. The caller's last error is put
// back in that case.
BOOL CCeDBDatabase::Exists(LPCTSTR szName) {
  if (!szName || !*szName) return FALSE;
  DWORD saved = GetLastError();
  CEOID oid = 0;
  HANDLE h = CeOpenDatabase(&oid, const_cast<LPWSTR>(szName), 0, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    SetLastError(saved);
    return FALSE;
  }
  CloseHandle(h);
  return TRUE;
}

BOOL CCeDBDatabase::Exists(CEOID oid) {
  CEOIDINFO info;
  DWORD saved = GetLastError();
  // An object id can also name something other than a database, hence the type test. It runs only
  // after the call succeeded, when info has been filled.
  BOOL found = CeOidGetInfo(oid, &info) && info.wObjType == OBJTYPE_DATABASE;
  SetLastError(saved);
  return found;
}

// Leaves the new database closed: only its id is remembered, and Open must follow before records
// can be used. A database that was open is closed even if creation fails.
BOOL CCeDBDatabase::Create(LPCTSTR szName, DWORD dwDbaseType, WORD wNumSortOrder, SORTORDERSPEC* rgSortSpecs) {
  Close();
  CEOID oid = CeCreateDatabase(const_cast<LPWSTR>(szName), dwDbaseType, wNumSortOrder, rgSortSpecs);
  if (!oid) return FALSE;
  m_oid = oid;
  return TRUE;
}

// Exactly one of oid and szName selects the database. When opening by name, oid goes in as 0 and
// the call fills it in, which gives m_oid its value. The previous database is closed first and
// stays closed if this open fails.
BOOL CCeDBDatabase::OpenImpl(CEOID oid, LPCTSTR szName, const CCeDBProp* pSortProp, DWORD dwFlags) {
  Close();
  CEPROPID sort = pSortProp ? pSortProp->GetPropID() : 0;
  HANDLE h = CeOpenDatabase(&oid, const_cast<LPWSTR>(szName), sort, dwFlags, NULL);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  m_hDB = h;
  m_oid = oid;
  m_sortProp = sort;
  m_oidCurrent = 0;
  return TRUE;
}

BOOL CCeDBDatabase::Open(LPCTSTR szName, const CCeDBProp* pSortProp, DWORD dwFlags) {
  if (!szName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return OpenImpl(0, szName, pSortProp, dwFlags);
}

BOOL CCeDBDatabase::Open(CEOID oid, const CCeDBProp* pSortProp, DWORD dwFlags) {
  if (!oid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return OpenImpl(oid, NULL, pSortProp, dwFlags);
}

// Resets the position but keeps m_oid, which Delete still needs afterwards. The last error is
// preserved across CloseHandle, and closing twice does no harm.
BOOL CCeDBDatabase::Close() {
  if (m_hDB) {
    DWORD saved = GetLastError();
    CloseHandle(m_hDB);
    SetLastError(saved);
    m_hDB = NULL;
  }
  m_sortProp = 0;
  m_oidCurrent = 0;
  m_atEnd = false;
  return TRUE;
}

BOOL CCeDBDatabase::Delete() {
  if (!m_hDB) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle goes first, since an open database cannot be deleted. If the deletion then fails,
  // the object is left closed.
  Close();
  if (!CeDeleteDatabase(m_oid)) return FALSE;
  m_oid = 0;
  return TRUE;
}

// Asks the system at each call rather than keeping a count. 0 can mean an empty database, a closed
// one or a failed query.
WORD CCeDBDatabase::GetRecordCount() const {
  if (!m_hDB) return 0;
  CEOIDINFO info;
  if (!CeOidGetInfo(m_oid, &info) || info.wObjType != OBJTYPE_DATABASE) return 0;
  return info.infDatabase.wNumRecords;
}

// All the public seeks end here. Success sets the current row and lifts the end mark, so reading
// can resume after a walk ran out. On failure m_oidCurrent and m_atEnd keep their old values.
BOOL CCeDBDatabase::Seek(DWORD dwSeekType, DWORD_PTR dwValue) {
  if (!m_hDB) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  CEOID oid = CeSeekDatabase(m_hDB, dwSeekType, dwValue, NULL);
  if (!oid) return FALSE;
  m_oidCurrent = oid;
  m_atEnd = false;
  return TRUE;
}

BOOL CCeDBDatabase::SeekFirst() { return Seek(CEDB_SEEK_BEGINNING, 0); }
BOOL CCeDBDatabase::SeekLast() { return Seek(CEDB_SEEK_END, 0); }
BOOL CCeDBDatabase::SeekNext() { return Seek(CEDB_SEEK_CURRENT, 1); }
// The step of -1 travels as the 32-bit pattern 0xFFFFFFFF. It is widened without its sign, so a
// 64-bit DWORD_PTR receives 4294967295.
BOOL CCeDBDatabase::SeekPrev() { return Seek(CEDB_SEEK_CURRENT, static_cast<DWORD>(-1)); }
BOOL CCeDBDatabase::SeekToIndex(DWORD dwIndex) { return Seek(CEDB_SEEK_BEGINNING, dwIndex); }
BOOL CCeDBDatabase::SeekToRecord(CEOID oid) { return Seek(CEDB_SEEK_CEOID, oid); }

// The value seeks pass the address of the property's own value, and they search along the sort
// order, so the database should have been opened with that property as pSortProp.
BOOL CCeDBDatabase::SeekFirstEqual(const CCeDBProp& prop) {
  return Seek(CEDB_SEEK_VALUEFIRSTEQUAL, reinterpret_cast<DWORD_PTR>(&prop.GetPropVal()));
}
BOOL CCeDBDatabase::SeekNextEqual(const CCeDBProp& prop) {
  return Seek(CEDB_SEEK_VALUENEXTEQUAL, reinterpret_cast<DWORD_PTR>(&prop.GetPropVal()));
}
// Makes the one search upwards and does not fall back to a smaller value when it finds nothing.
BOOL CCeDBDatabase::SeekNearest(const CCeDBProp& prop) {
  return Seek(CEDB_SEEK_VALUEGREATER, reinterpret_cast<DWORD_PTR>(&prop.GetPropVal()));
}
BOOL CCeDBDatabase::SeekValueSmaller(const CCeDBProp& prop) {
  return Seek(CEDB_SEEK_VALUESMALLER, reinterpret_cast<DWORD_PTR>(&prop.GetPropVal()));
}

// Seeks to the row that is already current, just to have its index reported. 0 is the first row's
// index but also the answer when there is no current row or the seek fails.
DWORD CCeDBDatabase::GetCurrIndex() const {
  if (!m_hDB || !m_oidCurrent) return 0;
  DWORD index = 0;
  CeSeekDatabase(m_hDB, CEDB_SEEK_CEOID, m_oidCurrent, &index);
  return index;
}

BOOL CCeDBDatabase::ReadCurrRecord(CCeDBRecord* pRecord) { return ReadCurrRecord(pRecord, NULL, 0); }

BOOL CCeDBDatabase::ReadCurrRecord(CCeDBRecord* pRecord, const CEPROPID* pPropIds, WORD nPropIds) {
  if (!pRecord) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WORD count = 0;
  const CEPROPVAL* values = ReadCurrProps(pPropIds, nPropIds, count);
  if (!values) return FALSE;
  // Must come before the automatic step below, while m_oidCurrent is still the id of the row just
  // read.
  pRecord->TakeReadProps(values, count, m_oidCurrent);
  // Failing to step on does not fail this read. With two rows, the first two calls return TRUE,
  // the second sets m_atEnd, and the third returns FALSE with ERROR_NO_MORE_ITEMS.
  if (m_bAutoSeekNext) {
    // Past the last row no row is current: the next read fails.
    CEOID next = CeSeekDatabase(m_hDB, CEDB_SEEK_CURRENT, 1, NULL);
    m_oidCurrent = next;
    m_atEnd = next == 0;
  }
  return TRUE;
}

// Reads the current row into the object's one buffer and returns a pointer into it, valid until
// the next read or the object's destruction. Null pPropIds asks for all properties, and nPropIds
// is then ignored. nCount is set only on success.
const CEPROPVAL* CCeDBDatabase::ReadCurrProps(const CEPROPID* pPropIds, WORD nPropIds, WORD& nCount) {
  if (!m_hDB) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (m_atEnd) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return nullptr;
  }
  WORD count = pPropIds ? nPropIds : 0;
  DWORD size = m_cbBuffer;
  // CEDB_ALLOWREALLOC lets the call allocate or enlarge the buffer, so m_pBuffer is passed by
  // address and may come back changed.
  CEOID oid = CeReadRecordProps(m_hDB, CEDB_ALLOWREALLOC, &count, const_cast<CEPROPID*>(pPropIds), &m_pBuffer,
                                &size);
  if (!oid) return nullptr;
  m_cbBuffer = std::max(m_cbBuffer, size);
  // The block's actual size is what the next call is told, so its full capacity can be used again.
  if (m_pBuffer) m_cbBuffer = LocalSize(m_pBuffer);
  m_oidCurrent = oid;
  nCount = count;
  return reinterpret_cast<const CEPROPVAL*>(m_pBuffer);
}

// An oid of 0 adds a new record; any other changes that record.
BOOL CCeDBDatabase::WriteProps(CEOID oid, CCeDBRecord* pRecord) {
  if (!pRecord || pRecord->GetNumProps() == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!m_hDB) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::vector<CEPROPVAL> values;
  values.reserve(pRecord->GetNumProps());
  // Shallow copies: strings and blobs still point into the properties, which must stay unchanged
  // until the write returns. No pointer here is null, as AddProp refuses null.
  for (WORD i = 0; i < pRecord->GetNumProps(); ++i) values.push_back(pRecord->GetPropFromIndex(i)->GetPropVal());
  CEOID written = CeWriteRecordProps(m_hDB, oid, static_cast<WORD>(values.size()), values.data());
  if (!written) return FALSE;
  m_oidLast = written;
  return TRUE;
}

BOOL CCeDBDatabase::AddRecord(CCeDBRecord* pRecord) { return WriteProps(0, pRecord); }

// m_oidCurrent is also 0 after the current row was deleted, and the handle is then asked for its
// position in the same way.
BOOL CCeDBDatabase::WriteCurrRecord(CCeDBRecord* pRecord) {
  if (m_hDB && !m_oidCurrent) {
    // No seek or read yet: the current row is the first one.
    m_oidCurrent = CeSeekDatabase(m_hDB, CEDB_SEEK_CURRENT, 0, NULL);
  }
  if (!m_oidCurrent) {
    SetLastError(m_hDB ? ERROR_NO_MORE_ITEMS : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return WriteProps(m_oidCurrent, pRecord);
}

BOOL CCeDBDatabase::DeleteCurrRecord() {
  if (m_hDB && !m_oidCurrent) m_oidCurrent = CeSeekDatabase(m_hDB, CEDB_SEEK_CURRENT, 0, NULL);
  if (!m_oidCurrent) {
    SetLastError(m_hDB ? ERROR_NO_MORE_ITEMS : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!DeleteRecord(m_oidCurrent)) return FALSE;
  m_oidCurrent = 0;
  return TRUE;
}

BOOL CCeDBDatabase::DeleteRecord(CEOID oid) {
  if (!m_hDB) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!CeDeleteRecord(m_hDB, oid)) return FALSE;
  // The id no longer names a row, so it must not be left as the target of a later write or delete.
  if (oid == m_oidCurrent) m_oidCurrent = 0;
  return TRUE;
}
