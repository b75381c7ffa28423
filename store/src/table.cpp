/*
 * Stores CRecord objects as rows of a Windows CE database and reads them back, turning fields into
 * property values and the reverse. A seek works only on the field whose sort order is open, so the
 * finders and DeleteWhere first go through OpenFirst, which reopens the database when the order
 * differs. Rows read pass through ConvertCeRecord and rows written through PutField, and a hook
 * can refuse the result of either. AddRecord and SaveRecord keep their hooks and the row write
 * inside one CRecordWrite batch. The methods share one handle with one current row, so a call that
 * seeks or reopens moves that row for the others.
 */
#include "store/table.h"

#include "store/record_write.h"

#include "wince/device.h"
#include "wince/errors.h"
#include "wince/memory.h"
#include "wince/msgbox.h"

#include <algorithm>
#include <vector>

namespace {

// The table layer's boxes: plain, OK only, no icon.
void ShowStoreMessage(LPCTSTR pszText) { MessageBoxW(NULL, pszText, NULL, MB_OK); }

// The platform value kind that stores a field of a type code.
WORD KindOfField(DWORD dwType) {
  // A code without a case, FIELD_DOUBLE among them, is kept as a double. Creation, opening and
  // property ids all take the kind from here, so it must agree with the setters chosen in
  // MakeFieldValue and PutField.
  switch (dwType) {
    case FIELD_SHORT: return CCeDBProp::Type_Short;
    case FIELD_USHORT: return CCeDBProp::Type_UShort;
    case FIELD_LONG: return CCeDBProp::Type_Long;
    case FIELD_ULONG: return CCeDBProp::Type_ULong;
    case FIELD_STRING: return CCeDBProp::Type_String;
    case FIELD_BOOL: return CCeDBProp::Type_Bool;
    default: return CCeDBProp::Type_Double;
  }
}

// A seek value holding a field's value under its id, of the field's kind.
void MakeFieldValue(const CField& field, CCeDBProp& value) {
  value.SetIdent(field.m_wPropId);
  switch (field.m_dwType) {
    case FIELD_SHORT: value.SetShort(field.m_sValue); break;
    case FIELD_USHORT: value.SetUShort(field.m_usValue); break;
    case FIELD_LONG: value.SetLong(field.m_lValue); break;
    case FIELD_ULONG: value.SetULong(field.m_ulValue); break;
    case FIELD_STRING: value.SetString(field.m_strValue); break;
    case FIELD_BOOL: value.SetBool(field.m_bValue); break;
    default: value.SetDouble(field.m_dValue); break;
  }
}

// Copies a stored property into a field, read by the field's own kind.
void TakeProp(const CCeDBProp& prop, CField& field, CRecord& record) {
  switch (field.m_dwType) {
    case FIELD_STRING: field.m_strValue = prop.GetString(); break;
    case FIELD_SHORT: field.m_sValue = prop.GetShort(); break;
    case FIELD_USHORT: field.m_usValue = prop.GetUShort(); break;
    case FIELD_LONG: field.m_lValue = prop.GetLong(); break;
    case FIELD_ULONG: field.m_ulValue = prop.GetULong(); break;
    case FIELD_BOOL: record.SetBoolValue(&field, prop.GetBool()); break;
    case FIELD_DOUBLE: record.SetDoubleValue(&field, prop.GetDouble()); break;
    default: break;
  }
}

// As TakeProp, from a read's value as it stands; one of the field's own kind,
// as a read by the field's id and kind gives, is taken without a detour.
void TakeValue(const CEPROPVAL& value, CField& field, CRecord& record) {
  // The union members below may be read only when the value's kind is the field's own; reading
  // lVal from a text value would give pointer bits as a number.
  if (TypeFromPropID(value.propid) != KindOfField(field.m_dwType)) {
    TakeProp(CCeDBProp(value, FALSE), field, record);
    return;
  }
  switch (field.m_dwType) {
    // A null text pointer is read as empty text.
    case FIELD_STRING: field.m_strValue = value.val.lpwstr ? value.val.lpwstr : u""; break;
    case FIELD_SHORT: field.m_sValue = value.val.iVal; break;
    case FIELD_USHORT: field.m_usValue = value.val.uiVal; break;
    case FIELD_LONG: field.m_lValue = value.val.lVal; break;
    case FIELD_ULONG: field.m_ulValue = value.val.ulVal; break;
    case FIELD_BOOL: record.SetBoolValue(&field, value.val.boolVal); break;
    default: record.SetDoubleValue(&field, value.val.dblVal); break;
  }
}

}  // namespace

