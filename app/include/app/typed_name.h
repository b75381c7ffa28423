// A customer or vendor name typed into a screen: a listed name typed in
// another case is that name, as the server takes it too, and blanks around
// a typed name are no part of it unless a listed name has them.
#pragma once

#include "app/table_walk.h"
#include "store/layouts_lists.h"

// Fills the record with the row listed under the name, letter case ignored
// (the one written exactly so where names differ only in case), and gives
// the name its listed spelling. FALSE when the table lists no such name.
template <class TRecord>
BOOL FindListedName(CTable& table, CString& name, TRecord& found) {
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

// The name as typed, else trimmed: a name that is not listed either way
// is left trimmed, for a new record.
template <class TRecord>
BOOL FindTypedName(CTable& table, CString& name, TRecord& found) {
  CString trimmed = name;
  trimmed.Trim();
  if (trimmed != name && FindListedName(table, name, found)) return TRUE;
  name = trimmed;
  return FindListedName(table, name, found);
}
