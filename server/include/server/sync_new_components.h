// Helpers of the upload of customers and vendors created on the handheld.
#pragma once

#include "mfc/cstring.h"

// Cuts a multi-line address into four lines (everything past the third line
// feed stays in the fourth); the text is changed in place.
void SplitLines(CString& text, CString& line1, CString& line2, CString& line3, CString& line4);

// The property of a customer or vendor row that holds the name its name
// index entry records; 0 for a table of any other database type.
WORD NewNameProp(DWORD dwDbType);
