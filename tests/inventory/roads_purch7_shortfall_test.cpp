// An item short in stock (the server sends a negative count, or more went
// out than was held) looked up on the inventory and stock checks: its
// details show the stock with its sign, as the stock box beside them does.
#include "app/dialogs/detail_info_dlg.h"
#include "inventory/inventory_check_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory_screen_support.h"

#include <climits>
#include <string>

using namespace inventory_test;

namespace {

class RoadsPurch7ShortfallTest : public InventoryScreenTest {
 protected:
  // The stock the detail view of the shown item lists; "none" without a row.
  static std::u16string DetailStock(HWND dialog, int detailButton) {
    std::u16string stock = u"none";
    gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND detail) {
      CGridCtrl& grid = static_cast<CDetailInfoDlg*>(CWnd::FromHandle(detail))->m_grid;
      for (int row = 0; row < grid.GetRowCount(); ++row)
        if (Str(grid.GetItemText(row, 0)) == u"Inventory") stock = Str(grid.GetItemText(row, 1));
      EndDialog(detail, IDCANCEL);
    });
    gwes::test::Command(dialog, detailButton);
    return stock;
  }
};

TEST_F(RoadsPurch7ShortfallTest, TheDetailsShowTheStockWithItsSign) {
  const struct {
    const char16_t* name;
    short stock;
  } cases[] = {{u"Mug", -3}, {u"Bowl", SHRT_MIN}, {u"Jug", SHRT_MAX}};
  for (const auto& c : cases) AddItem(c.name, c.stock);
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.name));
    const std::u16string shown = Str(CString(std::to_string(c.stock).c_str()));

    CInventoryCheckDlg inventory(nullptr);
    gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      SetWindowTextW(GetDlgItem(dialog, CInventoryCheckDlg::kItemBox), c.name);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), shown);
      EXPECT_EQ(DetailStock(dialog, CInventoryCheckDlg::kDetailButton), shown);
      gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
    });
    inventory.DoModal();

    CStockCheckDlg stock(nullptr);
    gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(stock.m_itemBox, c.name);
      EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), shown);
      EXPECT_EQ(DetailStock(dialog, CStockCheckDlg::kDetailButton), shown);
      gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
    });
    stock.DoModal();
  }
}

}  // namespace
