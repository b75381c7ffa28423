// Time-record tests: Ada on the staff list, a stand-in desktop server, the
// device clock moved at will, and the time sheets' download and upload.
#pragma once

#include "app/settings_store.h"
#include "banking/task_clock.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking/time_tracking_window.h"
#include "banking/weekly_timesheet_dlg.h"
#include "banking_fixture.h"
#include "gridctrl/GridNotify.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "../support/grid_taps.h"
#include "../support/list_records.h"
#include "../support/text.h"

#include <optional>
#include <string>

namespace banking_test {

class TimeTest : public BankingTest {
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

  CString Today() { return app_->TodayDateText(app_->CurrentTime()); }
  void Move(long long seconds) {
    SYSTEMTIME moved{};
    ASSERT_TRUE(CTime(app_->CurrentTime().GetTime() + seconds).GetAsSystemTime(moved));
    ASSERT_TRUE(SetLocalTime(&moved));
  }
  // The device clock at 23:59:30 of its day.
  void JustBeforeMidnight() {
    const CTime now = app_->CurrentTime();
    Move(86400 - 30 - (now.GetHour() * 3600LL + now.GetMinute() * 60 + now.GetSecond()));
  }

  // The time sheets the server holds, as its reply lists them.
  void ServerHolds(const std::string& entries) const {
    server_.Script(R"({"151": {"confsPara1": [)" + entries + "]}}");
  }
  // One of Ada's entries of today, as the server lists it.
  std::string Entry(const std::string& txnId, const std::string& customer, const std::string& duration) {
    return R"([["TxnID", ")" + txnId + R"("], ["Entity", "Ada"], ["Customer", ")" + customer +
           R"("], ["Duration", ")" + duration + R"("], ["Date", ")" + test_support::Utf8(test_support::Str(Today())) +
           R"("]])";
  }
  void DownloadTimeSheets() {
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    EXPECT_TRUE(SyncDownloadTimeSheets(*app_, nullptr));
  }
  // The week's download from a year back, as on a handheld that never
  // downloaded it.
  void DownloadAfresh() {
    CSettingsStore::DeleteEntry(u"download", u"TimeTrackingTo");
    DownloadTimeSheets();
  }
  // The time tracking list's one task stopped, then the list's Upload: its
  // duration as the list showed it before the Stop (to the minute) and
  // after, "before|after".
  static std::u16string StopAndUploadOnList() {
    std::u16string shown;
    CTimeTrackingListDlg list(nullptr);
    gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
      ASSERT_EQ(list.m_grid.GetRowCount(), 2);
      shown = test_support::Str(list.m_grid.GetItemText(1, 3)).substr(0, 5) + u"|";
      list.m_grid.SetFocusCell(1, 0);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
      shown += test_support::Str(list.m_grid.GetItemText(1, 3));
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
    });
    list.DoModal();
    return shown;
  }
  // The time tracking list's Upload.
  static void Upload() {
    gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [](HWND dialog) {
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
      gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
    });
    CTimeTrackingListDlg(nullptr).DoModal();
  }
  // The customer's time records held here.
  int Rows(const char16_t* customer) {
    int rows = 0;
    ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
      rows += record.GetStringValue(TIME_CUSTOMER) == customer ? 1 : 0;
    });
    return rows;
  }

  CTime DaysAgo(int days) { return CTime(app_->CurrentTime().GetTime() - days * 86400LL); }
  // Time the other handheld of the company sends: it uploads the record,
  // which this handheld never held.
  void AnotherHandheldSends(const char16_t* customer, const char16_t* duration, const CTime& day) {
    const short id = AddRecord(customer, duration, day);
    Upload();
    ASSERT_TRUE(app_->m_timeTrackingTable.DeleteWhereShort(TIME_ID, id));
    ASSERT_EQ(Rows(customer), 0);
  }
  short AddRecord(const char16_t* customer, const char16_t* duration, const CTime& day) {
    const short id = static_cast<short>(app_->NextTransactionId());
    CTimeTrackingRecord record = test_support::HalfHourRecord(id, customer);
    record.SetStringById(TIME_DURATION, duration);
    record.SetStringById(TIME_DATE, app_->TodayDateText(day));
    EXPECT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
    return id;
  }
  // A task for Ada typed on the time window and saved; with startStop, timed
  // by Start and Stop first.
  void TimeTyped(const char16_t* customer, const char16_t* duration, bool startStop = true) {
    app_->ShowTimeTracking();
    HWND window = app_->m_pTimeTrackingDlg->GetSafeHwnd();
    Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
    Choose(window, CTimeTrackingDlg::kJobBox, customer);
    SetDlgItemTextW(window, CTimeTrackingDlg::kDuration, duration);
    if (startStop) {
      gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
      gwes::test::Command(window, CTimeTrackingDlg::kCmdStop);
    }
    gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
  }
  // A customer's line on the weekly sheet of a day's week (by default this
  // week's): its total as the sheet shows it.
  std::u16string WeekTotal(const char16_t* customer, std::optional<CTime> day = std::nullopt) {
    std::u16string total = u"none";
    gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
      if (day) PickWeekOf(dialog, *day);
      total = TotalOnSheet(dialog, customer, true);
      gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
    });
    CWeeklyTimesheetDlg(nullptr).DoModal();
    return total;
  }
  // A customer's line on the open weekly sheet: its week's total, or
  // "none". The rows are selected in turn up to the customer's; with
  // `everyRow`, every row is, the grid's focus cell on it, and the
  // customer's last line counts.
  static std::u16string TotalOnSheet(HWND dialog, const char16_t* customer, bool everyRow = false) {
    std::u16string total = u"none";
    CGridCtrl& grid = *static_cast<CGridCtrl*>(CWnd::FromHandle(GetDlgItem(dialog, CWeeklyTimesheetDlg::kGrid)));
    for (int row = 1; row < grid.GetRowCount(); ++row) {
      if (everyRow) grid.SetFocusCell(row, 0);
      test_support::SelectGridCell(dialog, CWeeklyTimesheetDlg::kGrid, row);
      if (ItemText(dialog, CWeeklyTimesheetDlg::kCustomer) != customer) continue;
      total = ItemText(dialog, CWeeklyTimesheetDlg::kTotal);
      if (!everyRow) break;
    }
    return total;
  }
  // The day picked in the weekly sheet's date box, as a tap on it does.
  static void PickWeekOf(HWND dialog, const CTime& day) {
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = GetDlgItem(dialog, CWeeklyTimesheetDlg::kDate);
    change.nmhdr.idFrom = CWeeklyTimesheetDlg::kDate;
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = GDT_VALID;
    ASSERT_TRUE(day.GetAsSystemTime(change.st));
    SendMessageW(change.nmhdr.hwndFrom, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&change.st));
    SendMessageW(dialog, WM_NOTIFY, CWeeklyTimesheetDlg::kDate, reinterpret_cast<LPARAM>(&change));
  }

  TestServer server_;
};

// The time tracking window with Smith in its job box.
class TimeWindowTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    UseTimeWindowForSmith();
  }
};

}  // namespace banking_test
