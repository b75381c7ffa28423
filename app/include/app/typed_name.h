// A customer or vendor name typed into a document's header: the blanks
// around it are no part of it, and a listed name typed in another case is
// that name, as the server takes it too.
#pragma once

#include "app/table_walk.h"
#include "store/layouts_lists.h"

// Trims the name; when the table lists it, letter case ignored, fills the
// record with the listed row (the one written exactly so where names differ
// only in case) and gives the name its listed spelling. FALSE when the
// table lists no such name.
template <class TRecord>
BOOL FindTypedName(CTable& table, CString& name, TRecord& found) {
  name.Trim();
  CCeDBProp value(LIST_FULLNAME, CEVT_LPWSTR);
  value.SetString(name);
  CArray<TRecord, const TRecord&> rows;
  if (LoadAllEqual<TRecord>(table, rows, value) == 0) return FALSE;
  found = rows[0];
  for (INT_PTR i = 1; i < rows.GetSize(); ++i)
    if (rows[i].GetStringValue(LIST_FULLNAME) == name) found = rows[i];
  name = found.GetStringValue(LIST_FULLNAME);
  return TRUE;
}
