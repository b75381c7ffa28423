// Time-sheet entries the server sent with short durations ("2:", "1:5"):
// the time tracking list, a record's detail and the weekly sheet show the
// same hours and minutes, while the records keep the text they came with.
#include "app/dialogs/detail_info_dlg.h"
#include "app/settings_store.h"
#include "banking/time_tracking_list_dlg.h"
#include "banking/weekly_timesheet_dlg.h"
#include "time_fixture.h"
#include "server/sync_jobs.h"
#include "../support/list_records.h"
#include "../support/text.h"

#include <string>
#include <vector>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsReopen7DurationsTest : public TimeTest {
 protected:
  // Ada's entries of today for Smith, Jones and Brown, as the server lists them.
  void Download(const std::vector<std::string>& durations) {
    const char* customers[] = {"Smith", "Jones", "Brown"};
    std::string entries;
    for (size_t i = 0; i < durations.size(); ++i) {
      if (!entries.empty()) entries += ", ";
      entries += Entry("TX-" + std::to_string(i), customers[i], durations[i]);
    }
    ServerHolds(entries);
    DownloadAfresh();
  }
};

TEST_F(RoadsReopen7DurationsTest, AShortDurationReadsAlikeInTheListItsDetailAndTheWeek) {
  Download({"2:", "1:5", "0:45"});
  const std::vector<std::u16string> shown = {u"02:00", u"01:05", u"00:45"};
  const char16_t* customers[] = {u"Smith", u"Jones", u"Brown"};

  CTimeTrackingListDlg list(nullptr);
  std::vector<std::u16string> listed, detailed;
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int row = 1; row < list.m_grid.GetRowCount(); ++row) {
      listed.push_back(Str(list.m_grid.GetItemText(row, 3)));
      gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND detail) {
        auto* form = static_cast<CDetailInfoDlg*>(CWnd::FromHandle(detail));
        if (form->m_pRecord != nullptr) detailed.push_back(Str(form->m_pRecord->GetStringValue(TIME_DURATION)));
        EndDialog(detail, IDCANCEL);
      });
      list.m_grid.SetFocusCell(row, 0);
      gwes::test::Tap(dialog, CTimeTrackingListDlg::kDetailButton);
    }
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  list.DoModal();
  EXPECT_EQ(listed, shown);
  EXPECT_EQ(detailed, shown);

  // The week shows each entry on its day and the line's total alike.
  CWeeklyTimesheetDlg sheet(nullptr);
  std::vector<std::u16string> week;
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    const int day = (app_->CurrentTime().GetDayOfWeek() + 5) % 7;
    for (const char16_t* customer : customers) {
      for (int row = 1; row < sheet.m_grid.GetRowCount(); ++row) {
        sheet.m_grid.SetFocusCell(row, day);
        sheet.OnGridSelChanged(nullptr, nullptr);
        if (ItemText(dialog, CWeeklyTimesheetDlg::kCustomer) != customer) continue;
        EXPECT_EQ(ItemText(dialog, CWeeklyTimesheetDlg::kTotal), Str(sheet.m_grid.GetItemText(row, day)));
        week.push_back(Str(sheet.m_grid.GetItemText(row, day)));
      }
    }
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  sheet.DoModal();
  EXPECT_EQ(week, shown);

  // What the server sent is what is held.
  CTimeTrackingRecord stored;
  ASSERT_TRUE(FindTimeRecord(u"Smith", stored));
  EXPECT_EQ(Str(stored.GetStringValue(TIME_DURATION)), u"2:");
}

}  // namespace
