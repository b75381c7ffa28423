// CTime and CTimeSpan: building, splitting and formatting times.
#include "mfc/ctime.h"

#include <cstdlib>
#include <limits>

namespace {

// Converts between calendar fields, system time structures and the time_t held in m_time, and
// formats times and spans as text. Building from fields goes through mktime and so reads them as
// local time, while a FILETIME is converted by arithmetic alone. The getters and formatters go the
// other way, splitting m_time into a struct tm first. FormatTm does the formatting for both local
// and GMT output; spans have a smaller formatter of their own.
const char16_t* const kDayNames[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};
const char16_t* const kMonthNames[] = {u"January", u"February", u"March",     u"April",
                                       u"May",     u"June",     u"July",      u"August",
                                       u"September", u"October", u"November", u"December"};

// Seconds between 1601-01-01 and 1970-01-01, in the file time's 100 ns units.
const LONGLONG kFileTimeEpoch = 116444736000000000LL;

// With dropZeros the width is ignored: 5 at width 2 gives "5" instead of "05".
void AppendNumber(CString& out, int value, int width, bool dropZeros) {
  if (dropZeros) out.AppendFormat(u"%d", value);
  else out.AppendFormat(u"%0*d", width, value);
}

int WeekOfYear(const struct tm& t, int firstWeekday) {
  // Week number with weeks starting on firstWeekday (0 Sunday, 1 Monday).
  int wday = (t.tm_wday - firstWeekday + 7) % 7;
  // Days before the first firstWeekday of the year fall in week 0. If January 1 is a Thursday and
  // weeks start on Sunday, it gives (0 + 7 - 4) / 7 = 0, and Sunday the 4th, with tm_yday 3, gives
  // (3 + 7 - 0) / 7 = 1.
  return (t.tm_yday + 7 - wday) / 7;
}

CString FormatTm(const struct tm& t, LPCTSTR format) {
  CString out;
  if (!format) return out;
  for (const char16_t* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    bool drop = false;
    // A '#' after the percent sign drops leading zeros in numbers and selects the long form of 'c'
    // and 'x'.
    if (*p == '#') drop = true, ++p;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    switch (*p) {
      // The remainder keeps the index inside the table, and the short name is the first three
      // letters of the full one.
      case 'a': out += CString(kDayNames[t.tm_wday % 7], 3); break;
      case 'A': out += kDayNames[t.tm_wday % 7]; break;
      case 'b': out += CString(kMonthNames[t.tm_mon % 12], 3); break;
      case 'B': out += kMonthNames[t.tm_mon % 12]; break;
      case 'c':
        // Recursion ends after one level, because the formats used for 'c', 'x' and 'X' contain
        // none of these three codes.
        out += drop ? FormatTm(t, u"%A, %B %#d, %Y %H:%M:%S") : FormatTm(t, u"%m/%d/%y %H:%M:%S");
        break;
      case 'd': AppendNumber(out, t.tm_mday, 2, drop); break;
      case 'H': AppendNumber(out, t.tm_hour, 2, drop); break;
      case 'I': AppendNumber(out, hour12, 2, drop); break;
      case 'j': AppendNumber(out, t.tm_yday + 1, 3, drop); break;
      case 'm': AppendNumber(out, t.tm_mon + 1, 2, drop); break;
      case 'M': AppendNumber(out, t.tm_min, 2, drop); break;
      case 'p': out += t.tm_hour < 12 ? u"AM" : u"PM"; break;
      case 'S': AppendNumber(out, t.tm_sec, 2, drop); break;
      case 'U': AppendNumber(out, WeekOfYear(t, 0), 2, drop); break;
      case 'w': AppendNumber(out, t.tm_wday, 1, drop); break;
      case 'W': AppendNumber(out, WeekOfYear(t, 1), 2, drop); break;
      case 'x': out += drop ? FormatTm(t, u"%A, %B %#d, %Y") : FormatTm(t, u"%m/%d/%y"); break;
      case 'X': out += FormatTm(t, u"%H:%M:%S"); break;
      case 'y': AppendNumber(out, (t.tm_year + 1900) % 100, 2, drop); break;
      case 'Y': AppendNumber(out, t.tm_year + 1900, 1, true); break;
      case 'z':
      case 'Z': {
        // tm_gmtoff is in seconds east of UTC. The sign is printed apart and the parts come from
        // the absolute value: -16200 seconds is -270 minutes, printed as "-0430". Both cases print
        // this number, not a zone name.
        int offset = static_cast<int>(t.tm_gmtoff / 60);
        out.AppendFormat(u"%c%02d%02d", offset < 0 ? u'-' : u'+', std::abs(offset) / 60,
                         std::abs(offset) % 60);
        break;
      }
      case '%': out += u'%'; break;
      // The format ended right after the percent sign. Returning here keeps the loop's ++p from
      // stepping past the terminator.
      case 0: return out;
      default:
        // Unknown codes are copied with their percent sign, but a '#' in between is lost.
        out += u'%';
        out += *p;
        break;
    }
  }
  return out;
}

}  // namespace