// ---- CCeOwnedRecord ----

CCeOwnedRecord::CCeOwnedRecord() = default;

// Frees only the properties made by NewProp, so pointers to them must not outlive the row.
CCeOwnedRecord::~CCeOwnedRecord() {
  for (CCeDBProp* prop : m_ownedProps) delete prop;
}

// The row owns the new property from here on, but does not yet contain it: the caller still has to
// set it and pass it to AddProp, as PutField does.
CCeDBProp* CCeOwnedRecord::NewProp() {
  auto* prop = new CCeDBProp();
  m_ownedProps.push_back(prop);
  return prop;
}

// ---- ShowLastError ----

void ShowLastError(LPCTSTR pszContext) {
  // Taken before anything else, because the calls below can overwrite the thread's last error.
  const DWORD code = GetLastError();
  // A store found damaged is said to be so, as at the program's start.
  std::string damage;
  if (code == ERROR_INVALID_DATA && wince::ObjectStoreFoundDamaged(damage)) {
    MessageBoxW(NULL, CString(wince::UnusableStoreText(damage).c_str()), u"Device", MB_OK | MB_ICONERROR);
    return;
  }
  LPWSTR systemText = NULL;
  // The system allocates the buffer and writes its address into systemText, hence the cast.
  // Inserts are ignored because no arguments are passed for them. When the code has no text the
  // pointer stays null and the message simply ends after the colon, as in "AddRecord 5:".
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                 code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&systemText), 0, NULL);
  CString text;
  text.Format(_T("%s %d:%s"), pszContext ? pszContext : _T(""), static_cast<int>(code),
              systemText ? systemText : _T(""));
  ShowStoreMessage(text);
  if (systemText) LocalFree(systemText);
  SetLastError(code);  // the caller may still tell the failures apart
}

// ---- CTable ----

CTable::CTable() = default;

CTable::~CTable() { MarkClosed(); }

// FALSE from this hook stops the write, after the row has been filled from the record.
BOOL CTable::OnConvertRecord(CRecord*, CCeDBRecord*) { return TRUE; }
// The result becomes the result of the read. The row is null when the call comes from
// TakeReadValues, so an override must test it before use.
BOOL CTable::OnReadRecord(CCeDBRecord*, CRecord*) { return TRUE; }
// FALSE makes AddRecord and SaveRecord finish their batch as failed, although the row itself was
// already written within it.
BOOL CTable::OnAfterAdd(CRecord*) { return TRUE; }
// AddRecord and SaveRecord call this inside the batch and do not look at its result, so an
// override cannot refuse a record here.
BOOL CTable::OnBeforeAdd(CRecord*) { return TRUE; }
BOOL CTable::CheckCurrentRow() { return TRUE; }
void CTable::OnReserved() {}

// m_wSortProp keeps its old value, so it means something only while m_bOpen is set; tests of the
// order check both.
void CTable::MarkClosed() {
  m_bOpen = FALSE;
  m_db.Close();
}

void CTable::Close() { MarkClosed(); }

// Zero asks for an open table in whatever order it has, and falls back to the key order only when
// it is closed. A caller in the middle of a scan can therefore call Open(0) without losing its
// row.
BOOL CTable::Open(WORD wSortProp) {
  if (wSortProp == 0) return m_bOpen ? TRUE : OpenOnKey();
  return OpenOn(wSortProp);
}

BOOL CTable::OpenOnKey() {
  if (!m_pRecord) return FALSE;
  return OpenOn(m_pRecord->m_keyField.m_wPropId);
}

