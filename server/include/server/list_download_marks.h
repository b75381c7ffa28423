// The resume marks of the list downloads: one registry value per list and
// location that names the last record stored while a download is part-way.
#pragma once

#include "mfc/cstring.h"
#include "store/table.h"

// "lastIDItem" + location + command; the location is empty for the default
// company.
CString ListDownloadMarkName(LPCTSTR pszLocation, int nCommand);
// The mark's value; empty when no download of the list is part-way.
CString ReadListDownloadMark(LPCTSTR pszLocation, int nCommand);
// The table holds rows of the list: with a type property, rows whose type
// is the list's name; without one, any row.
BOOL ListHasRows(CTable& table, const CRecord& layout, WORD wTypeProp, const CString& listName);
