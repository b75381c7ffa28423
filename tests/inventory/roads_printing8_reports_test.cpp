// The two stock reports against what the handheld stores and the server
// holds, through a count, a transfer that went out and the reports' own
// download and upload.
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_counts.h"
#include "transfer_road_support.h"
#include "../support/message_boxes.h"

#include <string>

using namespace inventory_test;

namespace {

class RoadsPrinting8ReportsTest : public TransferRoadTest {
 protected:
  // The figures a report's grid shows beside an item, "" for no such row.
  static std::u16string RowOf(CGridCtrl& grid, const char16_t* item) {
    for (int row = 1; row < grid.GetRowCount(); ++row) {
      CString code = grid.GetItemText(row, 0);
      code.Trim();
      if (Str(code) != item) continue;
      std::u16string figures;
      for (int col = 1; col < grid.GetColumnCount(); ++col)
        figures += (col > 1 ? u"|" : u"") + Str(grid.GetItemText(row, col));
      return figures;
    }
    return u"";
  }
  // The inventory report, after its download when asked: MUG-BLU's row.
  std::u16string InventoryReport(bool download) {
    std::u16string shown;
    CInventoryReportDlg report(nullptr);
    gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
      if (download) gwes::test::Command(dialog, CInventoryReportDlg::kCmdDownload);
      shown = RowOf(report.m_grid, u"MUG-BLU");
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
    });
    report.DoModal();
    return shown;
  }
  // The stock count report of the counted items that differ, after a
  // command when given: MUG-BLU's row.
  std::u16string CountReport(UINT command = 0) {
    std::u16string shown;
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, BST_CHECKED);
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyDifferent, BST_CHECKED);
      report.OnFilterClicked();
      if (command != 0) gwes::test::Command(dialog, command);
      shown = RowOf(report.m_grid, u"MUG-BLU");
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    report.DoModal();
    return shown;
  }
};

TEST_F(RoadsPrinting8ReportsTest, TheReportsShowTheStockStoredThroughACountATransferAndADownload) {
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  StoreStockCount(*app_, u"MUG-BLU", 30);
  EXPECT_EQ(CountReport(), u"36|30");

  // Three given out and sent: the server's stock moves; the handheld's
  // reports show it once the items come down again.
  EnterTransfer(TXN_OUTGOING, u"Beacon Bakery", {u"3"});
  ASSERT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  test_support::TakeBoxes();  // the Inventory page's offer of the lists
  const std::u16string downloaded = InventoryReport(true);
  EXPECT_EQ(downloaded.substr(0, downloaded.find(u'|')), u"33");
  EXPECT_EQ(StockOf(app_->GetCompanyProductTable(kStore), u"MUG-BLU"), 33);
  EXPECT_EQ(CountReport(), u"33|30");

  // The count sent: the stock is what was counted, here and on the server,
  // and no count is left to differ.
  EXPECT_EQ(CountReport(CStockCountReportDlg::kCmdUpload), u"");
  test_support::ExpectNoBoxes();
  EXPECT_EQ(StockOf(app_->GetCompanyProductTable(kStore), u"MUG-BLU"), 30);
  const std::u16string after = InventoryReport(false);
  EXPECT_EQ(after.substr(0, after.find(u'|')), u"30");
  EXPECT_EQ(StockAfterRefresh(kStore), 30);
  EXPECT_EQ(InventoryReport(false), after);
}

}  // namespace
