// The time tracking list: one entry per name whatever its case, running
// records counted on from their LastTime (never backwards, never from an
// unreadable time), Stop folding the time in, deleting the last record,
// and the upload of the finished records.
#include "app/settings_store.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking_fixture.h"
#include "gwes/testdriver.h"
#include "mfc/ctime.h"
#include "wince/systime.h"

using namespace banking_test;

namespace {

// The helpers store time records straight into the application's table and read the list dialog
// back through its controls, so a test can compare what the grid shows with what the table holds
// after the dialog has closed.
class TimeTrackingListTest : public BankingTest {
 protected:
  // Each record gets its own id from NextTransactionId. The defaults describe a record not yet
  // uploaded and without a LastTime, which for a running one means paused. A failed ASSERT here
  // leaves only this helper, and the calling test goes on.
  void AddRecord(const char16_t* name, const char16_t* customer, const char16_t* duration, BOOL running,
                 const CString& lastTime = CString(), BOOL uploaded = FALSE) {
    CTimeTrackingRecord record;
    record.ClearValues();
    record.SetShortById(TIME_ID, static_cast<short>(app_->NextTransactionId()));
    record.SetStringById(TIME_ENTITY, name);
    record.SetStringById(TIME_CUSTOMER, customer);
    record.SetStringById(TIME_SERVICE, u"Fitting");
    record.SetStringById(TIME_DURATION, duration);
    record.SetStringById(TIME_DATE, u"2026-12-18");
    record.SetBoolById(TIME_RUNNING, running);
    record.SetBoolById(TIME_UPLOADED, uploaded);
    record.SetStringById(TIME_LAST_TIME, lastTime);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  // A negative argument gives a moment in the future: -3600 is one hour ahead of the application's
  // clock.
  CString SecondsAgo(long long seconds) {
    return app_->DateTimeIsoText(CTime(app_->CurrentTime().GetTime() - seconds));
  }
  // The cast holds only while the dialog is open and its grid window is attached to a CGridCtrl,
  // since FromHandle then returns that very object.
  static CGridCtrl& Grid(HWND dialog) {
    return *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, CTimeTrackingListDlg::kGrid)));
  }
  static std::u16string Cell(HWND dialog, int row, int col) {
    return std::u16string(static_cast<LPCTSTR>(Grid(dialog).GetItemText(row, col)));
  }
  static int Count(HWND dialog) {
    return static_cast<int>(SendMessageW(GetDlgItem(dialog, CTimeTrackingListDlg::kNameBox), CB_GETCOUNT, 0, 0));
  }
};

// The stored 01:30 is 90 minutes. A LastTime 605 seconds back adds 10 minutes and 5 seconds,
// giving 100 and 5; a future, empty or unreadable one adds nothing.
TEST_F(TimeTrackingListTest, ARunningDurationNeverGoesBackwardsOrJumps) {
  CTimeTrackingRecord record;
  record.ClearValues();
  record.SetStringById(TIME_DURATION, u"01:30");
  const struct {
    CString lastTime;
    long long minutes;
    long long seconds;
  } cases[] = {
      {SecondsAgo(10 * 60 + 5), 100, 5},
      {SecondsAgo(-3600), 90, 0},  // a clock set back since
      {CString(), 90, 0},
      {CString(u"not a time"), 90, 0},
  };
  for (const auto& c : cases) {
    record.SetStringById(TIME_LAST_TIME, c.lastTime);
    // Starting from -1, which no case expects, exposes a call that leaves its results unset.
    long long minutes = -1, seconds = -1;
    CTimeTrackingListDlg::RunningTotal(record, minutes, seconds);
    EXPECT_EQ(minutes, c.minutes);
    EXPECT_EQ(seconds, c.seconds);
  }
}

