// The walks the sales screens make over a table: every row in the order of
// one sort property, and every row whose property equals a value.
#pragma once

#include "store/table.h"
#include "wince/msgbox.h"

// Calls visit(record, position) for each row of the table sorted on `key`.
// A row that cannot be read is passed on cleared, so the list still shows
// it. Nothing is visited when the table does not open on that sort.
template <class TRecord, class TVisit>
void ForEachInKeyOrder(CTable& table, WORD key, TVisit visit) {
  if (!table.OpenFirst(key)) return;
  CCeDBDatabase& db = table.GetDatabase();
  const DWORD count = db.GetRecordCount();
  for (DWORD i = 0; i < count; ++i) {
    TRecord record;
    if (!db.SeekToIndex(i) || !table.ReadCurrent(&record)) record.ClearValues();
    visit(record, i);
  }
}

// Fills records with every row whose property equals the value, in the
// table's order on that property; the number found. A row that cannot be
// read is reported and ends the walk.
template <class TRecord, class TArray>
WORD LoadAllEqual(CTable& table, TArray& records, CCeDBProp& value) {
  records.RemoveAll();
  if (!table.OpenFirst(value.GetIdent())) return 0;
  CCeDBDatabase& db = table.GetDatabase();
  if (!db.SeekFirstEqual(value)) return 0;
  do {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) {
      MessageBoxW(NULL, u"get current record error", NULL, MB_OK);
      break;
    }
    TRecord record;
    if (!table.ConvertCeRecord(&row, &record)) break;
    records.Add(record);
  } while (db.SeekNextEqual(value));
  return static_cast<WORD>(records.GetSize());
}
