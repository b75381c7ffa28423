// The stock check turned to landscape and back with one of its boxes up:
// the search for an item by its description, the item's detail and the
// count report. The box stays up showing what it showed, the check under
// it lays out, and after it the check shows the item it showed (or the
// one found), whose count keyed next is the one stored.
#include "app/dialogs/detail_info_dlg.h"
#include "app/dialogs/search_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_screen_support.h"

#include "../support/box_turns.h"

using namespace inventory_test;

namespace {

using Check = CStockCheckDlg;
using test_support::TurnBothWays;

class RoadsTurn8StockBoxesTest : public InventoryScreenTest {
 protected:
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    InventoryScreenTest::TearDown();
  }
};

TEST_F(RoadsTurn8StockBoxesTest, TheBoxUpOverTheStockCheckTurnsBothWaysAndTheCountLandsOnItsItem) {
  AddItem(u"Mug", 5);
  AddItem(u"Jug", 2);
  const struct {
    const char* name;
    UINT boxTemplate;
    int command;  // on the check, bringing the box up
    std::function<void(HWND box)> inBox;  // after the walk; ends the box
    const char16_t* item;  // the check shows it after the box
  } cases[] = {
      {"the search for an item", CSearchDlg::kPortraitTemplate, Check::kFindButton,
       [](HWND search) {
         HWND list = GetDlgItem(search, CSearchDlg::kList);
         EXPECT_EQ(gwes::test::WindowText(GetDlgItem(search, CSearchDlg::kTextBox)), u"About J");
         SendMessageW(list, LB_SETCURSEL, 0, 0);
         SendMessageW(search, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
         gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
       },
       u"Jug"},
      {"the item's detail", CDetailInfoDlg::kPortraitTemplate, Check::kDetailButton,
       [](HWND detail) { gwes::test::Command(detail, CDetailInfoDlg::kCmdExit); }, u"Mug"},
      {"the count report", CStockCountReportDlg::kPortraitTemplate, Check::kCmdReport,
       [](HWND report) { gwes::test::Command(report, CStockCountReportDlg::kCmdExit); }, u"Mug"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteLocationCounts(*app_);
    Check check(nullptr);
    gwes::test::OnModal(Check::kPortraitTemplate, [&](HWND dialog) {
      TypeName(dialog, Check::kItemBox, u"Mug");
      gwes::test::Command(dialog, IDOK);
      ASSERT_EQ(ItemText(dialog, Check::kStockBox), u"5");
      gwes::test::OnModal(c.boxTemplate, [&](HWND box) {
        if (c.boxTemplate == CSearchDlg::kPortraitTemplate) gwes::test::Type("About J");
        TurnBothWays({.screen = box, .under = dialog});
        c.inBox(box);
      });
      gwes::test::Command(dialog, c.command);
      EXPECT_EQ(gwes::test::ActiveModal(), dialog);
      EXPECT_EQ(ItemText(dialog, Check::kItemBox), c.item);
      SetDlgItemTextW(dialog, Check::kNewBox, u"7");
      gwes::test::Command(dialog, Check::kCmdAdd);
      gwes::test::Command(dialog, Check::kCmdExit);
    });
    check.DoModal();
    CStockCheckRecord counted;
    ASSERT_TRUE(FindStockCount(*app_, c.item, counted));
    EXPECT_EQ(counted.GetShortValue(STOCKCHECK_INVENTORY), 7);
  }
}

}  // namespace
