// The walk the sales lists make over a table in the order of one of its
// sort properties.
#pragma once

#include "store/table.h"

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
