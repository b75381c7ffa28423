// The Stock Check screen: counts added with the keypad per item and
// location, a shortfall shown with its sign, an unknown item storing
// nothing, and the count key that stays unique whatever the names hold.
#include "inventory/inventory_screens.h"
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_screen_support.h"

using namespace inventory_test;

namespace {

// Runs the stock check dialog against the app's tables and compares what its boxes show with the
// rows left in m_stockCheckTable. The screen tests seed products or counts, hand OnModal a
// callback that plays the user, and only then open the dialog, because the callback runs while the
// dialog is up. A count is stored under a key made of the item name and the current location, so a
// change of location changes which row is shown and written.
class StockCheckTest : public InventoryScreenTest {
 protected:
  // Takes the whole key, such as "Mug_North", not the item name. The lookup uses EXPECT because
  // gtest's ASSERT macros cannot return from a function that yields a value; after a miss the
  // number returned means nothing.
  short StoredCount(const char16_t* key) {
    CStockCheckRecord row;
    EXPECT_TRUE(app_->m_stockCheckTable.FindByString(&row, STOCKCHECK_NAME, key, TRUE)) << test_support::Utf8(key);
    return row.GetShortValue(STOCKCHECK_INVENTORY);
  }
  // Each character's distance from '0' picks the button, so "12" presses kDigitKeys[1] and then
  // kDigitKeys[2]. Pass digits only: a minus sign would index outside the array, which is why
  // negative numbers are put straight into the New box.
  static void Keys(HWND dialog, const char* digits) {
    for (const char* d = digits; *d; ++d) gwes::test::Command(dialog, CStockCheckDlg::kDigitKeys[*d - '0']);
  }
};

TEST_F(StockCheckTest, CountsAddUpPerItemAndLocationAndAShortfallKeepsItsSign) {
  TwoLocations();
  AddItem(u"Mug", 5);
  // The same name with a different stock at South means only the location can tell the two items
  // apart.
  AddItem(app_->GetCompanyProductTable(u"South"), u"Mug", -2);
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kHeading), u"");
    Choose(screen.m_itemBox, u"Mug");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kHeading), u"Product Stock Info");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kDescription), u"About Mug");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), u"5");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"0");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), u"");
    // The first digit starts a fresh number in the emptied New box.
    Keys(dialog, "12");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), u"12");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"12");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), u"0");
    Screenshots("stock_check");

    // The second Add must build on the first: 12 + 3 = 15, not 3.
    Choose(screen.m_itemBox, u"Mug");
    Keys(dialog, "3");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"15");

    // Another location shows its own stock (-2, not 65535) and its own
    // count, so Add starts from that location's number.
    ChooseLocationWillPick(u"South");
    gwes::test::Command(dialog, ID_CHANGE_LOCATION);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), u"-2");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"0");
    // South has no count yet, so 0 + 4 gives 4; carrying North's number over would give 19.
    SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, u"4");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"4");
    // A negative New lowers the count; Set zero keeps a row with 0.
    Choose(screen.m_itemBox, u"Mug");
    SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, u"-1");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"3");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdSetZero);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"0");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  // HasRows gives the number of rows here. North and South have one each, and South's stays
  // although its count is 0.
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 2);
  EXPECT_EQ(StoredCount(u"Mug_North"), 15);
  EXPECT_EQ(StoredCount(u"Mug_South"), 0);
}

// Mug is chosen first so that there is something on screen to clear. If it stayed selected behind
// the unknown name, Add or Set zero would leave a row for it, and the table would not be empty at
// the end.
TEST_F(StockCheckTest, AnUnknownItemClearsTheScreenAndStoresNothing) {
  AddItem(u"Mug", 5);
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(screen.m_itemBox, u"Mug");
    Choose(screen.m_itemBox, u"Mugz", TRUE);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kHeading), u"Mugz does not exist!");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kDescription), u"");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), u"0");
    SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, u"4");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdSetZero);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
}

TEST_F(StockCheckTest, TheReportSeenFromTheScreenLeavesTheCountAsItNowStands) {
  AddItem(u"Mug", 5);
  StoreStockCount(*app_, u"Mug", 9);
  CStockCheckRecord row;
  ASSERT_TRUE(FindStockCount(*app_, u"Mug", row));
  EXPECT_EQ(Str(row.GetStringValue(STOCKCHECK_NAME)), u"Mug_");
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CStockCheckDlg::kItemBox, u"Mug");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"9");
    // The report's callback has to be in place before the Report command, which opens the report
    // and comes back after it has closed. The check must then read the count again: the 9 it
    // showed has been deleted, so it shows 0.
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [](HWND report) {
      gwes::test::Command(report, CStockCountReportDlg::kCmdDelete);
      gwes::test::Command(report, CStockCountReportDlg::kCmdExit);
    });
    gwes::test::Command(dialog, CStockCheckDlg::kCmdReport);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"0");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  // The Inventory page's zone 3 opens the screen when items are present.
  CInventoryCenterDlg page(nullptr);
  page.OnZoneSelected(ZoneNumber(CenterZone::InventoryAdjustments));
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

// In the item name a backslash is doubled and an underscore becomes a backslash and a hyphen; the
// location is left as it is. The first underscore in a key is therefore the separator. Unescaped,
// A_B at C and A at B_C would both give A_B_C.
TEST_F(StockCheckTest, TheCountKeyNamesItemAndLocationWithoutAmbiguity) {
  struct Case {
    const char16_t* name;
    const char16_t* location;
    const char16_t* key;
  };
  const Case cases[] = {
      {u"Mug", u"North", u"Mug_North"},
      {u"Mug", u"", u"Mug_"},
      {u"A_B", u"C", u"A\\-B_C"},
      {u"A", u"B_C", u"A_B_C"},
      {u"A\\-B", u"C", u"A\\\\-B_C"},
  };
  for (const Case& c : cases) {
    // MakeStockCountKey is given only the item name and takes the location from the app, so the
    // current company must be set before the call.
    app_->m_strCurrentCompany = c.location;
    EXPECT_EQ(Str(MakeStockCountKey(c.name)), c.key) << test_support::Utf8(c.name) << " at " << test_support::Utf8(c.location);
  }
  // The two that once shared a key are two rows.
  app_->m_strCurrentCompany = u"C";
  StoreStockCount(*app_, u"A_B", 1);
  app_->m_strCurrentCompany = u"B_C";
  StoreStockCount(*app_, u"A", 2);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 2);
}

}  // namespace
