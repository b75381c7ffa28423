// Progress bar, date-time picker and scroll bars: ranges and steps, a
// position sent from a worker thread, date get/set and user changes with
// their notification, and scroll-bar values of controls and windows.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "controls_support.h"

using namespace controls_test;

namespace {

constexpr int kProgress = 301, kPicker = 302, kBar = 303;

TEST(ProgressTest, RangePositionAndStepping) {
  HWND parent = MakeParent();
  HWND bar = MakeControl(parent, PROGRESS_CLASSW, 0, 10, 10, 150, 12, kProgress);
  ASSERT_NE(bar, nullptr);
  // The old range comes back packed, low limit in the low word: 0 to 100 is the default. The
  // position, 0 until now, is then raised to 10.
  EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 60)), MAKELONG(0, 100)) << "the old range";
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 10) << "the position moves into the new range";
  // The rows run in order on one bar, so each starts from the position the row before left. The
  // messages return the old position, except PBM_SETSTEP, which returns the old step. In the last
  // row 55 + 20 = 75 is 15 past the top of 60, and the bar goes on at 10 + 15 = 25, not at 10.
  struct Step {
    UINT msg;
    WPARAM arg;
    LRESULT returned;
    int pos;
  } steps[] = {
      {PBM_SETPOS, 30, 10, 30},
      {PBM_SETPOS, 500, 30, 60},   // clamped to the top
      {PBM_DELTAPOS, WPARAM(-25), 60, 35},
      {PBM_SETSTEP, 20, 10, 35},   // returns the old step
      {PBM_STEPIT, 0, 35, 55},
      {PBM_STEPIT, 0, 55, 25},     // past the end it starts over
  };
  for (const Step& s : steps) {
    EXPECT_EQ(SendMessageW(bar, s.msg, s.arg, 0), s.returned) << std::hex << s.msg;
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), s.pos) << std::hex << s.msg;
  }
  // 100000 does not fit the 16-bit halves that PBM_SETRANGE packs, so this message passes the
  // limits in separate parameters.
  SendMessageW(bar, PBM_SETRANGE32, 0, 100000);
  PBRANGE range{};
  // FALSE asks for the high limit as the return value; the structure receives both.
  EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 100000);
  EXPECT_EQ(range.iLow, 0);
  DestroyWindow(parent);
}

TEST(ProgressTest, APositionSentFromAWorkerRunsOnTheWindowsThread) {
  HWND parent = MakeParent();
  HWND bar = MakeControl(parent, PROGRESS_CLASSW, 0, 10, 10, 150, 12, kProgress);
  std::atomic<bool> done{false};
  // Starts at a value the bar cannot return here, so the 0 expected below shows that the answer
  // reached the worker.
  std::atomic<LRESULT> old{-1};
  std::thread worker([&] {
    old = SendMessageW(bar, PBM_SETPOS, 42, 0);
    done = true;
  });
  // SendMessageW blocks the worker until this thread handles the message, so it has to pump before
  // it joins; joining at once would leave the two waiting for each other. The loop allows about a
  // second, 500 rounds of 2 ms.
  for (int i = 0; i < 500 && !done; ++i) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  worker.join();
  EXPECT_EQ(old.load(), 0);
  EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 42);
  DestroyWindow(parent);
}

// Leaves the weekday and the time at zero. The weekday expected from the picker is therefore
// worked out by the control, not copied from here.
SYSTEMTIME Date(int y, int m, int d) {
  SYSTEMTIME t{};
  t.wYear = WORD(y), t.wMonth = WORD(m), t.wDay = WORD(d);
  return t;
}

