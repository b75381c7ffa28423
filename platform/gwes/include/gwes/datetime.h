// The date-time picker ("SysDateTimePick32"): a date or a time in a field,
// edited with a month calendar that drops down or with up-down arrows.
#pragma once

#include "gwes/winuser.h"

#define DATETIMEPICK_CLASSW L_("SysDateTimePick32")
#define DATETIMEPICK_CLASS DATETIMEPICK_CLASSW

#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
// The value contains the DTS_UPDOWN bit (0x0009 & 0x0001), so a time field also tests as up-down.
// Compare both bits of 0x0009 to recognise it.
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020

#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMATW (DTM_FIRST + 50)
#define DTM_SETFORMAT DTM_SETFORMATW
#define DTM_SETMCCOLOR (DTM_FIRST + 6)
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)

#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1

#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

// The unsigned subtraction wraps to 0xFFFFFD08, the bit pattern of -760, so DTN_DATETIMECHANGE is
// -759 when read as signed.
#define DTN_FIRST (0U - 760U)
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)
#define DTN_DROPDOWN (DTN_FIRST + 6)
#define DTN_CLOSEUP (DTN_FIRST + 7)

// NMHDR has to stay the first member: WM_NOTIFY hands over an NMHDR pointer, which the receiver
// casts to this type after checking the code.
struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  SYSTEMTIME st;
};
typedef NMDATETIMECHANGE* LPNMDATETIMECHANGE;

// The answer is a GDT_ value. GDT_ERROR comes back as 0xFFFFFFFF, which still compares equal to -1
// after conversion to unsigned.
inline DWORD DateTime_GetSystemtime(HWND hdp, SYSTEMTIME* pst) {
  return DWORD(SendMessageW(hdp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pst)));
}
inline BOOL DateTime_SetSystemtime(HWND hdp, DWORD gd, const SYSTEMTIME* pst) {
  return BOOL(SendMessageW(hdp, DTM_SETSYSTEMTIME, gd, reinterpret_cast<LPARAM>(pst)));
}
inline BOOL DateTime_SetFormat(HWND hdp, LPCWSTR sz) {
  return BOOL(SendMessageW(hdp, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(sz)));
}
