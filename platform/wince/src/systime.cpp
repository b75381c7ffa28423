// The device clock (host clock plus a stored offset) and time conversions.
#include "wince/systime.h"

#include <time.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <thread>

#include "device_state.h"
#include "wince/device.h"
#include "wince/errors.h"

namespace {

// Gives the device a clock of its own, as the host's clock plus an offset in milliseconds, and
// converts between broken-down times, FILETIME and local time. Setting the time leaves the host's
// clock alone and stores a new offset in the device's state file. Most conversions pass through
// milliseconds since 1970, with days computed by DaysFromCivil and CivilFromDays. Zone and
// daylight rules come from the host through localtime_r. The offset is cached under a lock and
// read again when the device generation changes.
constexpr long long kTicksPerMs = 10000;
// FILETIME counts from 1601; the gap is 134774 days of 86400000 ms.
constexpr long long kMsFrom1601To1970 = 11644473600000LL;

struct ClockState {
  std::mutex lock;
  // The generation for which offset_ms was read; the start value makes the first call read the
  // file, unless the device's generation equals it.
  unsigned generation = ~0u;
  long long offset_ms = 0;
};

ClockState& Clock() {
  static auto* clock = new ClockState;
  return *clock;
}

long long HostNowMs() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The offset of the current device, read again after a device switch.
long long OffsetMs() {
  unsigned generation = wince::DeviceGeneration();
  ClockState& clock = Clock();
  std::lock_guard<std::mutex> guard(clock.lock);
  if (clock.generation != generation) {
    // Noted before the file is read, so a missing or damaged file is not tried again on every
    // call.
    clock.generation = generation;
    clock.offset_ms = 0;
    std::string text;
    if (wince::ReadStateFile(wince::DeviceStateFileIfAny("clock"), text)) {
      try {
        clock.offset_ms = std::stoll(text);
      } catch (...) {
        clock.offset_ms = 0;  // an unreadable offset means the host's time
      }
    }
  }
  return clock.offset_ms;
}

bool StoreOffsetMs(long long offset) {
  // The file is written first: if that fails, the cached offset stays as it was.
  if (!wince::WriteStateFile(wince::DeviceStateFile("clock"), std::to_string(offset) + "\n")) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  ClockState& clock = Clock();
  std::lock_guard<std::mutex> guard(clock.lock);
  // The generation is left alone; if it is out of date, OffsetMs reads the value just written from
  // the file.
  clock.offset_ms = offset;
  return true;
}

// 2000 is a leap year by the 400 rule, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// The month is tested before DaysInMonth uses it, so the order of the tests matters. The day of
// the week is not checked.
bool IsValid(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
         st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
         st.wMilliseconds < 1000;
}

// Days since 1 January 1970 of a civil date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day comes last: January and February belong to
  // the year before.
  y -= m <= 2;
  // An era is 400 years or 146097 days; the adjustment makes the division round down for negative
  // years.
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Day 0 is 1970-01-01: it gives era 4, year of era 369 and day of year 306, thus 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365, so the last day of a leap year does not spill
  // into the next year.
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long year = static_cast<long long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are numbered from March = 0; day 306 gives 10, which is turned into January below.
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(year + (m <= 2));
}

// Milliseconds since 1970 of a broken-down time read as UTC.
long long UtcMs(const SYSTEMTIME& st) {
  long long days = DaysFromCivil(st.wYear, st.wMonth, st.wDay);
  return ((days * 24 + st.wHour) * 60 + st.wMinute) * 60000LL + st.wSecond * 1000LL + st.wMilliseconds;
}

SYSTEMTIME FromUtcMs(long long ms) {
  // Rounds down, so that the time within the day is not negative: -1 ms is day -1 with 86399999
  // ms.
  long long days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  long long in_day = ms - days * 86400000;
  int y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  // Day 0 gives 11 % 7 = 4, Thursday. Adding 11 also keeps the result from being negative for days
  // before 1970.
  st.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  st.wHour = static_cast<WORD>(in_day / 3600000);
  st.wMinute = static_cast<WORD>(in_day / 60000 % 60);
  st.wSecond = static_cast<WORD>(in_day / 1000 % 60);
  st.wMilliseconds = static_cast<WORD>(in_day % 1000);
  return st;
}

// The host zone's offset from UTC at a UTC instant, in milliseconds.
long long ZoneOffsetMsAtUtc(long long utc_ms) {
  // Rounds down to whole seconds before 1970 too: -1 ms becomes second -1, not 0.
  time_t seconds = static_cast<time_t>(utc_ms >= 0 ? utc_ms / 1000 : (utc_ms - 999) / 1000);
  tm local;
  // If the host cannot convert the instant, local time is taken as UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<long long>(local.tm_gmtoff) * 1000;
}

