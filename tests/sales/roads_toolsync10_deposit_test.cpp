// Roads of a deposit half made while the Tool menu's synchronisation sends
// the payment ticked on it and brings the server's undeposited payments.
#include "app/server_commands.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales_fixture.h"
#include "server/upload_full_sync.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsToolsync10DepositTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    AddCustomer(u"Beacon Bakery");
    AddPaymentMethod(u"Cash");
    AddAccount(u"Checking");
    AddPayment(41, u"Beacon Bakery", 20.5, DOC_LOCAL);
    test_support::ToolMenuRuns(*app_, true, &CAppData::m_bActiveSyncDownloadUnDepositPayment);
  }
  // The grid's payments: "customer amount", " ticked" where ticked.
  static std::vector<std::u16string> Offered(CPaymentToDepositDlg& screen) {
    std::vector<std::u16string> offered;
    for (int row = 1; row < screen.m_grid.GetRowCount(); ++row)
      offered.push_back(Str(screen.m_grid.GetItemText(row, 2)) + u" " + Str(screen.m_grid.GetItemText(row, 3)) +
                        (screen.m_grid.GetItemData(row, 0) == 1 ? u" ticked" : u""));
    return offered;
  }
  // The payment ticked, the Tool menu's run, the screen turned and back.
  void ExpectOfferedOnceOverTheRun(bool cut) {
    CPaymentToDepositDlg screen(nullptr);
    std::vector<std::u16string> after, afterTurn;
    std::u16string amount;
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      ASSERT_EQ(screen.m_grid.GetRowCount(), 2);
      test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, 1, 0);
      const std::vector<std::u16string> said = SyncFromToolMenu(dialog);
      EXPECT_EQ(said.empty(), !cut);
      after = Offered(screen);
      Rotate(DMDO_90);
      afterTurn = Offered(screen);
      amount = ItemText(dialog, CPaymentToDepositDlg::kAmountBox);
      Rotate(DMDO_0);
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    // A cut answer ends the run before its downloads.
    std::vector<std::u16string> offered = {u"Beacon Bakery 20.50 ticked"};
    if (!cut) offered.push_back(u"Pippa's Flower Cart 48.00");
    EXPECT_EQ(after, offered);
    EXPECT_EQ(afterTurn, offered);
    EXPECT_EQ(amount, u"20.50");
    EXPECT_EQ(HeldPayments(u"Beacon Bakery"), std::vector<long>{2050});
  }
  test_support::ToolMenuApp program_;
};

// The payment ticked goes up with the run and comes down among the server's
// undeposited ones: the screen offers it once, still ticked, through a
// turn, and the payment is held once.
TEST_F(RoadsToolsync10DepositTest, APaymentSentByTheRunIsOfferedOnceAndStaysTicked) {
  ExpectOfferedOnceOverTheRun(false);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_RECEIVED_PAYMENT).size(), 1u);
}

// The upload's answer is cut after the server took the payment: it stays
// ticked, and the resend and the next download leave it held once.
TEST_F(RoadsToolsync10DepositTest, APaymentWhoseAnswerTheRunLostStaysTickedAndIsHeldOnce) {
  server_.Script(R"({"170": [{"cutAfterBytes": 150}]})");
  ExpectOfferedOnceOverTheRun(true);
  server_.Script("{}");
  RunSyncJob(*app_, SYNC_UPLOAD_RECEIVED_PAYMENTS, nullptr, 0, 0, nullptr);
  test_support::TakeBoxes();
  EXPECT_EQ(HeldPayments(u"Beacon Bakery"), std::vector<long>{2050});
  RunSyncJob(*app_, SYNC_UNDEPOSITED_PAYMENTS, nullptr, 0, 0, nullptr);
  test_support::TakeBoxes();
  EXPECT_EQ(HeldPayments(u"Beacon Bakery"), std::vector<long>{2050});
}

}  // namespace