// Leaves the table open on the given field, creating the database if there is none. A table
// already open on that field is not touched, so its current row stays; another order means closing
// and opening again.
BOOL CTable::OpenOn(WORD wPropId) {
  if (m_bOpen && m_wSortProp == wPropId) return TRUE;
  if (m_bOpen) MarkClosed();
  if (!CCeDBDatabase::Exists(m_strDbName)) {
    // Another thread's table of the name may be making it at this moment:
    // looked at again and made in one batch, so that neither takes the
    // other's new database for an old one to replace.
    CRecordWrite write;
    if (!write.Finish(CCeDBDatabase::Exists(m_strDbName) || Create())) {
      ShowLastError(_T("OpenDB:CreateDB"));
      return FALSE;
    }
  }
  if (!m_pRecord) return FALSE;
  // The field's type decides the kind in the sort property, so an id that the layout record lacks
  // cannot be opened on.
  const CField* field = m_pRecord->FindField(wPropId);
  if (!field) {
    MarkClosed();
    ShowStoreMessage(_T("master field is empty!"));
    return FALSE;
  }
  if (m_bOpen && m_wSortProp == wPropId) return TRUE;  // Create opened it on the key
  // Create leaves the table open on the key; when another field was asked for, that handle is
  // closed here before the new order is opened.
  MarkClosed();
  m_wSortProp = wPropId;
  const CCeDBProp sortProp(wPropId, KindOfField(field->m_dwType));
  if (!m_db.Open(m_strDbName, &sortProp)) {
    m_bOpen = FALSE;
    ShowLastError(_T("OpenDB:") + m_strDbName);
    return FALSE;
  }
  m_bOpen = TRUE;
  return TRUE;
}

// Differs from Open in going back to the first row when the order is already right, so a search
// does not depend on where the last one stopped.
BOOL CTable::OpenFirst(WORD wPropId) {
  if (m_bOpen && m_wSortProp == wPropId) {
    m_db.SeekFirst();
    return TRUE;
  }
  return OpenOn(wPropId);
}

// Builds an empty database from the layout record. A database of the same name is deleted first
// with all its rows, which is why OpenOn looks for one again inside its batch before calling this.
// OpenOnKey leads back into OpenOn, but the database exists by then, so the calls do not go round
// again.
BOOL CTable::Create() {
  MarkClosed();
  if (!m_pRecord) return FALSE;
  if (CCeDBDatabase::Exists(m_strDbName)) {
    if (!m_db.Open(m_strDbName, NULL)) {
      ShowLastError(_T("OpenDB:") + m_strDbName);
    } else {
      m_bOpen = TRUE;
      if (!m_db.Delete()) {
        CString context;
        context.Format(_T("Delete DB%s[%d] fail!"), static_cast<LPCTSTR>(m_strDbName), static_cast<int>(m_dwDbType));
        ShowLastError(context);
      } else {
        // Must be cleared once the old database is gone, or the test after the creation would skip
        // OpenOnKey and leave the table without a handle.
        m_bOpen = FALSE;
      }
    }
  }
  // The key's order first, as written; then one per sorted field, text
  // without regard to case. The platform refuses more than it can keep.
  std::vector<SORTORDERSPEC> specs;
  const CField& key = m_pRecord->m_keyField;
  specs.push_back({PROPID_FROM(key.m_wPropId, KindOfField(key.m_dwType)), 0});
  // Only m_fields gets sort orders beside the key; m_extraFields gets none. A key and three fields
  // make four orders.
  for (INT_PTR i = 0; i < m_pRecord->m_fields.GetSize(); ++i) {
    const CField& field = m_pRecord->m_fields[i];
    const DWORD flags = field.m_dwType == FIELD_STRING ? CEDB_SORT_CASEINSENSITIVE : 0;
    specs.push_back({PROPID_FROM(field.m_wPropId, KindOfField(field.m_dwType)), flags});
  }
  if (!m_db.Create(m_strDbName, m_dwDbType, static_cast<WORD>(specs.size()), specs.data())) {
    ShowLastError(_T("CreateDB"));
    return FALSE;
  }
  if (!m_bOpen) OpenOnKey();
  return TRUE;
}

