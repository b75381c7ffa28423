// The time record upload against a stand-in server of the test's own: the
// finished records go, running and sent ones stay, a server that drops the
// connection is reported once for the whole upload, and a lost reply never
// makes a second record.
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking/time_tracking_window.h"
#include "banking/weekly_timesheet_dlg.h"
#include "../support/list_records.h"
#include "banking_fixture.h"
#include "server/service_proxy.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "wince/systime.h"
#include "../support/text.h"

using namespace banking_test;
using test_support::Str;

namespace {

class TimeRecordUploadTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    server_.Start(*app_);
  }
  void TearDown() override {
    server_.Stop();
    BankingTest::TearDown();
  }
  void AddRecord(const char16_t* customer, BOOL running, BOOL uploaded, const char16_t* notes = u"") {
    CTimeTrackingRecord record = test_support::HalfHourRecord(static_cast<short>(app_->NextTransactionId()), customer);
    record.SetStringById(TIME_NOTES, notes);
    record.SetBoolById(TIME_RUNNING, running);
    record.SetBoolById(TIME_UPLOADED, uploaded);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  BOOL Uploaded(const char16_t* customer) {
    CTimeTrackingRecord record;
    EXPECT_TRUE(FindTimeRecord(customer, record));
    return record.GetBoolValue(TIME_UPLOADED);
  }
  static void Upload() {
    gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
    });
    CTimeTrackingListDlg(nullptr).DoModal();
  }
  static CGridCtrl& ListGrid(HWND dialog) {
    return *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, CTimeTrackingListDlg::kGrid)));
  }
  TestServer server_;
};

TEST_F(TimeRecordUploadTest, FinishedRecordsGoAndADroppedServerIsToldOnce) {
  AddRecord(u"Smith", FALSE, FALSE);
  AddRecord(u"Jones", FALSE, FALSE, u"Gate");
  AddRecord(u"Brown", TRUE, FALSE);
  AddRecord(u"Grey", FALSE, TRUE);

  server_.Script(R"({"152": {"drop": true}})");
  Upload();
  EXPECT_FALSE(Uploaded(u"Smith"));
  EXPECT_FALSE(Uploaded(u"Jones"));
  std::vector<std::u16string> failures;
  for (const auto& box : wince::MessageBoxTranscript())
    if (box.text.find(u"running timer") == std::u16string::npos) failures.push_back(box.text);
  EXPECT_EQ(failures.size(), 1u) << (failures.empty() ? std::string() : std::string(failures[0].begin(), failures[0].end()));

  server_.Script("{}");
  wince::ClearMessageBoxTranscript();
  Upload();
  EXPECT_TRUE(Uploaded(u"Smith"));
  EXPECT_TRUE(Uploaded(u"Jones"));
  EXPECT_FALSE(Uploaded(u"Brown"));
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"There are 1 running timer, please stop them and upload again!");
  EXPECT_EQ(server_.Requests(152).size(), 3u);  // one dropped, then the two finished ones
}

// A day through the screens on a device whose clock runs two hours behind
// the server's: a job typed in and stopped, one left running; the upload's
// log-on sets the clock, which is no work on the running job.
TEST_F(TimeRecordUploadTest, ADayWithTheClockSetByTheServerCountsOnlyTheWork) {
  Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
  Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
  SYSTEMTIME behind{};
  ASSERT_TRUE(CTime(app_->CurrentTime().GetTime() - 2 * 3600).GetAsSystemTime(behind));
  ASSERT_TRUE(SetLocalTime(&behind));
  const struct {
    const char16_t* job;
    const char16_t* typed;
    UINT last;  // Stop for a finished job, Start for a running one
  } jobs[] = {{u"Marlow & Sons Joinery", u"3:00", CTimeTrackingDlg::kCmdStop},
              {u"Beacon Bakery", u"1:15", CTimeTrackingDlg::kCmdStart}};
  // The window's boxes list the names typed into them.
  CStaffRecord employee = test_support::NamedRecord<CStaffRecord>(STAFF_ID, u"Ada Fenwick");
  ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  for (const auto& job : jobs) {
    CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, job.job);
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  for (const auto& job : jobs) {
    app_->ShowTimeTracking();
    HWND window = app_->m_pTimeTrackingDlg->GetSafeHwnd();
    TypeName(window, CTimeTrackingDlg::kNameBox, u"Ada Fenwick");
    TypeName(window, CTimeTrackingDlg::kJobBox, job.job);
    SetWindowTextW(GetDlgItem(window, CTimeTrackingDlg::kDuration), job.typed);
    gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
    if (job.last != CTimeTrackingDlg::kCmdStart) gwes::test::Command(window, job.last);
    gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
  }

  CTimeTrackingListDlg list(nullptr);
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    CGridCtrl& grid = list.m_grid;
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
    ASSERT_EQ(grid.GetRowCount(), 3);
    for (int row = 1; row < 3; ++row) {
      if (grid.GetItemText(row, 1) != u"Beacon Bakery") continue;
      EXPECT_EQ(Str(grid.GetItemText(row, 3)).substr(0, 6), u"01:15:");
      SendMessageW(dialog, WM_TIMER, CTimeTrackingListDlg::kClockTimer, 0);
      EXPECT_EQ(Str(grid.GetItemText(row, 3)).substr(0, 6), u"01:15:");
      grid.SetFocusCell(row, 0);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
    }
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  list.DoModal();
  // The clock is the server's now, and each job holds only its work.
  EXPECT_LT(std::llabs(static_cast<long long>(wince::DeviceNow()) - static_cast<long long>(time(nullptr))), 5);
  CTimeTrackingRecord finished, running;
  ASSERT_TRUE(FindTimeRecord(u"Marlow & Sons Joinery", finished));
  EXPECT_TRUE(finished.GetBoolValue(TIME_UPLOADED));
  EXPECT_EQ(Str(finished.GetStringValue(TIME_DURATION)), u"03:00");
  ASSERT_TRUE(FindTimeRecord(u"Beacon Bakery", running));
  EXPECT_FALSE(running.GetBoolValue(TIME_RUNNING));
  EXPECT_EQ(Str(running.GetStringValue(TIME_DURATION)), u"01:15");
  ASSERT_EQ(server_.Requests(152).size(), 1u);
  EXPECT_NE(server_.Requests(152)[0].find("03:00"), std::string::npos);
}

