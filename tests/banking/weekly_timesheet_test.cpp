// The weekly time sheet: weeks counted on the calendar, a downloaded date
// with a time in its day, one line per customer, service, payroll item and
// notes with the day's records summed, and emptying the table keeping what
// the server does not have yet.
#include "banking/weekly_timesheet_dlg.h"
#include "banking_fixture.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ctime.h"
#include "../support/screen_rotation.h"
#include "../support/grid_taps.h"

using namespace banking_test;

namespace {

// Fixture that fills the app's own time tracking and staff tables, then lets a test read the
// result from a live dialog. DoModal blocks, so a test hands its steps to OnModal first; they run
// inside the modal loop and must finish with kCmdExit to let DoModal return.
class WeeklyTimesheetTest : public BankingTest {
 protected:
  // Service and class are fixed, so records here can differ in line only by customer or notes. The
  // default entity is the name AddEmployee stores. ASSERT_TRUE leaves only this helper on failure,
  // not the calling test.
  void AddRecord(const char16_t* date, const char16_t* customer, const char16_t* notes, const char16_t* duration,
                 BOOL uploaded = TRUE, BOOL running = FALSE, const char16_t* entity = u"Ada Park") {
    CTimeTrackingRecord record;
    record.ClearValues();
    // A fresh id for each record keeps two with the same customer and day apart.
    record.SetShortById(TIME_ID, static_cast<short>(app_->NextTransactionId()));
    record.SetStringById(TIME_ENTITY, entity);
    record.SetStringById(TIME_CUSTOMER, customer);
    record.SetStringById(TIME_SERVICE, u"Fitting");
    record.SetStringById(TIME_CLASS, u"North");
    record.SetStringById(TIME_NOTES, notes);
    record.SetStringById(TIME_DURATION, duration);
    record.SetStringById(TIME_DATE, date);
    record.SetBoolById(TIME_UPLOADED, uploaded);
    record.SetBoolById(TIME_RUNNING, running);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  void AddEmployee() {
    CStaffRecord employee;
    employee.SetStringById(STAFF_ID, u"Ada Park");
    employee.SetStringById(LIST_FULLNAME, u"Ada Park");
    employee.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  }
  // The cast holds only while the dialog is open and its grid control is attached to a CGridCtrl;
  // for an unattached window FromHandle would give a plain temporary CWnd.
  static CGridCtrl& Grid(HWND dialog) {
    return *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, CWeeklyTimesheetDlg::kGrid)));
  }
  // Row 0 is the heading and columns 0 to 6 are Monday to Sunday, so a line's Thursday is column
  // 3.
  static std::u16string Cell(HWND dialog, int row, int col) {
    return std::u16string(static_cast<LPCTSTR>(Grid(dialog).GetItemText(row, col)));
  }
};

TEST_F(WeeklyTimesheetTest, AWeekRunsFromMondayToSundayOnTheCalendar) {
  // Days must be stepped on the calendar: across a clock change, blocks of 24 hours land an hour
  // off and can slip into the neighbouring date. Saturday 2027-01-02 goes back five days to
  // 2026-12-28.
  const struct {
    int year, month, day, hour;
    const char16_t* monday;
  } cases[] = {
      {2026, 12, 20, 9, u"2026-12-14"},  // a Sunday
      {2026, 12, 14, 0, u"2026-12-14"},  // a Monday, at midnight
      {2026, 3, 31, 23, u"2026-03-30"},  // just after a spring change of the clock
      {2026, 11, 1, 0, u"2026-10-26"},   // a Sunday after an autumn change
      {2027, 1, 2, 12, u"2026-12-28"},   // across the year
  };
  for (const auto& c : cases) {
    const CTime monday = CWeeklyTimesheetDlg::WeekStart(CTime(c.year, c.month, c.day, c.hour, 0, 0));
    EXPECT_EQ(std::u16string(app_->TodayDateText(monday)), c.monday);
    EXPECT_EQ(CWeeklyTimesheetDlg::AddDays(monday, 6).GetDayOfWeek(), 1);  // Sunday
  }
}

