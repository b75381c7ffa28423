// Stock counts of two locations: when the server stops listing one of them
// the handheld works for the other alone, and what was counted at the closed
// one must not become that one's stock; counts cleared in the Data Manager
// leave nothing that the next count's upload is taken for.
#include "app/controls/option_tree_ctrl.h"
#include "app/dialogs/system_config_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"
#include "app/server_commands.h"
#include "server/logon.h"
#include "../support/message_boxes.h"


using namespace inventory_test;

namespace {

class RoadsCompany8CountsTest : public InventoryServerTest {
 protected:
  // The report's rows of the counted items of the current location.
  std::vector<std::u16string> CountedRows() {
    std::vector<std::u16string> rows;
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, BST_CHECKED);
      gwes::test::Command(dialog, CStockCountReportDlg::kOnlyCounted);
      rows = Rows(report.m_grid);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
    return rows;
  }
};

// Counted 30 at the store and 7 at the warehouse; then the warehouse is
// closed on the server and the next log-on lists the store alone.
TEST_F(RoadsCompany8CountsTest, ACountOfALocationNoLongerListedStaysOutOfTheOthersUpload) {
  ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  StoreStockCount(*app_, u"MUG-BLU", 30);
  app_->m_strCurrentCompany = kWarehouse;
  StoreStockCount(*app_, u"MUG-BLU", 7);
  const short warehouseBefore = StockOf(app_->GetCurrentProductTable(), u"MUG-BLU");
  ASSERT_NE(warehouseBefore, 7);

  ASSERT_NO_FATAL_FAILURE(ServerListsWarehouse(false));
  ASSERT_EQ(test_support::Str(app_->m_strCurrentCompany), kStore);

  const short storeBefore = StockOf(app_->GetCurrentProductTable(), u"MUG-BLU");
  CString shown;
  shown.Format(u"MUG-BLU|%d|30", storeBefore);
  EXPECT_EQ(CountedRows(), std::vector<std::u16string>{test_support::Str(shown)});
  RunReport(CStockCountReportDlg::kCmdUpload);
  ASSERT_EQ(Requests(CMD_STOCK_ADJUSTMENT).size(), 1u);
  EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), 30);
  EXPECT_EQ(StoreStock(), 30);
  EXPECT_EQ(CountedRows(), std::vector<std::u16string>{});

  // The warehouse's count is still held, and it is the warehouse's once the
  // server lists it again.
  ASSERT_NO_FATAL_FAILURE(ServerListsWarehouse(true));
  app_->m_strCurrentCompany = kWarehouse;
  ASSERT_EQ(CountedRows().size(), 1u);
  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(StockAfterRefresh(kWarehouse), 7);
  app_->m_strCurrentCompany = kStore;
  EXPECT_EQ(StoreStock(), 30);
  test_support::ExpectNoBoxes();
}

// The count of 30 whose answer was lost, then every count cleared in the
// Data Manager. Four mugs go out from another
// handheld, four come in, and the store is counted at 30 again: that count
// is the stock now, not the lost answer's batch sent again.
TEST_F(RoadsCompany8CountsTest, CountsClearedInTheDataManagerLeaveNoBatchToMatchTheNextCount) {
  CountThirtyWhoseAnswerIsLost();
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND config) {
    auto* tree =
        dynamic_cast<COptionTreeCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(config, CSystemConfigDlg::kOptionTree)));
    for (int i = 0; i < tree->GetRowCount(); ++i)
      if (tree->GetRow(i).nId == CSystemConfigDlg::kDeleteStockCount) tree->ClickRow(i);
    gwes::test::Command(config, IDOK);
  });
  CSystemConfigDlg config(nullptr);
  ASSERT_EQ(config.DoModal(), IDOK);
  test_support::TakeBoxes();
  CStockCheckRecord kept;
  ASSERT_FALSE(FindStockCount(*app_, u"MUG-BLU", kept));

  ASSERT_EQ(OtherHandheldMovesOut(4), "false");
  ASSERT_EQ(StoreStock(), 26);
  StoreStockCount(*app_, u"MUG-BLU", 30);
  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_FALSE(FindStockCount(*app_, u"MUG-BLU", kept));
  EXPECT_EQ(StoreStock(), 30);
}

}  // namespace