// UTC milliseconds of a local broken-down time; daylight saving decided by the host.
long long LocalToUtcMs(const SYSTEMTIME& st) {
  long long as_utc = UtcMs(st);
  // The offset depends on the UTC instant being sought, so it is looked up twice. In a zone that
  // goes from -5 to -4 hours at 07:00 UTC, local 03:30 first gives 08:30 UTC, where the offset is
  // -4, and so 07:30 UTC.
  long long guess = as_utc - ZoneOffsetMsAtUtc(as_utc);
  return as_utc - ZoneOffsetMsAtUtc(guess);
}

long long FileTimeToMs(const FILETIME& ft) {
  ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // Ticks below a millisecond are dropped, so callers that must keep them work on Ticks instead.
  return static_cast<long long>(ticks / kTicksPerMs) - kMsFrom1601To1970;
}

ULONGLONG Ticks(const FILETIME& ft) { return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

FILETIME FromTicks(ULONGLONG ticks) {
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(ticks);
  ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return ft;
}

}  // namespace

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime) *lpSystemTime = FromUtcMs(HostNowMs() + OffsetMs());
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (!lpSystemTime) return;
  // The zone offset is taken at the device's time, so daylight saving follows the device's date
  // and not the host's.
  long long now = HostNowMs() + OffsetMs();
  *lpSystemTime = FromUtcMs(now + ZoneOffsetMsAtUtc(now));
}

BOOL SetSystemTime(const SYSTEMTIME* lpSystemTime) {
  if (!lpSystemTime || !IsValid(*lpSystemTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // With the host at 12:00 and 15:00 wanted, the offset is 10800000 ms, and the device clock runs
  // on from there.
  return StoreOffsetMs(UtcMs(*lpSystemTime) - HostNowMs()) ? TRUE : FALSE;
}

BOOL SetLocalTime(const SYSTEMTIME* lpSystemTime) {
  if (!lpSystemTime || !IsValid(*lpSystemTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return StoreOffsetMs(LocalToUtcMs(*lpSystemTime) - HostNowMs()) ? TRUE : FALSE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime || !IsValid(*lpSystemTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpFileTime = FromTicks(static_cast<ULONGLONG>(UtcMs(*lpSystemTime) + kMsFrom1601To1970) * kTicksPerMs);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  // Values with the top bit set are refused; as signed numbers they would be negative.
  if (!lpFileTime || !lpSystemTime || (lpFileTime->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpSystemTime = FromUtcMs(FileTimeToMs(*lpFileTime));
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  if (!lpFileTime || !lpLocalFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The shift is added to the full tick count, which keeps the part below a millisecond. A
  // negative shift, west of UTC, wraps as unsigned and the addition then subtracts it.
  long long shift = ZoneOffsetMsAtUtc(FileTimeToMs(*lpFileTime)) * kTicksPerMs;
  *lpLocalFileTime = FromTicks(Ticks(*lpFileTime) + static_cast<ULONGLONG>(shift));
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  if (!lpLocalFileTime || !lpFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  long long local_ms = FileTimeToMs(*lpLocalFileTime);
  // The same two lookups as in LocalToUtcMs, on a FILETIME.
  long long guess = local_ms - ZoneOffsetMsAtUtc(local_ms);
  long long shift = ZoneOffsetMsAtUtc(guess) * kTicksPerMs;
  *lpFileTime = FromTicks(Ticks(*lpLocalFileTime) - static_cast<ULONGLONG>(shift));
  return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
  ULONGLONG a = Ticks(*lpFileTime1), b = Ticks(*lpFileTime2);
  return a < b ? -1 : a > b ? 1 : 0;
}

// Runs on the monotonic clock, so setting the device time does not move it. The value wraps after
// 2^32 ms, about 49.7 days; unsigned subtraction still gives the right interval across one wrap.
DWORD GetTickCount() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<DWORD>(static_cast<ULONGLONG>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

void Sleep(DWORD dwMilliseconds) {
  // Zero gives up the rest of the time slice and does not sleep.
  if (dwMilliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace wince {

time_t DeviceNow() {
  long long ms = HostNowMs() + OffsetMs();
  // Rounds down, so times before 1970 fall into the right second.
  return static_cast<time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
}

long long DeviceClockOffsetMs() { return OffsetMs(); }

}  // namespace wince
