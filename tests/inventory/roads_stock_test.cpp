// Roads of stock through two handhelds: this one counts a location, the
// other moves stock out of it, and what both see after they synchronise is
// what the server holds.
#include "other_handheld_support.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"
#include "../support/text.h"

#include <string>

using namespace inventory_test;

namespace {

class RoadsStockTest : public InventoryServerTest {
 protected:
  void UploadCounts() {
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, BST_CHECKED);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdUpload);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
  }
  std::string OtherHandheldMovesOut(int units) {
    return inventory_test::OtherHandheldMovesOut(std::stoi(test_support::Utf8(std::u16string(app_->m_strServerPort))), units);
  }
  short StoreStock() {
    app_->ResetProductData();
    EXPECT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
    return StockOf(app_->GetCompanyProductTable(kStore), u"MUG-BLU");
  }
};

// The count's answer is cut after the server applied it; the resend comes
// after the other handheld's move. The count stands for the moment it was
// taken, so the move since stays in the stock.
TEST_F(RoadsStockTest, ACountSentAgainForItsLostAnswerKeepsTheOtherHandheldsMove) {
  const struct {
    int movedMeanwhile;
    short stock;
  } cases[] = {{4, 30 - 4}, {0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movedMeanwhile);
    DemoLocations(kStore);
    StoreStock();
    StoreStockCount(*app_, u"MUG-BLU", 30);
    Script(R"({"130": [{"cutAfterBytes": 150}]})");
    UploadCounts();
    Script("{}");
    CStockCheckRecord kept;
    EXPECT_TRUE(FindStockCount(*app_, u"MUG-BLU", kept));  // not known to be sent: kept for the resend
    if (c.movedMeanwhile > 0) {
      EXPECT_EQ(OtherHandheldMovesOut(c.movedMeanwhile), "false");
    }
    UploadCounts();
    EXPECT_FALSE(FindStockCount(*app_, u"MUG-BLU", kept));
    EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), 30);  // what this handheld counted
    EXPECT_EQ(StoreStock(), c.stock);
  }
}

}  // namespace
