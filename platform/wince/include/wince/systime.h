// Time, the device clock and time conversions.
//
// The device clock is the host clock plus an offset kept in the device
// folder: SetLocalTime and SetSystemTime move the offset, never the host's
// clock. The device's time zone is the host's.
#pragma once

#include "wince/types.h"

#include <ctime>

void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
// Refuse a time that is not a real date and time (second 60, day 31 of a
// 30-day month, ...) with ERROR_INVALID_PARAMETER; the clock then stays.
BOOL SetLocalTime(const SYSTEMTIME* lpSystemTime);
BOOL SetSystemTime(const SYSTEMTIME* lpSystemTime);

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

// Milliseconds since the host started; not moved by the device clock.
DWORD GetTickCount();
void Sleep(DWORD dwMilliseconds);

namespace wince {

// The device's current time in seconds since 1970 (UTC), offset applied:
// what the framework's current-time call answers.
time_t DeviceNow();

// The device clock's offset from the host clock, in milliseconds.
long long DeviceClockOffsetMs();

}  // namespace wince