// A database that does not exist counts as deleted, so a second call returns TRUE as well. It is
// opened without a sort order, since no row is sought.
BOOL CTable::Delete() {
  MarkClosed();
  if (!CCeDBDatabase::Exists(m_strDbName)) return TRUE;
  if (!m_db.Open(m_strDbName, NULL)) {
    ShowLastError(_T("OpenDB:") + m_strDbName);
    return FALSE;
  }
  m_bOpen = TRUE;
  if (!m_db.Delete()) {
    CString context;
    context.Format(_T("Delete DB%s[%d] fail!"), static_cast<LPCTSTR>(m_strDbName), static_cast<int>(m_dwDbType));
    ShowLastError(context);
    return FALSE;
  }
  m_bOpen = FALSE;
  return TRUE;
}

BOOL CTable::ReadCurrent(CRecord* pRecord) {
  if (!m_bOpen && !Open(0)) return FALSE;
  if (!pRecord) return FALSE;
  // Cleared before the read, so that a failed read does not leave the values of an earlier row in
  // the record.
  pRecord->ClearValues();
  CCeDBRecord row;
  if (!m_db.ReadCurrRecord(&row)) {
    ShowStoreMessage(_T("get current record error"));
    return FALSE;
  }
  return ConvertCeRecord(&row, pRecord);
}

// Fills a record from a row by way of a remembered match between row positions and field
// positions. Rows of one shape following each other only have their ids compared with the last
// row's; MatchRowToLayout runs again when the count or order of ids changes on either side.
BOOL CTable::ConvertCeRecord(CCeDBRecord* pRow, CRecord* pRecord) {
  if (!pRow || !pRecord) return FALSE;
  pRecord->ClearValues();
  // These pointers lead into the caller's record and are rebuilt on every call; only the ids and
  // the index pairs carry over. The order of key, m_fields, m_extraFields matters, because the
  // pairs refer to fields by their position in it.
  std::vector<CField*>& fields = m_readFields;
  fields.clear();
  fields.push_back(&pRecord->m_keyField);
  for (CFieldArray* list : {&pRecord->m_fields, &pRecord->m_extraFields})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) fields.push_back(&list->ElementAt(i));
  const WORD count = pRow->GetNumProps();
  bool same = fields.size() == m_readLayoutIds.size() && count == m_readRowIds.size();
  for (size_t i = 0; same && i < fields.size(); ++i) same = fields[i]->m_wPropId == m_readLayoutIds[i];
  for (WORD i = 0; same && i < count; ++i) same = pRow->GetPropFromIndex(i)->GetIdent() == m_readRowIds[i];
  if (!same) MatchRowToLayout(pRow);
  for (const auto& [prop, field] : m_readMatches) {
    const CCeDBProp* value = pRow->GetPropFromIndex(prop);
    // A property the row lacks leaves its field as ClearValues set it.
    if (!(value->GetFlags() & CEDB_PROPNOTFOUND)) TakeProp(*value, *fields[field], *pRecord);
  }
  // Set before the hook runs, so that OnReadRecord sees a valid record and may still change the
  // mark.
  pRecord->m_bValid = TRUE;
  return OnReadRecord(pRow, pRecord);
}

// Takes values the caller has read itself, with pValues[i] going to pFields[i]. Only the listed
// fields are cleared and filled, so the others keep what they held, unlike in ConvertCeRecord.
// With a count of zero both arrays may be null.
BOOL CTable::TakeReadValues(const CEPROPVAL* pValues, CField* const* pFields, WORD nCount, CRecord* pRecord) {
  if (!pRecord || (nCount && (!pValues || !pFields))) return FALSE;
  for (WORD i = 0; i < nCount; ++i) {
    CField& field = *pFields[i];
    field.ClearValue();
    if (!(pValues[i].wFlags & CEDB_PROPNOTFOUND)) TakeValue(pValues[i], field, *pRecord);
  }
  pRecord->m_bValid = TRUE;
  return OnReadRecord(nullptr, pRecord);
}

// Ids the layout record does not know are left out, so three ids with one unknown give two
// results, and positions in the result need not be those of the input. Without a layout record the
// result is empty.
std::vector<CEPROPID> CTable::StoredPropIds(std::initializer_list<WORD> ids) const {
  std::vector<CEPROPID> stored;
  if (!m_pRecord) return stored;
  for (WORD id : ids)
    if (const CField* field = static_cast<const CRecord*>(m_pRecord)->FindField(id))
      stored.push_back(PROPID_FROM(id, KindOfField(field->m_dwType)));
  return stored;
}

