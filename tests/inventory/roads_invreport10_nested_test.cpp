// The location changed from the Tool menu of the count report that Stock
// Check opened: back on Stock Check, the item box offers the items of the
// location now current and the item on screen shows that location's stock
// and count.
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_screen_support.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsInvreport10NestedTest : public InventoryScreenTest {};

TEST_F(RoadsInvreport10NestedTest, StockCheckFollowsALocationChangedInItsCountReport) {
  TwoLocations();
  AddItem(app_->GetCompanyProductTable(u"North"), u"Mug", 4);
  AddItem(app_->GetCompanyProductTable(u"North"), u"Jug", 9);
  AddItem(app_->GetCompanyProductTable(u"South"), u"Mug", 12);
  app_->m_strCurrentCompany = u"South";
  StoreStockCount(*app_, u"Mug", 11);
  app_->m_strCurrentCompany = u"North";

  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(screen.m_itemBox, u"Mug");
    ASSERT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), u"4");
    ASSERT_EQ(Entries(dialog, CStockCheckDlg::kItemBox), (std::vector<std::u16string>{u"Jug", u"Mug"}));
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND report) {
      ChooseLocationWillPick(u"South");
      gwes::test::Command(report, ID_CHANGE_LOCATION);
      gwes::test::Command(report, CStockCountReportDlg::kCmdExit);
    });
    gwes::test::Command(dialog, CStockCheckDlg::kCmdReport);
    ASSERT_EQ(Str(app_->m_strCurrentCompany), u"South");
    EXPECT_EQ(Entries(dialog, CStockCheckDlg::kItemBox), std::vector<std::u16string>{u"Mug"});
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), u"12");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"11");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
}

}  // namespace
