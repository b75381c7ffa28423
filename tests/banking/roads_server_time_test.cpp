// Time entered on one handheld, sent, and brought down again by the week's
// download of another (or of the same one asking afresh) through the real
// sync path: the server lists what it took, once, under its own id.
#include "banking/time_tracking_list_dlg.h"
#include "banking/weekly_timesheet_dlg.h"
#include "app/settings_store.h"
#include "banking_fixture.h"
#include "gridctrl/GridNotify.h"
#include "../support/list_records.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/text.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsServerTimeTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    server_.Start(*app_);
    CStaffRecord employee = test_support::NamedRecord<CStaffRecord>(STAFF_ID, u"Ada");
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  }
  void TearDown() override {
    server_.Stop();
    BankingTest::TearDown();
  }
  CString DaysAgo(int days) { return app_->TodayDateText(CTime(app_->CurrentTime().GetTime() - days * 86400LL)); }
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
  static void Upload() {
    gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
    });
    CTimeTrackingListDlg(nullptr).DoModal();
  }
  // The week's download from a year back, as on a handheld that never
  // downloaded it.
  void DownloadAfresh() {
    CSettingsStore::DeleteEntry(u"download", u"TimeTrackingTo");
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    EXPECT_TRUE(SyncDownloadTimeSheets(*app_, nullptr));
  }
  // The week's line of a customer: its total as the sheet shows it.
  std::u16string WeekTotal(const char16_t* customer) {
    std::u16string total = u"none";
    gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
      CGridCtrl& grid = *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, CWeeklyTimesheetDlg::kGrid)));
      for (int row = 1; row < grid.GetRowCount(); ++row) {
        grid.SetFocusCell(row, 0);
        NM_GRIDVIEW item{};
        item.hdr.hwndFrom = grid.GetSafeHwnd();
        item.hdr.idFrom = CWeeklyTimesheetDlg::kGrid;
        item.hdr.code = GVN_SELCHANGED;
        item.iRow = row;
        SendMessageW(dialog, WM_NOTIFY, CWeeklyTimesheetDlg::kGrid, reinterpret_cast<LPARAM>(&item));
        if (ItemText(dialog, CWeeklyTimesheetDlg::kCustomer) == customer)
          total = ItemText(dialog, CWeeklyTimesheetDlg::kTotal);
      }
      gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
    });
    CWeeklyTimesheetDlg(nullptr).DoModal();
    return total;
  }
  // The server ids of a customer's rows, one per row.
  std::vector<std::u16string> TxnIds(const char16_t* customer) {
    std::vector<std::u16string> ids;
    ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
      if (record.GetStringValue(TIME_CUSTOMER) == customer) ids.push_back(Str(record.GetStringValue(TIME_TXN_ID)));
    });
    return ids;
  }
  TestServer server_;
};

// The first answer is cut, so the record goes twice; the server keeps it
// once. Time dated before the year the download asks for stays behind.
TEST_F(RoadsServerTimeTest, TimeSentFromAHandheldComesDownOnceUnderTheServersId) {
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