TEST(DateTimeTest, SetAndGetWithInvalidDatesRefused) {
  HWND parent = MakeParent();
  HWND dtp = MakeControl(parent, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT, 10, 10, 120, 22, kPicker);
  ASSERT_NE(dtp, nullptr);
  SYSTEMTIME t = Date(2005, 3, 7);
  ASSERT_TRUE(DateTime_SetSystemtime(dtp, GDT_VALID, &t));
  SYSTEMTIME got{};
  EXPECT_EQ(DateTime_GetSystemtime(dtp, &got), DWORD(GDT_VALID));
  EXPECT_EQ(got.wYear, 2005);
  EXPECT_EQ(got.wMonth, 3);
  EXPECT_EQ(got.wDay, 7);
  EXPECT_EQ(got.wDayOfWeek, 1) << "a Monday";
  EXPECT_EQ(Text(dtp), u"3/7/05");
  // 2005 is not a leap year, so February 29 does not exist; the others have a month above 12 and a
  // day below 1.
  for (SYSTEMTIME bad : {Date(2005, 2, 29), Date(2005, 13, 1), Date(2005, 4, 0)})
    EXPECT_FALSE(DateTime_SetSystemtime(dtp, GDT_VALID, &bad));
  EXPECT_FALSE(DateTime_SetSystemtime(dtp, GDT_NONE, nullptr)) << "no DTS_SHOWNONE";
  DateTime_GetSystemtime(dtp, &got);
  EXPECT_EQ(got.wMonth, 3) << "unchanged by refused values";
  // Quoted parts of the format are copied as they stand; the month and the day get leading zeros.
  ASSERT_TRUE(DateTime_SetFormat(dtp, u"yyyy'-'MM'-'dd"));
  EXPECT_EQ(Text(dtp), u"2005-03-07");
  EXPECT_TRUE(Notes().empty()) << "setting by message sends no notification";
  DestroyWindow(parent);
}

TEST(DateTimeTest, KeysAndTypedDigitsChangeTheChosenFieldAndNotify) {
  HWND parent = MakeParent();
  HWND dtp = MakeControl(parent, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT, 10, 10, 120, 22, kPicker);
  SYSTEMTIME t = Date(2004, 1, 31);
  DateTime_SetSystemtime(dtp, GDT_VALID, &t);
  SetFocus(dtp);  // the first field, the month, is chosen
  // January 31 becomes February, and the day drops from 31 to 29 because 2004 is a leap year. Both
  // changes arrive in a single notification.
  SendMessageW(dtp, WM_KEYDOWN, VK_UP, 0);
  ASSERT_EQ(Codes(kPicker), (std::vector<int>{int(DTN_DATETIMECHANGE)}));
  EXPECT_EQ(Notes().back().time.wMonth, 2);
  EXPECT_EQ(Notes().back().time.wDay, 29) << "the day is kept inside the month";
  SendMessageW(dtp, WM_KEYDOWN, VK_RIGHT, 0);  // the day
  SendMessageW(dtp, WM_CHAR, u'1', 0);
  // The second digit joins the first, 1 and then 5 making 15, instead of replacing it.
  SendMessageW(dtp, WM_CHAR, u'5', 0);
  SYSTEMTIME got{};
  DateTime_GetSystemtime(dtp, &got);
  EXPECT_EQ(got.wDay, 15);
  EXPECT_EQ(Notes().back().time.wDay, 15);
  SendMessageW(dtp, WM_KEYDOWN, VK_RIGHT, 0);  // the year, typed in full
  // The digits arrive one at a time, so the field has to wait for four of them and not settle on
  // 18 as a short year.
  for (char16_t c : std::u16string(u"1850")) SendMessageW(dtp, WM_CHAR, c, 0);
  DateTime_GetSystemtime(dtp, &got);
  EXPECT_EQ(got.wYear, 1850) << "not read as two-digit years";
  DestroyWindow(parent);
}

