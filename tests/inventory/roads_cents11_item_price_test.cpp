// An item priced to a fraction of a cent looked up on the Inventory Check:
// the price box shows the cent its details and a sale's price cell show.
#include "app/dialogs/detail_info_dlg.h"
#include "inventory/inventory_check_dlg.h"
#include "inventory_screen_support.h"

#include <string>

using namespace inventory_test;

namespace {

using RoadsCents11ItemPriceTest = InventoryScreenTest;

TEST_F(RoadsCents11ItemPriceTest, ThePriceBoxShowsTheCentTheDetailsShow) {
  const struct {
    const char16_t* name;
    const char16_t* type;
    double price;
    const char16_t* shown;   // the price box
    const char16_t* detail;  // the details' price row
  } cases[] = {
      {u"Wrap", u"Service", 1.005, u"1.01", u"1.01"},
      {u"Mug", u"Inventory Part", 2.675, u"2.68", u"2.68"},
      {u"Tea", u"Inventory Part", 0.333, u"0.33", u"0.33"},
      {u"Harbour Tax", u"Sales Tax Item", 7.375, u"7.38%", u"7.38"},
  };
  for (const auto& c : cases) AddItem(&app_->m_productTable, c.name, 1, c.type, u"", c.price);
  CInventoryCheckDlg screen(nullptr);
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    for (const auto& c : cases) {
      SCOPED_TRACE(test_support::Utf8(c.name));
      SetWindowTextW(GetDlgItem(dialog, CInventoryCheckDlg::kItemBox), c.name);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kPriceBox), c.shown);
      std::u16string detail = u"none";
      gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND form) {
        CGridCtrl& grid = static_cast<CDetailInfoDlg*>(CWnd::FromHandle(form))->m_grid;
        for (int row = 0; row < grid.GetRowCount(); ++row)
          if (Str(grid.GetItemText(row, 0)) == u"Price") detail = Str(grid.GetItemText(row, 1));
        EndDialog(form, IDCANCEL);
      });
      gwes::test::Command(dialog, CInventoryCheckDlg::kDetailButton);
      EXPECT_EQ(detail, c.detail);
    }
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  screen.DoModal();
}

}  // namespace