// Needs m_readFields filled by ConvertCeRecord for the current record. The id lists it keeps stay
// unsorted, because ConvertCeRecord compares them position by position with the next row.
void CTable::MatchRowToLayout(CCeDBRecord* pRow) {
  // The first stored field of each id (key, list 1, list 2) takes the row's
  // first value of that id. Both sides are sorted by id and matched in one
  // pass, so a wide record costs no search of every field by id.
  struct OfId {
    WORD id;
    size_t order;
  };
  std::vector<OfId> fields, props;
  m_readLayoutIds.clear();
  m_readRowIds.clear();
  m_readMatches.clear();
  for (size_t i = 0; i < m_readFields.size(); ++i) {
    m_readLayoutIds.push_back(m_readFields[i]->m_wPropId);
    fields.push_back({m_readFields[i]->m_wPropId, i});
  }
  for (WORD i = 0; i < pRow->GetNumProps(); ++i) {
    m_readRowIds.push_back(pRow->GetPropFromIndex(i)->GetIdent());
    props.push_back({m_readRowIds.back(), i});
  }
  // By id, and in their own order within an id: the first of each comes first.
  auto byId = [](const OfId& a, const OfId& b) { return a.id < b.id || (a.id == b.id && a.order < b.order); };
  std::sort(fields.begin(), fields.end(), byId);
  std::sort(props.begin(), props.end(), byId);
  auto field = fields.cbegin();
  auto prop = props.cbegin();
  while (field != fields.cend() && prop != props.cend()) {
    if (field->id < prop->id) {
      ++field;
    } else if (prop->id < field->id) {
      ++prop;
    } else {
      // With field ids 5, 7, 7 and row ids 7, 5, 9 the pairs are row 1 to field 0, then row 0 to
      // field 1. The second field 7 gets nothing, and row id 9 has no field and is passed over.
      const WORD id = field->id;
      m_readMatches.emplace_back(static_cast<WORD>(prop->order), field->order);
      while (field != fields.cend() && field->id == id) ++field;
      while (prop != props.cend() && prop->id == id) ++prop;
    }
  }
}

// Overwrites the property if the row has one of this id, as when SaveRecord changes a stored row,
// and otherwise adds one that the row owns.
void CTable::PutField(const CField& field, CCeOwnedRecord* pRow) {
  CCeDBProp* prop = pRow->GetPropFromIdent(field.m_wPropId);
  if (!prop) {
    prop = pRow->NewProp();
    prop->SetIdent(field.m_wPropId);
    pRow->AddProp(prop);
  }
  switch (field.m_dwType) {
    case FIELD_STRING: prop->SetString(field.m_strValue); break;
    case FIELD_SHORT: prop->SetShort(field.m_sValue); break;
    case FIELD_USHORT: prop->SetUShort(field.m_usValue); break;
    case FIELD_LONG: prop->SetLong(field.m_lValue); break;
    case FIELD_ULONG: prop->SetULong(field.m_ulValue); break;
    case FIELD_BOOL: prop->SetBool(field.m_bValue); break;
    default: prop->SetDouble(field.m_dValue); break;
  }
}

BOOL CTable::ConvertRecord(CRecord* pRecord, CCeOwnedRecord* pRow) {
  if (!pRecord || !pRecord->m_bValid) {
    ShowStoreMessage(_T("Empty or Invalid record"));
    return FALSE;
  }
  if (!pRow) return FALSE;
  CDWordArray ids;
  pRecord->GetStoredPropIds(ids);
  // Only ids from GetStoredPropIds are written. One without a field is reported and skipped, and
  // the rest of the row is still built.
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const CField* field = pRecord->FindField(static_cast<WORD>(ids[i]));
    if (!field) {
      ShowStoreMessage(_T("cannot find field"));
      continue;
    }
    PutField(*field, pRow);
  }
  return OnConvertRecord(pRecord, pRow);
}

