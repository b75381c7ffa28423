/*
 * Blanks the password in staff rows before they are written, and finds name index rows by a long
 * field and then by full name in memory.
 */
#include "store/tables.h"

#include "wince/msgbox.h"

namespace {
void ShowStoreMessage(LPCTSTR pszText) { MessageBoxW(NULL, pszText, NULL, MB_OK); }
}  // namespace

// Runs after the record's fields were put into the row, so the blank text replaces whatever
// password the record held. A row without that property is left alone.
BOOL CStaffTable::OnConvertRecord(CRecord*, CCeDBRecord* pRow) {
  if (CCeDBProp* password = pRow ? pRow->GetPropFromIdent(STAFF_PASSWORD) : nullptr) password->SetString(_T(""));
  return TRUE;
}

WORD CNameIndexTable::ReadNameIndexEntries(CNameIndexArray& entries, WORD wPropId, LONG lValue) {
  entries.RemoveAll();
  CCeDBProp value;
  value.SetIdent(wPropId);
  value.SetLong(lValue);
  if (!OpenFirst(wPropId)) return 0;
  if (!m_db.SeekFirstEqual(value)) return 0;
  do {
    CNameIndexRecord entry;
    if (!Open(0)) break;
    CCeDBRecord row;
    if (!m_db.ReadCurrRecord(&row)) {
      ShowStoreMessage(_T("get current record error"));
      break;
    }
    if (!ConvertCeRecord(&row, &entry)) break;
    entries.Add(entry);
  } while (m_db.SeekNextEqual(value));
  return static_cast<WORD>(entries.GetSize());
}

CNameIndexRecord* CNameIndexTable::FindNameIndexEntry(CNameIndexRecord* pRecord, LONG lDbType, LPCTSTR pszFullName) {
  if (!pRecord) return nullptr;
  pRecord->ClearValues();
  CNameIndexArray entries;
  ReadNameIndexEntries(entries, NAMEINDEX_DB, lDbType);
  const CString name(pszFullName ? pszFullName : _T(""));
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    // The comparison is exact, with case. The match is copied into the caller's record because the
    // array ends with this call.
    if (entries[i].GetStringValue(NAMEINDEX_FULLNAME).Compare(name) == 0) {
      *pRecord = entries[i];
      return pRecord;
    }
  }
  return nullptr;
}
