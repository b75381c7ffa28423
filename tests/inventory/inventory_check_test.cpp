// The Inventory Check screen: a query's fields, a query for a missing item
// clearing the previous one, the list modes of the zones that open it, and
// the product data cleared.
#include "inventory/inventory_check_dlg.h"
#include "inventory_screen_support.h"

using namespace inventory_test;

namespace {

// Items go straight into product tables and the Inventory Check dialog is then driven by window
// messages, as a user's typing and taps would drive it. The dialog is modal, so each test
// registers a handler for its template before opening it, and that handler must finish with the
// exit command or the opening call does not return. One helper runs a query, one reads the chosen
// type back, and a third opens the dialog through a center page to count the names offered.
class InventoryCheckTest : public InventoryScreenTest {
 protected:
  // Replaces the box's text and confirms with IDOK without choosing a list entry, so a name the
  // list does not offer can be queried too.
  static void Query(HWND dialog, const char16_t* name) {
    HWND box = GetDlgItem(dialog, CInventoryCheckDlg::kItemBox);
    SetWindowTextW(box, name);
    gwes::test::Command(dialog, IDOK);
  }
  static std::u16string TypeText(HWND dialog) {
    HWND list = GetDlgItem(dialog, CInventoryCheckDlg::kTypeList);
    const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers CB_ERR, which is negative, when nothing is selected; a cleared type
    // therefore reads as an empty string.
    if (index < 0) return u"";
    char16_t text[64] = {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The number of names the item box offers when a zone opens the screen.
  int OfferedBy(CCenterPageDlg& page, CenterZone zone) {
    // Stays -1 if the dialog never opens, which no expected count matches.
    int count = -1;
    gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      count = static_cast<int>(SendMessageW(GetDlgItem(dialog, CInventoryCheckDlg::kItemBox), CB_GETCOUNT, 0, 0));
      gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
    });
    page.OnZoneSelected(ZoneNumber(zone));
    return count;
  }
};

TEST_F(InventoryCheckTest, AQueryShowsTheItemAndAMissingOneLeavesNothingOfItBehind) {
  AddItem(&app_->m_productTable, u"Mug", -3, u"Inventory Part", u"Stock", 8.5);
  // The type is in mixed case, yet the price 6 must still come out as a percentage, "6.00%", where
  // Mug's 8.5 reads "8.50".
  AddItem(&app_->m_productTable, u"County Tax", 0, u"sales tax ITEM", u"", 6);
  CInventoryCheckDlg screen(nullptr);
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Query(dialog, u"Mug");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kHeading), u"Item Info");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kDescription), u"About Mug");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"-3");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kPriceBox), u"8.50");
    EXPECT_EQ(TypeText(dialog), u"Inventory Part");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CInventoryCheckDlg::kDetailButton)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_IVC_WAREHOUSE)));
    Screenshots("inventory_check");

    Query(dialog, u"County Tax");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kPriceBox), u"6.00%");

    // One letter longer than the stored "Mug", so a near match must not count as found.
    Query(dialog, u"Mugs");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kHeading), u"Mugs does not exist!");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kItemBox), u"");
    for (int id : {CInventoryCheckDlg::kDescription, CInventoryCheckDlg::kPriceBox})
      EXPECT_EQ(ItemText(dialog, id), u"") << id;
    // Stock falls back to "0" while the description and price go blank.
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"0");
    EXPECT_EQ(TypeText(dialog), u"");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CInventoryCheckDlg::kDetailButton)));
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
}

TEST_F(InventoryCheckTest, TheZonesOfferInventoryItemsOrAllItemsAndAnyItemCanBeQueried) {
  AddItem(u"Mug", 1);
  AddItem(u"Hamper", 1, u"Inventory Assembly");
  AddItem(u"Delivery", 0, u"Service");
  CInventoryCenterDlg inventory(nullptr);
  CCustomerCenterDlg customer(nullptr);
  CVendorCenterDlg vendor(nullptr);
  // Mug and Hamper count here; the Service item Delivery is left out, giving 2 of the 3.
  EXPECT_EQ(OfferedBy(inventory, CenterZone::InventoryCheck), 2);
  EXPECT_EQ(OfferedBy(inventory, CenterZone::InventoryItems), 3);
  EXPECT_EQ(OfferedBy(customer, CenterZone::CustomerItems), 3);
  EXPECT_EQ(OfferedBy(vendor, CenterZone::VendorItems), 3);

  CInventoryCheckDlg screen(nullptr);
  screen.m_nListMode = CInventoryCheckDlg::kInventoryItems;
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    // This list mode does not offer Delivery, but the query still finds it.
    Query(dialog, u"Delivery");
    EXPECT_EQ(TypeText(dialog), u"Service");
    // Cleared product data: nothing offered, nothing found.
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdClear);
    EXPECT_EQ(screen.m_itemBox.GetCount(), 0);
    Query(dialog, u"Mug");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kHeading), u"Mug does not exist!");
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  // The command must empty the table itself, not just the screen's list.
  EXPECT_EQ(app_->m_productTable.HasRows(), 0);
}

}  // namespace
