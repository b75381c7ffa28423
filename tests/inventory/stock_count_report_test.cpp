// The Stock Count Report: the two filters over counted and uncounted items,
// sub-items under their parent, and Delete, all for the current location.
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_screen_support.h"

using namespace inventory_test;

namespace {

// Opens the stock count report over seeded items and counts and compares its grid, read as
// "name|recorded stock|count" text, with the rows expected. Counts are stored for whichever
// location is current, so the tests switch m_strCurrentCompany between stores and must set it to
// the location under test before the report opens.
class StockCountReportTest : public InventoryScreenTest {
 protected:
  // CheckDlgButton changes a box without notifying the dialog, so both boxes are set first and one
  // command then makes the report list again with the two together. The rows are copied while the
  // dialog is still up.
  std::vector<std::u16string> ReportRows(BOOL onlyCounted, BOOL onlyDifferent) {
    std::vector<std::u16string> rows;
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, onlyCounted ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyDifferent, onlyDifferent ? BST_CHECKED : BST_UNCHECKED);
      gwes::test::Command(dialog, CStockCountReportDlg::kOnlyDifferent);
      rows = Rows(report.m_grid);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
    return rows;
  }
};

// At North, Apple differs (5 against 7), Bread agrees (3 and 3), and Cheese and Delivery are
// uncounted. An uncounted item counts as 0, so Cheese differs (4 against 0) while Delivery (0 and
// 0) shows only with both filters off.
TEST_F(StockCountReportTest, TheFiltersListCountedAndDifferingItemsOfThisLocation) {
  TwoLocations();
  AddItem(u"Apple", 5);
  AddItem(u"Bread", 3);
  AddItem(u"Cheese", 4);
  AddItem(u"Delivery", 0, u"Service");
  StoreStockCount(*app_, u"Apple", 7);
  StoreStockCount(*app_, u"Bread", 3);
  // Cheese's count of 1 belongs to South and must not turn up in North's rows, where Cheese reads
  // 0.
  app_->m_strCurrentCompany = u"South";
  StoreStockCount(*app_, u"Cheese", 1);
  app_->m_strCurrentCompany = u"North";

  struct Case {
    BOOL onlyCounted, onlyDifferent;
    std::vector<std::u16string> rows;
  };
  const Case cases[] = {
      {TRUE, FALSE, {u"Apple|5|7", u"Bread|3|3"}},
      {TRUE, TRUE, {u"Apple|5|7"}},
      {FALSE, TRUE, {u"Apple|5|7", u"Cheese|4|0"}},
      {FALSE, FALSE, {u"Apple|5|7", u"Bread|3|3", u"Cheese|4|0", u"Delivery|0|0"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReportRows(c.onlyCounted, c.onlyDifferent), c.rows) << c.onlyCounted << c.onlyDifferent;
}

// Only the part before the first colon is matched with a parent, so "Parts:Bolts:M8" sits under
// Parts as "Bolts:M8". Tools and X are not items themselves, so their sub-items keep the full
// name.
TEST_F(StockCountReportTest, SubItemsShowUnderTheirParentWhateverItsCase) {
  for (const char16_t* name : {u"Parts", u"parts:Bolts", u"Parts:Bolts:M8", u"Tools:Saw", u"X:Y"})
    AddItem(name, 1);
  EXPECT_EQ(ReportRows(FALSE, FALSE),
            (std::vector<std::u16string>{u"Parts|1|0", u"   Bolts|1|0", u"   Bolts:M8|1|0", u"Tools:Saw|1|0",
                                         u"X:Y|1|0"}));
}

TEST_F(StockCountReportTest, DeleteRemovesOnlyThisLocationsCounts) {
  TwoLocations(u"South");
  AddItem(app_->GetCompanyProductTable(u"South"), u"Apple", 5);
  StoreStockCount(*app_, u"Apple", 2);
  app_->m_strCurrentCompany = u"North";
  AddItem(u"Apple", 5);
  StoreStockCount(*app_, u"Apple", 6);
  app_->m_strCurrentCompany = u"South";
  CStockCountReportDlg report(nullptr);
  gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"Apple|5|2"}));
    Screenshots("stock_count_report");
    gwes::test::Command(dialog, CStockCountReportDlg::kCmdDelete);
    // As opened, the report lists counted items only, so Apple's row goes with its count even
    // though the stock is still 5.
    EXPECT_TRUE(Rows(report.m_grid).empty());
    // The other location's counts are there, and listed after the change.
    ChooseLocationWillPick(u"North");
    gwes::test::Command(dialog, ID_CHANGE_LOCATION);
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"Apple|5|6"}));
    gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
  });
  EXPECT_EQ(report.DoModal(), IDCANCEL);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 1);
}

}  // namespace
