// CTime and CTimeSpan: local date parts, formatting, arithmetic, conversions.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "mfc/core.h"
#include "wince/systime.h"

namespace {

// Checks dates and time spans by building values from known parts and reading them back through
// getters, format strings, system times and file times. S turns a CString into a std::u16string,
// so that EXPECT_EQ compares and prints the text itself. The tests share no state and can run in
// whatever order. Calendar parts are read as local time, while the file time is checked as UTC.
std::u16string S(const CString& s) { return s.GetString(); }

TEST(CTime, DatePartsAndFormat) {
  CTime t(2005, 3, 7, 14, 5, 9);
  EXPECT_EQ(t.GetYear(), 2005);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 7);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  EXPECT_EQ(t.GetDayOfWeek(), 2);  // Monday
  EXPECT_EQ(S(t.Format(u"%Y-%m-%dT%H:%M:%S")), u"2005-03-07T14:05:09");
  // The # in %#d drops the leading zero, and 066 is the day of the year: 31 + 28 + 7.
  EXPECT_EQ(S(t.Format(u"%a %A %b %B %#d %y %j %I%p %%")), u"Mon Monday Mar March 7 05 066 02PM %");
  EXPECT_EQ(S(t.Format(u"%x %X")), u"03/07/05 14:05:09");

  CString iso;
  iso.Format(u"%d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  EXPECT_EQ(S(iso), u"2005-03-07");
}

TEST(CTime, PartsOutOfRangeCarryOver) {
  CTime t(2005, 13, 1, 0, 0, 0);
  EXPECT_EQ(t.GetYear(), 2006);
  EXPECT_EQ(t.GetMonth(), 1);
  // February 2004 has 29 days, so day 30 lands one day past its end, on 1 March.
  CTime leap(2004, 2, 30, 0, 0, 0);
  EXPECT_EQ(leap.GetMonth(), 3);
  EXPECT_EQ(leap.GetDay(), 1);
  // A year the calendar cannot hold is the error time, not an overflow.
  EXPECT_EQ(CTime(std::numeric_limits<int>::min(), 1, 1, 0, 0, 0).GetTime(), -1);
}

TEST(CTime, ArithmeticWithSpans) {
  CTime a(2005, 3, 7, 23, 30, 0);
  CTime b = a + CTimeSpan(0, 1, 0, 0);
  EXPECT_EQ(b.GetDay(), 8);
  EXPECT_EQ(b.GetHour(), 0);
  CTimeSpan d = b - a;
  EXPECT_EQ(d.GetTotalSeconds(), 3600);
  EXPECT_TRUE(a < b && b > a && a != b);
  // A span built from one number counts seconds, so this undoes the hour added above.
  b -= CTimeSpan(3600);
  EXPECT_TRUE(a == b);
  b += CTimeSpan(2, 0, 0, 0);
  EXPECT_EQ(b.GetDay(), 9);
}

TEST(CTime, SystemTimeAndFileTime) {
  SYSTEMTIME st = {2005, 3, 0, 7, 14, 5, 9, 0};
  CTime t(st);
  SYSTEMTIME back = {};
  ASSERT_TRUE(t.GetAsSystemTime(back));
  EXPECT_EQ(back.wYear, 2005);
  EXPECT_EQ(back.wMonth, 3);
  EXPECT_EQ(back.wDay, 7);
  EXPECT_EQ(back.wDayOfWeek, 1);  // the system counts Sunday as 0
  EXPECT_EQ(back.wHour * 10000 + back.wMinute * 100 + back.wSecond, 140509);

  // 1970-01-02 00:00:00 UTC as a file time (100 ns units since 1601).
  const unsigned long long dayTwo = 116444736000000000ULL + 10000000ULL * 86400;
  FILETIME ft = {static_cast<DWORD>(dayTwo & 0xFFFFFFFF), static_cast<DWORD>(dayTwo >> 32)};
  EXPECT_EQ(CTime(ft).GetTime(), 86400);
  EXPECT_EQ(S(CTime(ft).FormatGmt(u"%Y-%m-%d %H:%M")), u"1970-01-02 00:00");
}

TEST(CTime, CurrentTimeIsTheDeviceClock) {
  time_t device = wince::DeviceNow();
  time_t now = CTime::GetCurrentTime().GetTime();
  EXPECT_LE(device, now);
  // The device clock is read first; two seconds of slack allow for a tick between the readings.
  EXPECT_LE(now - device, 2);
}

TEST(CTimeSpan, PartsTotalsAndFormat) {
  CTimeSpan span(1, 2, 3, 4);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 2);
  EXPECT_EQ(span.GetMinutes(), 3);
  EXPECT_EQ(span.GetSeconds(), 4);
  EXPECT_EQ(span.GetTotalHours(), 26);
  EXPECT_EQ(span.GetTotalMinutes(), 26 * 60 + 3);
  EXPECT_EQ(span.GetTotalSeconds(), 93784);
  EXPECT_EQ(S(span.Format(u"%D days %H:%M:%S %%")), u"1 days 02:03:04 %");
  CTimeSpan back = -CTimeSpan(90);
  // Both parts carry the sign: -90 seconds is -1 minute and -30 seconds.
  EXPECT_EQ(back.GetMinutes(), -1);
  EXPECT_EQ(back.GetSeconds(), -30);
  EXPECT_TRUE(back < CTimeSpan(0) && span - span == CTimeSpan());
}

}  // namespace
