// A synchronisation run from a stock transfer's Tool menu sends a check that
// moves the balance of the transfer's account: the open screen shows the
// balance as the accounts now stored hold it, and keeps what was typed.
#include "inventory/stock_transfer_dlg.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "store/layouts_documents.h"
#include "../support/list_records.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

using namespace inventory_test;

namespace {

constexpr const char16_t* kBank = u"Harbour Savings Checking";  // 4250.75 in the demo company

class RoadsCrossBalanceTest : public InventoryServerTest {
 protected:
  void SetUp() override {
    InventoryServerTest::SetUp();
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
    LetProgressRun(1);
    ASSERT_TRUE(SyncDownloadAccounts(*app_, nullptr));
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsCrossBalanceTest, TheOpenTransferShowsItsAccountsBalanceTheSyncBrought) {
  CCheckRecord check;
  check.SetShortById(BANKING_PDAID, static_cast<short>(app_->NextTransactionId()));
  check.SetShortById(BANKING_STATUS, DOC_LOCAL);
  check.SetStringById(BANKING_ACCOUNT, kBank);
  check.SetDoubleById(BANKING_TOTAL, 50.75);
  check.m_items.Add(test_support::ItemLine(u"PAPER", 1, 50.75, u""));
  check.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_checkTable.SaveRecord(&check));

  CStockTransferDlg header(nullptr);
  header.m_nKind = TXN_INCOMING;
  gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CStockTransferDlg::kAccountBox, kBank);
    EXPECT_EQ(ItemText(dialog, CStockTransferDlg::kBalanceBox), u"4250.75");
    SetDlgItemTextW(dialog, CStockTransferDlg::kMemoBox, u"Typed before");
    LetProgressRun(1);
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    EXPECT_EQ(ItemText(dialog, CStockTransferDlg::kBalanceBox), u"4200.00");
    EXPECT_EQ(ItemText(dialog, CStockTransferDlg::kMemoBox), u"Typed before");
    gwes::test::Command(dialog, CStockTransferDlg::kCmdExit);
  });
  header.DoModal();
  test_support::TakeBoxes();
}

}  // namespace
