// Whether a date text names a day of the calendar, and the date a header
// shows for one.
#pragma once

#include "mfc/cstring.h"
#include "mfc/ctime.h"
#include "wince/types.h"

class CAppData;

// As CAppData::ParseDateText reads the text: "2026-13-45" would be read as
// another day than it says, and an empty text names none.
bool IsDateText(LPCTSTR pszText);

// Puts a header's date text into its picker's date. An empty text shows
// the date the picker starts at (today) and takes it, so that the header
// hands on the date it showed whichever way it is left.
void ShowDateText(CAppData& app, CString& text, CTime& date);
