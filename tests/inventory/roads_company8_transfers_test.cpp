// Stock transfers (and a count) taken at one location and sent from its list
// or by a run after the user went to the other, across a restart of the
// program, and while the server no longer lists the location they were
// taken at.
#include "app/frame/default_backgrounds.h"
#include "app/server_commands.h"
#include "inventory/stock_counts.h"
#include "server/logon.h"
#include "server/upload_full_sync.h"
#include "transfer_road_support.h"
#include "../support/message_boxes.h"


using namespace inventory_test;

namespace {

class RoadsCompany8TransfersTest : public TransferRoadTest {
 protected:
  // 3 mugs given out to a customer at the warehouse.
  void GiveOutThreeAtTheWarehouse() {
    ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
    app_->m_strCurrentCompany = kWarehouse;
    EnterTransfer(TXN_OUTGOING, u"Beacon Bakery", {u"3"});
    test_support::TakeBoxes();  // the page's offer of the lists it misses
  }
};

TEST_F(RoadsCompany8TransfersTest, ATransferTakenAtTheWarehouseGoesFromItAfterTheSwitchAndARestart) {
  const short store = StockAfterRefresh(kStore);
  const short warehouse = StockAfterRefresh(kWarehouse);
  GiveOutThreeAtTheWarehouse();
  ChooseLocationWillPick(kStore);
  ASSERT_TRUE(app_->ChooseLocation());
  StartAgain();
  ASSERT_EQ(test_support::Str(app_->m_strCurrentCompany), kStore);
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT).size(), 1u);
  EXPECT_EQ(StockAfterRefresh(kWarehouse), warehouse - 3);
  EXPECT_EQ(StockAfterRefresh(kStore), store);
  test_support::ExpectNoBoxes();
}

// Taken at the warehouse, a transfer and a count wait while the user goes
// to the store and the program starts again. The runs send the transfer
// once, from the warehouse; the count waits for the warehouse's own upload.
TEST_F(RoadsCompany8TransfersTest, RunsAtTheStoreSendTheWarehousesTransferOnceAndLeaveItsCount) {
  const short store = StockAfterRefresh(kStore);
  const short warehouse = StockAfterRefresh(kWarehouse);
  GiveOutThreeAtTheWarehouse();
  StoreStockCount(*app_, u"MUG-BLU", 20);
  ChooseLocationWillPick(kStore);
  ASSERT_TRUE(app_->ChooseLocation());
  StartAgain();
  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = FALSE;
  LetProgressRun(2);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  ASSERT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT).size(), 1u);
  EXPECT_EQ(RunList(TXN_OUTGOING), u"Sent");
  CStockCheckRecord count;
  EXPECT_FALSE(FindStockCount(*app_, u"MUG-BLU", count));
  EXPECT_EQ(StockAfterRefresh(kStore), store);
  EXPECT_EQ(StockAfterRefresh(kWarehouse), warehouse - 3);

  app_->m_strCurrentCompany = kWarehouse;
  ASSERT_TRUE(FindStockCount(*app_, u"MUG-BLU", count));
  EXPECT_EQ(count.GetShortValue(STOCKCHECK_INVENTORY), 20);
  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(StockAfterRefresh(kWarehouse), 20);
  EXPECT_EQ(StockAfterRefresh(kStore), store);
  test_support::ExpectNoBoxes();
}

// Refused while the warehouse is closed, the transfer is kept as it was
// taken, and goes once the warehouse is listed again.
TEST_F(RoadsCompany8TransfersTest, ATransferOfALocationTheServerClosedWaitsUntilItIsListedAgain) {
  const short store = StockAfterRefresh(kStore);
  const short warehouse = StockAfterRefresh(kWarehouse);
  GiveOutThreeAtTheWarehouse();
  ASSERT_NO_FATAL_FAILURE(ServerListsWarehouse(false));

  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Upload Fail");
  EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"Unknown location Mill Lane Warehouse"});
  EXPECT_EQ(StockAfterRefresh(kStore), store);

  ASSERT_NO_FATAL_FAILURE(ServerListsWarehouse(true));
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  EXPECT_EQ(StockAfterRefresh(kWarehouse), warehouse - 3);
  EXPECT_EQ(StockAfterRefresh(kStore), store);
}

}  // namespace