TEST(DateTimeTest, ATimePickerStepsItsFieldsWithTheUpDownArrows) {
  HWND parent = MakeParent();
  HWND dtp = MakeControl(parent, DATETIMEPICK_CLASSW, DTS_TIMEFORMAT, 10, 10, 120, 22, kPicker);
  SYSTEMTIME t = Date(2005, 3, 7);
  t.wHour = 11, t.wMinute = 59, t.wSecond = 30;
  DateTime_SetSystemtime(dtp, GDT_VALID, &t);
  EXPECT_EQ(Text(dtp), u"11:59:30 AM");
  SetFocus(dtp);  // the hour
  RECT rc;
  GetClientRect(dtp, &rc);
  // The arrows sit at the right edge, one above the other, so y decides which one is hit: 3 is in
  // the upper one, and bottom - 3 below is in the lower one.
  TapClient(dtp, rc.right - 4, 3);  // the up arrow
  // Stepping the hour from 11 to 12 crosses noon, so AM turns into PM.
  EXPECT_EQ(Text(dtp), u"12:59:30 PM");
  SendMessageW(dtp, WM_KEYDOWN, VK_RIGHT, 0);  // the minutes
  TapClient(dtp, rc.right - 4, rc.bottom - 3);  // the down arrow
  EXPECT_EQ(Text(dtp), u"12:58:30 PM");
  // The first key passes over the seconds, the second reaches the AM/PM field.
  SendMessageW(dtp, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(dtp, WM_KEYDOWN, VK_RIGHT, 0);  // AM/PM
  SendMessageW(dtp, WM_CHAR, u'a', 0);
  SYSTEMTIME got{};
  DateTime_GetSystemtime(dtp, &got);
  // 12:58 PM turned to AM is just after midnight, which is hour 0.
  EXPECT_EQ(got.wHour, 0);
  EXPECT_EQ(got.wDay, 7) << "the date is kept";
  // One for the hour, one for the minutes and one for AM/PM; moving between fields adds nothing.
  EXPECT_EQ(Codes(kPicker).size(), 3u);
  DestroyWindow(parent);
}

TEST(DateTimeTest, TheCalendarDropsDownAndATapOnTodayChoosesIt) {
  HWND parent = MakeParent();
  HWND dtp = MakeControl(parent, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT, 10, 10, 120, 22, kPicker);
  // A date far in the past, so that the year check at the end fails unless the tap really changed
  // the date.
  SYSTEMTIME t = Date(2001, 6, 15);
  DateTime_SetSystemtime(dtp, GDT_VALID, &t);
  RECT rc;
  GetClientRect(dtp, &rc);
  TapClient(dtp, rc.right - 4, rc.bottom / 2);
  // The picker hands out the calendar's window while it is open and null once it has closed, which
  // the test uses below to see that the tap closed it.
  HWND cal = reinterpret_cast<HWND>(SendMessageW(dtp, DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(cal, nullptr);
  RECT cr, screen = gwes::ScreenRect();
  GetWindowRect(cal, &cr);
  EXPECT_LE(cr.right, screen.right) << "the calendar fits the screen";
  // The rectangle held screen coordinates for the check above; the tap needs client ones.
  GetClientRect(cal, &cr);
  // The line naming today is at the bottom of the calendar.
  TapClient(cal, cr.right / 2, cr.bottom - 4);
  EXPECT_EQ(SendMessageW(dtp, DTM_GETMONTHCAL, 0, 0), 0);
  SYSTEMTIME today{}, got{};
  GetLocalTime(&today);
  DateTime_GetSystemtime(dtp, &got);
  EXPECT_EQ(got.wYear, today.wYear);
  EXPECT_EQ(got.wDay, today.wDay);
  EXPECT_EQ(Codes(kPicker), (std::vector<int>{int(DTN_DROPDOWN), int(DTN_DATETIMECHANGE), int(DTN_CLOSEUP)}))
      << "the date is set before the close-up, whose handlers read it";
  DestroyWindow(parent);
}

TEST(ScrollBarTest, ControlValuesAndTapsReportToTheParent) {
  HWND parent = MakeParent();
  HWND sb = MakeControl(parent, WC_SCROLLBAR, SBS_VERT, 10, 10, 13, 100, kBar);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
  // The highest position is max - page + 1 = 99 - 10 + 1 = 90, so the requested 95 is cut to it.
  EXPECT_EQ(SetScrollInfo(sb, SB_CTL, &si, TRUE), 90) << "the position stops a page before the end";
  TapClient(sb, 5, 3);    // the up arrow
  TapClient(sb, 5, 96);   // the down arrow
  std::vector<int> codes;
  for (const Note& n : Notes())
    if (n.msg == WM_VSCROLL) codes.push_back(n.code);
  // A tap gives two codes, the line step on the press and SB_ENDSCROLL on the release.
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 90) << "the parent moves the bar, not the tap";
  DestroyWindow(parent);
}

TEST(ScrollBarTest, WindowScrollBarsKeepTheirValuesAndReportWithoutAControl) {
  HWND parent = MakeParent();
  // Created without scroll styles, yet the values set on it must still be kept.
  HWND plain = MakeControl(parent, u"STATIC", 0, 0, 0, 50, 50, 1);
  SetScrollRange(plain, SB_HORZ, 0, 40, FALSE);
  SetScrollPos(plain, SB_HORZ, 25, FALSE);
  EXPECT_EQ(GetScrollPos(plain, SB_HORZ), 25);
  int lo = -1, hi = -1;
  GetScrollRange(plain, SB_HORZ, &lo, &hi);
  EXPECT_EQ(hi, 40);

  HWND list = MakeControl(parent, WC_LISTBOX, WS_VSCROLL, 10, 60, 100, 60, kBar);
  for (int i = 0; i < 30; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"row"));
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  // Rows count from 0, so 30 of them give a maximum of 29.
  EXPECT_EQ(si.nMax, 29);
  EXPECT_GT(si.nPage, 0u);
  // A list box scrolls itself on this message. Its bar counts in rows, so one page down from 0
  // makes the top index equal to the page size.
  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), int(si.nPage));
  EXPECT_EQ(GetScrollPos(list, SB_VERT), int(si.nPage));
  DestroyWindow(parent);
}