TEST_F(WeeklyTimesheetTest, LinesSumTheirDaysAndADatedTimeFallsInItsDay) {
  AddEmployee();
  AddRecord(u"2026-12-15", u"Smith", u"", u"01:30");
  AddRecord(u"2026-12-15T17:45:00", u"Smith", u"", u"00:45");  // as downloaded
  AddRecord(u"2026-12-20", u"Smith", u"", u"02:00");
  // Same customer, but the note differs, so this becomes a third line instead of adding to Smith's
  // first.
  AddRecord(u"2026-12-16", u"Smith", u"Gate", u"00:10");
  AddRecord(u"2026-12-21", u"Smith", u"", u"05:00");  // the next week
  AddRecord(u"2026-12-17", u"Brown", u"", u"03:00");
  // Brown works the rest of the week too, so the picture shows every day.
  for (const char16_t* day : {u"2026-12-14", u"2026-12-15", u"2026-12-16", u"2026-12-18", u"2026-12-19", u"2026-12-20"})
    AddRecord(day, u"Brown", u"", u"01:00");
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    // CB_SETCURSEL sends the parent no selection notice, so the OnDateChange call below has to
    // bring the grid up to date for both the name and the date.
    SendMessageW(GetDlgItem(dialog, CWeeklyTimesheetDlg::kNameBox), CB_SETCURSEL, 1, 0);
    CWeeklyTimesheetDlg* screen = static_cast<CWeeklyTimesheetDlg*>(CWnd::FromHandle(dialog));
    screen->m_date = CTime(2026, 12, 18, 10, 0, 0);
    screen->OnDateChange();
    EXPECT_EQ(ItemText(dialog, CWeeklyTimesheetDlg::kWeekText), u"Week of 2026-12-14 to 2026-12-20");
    EXPECT_EQ(Cell(dialog, 0, 1), u"TU 15");
    // The heading, Brown, Smith without notes and Smith with "Gate".
    ASSERT_EQ(Grid(dialog).GetRowCount(), 4);
    EXPECT_EQ(Cell(dialog, 1, 3), u"03:00");  // Brown sorts first
    // 01:30 and 00:45, both on Tuesday the 15th.
    EXPECT_EQ(Cell(dialog, 2, 1), u"02:15");  // two records of one day summed
    EXPECT_EQ(Cell(dialog, 2, 6), u"02:00");
    EXPECT_EQ(Cell(dialog, 3, 2), u"00:10");
    Grid(dialog).SetFocusCell(2, 0);
    test_support::SelectGridCell(dialog, CWeeklyTimesheetDlg::kGrid, 2);
    // The total belongs to the tapped line alone: 02:15 + 02:00. Neither the "Gate" ten minutes
    // nor the 05:00 of the 21st may enter it.
    EXPECT_EQ(ItemText(dialog, CWeeklyTimesheetDlg::kTotal), u"04:15");
    EXPECT_EQ(ItemText(dialog, CWeeklyTimesheetDlg::kCustomer), u"Smith");
    // The screen is read with the input panel down; in landscape the seven
    // days show whole beside the scroll bar.
    SipShowIM(SIPF_OFF);
    test_support::Rotate(DMDO_90);
    // Lets the messages the rotation queued be handled before the grid is measured.
    gwes::test::Pump();
    CGridCtrl& grid = Grid(dialog);
    int days = 0;
    for (int col = 0; col < grid.GetColumnCount(); ++col) days += grid.GetColumnWidth(col);
    EXPECT_EQ(grid.GetColumnCount(), 7);
    EXPECT_LE(days, grid.GetDataArea().Width());
    test_support::Rotate(DMDO_0);
    gwes::test::ScreenshotsInBothOrientations("weekly_timesheet");
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  CWeeklyTimesheetDlg(nullptr).DoModal();
}

TEST_F(WeeklyTimesheetTest, RecordsMatchTheEmployeeWithoutRegardToCase) {
  AddEmployee();
  AddRecord(u"2026-12-15", u"Smith", u"", u"01:30", TRUE, FALSE, u"ADA PARK");
  AddRecord(u"2026-12-16", u"Smith", u"", u"00:30", TRUE, FALSE, u"ada park");
  // The wanted name is a prefix of this one, so a match on the beginning alone would put 02:00 in
  // Thursday's cell, which is expected empty.
  AddRecord(u"2026-12-17", u"Smith", u"", u"02:00", TRUE, FALSE, u"Ada Parker");
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    SendMessageW(GetDlgItem(dialog, CWeeklyTimesheetDlg::kNameBox), CB_SETCURSEL, 1, 0);
    CWeeklyTimesheetDlg* screen = static_cast<CWeeklyTimesheetDlg*>(CWnd::FromHandle(dialog));
    screen->m_date = CTime(2026, 12, 18, 10, 0, 0);
    screen->OnDateChange();
    ASSERT_EQ(Grid(dialog).GetRowCount(), 2);
    EXPECT_EQ(Cell(dialog, 1, 1), u"01:30");
    EXPECT_EQ(Cell(dialog, 1, 2), u"00:30");
    EXPECT_EQ(Cell(dialog, 1, 3), u"");
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  CWeeklyTimesheetDlg(nullptr).DoModal();
}

TEST_F(WeeklyTimesheetTest, EmptyingTheTableKeepsRecordsNotSentOrRunning) {
  AddRecord(u"2026-12-15", u"Sent", u"", u"01:00", TRUE, FALSE);
  AddRecord(u"2026-12-15", u"Waiting", u"", u"01:00", FALSE, FALSE);
  // Already uploaded, so only the running flag can keep it.
  AddRecord(u"2026-12-15", u"Running", u"", u"01:00", TRUE, TRUE);
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdClear);
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  CWeeklyTimesheetDlg(nullptr).DoModal();
  CTimeTrackingRecord record;
  // Looked up after the dialog has closed, so the check is on the table itself and not on what the
  // screen showed.
  EXPECT_FALSE(FindTimeRecord(u"Sent", record));
  EXPECT_TRUE(FindTimeRecord(u"Waiting", record));
  EXPECT_TRUE(FindTimeRecord(u"Running", record));
}

}  // namespace
