// A time record's Duration as the time screens show it: the hours and
// minutes it counts as, so that a server's "2:" or "1:5" reads 02:00 and
// 01:05 in the list, its detail and the week alike. The record keeps the
// text it came with.
#pragma once

#include "mfc/cstring.h"

// Minutes as "HH:MM", the hours running on past 99.
CString MinutesText(long long minutes);

// A stored Duration as the minutes it counts.
CString ShownDuration(const CString& duration);
