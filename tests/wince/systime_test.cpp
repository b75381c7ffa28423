// The device clock is an offset of its own; time conversions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "temp_device.h"
#include "wince/errors.h"
#include "wince/systime.h"

namespace {

// Sets the device clock, reads it back, and converts times between calendar, FILETIME and
// zone-local forms against fixed expected values. Make fills in the calendar fields and leaves
// milliseconds and day of week zero, so any weekday read back was worked out by the code under
// test. The clock tests open a TempDevice first because the offset they change belongs to the open
// device's folder. The conversion tests open no device, but the zone test changes TZ for the whole
// process and must put it back.
SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s) {
  SYSTEMTIME st = {};
  st.wYear = y, st.wMonth = mo, st.wDay = d, st.wHour = h, st.wMinute = mi, st.wSecond = s;
  return st;
}

TEST(DeviceClock, SetLocalTimeMovesTheDeviceClockOnly) {
  TempDevice device;
  time_t host_before = std::time(nullptr);
  SYSTEMTIME wanted = Make(2005, 3, 7, 9, 5, 42);
  ASSERT_TRUE(SetLocalTime(&wanted));
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2005);
  EXPECT_EQ(now.wMonth, 3);
  EXPECT_EQ(now.wDay, 7);
  EXPECT_EQ(now.wDayOfWeek, 1);  // a Monday
  EXPECT_EQ(now.wHour, 9);
  EXPECT_EQ(now.wMinute, 5);
  // The clock runs on between setting and reading, so up to two seconds of drift are accepted.
  EXPECT_NEAR(now.wSecond, 42, 2);
  EXPECT_LT(std::llabs(std::time(nullptr) - host_before), 5);  // the host's clock is where it was

  // The offset is kept in the device folder: another device has its own.
  struct tm local;
  time_t device_now = wince::DeviceNow();
  localtime_r(&device_now, &local);
  EXPECT_EQ(local.tm_year + 1900, 2005);
  {
    // Constructing this makes it the open device, and its clock was never set, so it agrees with
    // the host. The first device must be opened again before its clock can be read.
    TempDevice other;
    EXPECT_LT(std::llabs(wince::DeviceNow() - std::time(nullptr)), 5);
  }
  ASSERT_TRUE(wince::OpenDevice(device.folder()));
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2005);
}

TEST(DeviceClock, ImpossibleTimesAreRefusedAndChangeNothing) {
  TempDevice device;
  long long before = wince::DeviceClockOffsetMs();
  // One broken rule per entry: second 60, 29 February outside a leap year, 31 April, month 13,
  // hour 24, and all zeros, though months and days start at 1.
  const SYSTEMTIME bad[] = {Make(2005, 3, 7, 9, 5, 60), Make(2005, 2, 29, 0, 0, 0), Make(2005, 4, 31, 0, 0, 0),
                            Make(2005, 13, 1, 0, 0, 0), Make(2005, 1, 1, 24, 0, 0), Make(0, 0, 0, 0, 0, 0)};
  for (const SYSTEMTIME& st : bad) {
    SetLastError(0);
    EXPECT_FALSE(SetLocalTime(&st));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  // The offset is compared because it stands still while the time itself moves on.
  EXPECT_EQ(wince::DeviceClockOffsetMs(), before);
  SYSTEMTIME leap = Make(2004, 2, 29, 23, 59, 59);
  EXPECT_TRUE(SetLocalTime(&leap));
}

TEST(TimeConversions, FileTimesRoundTripAndKnownValues) {
  SYSTEMTIME epoch = Make(1970, 1, 1, 0, 0, 0);
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
  // FILETIME counts 100 ns steps from 1601: 134774 days of 86400 seconds, times 10,000,000.
  EXPECT_EQ((ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, 116444736000000000ULL);
  SYSTEMTIME st = Make(2026, 12, 18, 23, 59, 58);
  st.wMilliseconds = 250;
  ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
  SYSTEMTIME back;
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
  EXPECT_EQ(back.wYear, 2026);
  EXPECT_EQ(back.wMonth, 12);
  EXPECT_EQ(back.wDay, 18);
  EXPECT_EQ(back.wDayOfWeek, 5);  // a Friday
  EXPECT_EQ(back.wHour, 23);
  EXPECT_EQ(back.wSecond, 58);
  EXPECT_EQ(back.wMilliseconds, 250);
  FILETIME local, utc;
  ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  EXPECT_EQ(CompareFileTime(&utc, &ft), 0);
  SYSTEMTIME bad = Make(2026, 2, 30, 0, 0, 0);
  EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
}

TEST(TimeConversions, LocalTimeFollowsTheZone) {
  const char* old_tz = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  // Both are UTC and chosen to land on local noon: 17 - 5 and 16 - 4.
  SYSTEMTIME winter = Make(2005, 1, 15, 17, 0, 0), summer = Make(2005, 7, 15, 16, 0, 0);
  FILETIME ft, local;
  SYSTEMTIME st;
  ASSERT_TRUE(SystemTimeToFileTime(&winter, &ft));
  ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
  ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
  EXPECT_EQ(st.wHour, 12);  // UTC-5
  ASSERT_TRUE(SystemTimeToFileTime(&summer, &ft));
  ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
  ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
  EXPECT_EQ(st.wHour, 12);  // UTC-4 in summer
  if (old_tz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(TimeConversions, TickCountAndSleep) {
  DWORD start = GetTickCount();
  Sleep(30);
  // Unsigned subtraction stays right even if the tick count wraps in between.
  DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 25u);
}

}  // namespace
