// Texts over property-database rows and full names, shared by the combo's
// table filling, the search dialog and the pick lists.
#pragma once

#include "mfc/cedb.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// The text of one property of a row: "%d" / "%u" for the integers, the text
// itself, "true" or "false", a double with nDecimals decimals; empty for a
// missing row or property, a file time or a blob.
CString FormatPropValue(const CCeDBRecord* pRecord, WORD wPropId, int nDecimals);

// TRUE when the row passes the filter: no filter property (0), no words, a
// row without the property, or a text value equal to one of the words
// (ignoring case).
BOOL MatchPropFilter(const CCeDBRecord* pRecord, const CStringArray& words, WORD wPropId);

// A full name as the lists show it: everything up to its last colon becomes
// three blanks ("Acme:Shop 2" shows "   Shop 2"); a name without a colon is
// shown as it is.
CString IndentedName(const CString& fullName);

// TRUE when text begins with prefix, ignoring case.
BOOL BeginsWithNoCase(const CString& text, const CString& prefix);
