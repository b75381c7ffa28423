// The date-time picker ("SysDateTimePick32"): shows a date or a time in a
// format, lets a field be chosen by tap or arrow keys and changed with the
// up and down keys, typed digits or the up-down arrows, and for dates drops
// down a month calendar sized for the device's screen. Every change by the
// user is reported with DTN_DATETIMECHANGE.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/control_trace.h"
#include "controls/control_util.h"
#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/datetime.h"
#include "gwes/screen.h"
#include "wince/systime.h"

namespace gwes {
namespace {

const ControlTrace kTrace("datetime", "DTM_");
const ControlTrace kCalendarTrace("calendar", "DTM_");

constexpr int kButtonWidth = 15;
const char16_t* const kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                   u"July",    u"August",   u"September", u"October", u"November", u"December"};
const char16_t* const kDays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

// A century year is a leap year only when 400 divides it: 2000 has a 29 February, 1900 has none.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}
// 0 = Sunday.
int DayOfWeek(int y, int m, int d) {
  // The table holds each month's shift of the weekday in a year that starts in March, so that a
  // leap day comes at its end; January and February therefore count with the year before. For 1
  // March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

// The month has to be tested before the day, because DaysInMonth uses it as a table index without
// a check. The weekday and the milliseconds are not looked at, as OnSetSystemTime sets both
// itself.
bool ValidTime(const SYSTEMTIME& t) {
  return t.wYear >= 1601 && t.wYear <= 9999 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60;
}

enum class Field { kLiteral, kDay, kDayName, kMonth, kYear, kHour12, kHour24, kMinute, kSecond, kAmPm };

// Which pieces there are, and in what order, depends on the format alone and not on the time. An
// index kept in DateTime::field therefore stays right while the time changes, but not when the
// format does.
struct Piece {
  Field field;
  std::u16string text;
  int start = 0;  // in the shown text
};

// Pads with zeros up to the width and never cuts: 7 in width 2 gives "07", 12 in width 1 gives
// "12".
std::u16string Num(int v, int width) {
  std::u16string s;
  std::string a = std::to_string(v);
  while (int(a.size()) < width) a.insert(a.begin(), '0');
  for (char c : a) s.push_back(char16_t(c));
  return s;
}

// Splits a format into fields and literals and renders them for t.
std::vector<Piece> Render(const std::u16string& format, const SYSTEMTIME& t) {
  // With "h:mm:ss tt", 14:05:09 gives seven pieces: "2", ":", "05", ":", "09", " " and "PM". The
  // time must be valid, since its month is used as an index for the names.
  std::vector<Piece> out;
  auto literal = [&](const std::u16string& s) {
    // Neighbouring literals are joined into one piece, so that quoted text and the punctuation
    // after it count as one.
    if (!out.empty() && out.back().field == Field::kLiteral) out.back().text += s;
    else out.push_back({Field::kLiteral, s});
  };
  for (size_t i = 0; i < format.size();) {
    char16_t c = format[i];
    if (c == u'\'') {
      size_t end = format.find(u'\'', i + 1);
      // A quote that is not closed runs to the end of the format.
      if (end == std::u16string::npos) end = format.size();
      literal(format.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    // A run of the same letter is one field, and its length picks the form: for the month, M gives
    // 3, MM gives 03, MMM gives Mar and MMMM gives March.
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (c) {
      case u'd':
        if (n <= 2) out.push_back({Field::kDay, Num(t.wDay, int(n))});
        else {
          std::u16string name = kDays[DayOfWeek(t.wYear, t.wMonth, t.wDay)];
          out.push_back({Field::kDayName, n == 3 ? name.substr(0, 3) : name});
        }
        break;
      case u'M':
        if (n <= 2) out.push_back({Field::kMonth, Num(t.wMonth, int(n))});
        else {
          std::u16string name = kMonths[t.wMonth - 1];
          out.push_back({Field::kMonth, n == 3 ? name.substr(0, 3) : name});
        }
        break;
      case u'y':
        // Up to two letters show the year within its century, more show all four digits: 2024 is
        // "24" for yy and "2024" for yyyy.
        out.push_back({Field::kYear, n <= 2 ? Num(t.wYear % 100, int(n)) : Num(t.wYear, 4)});
        break;
      case u'h': out.push_back({Field::kHour12, Num(hour12, int(std::min<size_t>(n, 2)))}); break;
      case u'H': out.push_back({Field::kHour24, Num(t.wHour, int(std::min<size_t>(n, 2)))}); break;
      case u'm': out.push_back({Field::kMinute, Num(t.wMinute, int(std::min<size_t>(n, 2)))}); break;
      case u's': out.push_back({Field::kSecond, Num(t.wSecond, int(std::min<size_t>(n, 2)))}); break;
      case u't': {
        std::u16string ap = t.wHour < 12 ? u"AM" : u"PM";
        out.push_back({Field::kAmPm, n == 1 ? ap.substr(0, 1) : ap});
        break;
      }
      default:
        literal(format.substr(i, n));
        break;
    }
    i += n;
  }
  int at = 0;
  for (Piece& p : out) {
    p.start = at;
    at += int(p.text.size());
  }
  return out;
}

// RunControl makes one for each picker at WM_NCCREATE and deletes it after WM_NCDESTROY. The
// calendar window has no state of its own: CalendarProc works on its picker's.
struct DateTime {
  SYSTEMTIME time{};
  bool none = false;  // DTS_SHOWNONE: no date chosen
  // Taken once, when the window is created.
  DWORD style = 0;
  std::u16string format;  // empty: the style's format
  // -1 until a field is chosen, and again after a new format. Focus, a step or a typed character
  // then picks the first editable piece.
  int field = -1;         // index of the selected piece
  bool focused = false;
  // Kept between WM_CHAR messages so that digits add up to a number; stepping, choosing another
  // field or losing the focus clears it.
  std::u16string typed;   // digits typed into the selected field
  HWND calendar = nullptr;
  int calYear = 0, calMonth = 0;  // month shown in the calendar
  bool calDown = false;           // the stylus went down in the calendar
};

// DTS_TIMEFORMAT spans more than one bit, DTS_UPDOWN being one of them, so the whole mask is
// compared; a test for non-zero would take a date picker with up-down arrows for a time picker.
bool IsTimeStyle(const DateTime& s) { return (s.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }
bool HasUpDown(const DateTime& s) { return (s.style & DTS_UPDOWN) || IsTimeStyle(s); }

std::u16string FormatOf(const DateTime& s) {
  if (!s.format.empty()) return s.format;
  if (IsTimeStyle(s)) return u"h:mm:ss tt";
  if (s.style & DTS_LONGDATEFORMAT) return u"dddd, MMMM dd, yyyy";
  return u"M/d/yy";
}

// The notification is sent, so the parent's handler runs before this returns and may even destroy
// the picker. Callers that go on to use the state have to check the window first.
void Report(HWND hwnd, DateTime& s) {
  NMDATETIMECHANGE nm{};
  nm.dwFlags = s.none ? GDT_NONE : GDT_VALID;
  nm.st = s.time;
  SendNotify(hwnd, &nm.nmhdr, DTN_DATETIMECHANGE);
}

// Brings the day back into its month after a change of month or year, so 31 January stepped to
// February becomes the 28th or 29th, and works out the weekday again. The month must already be 1
// to 12.
void Normalise(SYSTEMTIME& t) {
  t.wDay = WORD(std::min<int>(t.wDay, DaysInMonth(t.wYear, t.wMonth)));
  t.wDayOfWeek = WORD(DayOfWeek(t.wYear, t.wMonth, t.wDay));
}

// Steps a field up or down, wrapping within its range.
void StepField(SYSTEMTIME& t, Field f, int delta) {
  // The remainder is made positive before lo is added back, as % can give a negative result. For
  // minutes, 0 - 1 gives (-1 + 60) % 60 = 59; for a 31-day month, 31 + 1 gives 1 + 31 % 31 = 1.
  // Nothing is carried into the next larger field.
  auto wrap = [](int v, int lo, int hi) { return lo + ((v - lo) % (hi - lo + 1) + (hi - lo + 1)) % (hi - lo + 1); };
  switch (f) {
    case Field::kDay:
    case Field::kDayName: t.wDay = WORD(wrap(t.wDay + delta, 1, DaysInMonth(t.wYear, t.wMonth))); break;
    case Field::kMonth: t.wMonth = WORD(wrap(t.wMonth + delta, 1, 12)); break;
    // Years stop at the ends of the range that ValidTime accepts instead of wrapping.
    case Field::kYear: t.wYear = WORD(std::clamp(t.wYear + delta, 1601, 9999)); break;
    case Field::kHour12:
    // Both hour fields step through all 24 hours, so a 12-hour field goes from 11 AM to 12 PM and
    // the AM/PM text follows.
    case Field::kHour24: t.wHour = WORD(wrap(t.wHour + delta, 0, 23)); break;
    case Field::kMinute: t.wMinute = WORD(wrap(t.wMinute + delta, 0, 59)); break;
    case Field::kSecond: t.wSecond = WORD(wrap(t.wSecond + delta, 0, 59)); break;
    // Up and down do the same here: either moves the time by half a day.
    case Field::kAmPm: t.wHour = WORD((t.wHour + 12) % 24); break;
    default: return;
  }
  Normalise(t);
}

// Puts a typed number into a field; false when it does not fit.
bool SetField(SYSTEMTIME& t, Field f, int v, bool pm) {
  switch (f) {
    case Field::kDay:
      if (v < 1 || v > DaysInMonth(t.wYear, t.wMonth)) return false;
      t.wDay = WORD(v);
      break;
    case Field::kMonth:
      if (v < 1 || v > 12) return false;
      t.wMonth = WORD(v);
      break;
    case Field::kYear:
      // Two-digit years below 50 fall in the 2000s, the others in the 1900s: 49 becomes 2049 and
      // 50 becomes 1950.
      if (v < 100) v += v < 50 ? 2000 : 1900;
      if (v < 1601 || v > 9999) return false;
      t.wYear = WORD(v);
      break;
    case Field::kHour12:
      if (v < 1 || v > 12) return false;
      // 12 counts as 0 before the afternoon is added, so 12 AM is hour 0 and 12 PM is hour 12.
      t.wHour = WORD(v % 12 + (pm ? 12 : 0));
      break;
    case Field::kHour24:
      if (v > 23) return false;
      t.wHour = WORD(v);
      break;
    case Field::kMinute:
      if (v > 59) return false;
      t.wMinute = WORD(v);
      break;
    case Field::kSecond:
      if (v > 59) return false;
      t.wSecond = WORD(v);
      break;
    default: return false;
  }
  // A month or year can fit by itself and still leave the day too large, so the day is cut down
  // here and not refused.
  Normalise(t);
  return true;
}

// Literals are fixed text and a weekday name follows from the date, so the arrow keys and taps
// pass over both.
bool Editable(Field f) { return f != Field::kLiteral && f != Field::kDayName; }

// Pixel positions of the pieces in the field.
std::vector<RECT> PieceRects(HWND hwnd, const std::vector<Piece>& pieces) {
  std::vector<RECT> rects;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Paint and ChooseFieldAt both take their positions from here, so a tap hits the piece that is
  // drawn under it. The widths are only right with the control's font selected.
  int x = 4;
  for (const Piece& p : pieces) {
    SIZE sz{};
    GetTextExtentPoint32W(dc, p.text.c_str(), int(p.text.size()), &sz);
    rects.push_back(RECT{x, 2, x + sz.cx, rc.bottom - 2});
    x += sz.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return rects;
}

void Paint(HWND hwnd, DateTime& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc = PaintField(hwnd, dc);
  bool enabled = IsWindowEnabled(hwnd);
  std::vector<Piece> pieces = Render(FormatOf(s), s.time);
  std::vector<RECT> rects = PieceRects(hwnd, pieces);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  for (size_t i = 0; i < pieces.size(); ++i) {
    // While the calendar is down the field is drawn without its highlight; closing the calendar
    // redraws it.
    bool sel = s.focused && int(i) == s.field && !s.calendar;
    if (sel) FillSolid(dc, rects[i], kSelectColor);
    COLORREF color = !enabled || s.none ? kGrayTextColor : sel ? kSelectTextColor : kTextColor;
    DrawTextIn(dc, pieces[i].text, rects[i], DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, color);
  }
  SelectObject(dc, old);
  COLORREF arrow = enabled ? kTextColor : kGrayTextColor;
  // The buttons are drawn after the text, so they cover whatever part of a long date reaches under
  // them.
  if (HasUpDown(s)) {
    // The two buttons meet at half the height, the same line OnButtonDown uses to tell up from
    // down.
    RECT up{rc.right - kButtonWidth, rc.top + 1, rc.right - 1, (rc.top + rc.bottom) / 2};
    RECT down{rc.right - kButtonWidth, (rc.top + rc.bottom) / 2, rc.right - 1, rc.bottom - 1};
    for (RECT* b : {&up, &down}) {
      FillSolid(dc, *b, kFaceColor);
      FrameSolid(dc, *b, kFrameColor);
    }
    DrawArrow(dc, up, false, arrow);
    DrawArrow(dc, down, true, arrow);
  } else {
    RECT b{rc.right - kButtonWidth, rc.top + 1, rc.right - 1, rc.bottom - 1};
    FillSolid(dc, b, s.calendar ? RGB(0xC8, 0xC8, 0xC8) : kFaceColor);
    RECT sep{b.left - 1, b.top, b.left, b.bottom};
    FillSolid(dc, sep, kFrameColor);
    DrawArrow(dc, b, true, arrow);
  }
  EndPaint(hwnd, &ps);
}

// dir must be 1 or -1. A start outside the pieces gives -1, so callers can pass the index just
// past either end.
int FirstEditable(const std::vector<Piece>& pieces, int from, int dir) {
  for (int i = from; i >= 0 && i < int(pieces.size()); i += dir)
    if (Editable(pieces[size_t(i)].field)) return i;
  return -1;
}

void Change(HWND hwnd, DateTime& s, const SYSTEMTIME& t) {
  // Worked out before the state is overwritten. Leaving the "no date" state counts as a change
  // even when the date is the one already stored.
  bool changed = std::memcmp(&t, &s.time, sizeof t) != 0 || s.none;
  s.time = t;
  s.none = false;
  InvalidateRect(hwnd, nullptr, FALSE);
  // Reporting comes last, when the new time is in place, because the parent's handler may read the
  // picker or destroy it.
  if (changed) Report(hwnd, s);
}

// An index that is missing or past the end is replaced by the first editable piece; a format
// without one makes the step do nothing.
void Step(HWND hwnd, DateTime& s, int delta) {
  std::vector<Piece> pieces = Render(FormatOf(s), s.time);
  if (s.field < 0 || s.field >= int(pieces.size())) s.field = FirstEditable(pieces, 0, 1);
  if (s.field < 0) return;
  SYSTEMTIME t = s.time;
  StepField(t, pieces[size_t(s.field)].field, delta);
  s.typed.clear();
  Change(hwnd, s, t);
}

// ---------------------------------------------------------------------------
// The month calendar that drops down below (or above) the field.

constexpr int kCellW = 24, kCellH = 17, kHeaderH = 20, kWeekH = 15, kFooterH = 17;
// This comes to 170 by 156 pixels. Six rows are needed because a 31-day month that begins on a
// Saturday reaches into a sixth week.
constexpr int kCalW = kCellW * 7 + 2, kCalH = kHeaderH + kWeekH + kCellH * 6 + kFooterH + 2;
const WCHAR kCalendarClass[] = u"DateTimeCalendar";

// Does nothing when no calendar is down, so callers need not check. DTN_CLOSEUP goes out last,
// with s.calendar already null.
void CloseCalendar(HWND picker, DateTime& s) {
  if (!s.calendar) return;
  ClosePopup(s.calendar);
  InvalidateRect(picker, nullptr, FALSE);
  NMHDR nm{};
  SendNotify(picker, &nm, DTN_CLOSEUP);
}

// The day shown in calendar cell (row, col); month offset -1/0/1.
void CellDay(const DateTime& s, int row, int col, int* day, int* monthOffset) {
  int first = DayOfWeek(s.calYear, s.calMonth, 1);
  // n is the day counted from the 1st of the shown month, and falls below 1 or past its end in the
  // grey cells. March 2024 begins on a Friday (5): cell (0, 0) gives -4, which is 29 - 4 = 25
  // February, and cell (5, 6) gives 37, which is 37 - 31 = 6 April.
  int n = row * 7 + col - first + 1;
  int pm = s.calMonth == 1 ? 12 : s.calMonth - 1, py = s.calMonth == 1 ? s.calYear - 1 : s.calYear;
  int dim = DaysInMonth(s.calYear, s.calMonth);
  if (n < 1) *day = DaysInMonth(py, pm) + n, *monthOffset = -1;
  else if (n > dim) *day = n - dim, *monthOffset = 1;
  else *day = n, *monthOffset = 0;
}

void ShiftMonth(DateTime& s, int delta) {
  // Counts months from 0 so that the remainder works: January and -1 give m = -1, the year goes
  // down and the month becomes 12; December and 1 give m = 12, the year goes up and the month
  // becomes 1. The callers pass only -1, 0 or 1.
  int m = s.calMonth - 1 + delta;
  s.calYear += m < 0 ? -1 : m / 12;
  s.calMonth = (m % 12 + 12) % 12 + 1;
  s.calYear = std::clamp(s.calYear, 1601, 9999);
}

void PaintCalendar(HWND cal, DateTime& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(cal, &ps);
  RECT rc;
  GetClientRect(cal, &rc);
  FillSolid(dc, rc, kWindowColor);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  RECT head{0, 0, rc.right, kHeaderH};
  FillSolid(dc, head, kSelectColor);
  std::u16string title = std::u16string(kMonths[s.calMonth - 1]) + u" " + Num(s.calYear, 4);
  DrawTextIn(dc, title, head, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kSelectTextColor);
  RECT prev{2, 2, 20, kHeaderH - 2}, next{rc.right - 20, 2, rc.right - 2, kHeaderH - 2};
  for (int k = 0; k < 2; ++k) {
    RECT& a = k ? next : prev;
    int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    // k is 0 for the arrow to the month before, pointing left, and 1 for the next one, pointing
    // right.
    POINT pts[3] = {{k ? cx - 3 : cx + 3, cy - 5}, {k ? cx - 3 : cx + 3, cy + 5}, {k ? cx + 3 : cx - 3, cy}};
    HBRUSH b = CreateSolidBrush(kSelectTextColor);
    HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, pts, 3);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
  }
  static const char16_t* const kShort[] = {u"S", u"M", u"T", u"W", u"T", u"F", u"S"};
  for (int c = 0; c < 7; ++c) {
    RECT r{1 + c * kCellW, kHeaderH, 1 + (c + 1) * kCellW, kHeaderH + kWeekH};
    DrawTextIn(dc, kShort[c], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kSelectColor);
  }
  RECT line{2, kHeaderH + kWeekH - 1, rc.right - 2, kHeaderH + kWeekH};
  FillSolid(dc, line, kFrameColor);
  SYSTEMTIME today{};
  GetLocalTime(&today);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 7; ++col) {
      int day, off;
      CellDay(s, row, col, &day, &off);
      RECT r{1 + col * kCellW, kHeaderH + kWeekH + row * kCellH, 1 + (col + 1) * kCellW,
             kHeaderH + kWeekH + (row + 1) * kCellH};
      // Only days of the shown month can be marked as chosen or as today, so a date is never
      // marked in a grey cell.
      bool chosen = off == 0 && !s.none && s.time.wYear == s.calYear && s.time.wMonth == s.calMonth &&
                    s.time.wDay == day;
      if (chosen) FillSolid(dc, r, kSelectColor);
      // The frame goes on after the fill and before the number, so today stays marked when it is
      // also the chosen day.
      if (off == 0 && today.wYear == s.calYear && today.wMonth == s.calMonth && today.wDay == day)
        FrameSolid(dc, r, RGB(0xC8, 0x20, 0x20));
      DrawTextIn(dc, Num(day, 1), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                 chosen ? kSelectTextColor : off ? kGrayTextColor : kTextColor);
    }
  RECT foot{0, rc.bottom - kFooterH, rc.right, rc.bottom};
  std::u16string t = u"Today: " + Num(today.wMonth, 1) + u"/" + Num(today.wDay, 1) + u"/" + Num(today.wYear % 100, 2);
  DrawTextIn(dc, t, foot, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kTextColor);
  SelectObject(dc, old);
  EndPaint(cal, &ps);
}

LRESULT CALLBACK CalendarProc(HWND cal, UINT msg, WPARAM wParam, LPARAM lParam) {
  kCalendarTrace.Message(cal, msg, wParam, lParam);
  auto picker = reinterpret_cast<HWND>(GetWindowLongPtrW(cal, GWL_USERDATA));
  // The picker is stored only after CreateWindowExW returns, so messages sent during creation find
  // none and go to the default. The check also covers a picker that is already gone.
  DateTime* s = IsWindow(picker) ? StateOf<DateTime>(picker) : nullptr;
  if (!s) return kCalendarTrace.Default(cal, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      PaintCalendar(cal, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      // With the capture the calendar also gets taps outside itself, whose coordinates can be
      // negative; the cast to short keeps their sign.
      int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
      RECT rc;
      GetClientRect(cal, &rc);
      s->calDown = x >= 0 && y >= 0 && x < rc.right && y < rc.bottom;
      if (!s->calDown) CloseCalendar(picker, *s);  // a tap outside closes it
      return 0;
    }
    case WM_LBUTTONUP: {
      int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
      RECT rc;
      GetClientRect(cal, &rc);
      // Only a tap that began in the calendar acts; the lift after the tap
      // that opened it does nothing.
      if (!s->calDown || x < 0 || y < 0 || x >= rc.right || y >= rc.bottom) return 0;
      s->calDown = false;
      if (y < kHeaderH) {
        // The areas that react are 24 pixels wide, a little more than the drawn arrows, and the
        // rest of the header does nothing. Paging changes only the month shown, not the picker's
        // date.
        if (x < 24) ShiftMonth(*s, -1);
        else if (x >= rc.right - 24) ShiftMonth(*s, 1);
        InvalidateRect(cal, nullptr, FALSE);
        return 0;
      }
      // Starts from the stored time, so choosing a day leaves the hour, minute and second alone.
      SYSTEMTIME t = s->time;
      if (y >= rc.bottom - kFooterH) {
        SYSTEMTIME today{};
        GetLocalTime(&today);
        t.wYear = today.wYear, t.wMonth = today.wMonth, t.wDay = today.wDay;
      } else {
        int row = (y - kHeaderH - kWeekH) / kCellH, col = (x - 1) / kCellW;
        if (row < 0 || row > 5 || col < 0 || col > 6) return 0;
        int day, off;
        CellDay(*s, row, col, &day, &off);
        // For a grey cell the shown month moves to the one the day belongs to, so the year and
        // month read next fit the day. An offset of 0 leaves them as they are.
        ShiftMonth(*s, off);
        t.wYear = WORD(s->calYear), t.wMonth = WORD(s->calMonth), t.wDay = WORD(day);
      }
      // Works out the weekday for the new date, which the report to the parent carries along.
      Normalise(t);
      // The new date is in place before DTN_CLOSEUP, whose handlers read it.
      Change(picker, *s, t);
      // The parent's handler may have destroyed the picker during Change, and the state goes with
      // it, so s must not be touched before this check.
      if (IsWindow(picker)) CloseCalendar(picker, *s);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) CloseCalendar(picker, *s);
      return 0;
    case WM_SETTINGCHANGE:
      CloseCalendar(picker, *s);  // the screen turned
      return 0;
    default:
      break;
  }
  return kCalendarTrace.Default(cal, msg, wParam, lParam);
}

void OpenCalendar(HWND hwnd, DateTime& s) {
  if (s.calendar) return;
  NMHDR nm{};
  SendNotify(hwnd, &nm, DTN_DROPDOWN);
  // The handler of DTN_DROPDOWN may have destroyed the picker or opened the calendar itself. The
  // window is tested first because s is gone with it.
  if (!IsWindow(hwnd) || s.calendar) return;
  // Read after the notification, so a date set by its handler decides which month is shown.
  s.calYear = s.time.wYear;
  s.calMonth = s.time.wMonth;
  s.calDown = false;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  RECT screen = ScreenRect();
  // Moves the calendar left until it fits: on a screen 240 wide, a picker at 100 gets its calendar
  // at 240 - 170 = 70.
  int x = std::clamp<int>(wr.left, 0, std::max<int>(0, screen.right - kCalW));
  int y = wr.bottom;
  // If it would reach into the menu bar's strip at the bottom, it goes above the field, but not
  // higher than the top of the screen.
  if (y + kCalH > screen.bottom - kMenuBarHeight) y = std::max<int>(screen.top, wr.top - kCalH);
  s.calendar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kCalendarClass, u"", WS_POPUP | WS_BORDER, x, y,
                               kCalW, kCalH, hwnd, nullptr, nullptr, nullptr);
  if (!s.calendar) return;
  // A pop-up's owner is the top-level window, so the calendar keeps its picker.
  SetWindowLongPtrW(s.calendar, GWL_USERDATA, reinterpret_cast<LONG_PTR>(hwnd));
  // Shown without being activated, so the focus stays with the picker; losing it would make
  // OnFocus close the calendar at once.
  ShowWindow(s.calendar, SW_SHOWNA);
  // The capture brings taps outside the calendar to CalendarProc, which closes it on them.
  SetCapture(s.calendar);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void KeyDown(HWND hwnd, DateTime& s, UINT vk) {
  std::vector<Piece> pieces = Render(FormatOf(s), s.time);
  switch (vk) {
    case VK_UP: Step(hwnd, s, 1); break;
    case VK_DOWN: Step(hwnd, s, -1); break;
    case VK_LEFT:
    case VK_RIGHT: {
      int dir = vk == VK_LEFT ? -1 : 1;
      // At the first or last editable field there is nothing further to find, and the choice stays
      // where it is.
      int i = FirstEditable(pieces, s.field + dir, dir);
      if (i >= 0) s.field = i;
      s.typed.clear();
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    }
    case VK_F4:
      // Only a picker with a drop-down button has a calendar; one with up-down arrows ignores the
      // key.
      if (!HasUpDown(s)) OpenCalendar(hwnd, s);
      break;
    case VK_ESCAPE:
    case VK_RETURN: CloseCalendar(hwnd, s); break;
    default: break;
  }
}

void TypeDigit(HWND hwnd, DateTime& s, char16_t c) {
  std::vector<Piece> pieces = Render(FormatOf(s), s.time);
  if (s.field < 0) s.field = FirstEditable(pieces, 0, 1);
  if (s.field < 0) return;
  Field f = pieces[size_t(s.field)].field;
  SYSTEMTIME t = s.time;
  if (f == Field::kAmPm) {
    // A and P move the time by half a day only if it is in the other half, so typing the same
    // letter twice changes nothing.
    if ((c == u'a' || c == u'A') && t.wHour >= 12) t.wHour = WORD(t.wHour - 12);
    if ((c == u'p' || c == u'P') && t.wHour < 12) t.wHour = WORD(t.wHour + 12);
    Change(hwnd, s, t);
    return;
  }
  if (c < u'0' || c > u'9') return;
  s.typed.push_back(c);
  // A year is taken as two digits or as four; the third waits for the fourth.
  if (f == Field::kYear && s.typed.size() == 3) return;
  int v = std::stoi(std::string(s.typed.begin(), s.typed.end()));
  if (!SetField(t, f, v, t.wHour >= 12)) {
    // When the digits together do not fit, the last one starts a new number: in a day field 4 and
    // then 5 make 45, which is refused, and the day becomes 5. A single 0 does not fit a day or
    // month either, so it is dropped, and "05" still gives 5.
    s.typed = std::u16string(1, c);
    v = c - u'0';
    if (!SetField(t, f, v, t.wHour >= 12)) {
      s.typed.clear();
      return;
    }
  }
  size_t full = f == Field::kYear ? 4 : 2;
  // Once a field has all its digits, the next one typed begins a new number. The chosen field does
  // not move on by itself.
  if (s.typed.size() >= full) s.typed.clear();
  Change(hwnd, s, t);
}

// ---- Message handlers -------------------------------------------------------

LRESULT OnNcCreate(HWND hwnd, DateTime& s, WPARAM wParam, LPARAM lParam) {
  s.style = DWORD(reinterpret_cast<CREATESTRUCTW*>(lParam)->style);
  GetLocalTime(&s.time);
  // The picker works in whole seconds; DTM_SETSYSTEMTIME clears the milliseconds as well.
  s.time.wMilliseconds = 0;
  // The default's answer is passed on, because a false result here would stop the window's
  // creation.
  return kTrace.Default(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT OnNcDestroy(HWND hwnd, DateTime& s, WPARAM wParam, LPARAM lParam) {
  // The calendar borrows this state, so it goes before RunControl deletes it. It is destroyed
  // directly, without a DTN_CLOSEUP to the parent.
  if (s.calendar) DestroyWindow(s.calendar);
  return kTrace.Default(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT OnPaint(HWND hwnd, DateTime& s) {
  Paint(hwnd, s);
  return 0;
}

// Focus shows the chosen field (the first editable one at first); typing
// starts over on each focus, and the calendar goes with the focus.
LRESULT OnFocus(HWND hwnd, DateTime& s, bool focused) {
  s.focused = focused;
  if (focused && s.field < 0) s.field = FirstEditable(Render(FormatOf(s), s.time), 0, 1);
  if (!focused) {
    s.typed.clear();
    CloseCalendar(hwnd, s);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

LRESULT OnEnable(HWND hwnd, DateTime& s, WPARAM wParam) {
  // A disabled picker must not keep a calendar through which its date could still be changed.
  if (!wParam) CloseCalendar(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

// While the calendar is down, Escape and Enter are the calendar's, not the
// dialog's Cancel and OK; Tab still leaves the box, which puts it away.
LRESULT OnGetDlgCode(const DateTime& s, WPARAM key) {
  return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.calendar && key != VK_TAB ? DLGC_WANTALLKEYS : 0);
}

LRESULT OnKeyDown(HWND hwnd, DateTime& s, WPARAM wParam) {
  KeyDown(hwnd, s, UINT(wParam));
  return 0;
}

LRESULT OnChar(HWND hwnd, DateTime& s, WPARAM wParam) {
  TypeDigit(hwnd, s, char16_t(wParam));
  return 0;
}

// A tap on a field chooses it (or the nearest editable one after it).
void ChooseFieldAt(HWND hwnd, DateTime& s, int x) {
  std::vector<Piece> pieces = Render(FormatOf(s), s.time);
  std::vector<RECT> rects = PieceRects(hwnd, pieces);
  for (size_t i = 0; i < pieces.size(); ++i)
    if (x >= rects[i].left && x < rects[i].right) {
      // In "h:mm:ss tt" a tap on the first colon, piece 1, chooses the minutes, piece 2. If
      // nothing editable follows, the choice stays as it was.
      int f = Editable(pieces[i].field) ? int(i) : FirstEditable(pieces, int(i), 1);
      if (f >= 0) s.field = f;
    }
  s.typed.clear();
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OnButtonDown(HWND hwnd, DateTime& s, LPARAM lParam) {
  // With the calendar down, a tap on the picker only puts it away; going on would open it again at
  // once.
  if (s.calendar) {
    CloseCalendar(hwnd, s);
    return 0;
  }
  SetFocus(hwnd);
  int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (x < rc.right - kButtonWidth) ChooseFieldAt(hwnd, s, x);
  else if (HasUpDown(s)) Step(hwnd, s, y < rc.bottom / 2 ? 1 : -1);
  else OpenCalendar(hwnd, s);
  return 0;
}

// The stored time is written even when no date is chosen; the return value tells the two cases
// apart.
LRESULT OnGetSystemTime(const DateTime& s, LPARAM lParam) {
  if (!lParam) return GDT_ERROR;
  *reinterpret_cast<SYSTEMTIME*>(lParam) = s.time;
  return s.none ? GDT_NONE : GDT_VALID;
}

// A time set by the program is redrawn but not reported with DTN_DATETIMECHANGE, which is kept for
// the user's changes. A refused call leaves the picker as it was.
LRESULT OnSetSystemTime(HWND hwnd, DateTime& s, WPARAM wParam, LPARAM lParam) {
  if (wParam == GDT_NONE) {
    if (!(s.style & DTS_SHOWNONE)) return FALSE;
    s.none = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
  }
  auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
  if (wParam != GDT_VALID || !t || !ValidTime(*t)) return FALSE;
  s.time = *t;
  s.time.wMilliseconds = 0;
  // The weekday is worked out from the date, whatever the caller put in wDayOfWeek.
  Normalise(s.time);
  s.none = false;
  InvalidateRect(hwnd, nullptr, FALSE);
  return TRUE;
}

LRESULT OnSetFormat(HWND hwnd, DateTime& s, LPARAM lParam) {
  s.format = TextArg(lParam);
  // The old index belongs to the pieces of the old format. TypeDigit checks only for a negative
  // index, so a stale one could point past the new pieces.
  s.field = -1;
  InvalidateRect(hwnd, nullptr, FALSE);
  return TRUE;
}

LRESULT OnGetText(const DateTime& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::u16string text;
  // The text is built from the same pieces as the painted one, so a caller reads what the picker
  // shows; with no date chosen, that is still the stored date.
  for (const Piece& p : Render(FormatOf(s), s.time)) text += p.text;
  return AnswerGetText(text, msg, wParam, lParam);
}

LRESULT DateTimeMessage(HWND hwnd, DateTime* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: return OnNcCreate(hwnd, *s, wParam, lParam);
    case WM_NCDESTROY: return OnNcDestroy(hwnd, *s, wParam, lParam);
    case WM_GETDLGCODE: return OnGetDlgCode(*s, wParam);
    case WM_PAINT: return OnPaint(hwnd, *s);
    // PaintField fills the whole client area, so erasing it beforehand would only make it flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: return OnFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return OnFocus(hwnd, *s, false);
    case WM_ENABLE: return OnEnable(hwnd, *s, wParam);
    case WM_KEYDOWN: return OnKeyDown(hwnd, *s, wParam);
    case WM_CHAR: return OnChar(hwnd, *s, wParam);
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, *s, lParam);
    case DTM_GETSYSTEMTIME: return OnGetSystemTime(*s, lParam);
    case DTM_SETSYSTEMTIME: return OnSetSystemTime(hwnd, *s, wParam, lParam);
    case DTM_SETFORMATW: return OnSetFormat(hwnd, *s, lParam);
    // Null while no calendar is down.
    case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(s->calendar);
    case DTM_GETRANGE: return 0;
    case DTM_SETRANGE: return TRUE;
    case WM_GETTEXT: return OnGetText(*s, msg, wParam, lParam);
    case WM_GETTEXTLENGTH: return OnGetText(*s, msg, wParam, lParam);
    default: return kTrace.Default(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterDateTimeClass() {
  RegisterControl(DATETIMEPICK_CLASSW, ControlProc<DateTime, kTrace, DateTimeMessage>, 0);
  // The calendar has a procedure of its own and not ControlProc, which would make it a second
  // DateTime instead of using its picker's.
  RegisterControl(kCalendarClass, CalendarProc, 0);
}

}  // namespace gwes