TEST(ScrollBarTest, AWindowsTwoBarsShareTheCornerAndTapsReportWithANullControl) {
  HWND parent = MakeParent();
  // The pane uses the recording parent's class, so its own procedure notes what its bars send.
  HWND pane = CreateWindowExW(0, u"ControlsTestParent", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                              120, 100, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(pane, nullptr);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 499, 100, 0, 0};
  SetScrollInfo(pane, SB_VERT, &si, TRUE);
  SetScrollInfo(pane, SB_HORZ, &si, TRUE);
  RECT client;
  GetClientRect(pane, &client);
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  // Measured from the client edges, because the bars lie inside that rectangle: half a bar in from
  // the right, and 3 pixels above the horizontal bar.
  POINT down{client.right - cx / 2, client.bottom - cy - 3};  // the vertical bar's down arrow
  ClientToScreen(pane, &down);
  HWND v = WindowFromPoint(down);
  // The bar is a window of its own over the pane, so the point must not find the pane itself.
  ASSERT_NE(v, pane);
  RECT vr;
  GetWindowRect(v, &vr);
  POINT corner{client.right - 1, client.bottom - 1};
  ClientToScreen(pane, &corner);
  // The corner is the last pixel inside, hence the + 1: with a bottom of 100 and a bar height of
  // 13 the limit is 99 - 13 + 1 = 87, before the screen offset.
  EXPECT_LE(vr.bottom, corner.y - cy + 1) << "the vertical bar stops above the horizontal one";
  Notes().clear();
  POINT local = down;
  // The point is in screen coordinates, while TapClient wants those of the window it taps.
  ScreenToClient(v, &local);
  TapClient(v, local.x, local.y);
  ASSERT_FALSE(Notes().empty());
  EXPECT_EQ(Notes()[0].msg, UINT(WM_VSCROLL));
  EXPECT_EQ(Notes()[0].code, SB_LINEDOWN);
  EXPECT_EQ(Notes()[0].from, nullptr) << "a window's own bar reports no control";

  // The page is still 100 and the range 0 to 50 has 51 units, so there is nothing to scroll and
  // the bar is hidden.
  si.nMax = 50;  // all of it fits now
  SetScrollInfo(pane, SB_VERT, &si, TRUE);
  EXPECT_FALSE(IsWindowVisible(v));
  DestroyWindow(parent);
}

}  // namespace
