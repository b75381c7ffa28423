// The Inventory Report turned with its location list dropped down, at each
// view: the rows, the columns and their widths stay those of the view, the
// stock at a short's limits shows whole, and a location tapped in the list
// afterwards brings its own rows.
#include "inventory/inventory_report_dlg.h"
#include "inventory_screen_support.h"
#include "../support/box_turns.h"
#include "../support/message_boxes.h"

#include <climits>
#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsInventory9ReportTurnsTest : public InventoryScreenTest {
 protected:
  void SetUp() override {
    InventoryScreenTest::SetUp();
    if (HasFatalFailure()) return;
    TwoLocations();
    AddItem(app_->GetCompanyProductTable(u"North"), u"Mug", SHRT_MAX);
    AddItem(app_->GetCompanyProductTable(u"North"), u"Mug:Blue", -2);
    AddItem(app_->GetCompanyProductTable(u"South"), u"Mug:Blue", SHRT_MIN);
    AddItem(app_->GetCompanyProductTable(u"South"), u"Jug", 0);
  }
  // Every column shows within the grid, the code column wide enough to read.
  static void ExpectColumnsFit(CGridCtrl& grid, const std::string& when) {
    CRect client;
    grid.GetClientRect(&client);
    int total = 0;
    for (int c = 0; c < grid.GetColumnCount(); ++c) total += grid.GetColumnWidth(c);
    EXPECT_LE(total, client.Width()) << when;
    EXPECT_GE(grid.GetColumnWidth(0), 60) << when;
  }
};

TEST_F(RoadsInventory9ReportTurnsTest, TheReportTurnedWithItsListDownKeepsItsViewAndTakesTheNextPick) {
  struct View {
    const char16_t* location;
    std::vector<std::u16string> header;
    std::vector<std::u16string> rows;
  };
  const std::vector<View> views = {
      {u"North", {u"Code", u"Stock"}, {u"Mug|32767", u"   Blue|-2"}},
      {u"South", {u"Code", u"Stock"}, {u"Jug|0", u"Mug:Blue|-32768"}},
      {CInventoryReportDlg::kAllLocations,
       {u"Code", u"North", u"South"},
       {u"Mug|32767|x", u"   Blue|-2|-32768", u"Jug|x|0"}},
  };
  for (const View& view : views) {
    SCOPED_TRACE(test_support::Utf8(view.location));
    CInventoryReportDlg report(nullptr);
    gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(report.m_locationBox, view.location);
      ASSERT_EQ(Header(report.m_grid), view.header);
      ASSERT_EQ(Rows(report.m_grid), view.rows);
      HWND box = GetDlgItem(dialog, CInventoryReportDlg::kLocationBox);
      test_support::BoxUp up;
      up.screen = dialog;
      up.popup = test_support::DropDown(box);
      up.reopen = [box] { return test_support::DropDown(box); };
      up.check = [&](const std::string& when) {
        EXPECT_EQ(Header(report.m_grid), view.header) << when;
        EXPECT_EQ(Rows(report.m_grid), view.rows) << when;
        EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), view.location) << when;
        ExpectColumnsFit(report.m_grid, when);
      };
      test_support::TurnBothWays(up);

      // South picked from the list as it drops down after the turns.
      HWND list = test_support::DropDown(box);
      ASSERT_NE(list, nullptr);
      const int south = static_cast<int>(
          SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"South")));
      ASSERT_GE(south, 0);
      test_support::TapOption(list, south);
      gwes::test::Pump();
      EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), u"South");
      EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", u"Stock"}));
      EXPECT_EQ(Rows(report.m_grid), views[1].rows);
      ExpectColumnsFit(report.m_grid, "after South was picked");
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
