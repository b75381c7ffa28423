// Roads of the weekly time sheet left open while the Tool menu's
// synchronisation brings the other handheld's time of the week, or the
// Data Manager empties the time records: the sheet shows what is held.
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"
#include "../support/tool_menu_app.h"
#include "app/dialogs/system_config_dlg.h"
#include "server/upload_full_sync.h"
#include "time_fixture.h"

#include <string>

using namespace banking_test;

namespace {

class RoadsToolsync11TimesheetTest : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    test_support::ToolMenuRuns(*app_, false, &CAppData::m_bActiveSyncDownloadTimeSheet);
  }
  test_support::ToolMenuApp program_;
};

// Ada's 02:05 for Smith today is held here; the other handheld sent 01:00
// of the same work. The run brings it and the sheet adds it, also turned;
// a cut reply leaves the sheet as held. The sheet's own Clear then takes
// the other's sent time off it, and the Data Manager's emptying the rest.
TEST_F(RoadsToolsync11TimesheetTest, TheOpenSheetShowsTheWeekTheRunBroughtAndTheEmptying) {
  const struct {
    const char* name;
    bool cut;
    const char16_t* afterRun;
  } cases[] = {{"the run's reply cut", true, u"02:05"}, {"brought down", false, u"03:05"}};
  const CTime today = app_->CurrentTime();
  ASSERT_NO_FATAL_FAILURE(AnotherHandheldSends(u"Smith", u"01:00", today));
  AddRecord(u"Smith", u"02:05", today);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cut) server_.Script(R"({"151": [{"cutAfterBytes": 150}]})");
    std::u16string before, after, turned, name;
    gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CWeeklyTimesheetDlg::kNameBox, u"Ada");
      before = TotalOnSheet(dialog, u"Smith");
      SyncFromToolMenu(dialog);
      after = TotalOnSheet(dialog, u"Smith");
      test_support::Rotate(DMDO_90);
      turned = TotalOnSheet(dialog, u"Smith");
      name = ItemText(dialog, CWeeklyTimesheetDlg::kNameBox);
      test_support::Rotate(DMDO_0);
      gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
    });
    CWeeklyTimesheetDlg(nullptr).DoModal();
    gwes::test::ClearScripts();
    server_.Script("{}");
    EXPECT_EQ(before, u"02:05");
    EXPECT_EQ(after, c.afterRun);
    EXPECT_EQ(turned, c.afterRun);
    EXPECT_EQ(name, u"Ada");
  }
  EXPECT_EQ(Rows(u"Smith"), 2);

  std::u16string cleared, emptied, shownCustomer;
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CWeeklyTimesheetDlg::kNameBox, u"Ada");
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdClear);
    cleared = TotalOnSheet(dialog, u"Smith");
    EmptyFromToolMenu(dialog, CSystemConfigDlg::kDeleteTimeTracking);
    emptied = TotalOnSheet(dialog, u"Smith");
    shownCustomer = ItemText(dialog, CWeeklyTimesheetDlg::kCustomer);
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  CWeeklyTimesheetDlg(nullptr).DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(Rows(u"Smith"), 0);
  EXPECT_EQ(cleared, u"02:05");
  EXPECT_EQ(emptied, u"none");
  EXPECT_EQ(shownCustomer, u"");
}

}  // namespace