TEST_F(TimeRecordUploadTest, AlikeRecordsTravelUnderTheirOwnIds) {
  // Two half hours of one job on one day: the server tells them apart, and
  // a record sent again for a lost reply from a new one, by the id.
  AddRecord(u"Smith", FALSE, FALSE);
  AddRecord(u"Smith", FALSE, FALSE);
  Upload();
  std::vector<std::string> ids;
  for (const std::string& request : server_.Requests(152)) {
    const size_t at = request.find("\"intPara1\":");
    ASSERT_NE(at, std::string::npos) << request;
    ids.push_back(request.substr(at, request.find(',', at) - at));
  }
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[0], "\"intPara1\":0");
  EXPECT_NE(ids[1], "\"intPara1\":0");
}

// The record takes the server's id from the reply, so a time sheet that
// lists it replaces it and brings no second row.
TEST_F(TimeRecordUploadTest, AnUploadedRecordTakesTheServersIdAndIsListedOnce) {
  AddRecord(u"Smith", FALSE, FALSE);
  Upload();
  CTimeTrackingRecord sent;
  ASSERT_TRUE(FindTimeRecord(u"Smith", sent));
  EXPECT_EQ(Str(sent.GetStringValue(TIME_TXN_ID)), u"TX-1");

  server_.Script(R"({"151": {"confsPara1": [[["TxnID", "TX-1"], ["Entity", "Ada"], ["Customer", "Smith"],
                                              ["Duration", "PT0H30M"], ["Date", "2026-12-18"]]]}})");
  gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  SyncDownloadTimeSheets(*app_, nullptr);
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 1);
}

// A record whose upload reply was cut after the server stored it: it waits
// for that answer, shown so in the list, and no screen deletes it (nor the
// time sheet's emptying) until the next upload sends it again unchanged.
TEST_F(TimeRecordUploadTest, ALostReplyKeepsTheRecordAsSentUntilItsAnswer) {
  AddRecord(u"Smith", FALSE, FALSE);
  server_.Script(R"({"152": [{"cutAfterBytes": 150}]})");
  Upload();
  server_.Script("{}");
  EXPECT_FALSE(Uploaded(u"Smith"));
  wince::ClearMessageBoxTranscript();

  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    CGridCtrl& grid = ListGrid(dialog);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Str(grid.GetItemText(1, 2)), u"No answer yet");
    EXPECT_EQ(Str(grid.GetItemText(1, 3)), u"00:30");
    grid.SetFocusCell(1, 1);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdDelete);
    EXPECT_EQ(grid.GetRowCount(), 2);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  CTimeTrackingListDlg(nullptr).DoModal();
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"The server's answer to this document was lost; synchronise first.");
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdClear);
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  CWeeklyTimesheetDlg(nullptr).DoModal();
  CTimeTrackingRecord kept;
  ASSERT_TRUE(FindTimeRecord(u"Smith", kept));
  EXPECT_EQ(Str(kept.GetStringValue(TIME_DURATION)), u"00:30");

  // The resend is the first request again, and the server answers with the
  // record it holds: one there, one here.
  Upload();
  const std::vector<std::string> requests = server_.Requests(152);
  ASSERT_EQ(requests.size(), 2u);
  const auto sent = [](const std::string& request) { return request.substr(request.find("\"confPara1\"")); };
  EXPECT_EQ(sent(requests[1]), sent(requests[0]));
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 1);
  CTimeTrackingRecord settled;
  ASSERT_TRUE(FindTimeRecord(u"Smith", settled));
  EXPECT_TRUE(settled.GetBoolValue(TIME_UPLOADED));
  EXPECT_EQ(Str(settled.GetStringValue(TIME_TXN_ID)), u"TX-1");

  wince::ClearMessageBoxTranscript();
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    CGridCtrl& grid = ListGrid(dialog);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Str(grid.GetItemText(1, 2)), u"");
    grid.SetFocusCell(1, 1);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdDelete);
    EXPECT_EQ(grid.GetRowCount(), 1);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  CTimeTrackingListDlg(nullptr).DoModal();
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 0);
}

}  // namespace
