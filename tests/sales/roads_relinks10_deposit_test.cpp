// A payment taken here and put to deposit before it went up: sent, then
// cleared in the Data Manager before its deposit went up, it comes down
// again under a new local id, and the deposit still deposits it, once.
#include "app/server_commands.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kPayer = u"Harbour Cafe";

class RoadsRelinks10DepositTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddAccount(u"Checking");
    AddCustomer(kPayer);
    AddPaymentMethod(u"Cash");
  }
  // The payer's rows on the deposit screen, as amounts; with `deposit`, the
  // payer's row ticked and deposited to Checking.
  std::vector<std::u16string> OnDepositScreen(bool deposit = false) {
    std::vector<std::u16string> rows;
    CPaymentToDepositDlg screen(nullptr);
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < screen.m_grid.GetRowCount(); ++row) {
        if (Str(screen.m_grid.GetItemText(row, 2)) != kPayer) continue;
        rows.push_back(Str(screen.m_grid.GetItemText(row, 3)));
        if (deposit) test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
      }
      if (deposit) {
        PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CPaymentToDepositDlg::kAccountBox)), u"Checking", FALSE);
        gwes::test::Pump();
      }
      gwes::test::Command(dialog, deposit ? CPaymentToDepositDlg::kCmdSave : CPaymentToDepositDlg::kCmdExit);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return rows;
  }
  // The payer's payment held here; not valid when none.
  CReceivePaymentRecord HeldPayment() {
    CReceivePaymentRecord payment;
    if (!app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, kPayer, TRUE)) payment.ClearValues();
    return payment;
  }
};

TEST_F(RoadsRelinks10DepositTest, ADepositOfAPaymentSentAndClearedHereDepositsItWhenBroughtDownAgain) {
  Take(static_cast<short>(app_->NextTransactionId()), kPayer, 2);
  PayOnScreen(kPayer, u"5.00");
  ASSERT_EQ(OnDepositScreen(true), std::vector<std::u16string>{u"5.00"});
  Run(SYNC_UPLOAD_ALL_INVOICES);
  Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
  const CString txnId = HeldPayment().GetStringValue(PAYMENT_TXN_ID);
  ASSERT_FALSE(txnId.IsEmpty());

  ClearInTheDataManager(CSystemConfigDlg::kDeleteReceivePayment);
  test_support::TakeBoxes();
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  const CReceivePaymentRecord again = HeldPayment();
  ASSERT_TRUE(again.m_bValid);
  EXPECT_EQ(again.GetStringValue(PAYMENT_TXN_ID), txnId);
  std::vector<short> deposited;
  ForEachInKeyOrder(app_->m_paymentDepositTable, DEPOSIT_PDAID, [&](const CRecord& deposit, DWORD) {
    deposited.push_back(deposit.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID));
  });
  EXPECT_EQ(deposited, std::vector<short>{again.GetShortValue(PAYMENT_PDAID)});
  EXPECT_EQ(OnDepositScreen(), std::vector<std::u16string>{});

  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(test_support::Utf8(Str(txnId))), std::string::npos);
  EXPECT_FALSE(HeldPayment().m_bValid);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_FALSE(HeldPayment().m_bValid);
}

}  // namespace
