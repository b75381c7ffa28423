// Whether a date text names a day of the calendar.
#pragma once

#include "wince/types.h"

// As CAppData::ParseDateText reads the text: "2026-13-45" would be read as
// another day than it says, and an empty text names none.
bool IsDateText(LPCTSTR pszText);
