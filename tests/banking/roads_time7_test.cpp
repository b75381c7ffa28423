// Roads of a time task over a restart of the program: the question at the
// end of the run, the task counted on in the list after the start, stopped,
// sent and summed in the week of the day it began on.
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking/weekly_timesheet_dlg.h"
#include "app/settings_store.h"
#include "time_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/grid_taps.h"
#include "../support/list_records.h"
#include "../support/text.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsTime7Test : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    UseTimeWindowForSmith();
  }
  // The time tracking window on the device's own clock.
  HWND WindowOnDeviceClock() {
    app_->ShowTimeTracking();
    return app_->m_pTimeTrackingDlg->GetSafeHwnd();
  }
  // The program ends, its question answered, and starts again.
  void EndAndStartAgain(int answer) {
    wince::ScriptMessageBoxAnswer(answer);
    Services().endTimeTracking(app_.get());
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
  }
};

// A task typed with a job the list does not hold, left running at the end
// of the run and saved on Yes: the worked time is not thrown away.
TEST_F(RoadsTime7Test, ATaskSavedAtTheEndWithAJobNotListedIsKept) {
  HWND window = WindowOnDeviceClock();
  TypeName(window, CTimeTrackingDlg::kNameBox, u"Ada");
  TypeName(window, CTimeTrackingDlg::kJobBox, u"Smyth");
  gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
  wince::ClearMessageBoxTranscript();
  EndAndStartAgain(IDYES);
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"Time task not saved. Save it?");
  CTimeTrackingRecord stored;
  ASSERT_TRUE(FindTimeRecord(u"Smyth", stored));
  EXPECT_EQ(Str(stored.GetStringValue(TIME_ENTITY)), u"Ada");
  EXPECT_TRUE(stored.GetBoolValue(TIME_RUNNING));
}

// Begun at 23:59:30, saved running when the program ended, counted on in
// the list after the start, stopped and sent: the day it began holds it.
TEST_F(RoadsTime7Test, ATaskRunningOverMidnightAndARestartKeepsItsDayAndTime) {
  JustBeforeMidnight();
  const CString begun = Today();
  HWND window = WindowOnTestClock().GetSafeHwnd();
  Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
  Choose(window, CTimeTrackingDlg::kJobBox, u"Smith");
  gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
  now_ += 90;
  EndAndStartAgain(IDYES);
  Move(30 * 60);

  EXPECT_EQ(StopAndUploadOnList(), u"00:31|00:31");
  CTimeTrackingRecord stored;
  ASSERT_TRUE(FindTimeRecord(u"Smith", stored));
  EXPECT_EQ(Str(stored.GetStringValue(TIME_DATE)), Str(begun));
  EXPECT_EQ(Str(stored.GetStringValue(TIME_DURATION)), u"00:31");
  EXPECT_TRUE(stored.GetBoolValue(TIME_UPLOADED));
  ASSERT_EQ(server_.Requests(152).size(), 1u);
  EXPECT_NE(server_.Requests(152)[0].find("00:31"), std::string::npos);
}

// The most time a duration reads as, typed for two tasks of one day: the
// week adds them up rather than running over.
TEST_F(RoadsTime7Test, TheWeekAddsUpTheLongestDurationsOfADay) {
  HWND window = WindowOnTestClock().GetSafeHwnd();
  for (int task = 0; task < 2; ++task) {
    app_->ShowTimeTracking();
    Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
    Choose(window, CTimeTrackingDlg::kJobBox, u"Smith");
    SetDlgItemTextW(window, CTimeTrackingDlg::kDuration, u"35791394:07");
    gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
    gwes::test::Command(window, CTimeTrackingDlg::kCmdStop);
    gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
  }
  CTimeTrackingRecord stored;
  ASSERT_TRUE(FindTimeRecord(u"Smith", stored));
  EXPECT_EQ(Str(stored.GetStringValue(TIME_DURATION)), u"35791394:07");

  CWeeklyTimesheetDlg sheet(nullptr);
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(sheet.m_grid.GetRowCount(), 2);
    const int day = (app_->CurrentTime().GetDayOfWeek() + 5) % 7;
    EXPECT_EQ(Str(sheet.m_grid.GetItemText(1, day)), u"71582788:14");
    EXPECT_EQ(ItemText(dialog, CWeeklyTimesheetDlg::kTotal), u"71582788:14");
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  sheet.DoModal();
}

// A server that answers a time record without its id lists the record back
// under one: the week counts the work once, however often it is asked, and
// beside it another handheld's alike record. So it does when the first
// answer was lost, the server's copy came down before the resend, and the
// resend was answered without the id.
TEST_F(RoadsTime7Test, ATimeRecordAnsweredWithoutItsIdComesDownInItsPlace) {
  const auto entry = [&](const char* txnId) { return Entry(txnId, "Smith", "PT0H30M"); };
  const auto download = [&](const std::string& held) {
    ServerHolds(held);
    DownloadAfresh();
  };
  const auto upload = [&](const char* reply) {
    server_.Script(std::string(R"({"152": [)") + reply + "]}");
    Upload();
  };
  const auto weekTotal = [&] {
    std::u16string total;
    CWeeklyTimesheetDlg sheet(nullptr);
    gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
      total = ItemText(dialog, CWeeklyTimesheetDlg::kTotal);
      gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
    });
    sheet.DoModal();
    return total;
  };
  const char* const kWithoutId = R"({"boolPara1": true})";

  for (const bool lostFirst : {false, true}) {
    SCOPED_TRACE(lostFirst ? "the first answer lost" : "answered at once");
    app_->m_timeTrackingTable.Delete();
    HWND window = WindowOnDeviceClock();
    Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
    Choose(window, CTimeTrackingDlg::kJobBox, u"Smith");
    SetDlgItemTextW(window, CTimeTrackingDlg::kDuration, u"0:30");
    gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
    gwes::test::Command(window, CTimeTrackingDlg::kCmdStop);
    gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
    if (lostFirst) {
      upload(R"({"cutAfterBytes": 150})");
      download(entry("TX-1"));
    }
    upload(kWithoutId);
    CTimeTrackingRecord sent;
    ASSERT_TRUE(FindTimeRecord(u"Smith", sent));
    ASSERT_TRUE(sent.GetBoolValue(TIME_UPLOADED));
    ASSERT_TRUE(sent.GetStringValue(TIME_TXN_ID).IsEmpty());

    for (int again = 0; again < 2; ++again) {
      download(entry("TX-1"));
      EXPECT_EQ(weekTotal(), u"00:30");
    }
    download(entry("TX-1") + ", " + entry("TX-2"));
    EXPECT_EQ(weekTotal(), u"01:00");
  }
}

}  // namespace
