// The resume marks of the list downloads: one registry value per list and
// location that names the last record stored while a download is part-way.
#pragma once

#include "mfc/cstring.h"
#include "store/table.h"

// "lastIDItem" + location + command; the location is empty for the default
// company.
CString ListDownloadMarkName(LPCTSTR pszLocation, int nCommand);
// The mark's value: the last name stored, empty before the first.
CString ReadListDownloadMark(LPCTSTR pszLocation, int nCommand);
// A download of the list began and has not finished (the mark is there,
// empty or not).
BOOL HasListDownloadMark(LPCTSTR pszLocation, int nCommand);
// Marks the list as begun, from its start, unless a mark is there already.
void BeginListDownloadMark(LPCTSTR pszLocation, int nCommand);
// The table holds rows of the list: with a type property, rows whose type
// is the list's name; without one, any row.
BOOL ListHasRows(CTable& table, const CRecord& layout, WORD wTypeProp, const CString& listName);