TEST_F(TimeTrackingListTest, NamesAreListedOnceAndRunningRowsStopWithTheirTime) {
  AddRecord(u"Bob", u"Smith", u"00:45", FALSE);
  AddRecord(u"bob", u"Jones", u"01:30", TRUE, SecondsAgo(10 * 60 + 5));
  AddRecord(u"Bob Smith", u"Smith", u"02:00", FALSE);
  // The handler has to be registered before DoModal, and it ends with the exit command because
  // DoModal returns only once the dialog is closed.
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    // "Bob" and "bob" share one entry, while "Bob Smith" keeps its own although it begins alike.
    // The grid holds the heading row and the two records of the first name.
    EXPECT_EQ(Count(dialog), 2);
    ASSERT_EQ(Grid(dialog).GetRowCount(), 3);
    EXPECT_EQ(Cell(dialog, 1, 3), u"00:45");
    // 01:30 and 10:05 make 01:40:05. Comparing only six characters leaves the seconds free to move
    // while the test runs.
    EXPECT_EQ(Cell(dialog, 2, 3).substr(0, 6), u"01:40:");
    gwes::test::ScreenshotsInBothOrientations("time_tracking_list");
    Grid(dialog).SetFocusCell(2, 0);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
    EXPECT_EQ(Cell(dialog, 2, 3), u"01:40");
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  CTimeTrackingListDlg(nullptr).DoModal();
  CTimeTrackingRecord stopped;
  ASSERT_TRUE(FindTimeRecord(u"Jones", stopped));
  EXPECT_FALSE(stopped.GetBoolValue(TIME_RUNNING));
  EXPECT_EQ(std::u16string(stopped.GetStringValue(TIME_DURATION)), u"01:40");
  // With the time folded into the duration, a LastTime left behind could count the same ten
  // minutes twice.
  EXPECT_TRUE(stopped.GetStringValue(TIME_LAST_TIME).IsEmpty());
}


// The rows count with the time tracking window's clock: a paused task (saved
// without a LastTime) counts nothing, a running one counts on from its
// stored time.
TEST_F(TimeTrackingListTest, RunningRowsCountOnAndAPausedOneStandsStill) {
  AddRecord(u"Ada", u"Smith", u"01:30", TRUE, SecondsAgo(10 * 60 + 5));
  AddRecord(u"Ada", u"Jones", u"00:20", TRUE);  // paused when saved
  CTimeTrackingListDlg list(nullptr);
  // Set before DoModal, so that the open list counts by the test's clock and an hour passes by
  // adding to now_.
  list.m_pfnNow = &Now;
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(Grid(dialog).GetRowCount(), 3);
    EXPECT_EQ(Cell(dialog, 1, 3).substr(0, 6), u"01:40:");
    const std::u16string running = Cell(dialog, 1, 3);
    EXPECT_EQ(Cell(dialog, 2, 3), u"00:20:00");
    now_ += 3600;  // an hour on, a tick
    SendMessageW(dialog, WM_TIMER, CTimeTrackingListDlg::kClockTimer, 0);
    // Exactly one hour was added, so the seconds kept from the first reading must come back
    // unchanged: 01:40:05 becomes 02:40:05.
    EXPECT_EQ(Cell(dialog, 1, 3), u"02:40" + running.substr(5));
    EXPECT_EQ(Cell(dialog, 2, 3), u"00:20:00");
    // Stopping the paused row must not fold in the hour that passed meanwhile.
    Grid(dialog).SetFocusCell(2, 0);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  list.DoModal();
  CTimeTrackingRecord paused;
  ASSERT_TRUE(FindTimeRecord(u"Jones", paused));
  EXPECT_EQ(std::u16string(paused.GetStringValue(TIME_DURATION)), u"00:20");
}

// Setting the device clock (log-on sets it to the server's) is no work on a
// running task, as in the time tracking window.
TEST_F(TimeTrackingListTest, ASettingOfTheDeviceClockCountsNothing) {
  AddRecord(u"Ada", u"Smith", u"01:30", TRUE, SecondsAgo(10 * 60 + 5));
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    SYSTEMTIME later{};
    ASSERT_TRUE(CTime(app_->CurrentTime().GetTime() + 2 * 3600).GetAsSystemTime(later));
    // Were the two hours taken for work, the row would show 03:40 instead of 01:40.
    ASSERT_TRUE(SetLocalTime(&later));
    SendMessageW(dialog, WM_TIMER, CTimeTrackingListDlg::kClockTimer, 0);
    EXPECT_EQ(Cell(dialog, 1, 3).substr(0, 6), u"01:40:");
    Grid(dialog).SetFocusCell(1, 0);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  CTimeTrackingListDlg(nullptr).DoModal();
  CTimeTrackingRecord stopped;
  ASSERT_TRUE(FindTimeRecord(u"Smith", stopped));
  EXPECT_EQ(std::u16string(stopped.GetStringValue(TIME_DURATION)), u"01:40");
}

TEST_F(TimeTrackingListTest, DeletingTheLastRecordLeavesAnEmptyList) {
  AddRecord(u"Ada", u"Smith", u"00:10", FALSE);
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    Grid(dialog).SetFocusCell(1, 1);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdDelete);
    EXPECT_EQ(Count(dialog), 0);
    // The heading row is all that remains.
    EXPECT_EQ(Grid(dialog).GetRowCount(), 1);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  CTimeTrackingListDlg(nullptr).DoModal();
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 0);
}

}  // namespace