// Runs in a fixed order: the validity check, the batch, OnBeforeAdd, the conversion, the new row,
// OnAfterAdd, and last the finish. SaveRecord also calls it from inside its own batch.
BOOL CTable::AddRecord(CRecord* pRecord) {
  if (!m_bOpen && !Open(0)) return FALSE;
  // Refuse an empty record before any hook runs, so that a refused save of a
  // document never touches its stored lines.
  if (!pRecord || !pRecord->m_bValid) {
    ShowStoreMessage(_T("Empty or Invalid record"));
    ShowLastError(_T("ConvertRecord"));
    return FALSE;
  }
  CRecordWrite write;
  if (!write.Begun()) {
    ShowLastError(_T("AddRecord"));
    return FALSE;
  }
  OnBeforeAdd(pRecord);
  CCeOwnedRecord row;
  if (!ConvertRecord(pRecord, &row)) {
    // The batch is ended before the box is shown, since the box waits for the user.
    write.Finish(FALSE);
    ShowLastError(_T("ConvertRecord"));
    return FALSE;
  }
  if (!m_db.AddRecord(&row)) {
    write.Finish(FALSE);
    ShowLastError(_T("AddRecord"));
    return FALSE;
  }
  if (!OnAfterAdd(pRecord)) return write.Finish(FALSE);
  // The row and its lines reach the disk only now.
  if (!write.Finish(TRUE)) {
    ShowLastError(_T("AddRecord"));
    return FALSE;
  }
  return TRUE;
}

// Leaves the matching row current, which SaveRecord relies on. FALSE can mean no such row or a
// table that would not open; m_bOpen tells the two apart.
BOOL CTable::SeekRecord(CRecord* pRecord) {
  if (!pRecord) return FALSE;
  const CField& key = pRecord->m_keyField;
  if (!OpenFirst(key.m_wPropId)) return FALSE;
  CCeDBProp value;
  MakeFieldValue(key, value);
  return m_db.SeekFirstEqual(value);
}

// Deletes one row per round and seeks again from the start, so it does not depend on where a
// deletion leaves the current row. Three matching rows take three deletions and a fourth seek that
// finds nothing.
BOOL CTable::DeleteWhere(CCeDBProp& value) {
  const WORD prop = value.GetIdent();
  if (!OpenFirst(prop)) return TRUE;
  for (;;) {
    // Asked for again in each round, because CheckCurrentRow may be overridden and may leave the
    // table on another order.
    if (!OpenFirst(prop)) break;
    if (!m_db.SeekFirstEqual(value)) break;
    CheckCurrentRow();
    const CEOID oid = m_db.GetCurrOid();
    if (oid == 0) break;
    // A row that cannot go (a full disk) would be found again for ever.
    if (!m_db.DeleteRecord(oid)) return FALSE;
  }
  return TRUE;
}

// The value carries the kind long, so this suits fields stored as long; the string and short forms
// serve theirs.
BOOL CTable::DeleteWhereLong(WORD wPropId, LONG lValue) {
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetLong(lValue);
  return DeleteWhere(value);
}

BOOL CTable::DeleteWhereString(WORD wPropId, LPCTSTR pszValue) {
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetString(pszValue ? pszValue : _T(""));
  return DeleteWhere(value);
}

BOOL CTable::DeleteWhereShort(WORD wPropId, short sValue) {
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetShort(sValue);
  return DeleteWhere(value);
}

// The record is emptied even when nothing is found. Without bExact the nearest row is taken, which
// may hold another value than the one sought, so the caller has to compare it.
int CTable::FindAndRead(CRecord* pRecord, CCeDBProp& value, BOOL bExact) {
  if (!pRecord) return 0;
  pRecord->ClearValues();
  if (!OpenFirst(value.GetIdent())) return 0;
  const BOOL found = bExact ? m_db.SeekFirstEqual(value) : m_db.SeekNearest(value);
  if (!found) return 0;
  CCeDBRecord row;
  if (!m_db.ReadCurrRecord(&row)) return 0;
  return ConvertCeRecord(&row, pRecord);
}

int CTable::FindByString(CRecord* pRecord, WORD wPropId, LPCTSTR pszValue, BOOL bExact) {
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetString(pszValue ? pszValue : _T(""));
  return FindAndRead(pRecord, value, bExact);
}

