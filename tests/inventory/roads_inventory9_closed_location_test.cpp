// Roads of the stock screens when a log-on brings another list of locations
// (the server closed the one the user was at, or a new handheld learns of
// them): what was counted there, and what the Inventory Report shows, must
// not become another location's stock.
#include "app/frame/default_backgrounds.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsInventory9ClosedLocationTest : public InventoryServerTest {
 protected:
  // Both locations' items down, then the program ends and starts again,
  // not yet logged on; meanwhile the server closes the warehouse.
  void WarehouseClosedAcrossARestart() {
    DemoLocations(kStore);
    StockAfterRefresh(kStore);
    ASSERT_EQ(app_->m_companyList.GetSize(), 2);
    app_->SaveLoadSettings(TRUE);
    app_.reset();
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    app_->SaveLoadSettings(FALSE);
    ASSERT_EQ(app_->m_companyList.GetSize(), 2);
    ServerSql("DELETE FROM locations WHERE name = 'Mill Lane Warehouse';");
  }
  // The inventory items of the main product table as the report lists them
  // in one location's view.
  std::vector<std::u16string> MainTableRows() {
    std::vector<std::u16string> rows;
    ForEachInKeyOrder(app_->m_productTable, LIST_FULLNAME, [&](const CRecord& item, DWORD) {
      if (!IsInventoryType(item.GetStringValue(PRODUCT_TYPE))) return;
      CString row;
      row.Format(u"%s|%d", static_cast<LPCTSTR>(item.GetStringValue(LIST_FULLNAME)),
                 static_cast<int>(item.GetShortValue(PRODUCT_INVENTORY)));
      rows.push_back(Str(row));
    });
    return rows;
  }
};

// The user goes to the warehouse and counts 7 there. The upload's own
// log-on moves the handheld to the store: the warehouse's count is not sent as the store's stock, the
// user is told, and it goes to the warehouse once the server lists it again.
TEST_F(RoadsInventory9ClosedLocationTest, ACountOfTheClosedLocationIsNotSentAsTheStoresStock) {
  ASSERT_NO_FATAL_FAILURE(WarehouseClosedAcrossARestart());
  const short store = StockOf(app_->GetCompanyProductTable(kStore), u"MUG-BLU");
  ASSERT_NE(store, 7);
  ChooseLocationWillPick(kWarehouse);
  ASSERT_TRUE(app_->ChooseLocation());
  StoreStockCount(*app_, u"MUG-BLU", 7);

  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(test_support::TakeBoxes(),
            std::vector<std::u16string>{u"The server no longer lists the location these counts were taken at.\r\n"
                                        u"They are kept for it and were not sent."});
  EXPECT_TRUE(Requests(CMD_STOCK_ADJUSTMENT).empty());
  EXPECT_EQ(Str(app_->m_strCurrentCompany), kStore);
  EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), store);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 1);
  EXPECT_EQ(StoreStock(), store);

  ASSERT_NO_FATAL_FAILURE(ServerListsWarehouse(true));
  app_->m_strCurrentCompany = kWarehouse;
  RunReport(CStockCountReportDlg::kCmdUpload);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT).size(), 1u);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
  EXPECT_EQ(StockAfterRefresh(kWarehouse), 7);
  EXPECT_EQ(StoreStock(), store);
}

// The report shows the warehouse, or all locations, when its Download logs
// on and finds the store alone: it then shows the store's items under one
// Stock column, as it would open, not the store's stock under the
// warehouse's name or under a column of its own.
TEST_F(RoadsInventory9ClosedLocationTest, TheReportFollowsTheLocationsItsDownloadFinds) {
  for (const char16_t* view : {kWarehouse, CInventoryReportDlg::kAllLocations}) {
    SCOPED_TRACE(test_support::Utf8(view));
    ASSERT_NO_FATAL_FAILURE(WarehouseClosedAcrossARestart());
    CInventoryReportDlg report(nullptr);
    gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CInventoryReportDlg::kLocationBox, view);
      ASSERT_EQ(Header(report.m_grid).size(), view == kWarehouse ? 2u : 3u);
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdDownload);
      EXPECT_EQ(app_->m_companyList.GetSize(), 1);
      EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", u"Stock"}));
      EXPECT_EQ(Rows(report.m_grid), MainTableRows());
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CInventoryReportDlg::kLocationBox)));
      EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), u"");
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
    test_support::ExpectNoBoxes();
    ServerSql("INSERT INTO locations(name) VALUES('Mill Lane Warehouse');");
  }
}

// A handheld that never logged on opens the report empty, its box off. The
// Download's log-on brings both locations: the box then offers them, at the
// store, and all locations show side by side.
TEST_F(RoadsInventory9ClosedLocationTest, TheReportOfANewHandheldOffersTheLocationsItsDownloadBrings) {
  ASSERT_EQ(app_->m_companyList.GetSize(), 0);
  CInventoryReportDlg report(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CInventoryReportDlg::kLocationBox)));
    EXPECT_TRUE(Rows(report.m_grid).empty());
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdDownload);
    ASSERT_EQ(app_->m_companyList.GetSize(), 2);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CInventoryReportDlg::kLocationBox)));
    EXPECT_EQ(ItemText(dialog, CInventoryReportDlg::kLocationBox), kStore);
    EXPECT_EQ(Rows(report.m_grid), MainTableRows());
    Choose(dialog, CInventoryReportDlg::kLocationBox, CInventoryReportDlg::kAllLocations);
    EXPECT_EQ(Header(report.m_grid), (std::vector<std::u16string>{u"Code", kStore, kWarehouse}));
    EXPECT_EQ(Rows(report.m_grid), (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|36|0", u"TEA-EB|80|0"}));
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  EXPECT_EQ(report.DoModal(), IDCANCEL);
  test_support::ExpectNoBoxes();
}

}  // namespace
