// The counting screens open at the warehouse when the server has closed it:
// the synchronisation of their Tool menu logs on and moves the handheld to
// the store. What they show is then the store's stock and count, and what is
// counted next is added to the store's count, not to the warehouse's.
#include "inventory/inventory_check_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "roads_invreport10_fixture.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsInvreport10CountsTest : public RoadsInvreport10Test {
 protected:
  // At the warehouse, MUG-BLU counted 7 there and 30 at the store; then the
  // server closes the warehouse.
  void CountedAtBothWhenTheWarehouseCloses() {
    ASSERT_NO_FATAL_FAILURE(BothLocationsDownThenRestart(kWarehouse));
    storeStock_ = StockOf(app_->GetCompanyProductTable(kStore), u"MUG-BLU");
    warehouseStock_ = StockOf(app_->GetCompanyProductTable(kWarehouse), u"MUG-BLU");
    ASSERT_NE(storeStock_, warehouseStock_);
    StoreStockCount(*app_, u"MUG-BLU", 7);
    app_->m_strCurrentCompany = kStore;
    StoreStockCount(*app_, u"MUG-BLU", 30);
    app_->m_strCurrentCompany = kWarehouse;
    ServerSql("DELETE FROM locations WHERE name = 'Mill Lane Warehouse';");
  }
  // The count held for MUG-BLU at a location, -1 for none.
  short CountAt(const char16_t* location) {
    const CString current = app_->m_strCurrentCompany;
    app_->m_strCurrentCompany = location;
    CStockCheckRecord row;
    const short count = FindStockCount(*app_, u"MUG-BLU", row) ? row.GetShortValue(STOCKCHECK_INVENTORY) : -1;
    app_->m_strCurrentCompany = current;
    return count;
  }
  static std::u16string Number(int n) {
    CString text;
    text.Format(u"%d", n);
    return Str(text);
  }

  short storeStock_ = 0;
  short warehouseStock_ = 0;
};

// The number typed in New before the synchronisation stays, and Add adds it
// to the store's count.
TEST_F(RoadsInvreport10CountsTest, StockCheckShowsTheStoresCountAfterTheSyncAndAddsToIt) {
  ASSERT_NO_FATAL_FAILURE(CountedAtBothWhenTheWarehouseCloses());
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(screen.m_itemBox, u"MUG-BLU");
    ASSERT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), Number(warehouseStock_));
    ASSERT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"7");
    SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, u"2");
    Synchronize(dialog);
    ASSERT_EQ(Str(app_->m_strCurrentCompany), kStore);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kItemBox), u"MUG-BLU");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), Number(storeStock_));
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"30");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), u"2");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"32");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(CountAt(kStore), 32);
  EXPECT_EQ(CountAt(kWarehouse), 7);
  test_support::TakeBoxes();
}

// The count report lists the store's counted item with the store's stock,
// in both its views (all items: also those whose stock is not 0).
TEST_F(RoadsInvreport10CountsTest, TheCountReportListsTheStoresCountsAfterTheSync) {
  for (UINT onlyCounted : {BST_CHECKED, BST_UNCHECKED}) {
    SCOPED_TRACE(onlyCounted);
    ASSERT_NO_FATAL_FAILURE(CountedAtBothWhenTheWarehouseCloses());
    const std::u16string counted = u"MUG-BLU|" + Number(storeStock_) + u"|30";
    const std::vector<std::u16string> after =
        onlyCounted == BST_CHECKED ? std::vector<std::u16string>{counted}
                                   : std::vector<std::u16string>{u"HAMPER-S|6|0", counted, u"TEA-EB|80|0"};
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, onlyCounted);
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyDifferent, BST_CHECKED);
      gwes::test::Command(dialog, CStockCountReportDlg::kOnlyCounted);
      ASSERT_EQ(Rows(report.m_grid), std::vector<std::u16string>{u"MUG-BLU|" + Number(warehouseStock_) + u"|7"});
      Synchronize(dialog);
      ASSERT_EQ(Str(app_->m_strCurrentCompany), kStore);
      EXPECT_EQ(Rows(report.m_grid), after);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
    test_support::TakeBoxes();
    ServerSql("INSERT INTO locations(name) VALUES('Mill Lane Warehouse');");
  }
}

// The item asked at the warehouse is asked again at the store.
TEST_F(RoadsInvreport10CountsTest, InventoryCheckShowsTheStoresStockAfterTheSync) {
  ASSERT_NO_FATAL_FAILURE(CountedAtBothWhenTheWarehouseCloses());
  CInventoryCheckDlg screen(nullptr);
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"MUG-BLU");
    gwes::test::Command(dialog, IDOK);
    ASSERT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), Number(warehouseStock_));
    Synchronize(dialog);
    ASSERT_EQ(Str(app_->m_strCurrentCompany), kStore);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kItemBox), u"MUG-BLU");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), Number(storeStock_));
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  screen.DoModal();
  test_support::TakeBoxes();
}

// A new handheld's Stock Check opened before any item came down: the
// synchronisation logs on and brings the items, which its item box then
// offers, and a count of one of them is the store's.
TEST_F(RoadsInvreport10CountsTest, TheStockCheckOffersTheItemsASyncBrought) {
  ASSERT_EQ(app_->m_companyList.GetSize(), 0);
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_TRUE(Entries(dialog, CStockCheckDlg::kItemBox).empty());
    Synchronize(dialog);
    ASSERT_EQ(app_->m_companyList.GetSize(), 2);
    EXPECT_EQ(Entries(dialog, CStockCheckDlg::kItemBox),
              (std::vector<std::u16string>{u"HAMPER-S", u"MUG-BLU", u"TEA-EB"}));
    Choose(screen.m_itemBox, u"MUG-BLU");
    EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kStockBox), u"36");
    SetDlgItemTextW(dialog, CStockCheckDlg::kNewBox, u"4");
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  screen.DoModal();
  EXPECT_EQ(CountAt(kStore), 4);
  test_support::TakeBoxes();
}

}  // namespace