int CTable::FindByShort(CRecord* pRecord, WORD wPropId, short sValue, BOOL bExact) {
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetShort(sValue);
  return FindAndRead(pRecord, value, bExact);
}

int CTable::FindByLong(CRecord* pRecord, WORD wPropId, LONG lValue, BOOL bExact) {
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetLong(lValue);
  return FindAndRead(pRecord, value, bExact);
}

int CTable::FindByProp(CRecord* pRecord, CCeDBProp& value, BOOL bExact) {
  return FindAndRead(pRecord, value, bExact);
}

// Gathers the object ids of all rows equal to the value, in the order of that field. The values
// read are dropped; a failed read ends the scan and keeps the ids found so far.
WORD CTable::FindIdsWhere(CDWordArray& ids, CCeDBProp& value) {
  ids.RemoveAll();
  if (!OpenFirst(value.GetIdent())) return 0;
  if (!m_db.SeekFirstEqual(value)) return 0;
  do {
    CCeDBRecord row;
    if (!m_db.ReadCurrRecord(&row)) break;
    ids.Add(m_db.GetCurrOid());
  } while (m_db.SeekNextEqual(value));
  return static_cast<WORD>(ids.GetSize());
}

// Gives the number of rows, not just yes or no; zero also stands for a table that could not be
// opened.
WORD CTable::HasRows() {
  if (!m_bOpen && !Open(0)) return 0;
  return m_db.GetRecordCount();
}

BOOL CTable::SaveRecord(CRecord* pRecord) {
  if (!pRecord) {
    ShowStoreMessage(_T("Empty or Invalid record"));
    return FALSE;
  }
  // The seek and the write in one batch, so that another thread's write of
  // the same key cannot come between them.
  CRecordWrite write;
  if (!write.Begun()) {
    ShowLastError(_T("SaveRecord"));
    return FALSE;
  }
  if (!SeekRecord(pRecord)) {
    // The seek failed because the table would not open, which does not show that the key is new,
    // so nothing is added.
    if (!m_bOpen) return FALSE;
    return write.Finish(AddRecord(pRecord));
  }
  // Refused before the hooks, so the stored row and its lines stay as they are.
  if (!pRecord->m_bValid) {
    ShowStoreMessage(_T("Empty or Invalid record"));
    return FALSE;
  }
  // The row found by the seek is still current here and must be so after the hook, because the
  // read and the write below act on the current row.
  OnBeforeAdd(pRecord);
  CCeOwnedRecord row;
  // The stored row is read first and the fields laid over it, so properties the record does not
  // list keep their stored values.
  if (!m_db.ReadCurrRecord(&row)) return FALSE;
  CDWordArray ids;
  pRecord->GetStoredPropIds(ids);
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const CField* field = pRecord->FindField(static_cast<WORD>(ids[i]));
    if (!field) {
      ShowStoreMessage(_T("cannot find field"));
      continue;
    }
    PutField(*field, &row);
  }
  if (!OnConvertRecord(pRecord, &row)) return FALSE;
  if (!m_db.WriteCurrRecord(&row)) return FALSE;
  return write.Finish(OnAfterAdd(pRecord));
}

// A closed table is refused, not opened as in ReadCurrent, because the caller means a row it has
// already moved to.
BOOL CTable::ReadCurrentRow(CCeDBRecord* pRow) {
  if (!m_bOpen || !pRow) return FALSE;
  return m_db.ReadCurrRecord(pRow);
}

BOOL CTable::WriteCurrentRecord(CCeOwnedRecord* pRow) {
  if (!m_bOpen || !pRow) return FALSE;
  return m_db.WriteCurrRecord(pRow);
}

BOOL CTable::CheckCurrentRowWith(CRecord& temp) {
  temp.ClearValues();
  // Open(0) does not move a table that is already open, so the row read is the one the caller
  // stands on.
  if (!Open(0)) return FALSE;
  temp.ClearValues();
  CCeDBRecord row;
  if (!m_db.ReadCurrRecord(&row)) {
    ShowStoreMessage(_T("get current record error"));
    return FALSE;
  }
  return ConvertCeRecord(&row, &temp) ? TRUE : FALSE;
}
