// Roads of stock through two handhelds: this one counts a location, the
// other moves stock out of it, and what both see after they synchronise is
// what the server holds.
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"

using namespace inventory_test;

namespace {

class RoadsStockTest : public InventoryServerTest {};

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
    CountThirtyWhoseAnswerIsLost();
    CStockCheckRecord kept;
    EXPECT_TRUE(FindStockCount(*app_, u"MUG-BLU", kept));  // not known to be sent: kept for the resend
    if (c.movedMeanwhile > 0) {
      EXPECT_EQ(OtherHandheldMovesOut(c.movedMeanwhile), "false");
    }
    RunReport(CStockCountReportDlg::kCmdUpload);
    EXPECT_FALSE(FindStockCount(*app_, u"MUG-BLU", kept));
    EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), 30);  // what this handheld counted
    EXPECT_EQ(StoreStock(), c.stock);
  }
}

}  // namespace
