// The index of customers and vendors added on the handheld, numbered in the
// order of their latest addition.
#include "app/appdata.h"

namespace {

constexpr WORD kIndex = 0;
constexpr WORD kDb = 1;
constexpr WORD kFullName = 2;
constexpr WORD kType = 3;

}  // namespace

LONG CAppData::NextNameIndex() {
  CNameIndexTable& table = m_nameIndexTable;
  if (!table.OpenOn(kIndex)) return 1;
  CCeDBDatabase& db = table.GetDatabase();
  // The last row itself, not the row at the count less one: the count stops
  // at 65,535.
  if (!db.SeekLast()) return 1;
  CNameIndexRecord last;
  CCeDBRecord row;
  if (db.ReadCurrRecord(&row)) table.ConvertCeRecord(&row, &last);
  return last.GetLongValue(kIndex) + 1;
}

void CAppData::IndexNewName(LONG lDbType, LPCTSTR pszFullName, short sType) {
  const CString name(pszFullName);
  CNameIndexArray entries;
  m_nameIndexTable.ReadNameIndexEntries(entries, kDb, lDbType);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    if (entries[i].GetStringValue(kFullName).Compare(name) == 0) {
      m_nameIndexTable.DeleteWhereLong(kIndex, entries[i].GetLongValue(kIndex));
      break;
    }
  }
  CNameIndexRecord record;
  record.SetLongValue(record.FindField(kDb), lDbType);
  record.SetStringById(kFullName, name);
  record.SetShortById(kType, sType);
  record.SetLongValue(record.FindField(kIndex), NextNameIndex());
  record.m_bValid = TRUE;
  m_nameIndexTable.AddRecord(&record);
}
