// Roads of time records through the list, the weekly sheet and the real
// sync path: what the week sums is what the server holds.
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking/time_tracking_window.h"
#include "banking/weekly_timesheet_dlg.h"
#include "app/settings_store.h"
#include "time_fixture.h"
#include "gridctrl/GridNotify.h"
#include "../support/list_records.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/text.h"
#include "../support/grid_taps.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {


class RoadsTimeTest : public TimeTest {
 protected:
  CString DaysAgo(int days) { return app_->TodayDateText(CTime(app_->CurrentTime().GetTime() - days * 86400LL)); }
  void AddFinished(const char16_t* customer, const char16_t* duration) { AddFinished(customer, duration, Today()); }
  void AddFinished(const char16_t* customer, const char16_t* duration, const CString& date) {
    CTimeTrackingRecord record;
    record.ClearValues();
    record.SetShortById(TIME_ID, static_cast<short>(app_->NextTransactionId()));
    record.SetStringById(TIME_ENTITY, u"Ada");
    record.SetStringById(TIME_CUSTOMER, customer);
    record.SetStringById(TIME_DURATION, duration);
    record.SetStringById(TIME_DATE, date);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  // The server ids of a customer's rows, one per row.
  std::vector<std::u16string> TxnIds(const char16_t* customer) {
    std::vector<std::u16string> ids;
    ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
      if (record.GetStringValue(TIME_CUSTOMER) == customer) ids.push_back(Str(record.GetStringValue(TIME_TXN_ID)));
    });
    return ids;
  }
};

// The server stored the record but its answer was cut; the week's download
// then brings the server's copy before the resend has settled the record.
// Once settled, the week holds the half hour once, here as on the server.
TEST_F(RoadsTimeTest, AWeekDownloadedBeforeALostAnswerSettlesCountsTheRecordOnce) {
  AddFinished(u"Smith", u"00:30");
  server_.Script(R"({"152": [{"cutAfterBytes": 150}]})");
  Upload();
  ServerHolds(Entry("TX-1", "Smith", "PT0H30M"));
  DownloadTimeSheets();

  Upload();
  ASSERT_EQ(server_.Requests(152).size(), 2u);
  EXPECT_EQ(Rows(u"Smith"), 1);
  EXPECT_EQ(WeekTotal(u"Smith"), u"00:30");
}

// The device clock is off when the week's download logs on, and the log-on
// sets it to the server's. The download asks up to the server's now, so an
// entry the server takes after it comes down with the next download.
TEST_F(RoadsTimeTest, AnEntryAddedAfterADownloadThatSetTheClockComesDownNext) {
  const long long offsets[] = {24 * 3600, -2 * 3600};
  for (const long long offset : offsets) {
    SCOPED_TRACE(offset);
    Move(offset);
    ServerHolds("");
    DownloadTimeSheets();
    ServerHolds(Entry("TX-9", "Smith", "PT1H0M"));
    Move(60);  // a minute on, on the server's clock
    DownloadTimeSheets();
    EXPECT_EQ(Rows(u"Smith"), 1);
    EXPECT_EQ(WeekTotal(u"Smith"), u"01:00");
    app_->m_timeTrackingTable.DeleteWhereString(TIME_TXN_ID, u"TX-9");
    // The next download starts afresh and logs on again.
    CSettingsStore::DeleteEntry(u"download", u"TimeTrackingTo");
    app_->m_strSession.Empty();
  }
}

// A duration the handheld cannot read ("90": minutes or hours?) would count
// as no time in the week; it is left out and the run says so.
TEST_F(RoadsTimeTest, ADurationTheWeekCannotReadIsLeftOutAndTold) {
  ServerHolds("");
  DownloadTimeSheets();  // the year's windows; the next asks for one minute
  ServerHolds(Entry("TX-1", "Smith", "PT1H30M") + ", " + Entry("TX-2", "Jones", "90"));
  Move(60);
  wince::ClearMessageBoxTranscript();
  DownloadTimeSheets();
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text,
            u"Values that did not fit: held at a field's limit 0, left out 1; the first: time record [TX-2]");
  EXPECT_EQ(WeekTotal(u"Smith"), u"01:30");
  EXPECT_EQ(Rows(u"Jones"), 0);
}

// A morning's task paused for lunch, resumed and saved still running, then
// stopped in the list a quarter of an hour on: the list, the week and the
// server hold the same hour and three quarters.
TEST_F(RoadsTimeTest, APausedAndResumedTaskIsOneTimeInTheListTheWeekAndOnTheServer) {
  Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
  Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
  CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Smith");
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  CTimeTrackingDlg& window = WindowOnTestClock();
  HWND hwnd = window.GetSafeHwnd();
  TypeName(hwnd, CTimeTrackingDlg::kNameBox, u"Ada");
  TypeName(hwnd, CTimeTrackingDlg::kJobBox, u"Smith");
  gwes::test::Command(hwnd, CTimeTrackingDlg::kCmdStart);
  now_ += 50 * 60 + 5;
  gwes::test::Command(hwnd, CTimeTrackingDlg::kCmdPause);
  now_ += 3600;  // lunch counts nothing
  gwes::test::Command(hwnd, CTimeTrackingDlg::kCmdStart);
  now_ += 40 * 60;
  gwes::test::Command(hwnd, CTimeTrackingDlg::kCmdSave);

  CTimeTrackingListDlg list(nullptr);
  list.m_pfnNow = &Now;
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    CGridCtrl& grid = list.m_grid;
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Str(grid.GetItemText(1, 3)).substr(0, 5), u"01:30");
    now_ += 15 * 60;
    SendMessageW(dialog, WM_TIMER, CTimeTrackingListDlg::kClockTimer, 0);
    EXPECT_EQ(Str(grid.GetItemText(1, 3)).substr(0, 5), u"01:45");
    grid.SetFocusCell(1, 0);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  list.DoModal();
  ASSERT_EQ(server_.Requests(152).size(), 1u);
  EXPECT_NE(server_.Requests(152)[0].find("01:45"), std::string::npos);
  EXPECT_EQ(WeekTotal(u"Smith"), u"01:45");
}

// The first answer is cut, so the record goes twice; the server keeps it
// once. Time dated before the year the download asks for stays behind.
TEST_F(RoadsTimeTest, TimeSentFromAHandheldComesDownOnceUnderTheServersId) {
  AddFinished(u"Smith", u"00:30", DaysAgo(0));
  AddFinished(u"Jones", u"01:00", DaysAgo(400));
  server_.Script(R"({"152": [{"cutAfterBytes": 150}]})");
  Upload();
  server_.Script("{}");
  Upload();
  ASSERT_EQ(server_.Requests(152).size(), 3u);
  const std::vector<std::u16string> sent = TxnIds(u"Smith");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].rfind(u"TX-", 0), 0u);

  // Its own week asked afresh, then another handheld's.
  for (const bool another : {false, true}) {
    SCOPED_TRACE(another ? "another handheld" : "the same handheld");
    if (another) app_->m_timeTrackingTable.Delete();
    DownloadAfresh();
    EXPECT_EQ(TxnIds(u"Smith"), sent);
    EXPECT_EQ(WeekTotal(u"Smith"), u"00:30");
    CTimeTrackingRecord record;
    ASSERT_TRUE(FindTimeRecord(u"Smith", record));
    EXPECT_TRUE(record.GetBoolValue(TIME_UPLOADED));
    EXPECT_EQ(TxnIds(u"Jones").size(), another ? 0u : 1u);
  }
}

}  // namespace
