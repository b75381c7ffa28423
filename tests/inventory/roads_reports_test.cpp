// Roads of a stock count through its report: counts given up on after a
// lost answer, then counted again, reach the server as the stock counted.
#include "inventory/stock_count_report_dlg.h"
#include "app/dialogs/search_dlg.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"
#include "../support/message_boxes.h"
#include "../support/text.h"

#include <string>

using namespace inventory_test;

namespace {

class RoadsReportsTest : public InventoryServerTest {};

// The first count's answer is lost and the user deletes the counts. A
// later count of the same figure is a new count, not the lost one sent
// again: the server takes it over what was moved since.
TEST_F(RoadsReportsTest, ACountDeletedAfterALostAnswerDoesNotSwallowTheNextCount) {
  CountThirtyWhoseAnswerIsLost();
  RunReport(CStockCountReportDlg::kCmdDelete);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);

  EXPECT_EQ(OtherHandheldMovesOut(4), "false");
  ASSERT_EQ(StoreStock(), 26);
  StoreStockCount(*app_, u"MUG-BLU", 30);
  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
  EXPECT_EQ(StoreStock(), 30);
}

// Another handheld sold from the store after this one took its items down;
// a count here equal to the stock this handheld still records is the stock
// now, and goes up like any other count rather than being dropped.
TEST_F(RoadsReportsTest, ACountEqualToAStaleRecordedStockStillReachesTheServer) {
  DemoLocations(kStore);
  const short recorded = StoreStock();
  EXPECT_EQ(OtherHandheldMovesOut(4), "false");
  StoreStockCount(*app_, u"MUG-BLU", recorded);
  const size_t before = Requests(130).size();
  RunReport(CStockCountReportDlg::kCmdUpload);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Requests(130).size(), before + 1);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
  EXPECT_EQ(StoreStock(), recorded);
}

// A service found through the stock check's Find and counted there holds
// no stock on the server. The location's counts still go up, the service
// left out, rather than the whole count refused over it.
TEST_F(RoadsReportsTest, AServiceCountedThroughFindDoesNotHoldBackTheCount) {
  CountThirtyAtTheStore();
  CStockCheckDlg screen(nullptr);
  gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [](HWND search) {
      HWND list = GetDlgItem(search, CSearchDlg::kList);
      gwes::test::Type("Gift");
      SendMessageW(list, LB_SETCURSEL, 0, 0);
      SendMessageW(search, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
    });
    gwes::test::Tap(dialog, CStockCheckDlg::kFindButton);
    ASSERT_EQ(ItemText(dialog, CStockCheckDlg::kItemBox), u"GIFTWRAP");
    gwes::test::Tap(dialog, IDC_STOCK_KEY3);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
    gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
  });
  screen.DoModal();
  CStockCheckRecord counted;
  ASSERT_TRUE(FindStockCount(*app_, u"GIFTWRAP", counted));

  RunReport(CStockCountReportDlg::kCmdUpload);
  test_support::ExpectNoBoxes();
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(Holds(sent[0], "GIFTWRAP")) << sent[0];
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
  EXPECT_EQ(StoreStock(), 30);
}

// Counts whose items the product data no longer holds (cleared from the
// Inventory Report) are not sent and not said to equal the stock: the box
// asks for the items, and once they are down the counts go as counted.
TEST_F(RoadsReportsTest, CountsWhoseItemsWereClearedWaitForTheItemsAndSaySo) {
  CountThirtyAtTheStore();
  CInventoryReportDlg inventory(nullptr);
  gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdClear);
    gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
  });
  inventory.DoModal();

  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(test_support::TakeBoxes(),
            std::vector<std::u16string>{u"Counted items are missing from this location's item list.\r\n"
                                        u"Please download the items, then upload again."});
  EXPECT_TRUE(Requests(130).empty());
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 1);

  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  RunReport(CStockCountReportDlg::kCmdUpload);
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Requests(130).size(), 1u);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
  EXPECT_EQ(StoreStock(), 30);
}

}  // namespace