CString CTimeSpan::Format(LPCTSTR pFormat) const {
  CString out;
  if (!pFormat) return out;
  for (const char16_t* p = pFormat; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'D': out.AppendFormat(u"%I64d", static_cast<long long>(GetDays())); break;
      case 'H': out.AppendFormat(u"%02d", static_cast<int>(GetHours())); break;
      case 'M': out.AppendFormat(u"%02d", static_cast<int>(GetMinutes())); break;
      case 'S': out.AppendFormat(u"%02d", static_cast<int>(GetSeconds())); break;
      case '%': out += u'%'; break;
      // A lone percent sign at the end is dropped, and the return stops the loop from running past
      // the terminator.
      case 0: return out;
      default:
        out += u'%';
        out += *p;
        break;
    }
  }
  return out;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  // A year the calendar fields cannot hold gives the error time, as mktime
  // does for a time it cannot give.
  if (nYear < std::numeric_limits<int>::min() + 1900) {
    m_time = -1;
    return;
  }
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  // A negative nDST lets mktime decide whether daylight saving applies; other values are reduced
  // to the 0 or 1 it expects.
  t.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
  // mktime normalises fields out of range, so month 13 becomes January of the next year.
  m_time = mktime(&t);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime::CTime(const FILETIME& ft, int /*nDST*/) {
  LONGLONG ticks = (static_cast<LONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // Ticks are 100 ns, so 10000000 make a second. The division drops the fraction: 15000000 ticks
  // after the epoch give 1.
  m_time = static_cast<time_t>((ticks - kFileTimeEpoch) / 10000000);
}

// The caller supplies the storage, and the result is ptm itself; null is returned for a null ptm
// or a failed conversion.
struct tm* CTime::GetLocalTm(struct tm* ptm) const { return ptm ? localtime_r(&m_time, ptm) : nullptr; }
struct tm* CTime::GetGmtTm(struct tm* ptm) const { return ptm ? gmtime_r(&m_time, ptm) : nullptr; }

namespace {
struct tm Local(time_t t) {
  struct tm r = {};
  localtime_r(&t, &r);
  return r;
}
}  // namespace

int CTime::GetYear() const { return Local(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return Local(m_time).tm_mon + 1; }
int CTime::GetDay() const { return Local(m_time).tm_mday; }
int CTime::GetHour() const { return Local(m_time).tm_hour; }
int CTime::GetMinute() const { return Local(m_time).tm_min; }
int CTime::GetSecond() const { return Local(m_time).tm_sec; }
// Counts from 1 for Sunday, while wDayOfWeek in GetAsSystemTime counts from 0.
int CTime::GetDayOfWeek() const { return Local(m_time).tm_wday + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t = {};
  // Returns before anything is written, so st keeps its old contents on failure. The fields are
  // local time, not UTC.
  if (!localtime_r(&m_time, &t)) return FALSE;
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  st.wMilliseconds = 0;
  return TRUE;
}

CString CTime::Format(LPCTSTR pFormat) const { return FormatTm(Local(m_time), pFormat); }

CString CTime::FormatGmt(LPCTSTR pFormat) const {
  struct tm t = {};
  gmtime_r(&m_time, &t);
  return FormatTm(t, pFormat);
}
