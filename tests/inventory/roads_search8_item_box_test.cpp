// The Inventory Check's item list dropped down, a line highlighted, when
// "Download" brings the items again with one renamed on the server: the
// list then offers each item once under its name as the server holds it,
// the item on screen stays shown, and the renamed one is found by its new
// name.
#include "inventory/inventory_check_dlg.h"
#include "inventory_server_support.h"

#include "../support/box_turns.h"

#include <algorithm>

using namespace inventory_test;

namespace {

using Dlg = CInventoryCheckDlg;

class RoadsSearch8ItemBoxTest : public InventoryServerTest {};

TEST_F(RoadsSearch8ItemBoxTest, ADownloadUnderTheDroppedListOffersTheItemsAsTheServerHoldsThem) {
  DemoLocations(kStore);
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  ServerSql(
      "UPDATE list_records SET fields = replace(fields, '\"TEA-EB\"', '\"TEA-LEAF\"'), full_name = 'TEA-LEAF' "
      "WHERE kind = 'inventory' AND full_name = 'TEA-EB'");
  std::vector<std::u16string> before, after, shown;
  Dlg screen(nullptr);
  gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
    Pick(dialog, Dlg::kItemBox, u"MUG-BLU");
    gwes::test::Command(dialog, IDOK);
    before = Entries(dialog, Dlg::kItemBox);
    HWND list = test_support::DropDown(GetDlgItem(dialog, Dlg::kItemBox));
    ASSERT_NE(list, nullptr);
    const auto tea = std::find(before.begin(), before.end(), u"TEA-EB");
    ASSERT_NE(tea, before.end());
    SendMessageW(list, LB_SETCURSEL, tea - before.begin(), 0);
    gwes::test::Command(dialog, Dlg::kCmdDownload);
    gwes::test::Pump();
    after = Entries(dialog, Dlg::kItemBox);
    shown = {ItemText(dialog, Dlg::kItemBox), ItemText(dialog, Dlg::kDescription)};
    Pick(dialog, Dlg::kItemBox, u"TEA-LEAF");
    gwes::test::Command(dialog, IDOK);
    shown.push_back(ItemText(dialog, Dlg::kItemBox));
    shown.push_back(ItemText(dialog, Dlg::kDescription));
    gwes::test::Command(dialog, Dlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(std::count(after.begin(), after.end(), u"TEA-LEAF"), 1);
  EXPECT_EQ(std::count(after.begin(), after.end(), u"TEA-EB"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), u"MUG-BLU"), 1);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"MUG-BLU", u"Blue stoneware mug", u"TEA-LEAF",
                                                u"English breakfast tea 250g"}));
}

}  // namespace
