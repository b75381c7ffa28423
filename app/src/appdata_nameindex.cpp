// The index of customers and vendors added on the handheld, numbered in the
// order of their latest addition.
#include "app/appdata.h"

LONG CAppData::NextNameIndex() {
  CNameIndexTable& table = m_nameIndexTable;
  if (!table.OpenOn(NAMEINDEX_INDEX)) return 1;
  CCeDBDatabase& db = table.GetDatabase();
  // The last row itself, not the row at the count less one: the count stops
  // at 65,535.
  if (!db.SeekLast()) return 1;
  CNameIndexRecord last;
  CCeDBRecord row;
  if (db.ReadCurrRecord(&row)) table.ConvertCeRecord(&row, &last);
  return last.GetLongValue(NAMEINDEX_INDEX) + 1;
}

void CAppData::IndexNewName(LONG lDbType, LPCTSTR pszFullName, short sType) {
  const CString name(pszFullName);
  CNameIndexArray entries;
  m_nameIndexTable.ReadNameIndexEntries(entries, NAMEINDEX_DB, lDbType);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    if (entries[i].GetStringValue(NAMEINDEX_FULLNAME).Compare(name) == 0) {
      m_nameIndexTable.DeleteWhereLong(NAMEINDEX_INDEX, entries[i].GetLongValue(NAMEINDEX_INDEX));
      break;
    }
  }
  CNameIndexRecord record;
  record.SetLongValue(record.FindField(NAMEINDEX_DB), lDbType);
  record.SetStringById(NAMEINDEX_FULLNAME, name);
  record.SetShortById(NAMEINDEX_TYPE, sType);
  record.SetLongValue(record.FindField(NAMEINDEX_INDEX), NextNameIndex());
  record.m_bValid = TRUE;
  m_nameIndexTable.AddRecord(&record);
}
