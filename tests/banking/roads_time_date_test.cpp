// Roads of a time task's day: a task is filed under the day it starts on,
// whenever the window was made and however the clock moved since, and a
// record of today reaches every download of today.
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "time_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/list_records.h"
#include "../support/text.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsTimeDateTest : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    UseTimeWindowForSmith();
  }
  CTimeTrackingDlg& Window() {
    app_->ShowTimeTracking();
    return *app_->m_pTimeTrackingDlg;
  }
  static void Do(CTimeTrackingDlg& window, UINT command) { gwes::test::Command(window.GetSafeHwnd(), command); }
  // A task for Smith on the window; Start unless `started` is false.
  void Begin(CTimeTrackingDlg& window, bool started = true) {
    TypeName(window.GetSafeHwnd(), CTimeTrackingDlg::kJobBox, u"Smith");
    if (started) Do(window, CTimeTrackingDlg::kCmdStart);
  }
  // The day Smith's last saved task was filed under; the rows go.
  std::u16string SavedDay() {
    CTimeTrackingRecord record;
    std::u16string day = FindTimeRecord(u"Smith", record) ? Str(record.GetStringValue(TIME_DATE)) : u"none";
    app_->m_timeTrackingTable.Delete();
    return day;
  }
};

// The window is made once and kept: the day it was made on is not the day
// of a task begun after midnight, nor after a log-on set the clock a day on.
TEST_F(RoadsTimeDateTest, ANewTaskIsFiledUnderTheDayItStartsOn) {
  // A log-on sets the device clock, a day behind, to the server's.
  Move(-86400);
  const CString behind = Today();
  CTimeTrackingDlg& window = Window();
  Do(window, CTimeTrackingDlg::kCmdClose);
  DownloadTimeSheets();
  app_->m_timeTrackingTable.Delete();
  ASSERT_NE(Today(), behind);
  Begin(Window());
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_EQ(SavedDay(), Str(Today()));

  // Past midnight with the window in view: Start, and Save without a start.
  for (const bool started : {true, false}) {
    SCOPED_TRACE(started ? "started" : "saved without a start");
    JustBeforeMidnight();
    Window();
    Move(60);
    Begin(window, started);
    Do(window, CTimeTrackingDlg::kCmdSave);
    EXPECT_EQ(SavedDay(), Str(Today()));
  }
}

// A task begun before midnight stays on its day however late it is saved,
// and a day the user picked stays picked.
TEST_F(RoadsTimeDateTest, ATaskRunningPastMidnightAndAPickedDayKeepTheirDay) {
  JustBeforeMidnight();
  const CString started = Today();
  CTimeTrackingDlg& window = Window();
  Begin(window);
  Move(120);
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_EQ(SavedDay(), Str(started));

  Window();
  HWND picker = GetDlgItem(window.GetSafeHwnd(), CTimeTrackingDlg::kDate);
  SetFocus(picker);
  SendMessageW(picker, WM_KEYDOWN, VK_DOWN, 0);  // a month back
  window.UpdateData(TRUE);
  const CString picked = app_->TodayDateText(window.m_date);
  ASSERT_NE(picked, Today());
  Move(60);
  Begin(window);
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_EQ(SavedDay(), Str(picked));
}

// A record of today that the server takes after today's first download
// (from another handheld, say) comes down to the next download of the day,
// and once however often the day is asked again.
TEST_F(RoadsTimeDateTest, ARecordOfTodayTakenAfterADownloadComesDownWithTheNext) {
  DownloadTimeSheets();
  CTimeTrackingRecord record = test_support::HalfHourRecord(static_cast<short>(app_->NextTransactionId()), u"Smith");
  record.SetStringById(TIME_DATE, Today());
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  CTimeTrackingListDlg(nullptr).DoModal();
  ASSERT_EQ(server_.Requests(152).size(), 1u);
  app_->m_timeTrackingTable.Delete();  // held by the handheld that sent it

  for (int download = 0; download < 2; ++download) {
    SCOPED_TRACE(download);
    Move(60);
    DownloadTimeSheets();
    EXPECT_EQ(Rows(u"Smith"), 1);
  }
}

}  // namespace
