/*
 * Turns minutes into "hh:mm" text: 95 gives "01:35" and 6000 gives "100:00".
 */
#include "banking/duration_text.h"

#include "app/appdata.h"

CString MinutesText(long long minutes) {
  CString text;
  text.Format(u"%02lld:%02lld", minutes / 60, minutes % 60);
  return text;
}

CString ShownDuration(const CString& duration) { return MinutesText(GetAppData()->ParseTimeToMinutes(duration)); }
