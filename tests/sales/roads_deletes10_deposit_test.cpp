// A payment taken here and put to deposit, then cleared from the handheld
// before its deposit went up: the deposit names it by the id the server
// gave it, or, when the payment never went up, it stays here refused with
// a word and no money reaches the bank on the server.
#include "app/server_commands.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales_fixture.h"
#include "store/document_status.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kPayer = u"Harbour Cafe";

class RoadsDeletes10DepositTest : public SalesWithServerTest {
 protected:
  // The road with the named document sent before it was deleted, or not.
  void Walk(bool paymentSent);
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddAccount(u"Checking");
    AddCustomer(kPayer);
    AddPaymentMethod(u"Cash");
  }
  // The payer's row on the deposit screen ticked and deposited to Checking.
  void DepositOnScreen() {
    CPaymentToDepositDlg screen(nullptr);
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int row = 1; row < screen.m_grid.GetRowCount(); ++row)
        if (Str(screen.m_grid.GetItemText(row, 2)) == kPayer)
          test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
      PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CPaymentToDepositDlg::kAccountBox)), u"Checking", FALSE);
      gwes::test::Pump();
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
  }
  // The one deposit held here; not valid when none.
  CPaymentDepositRecord HeldDeposit() {
    CPaymentDepositRecord deposit;
    deposit.ClearValues();
    ForEachInKeyOrder(app_->m_paymentDepositTable, DEPOSIT_PDAID, [&](const CRecord& held, DWORD) {
      deposit.ClearValues();
      app_->m_paymentDepositTable.FindByShort(&deposit, DEPOSIT_PDAID, held.GetShortValue(DEPOSIT_PDAID), TRUE);
    });
    return deposit;
  }
  // Delete on the Deposit List's one row.
  static void DeleteOnDepositList() {
    CPaymentToDepositListDlg list(nullptr);
    gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
      ASSERT_EQ(list.m_grid.GetRowCount(), 2);
      test_support::SelectGridCell(dialog, CPaymentToDepositListDlg::kGrid, 1, 0);
      gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdDelete);
      gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
    });
    list.DoModal();
  }
};

// The payment cleared before or after it went up: the deposit goes up
// naming it only where the server has it; otherwise it is kept here
// refused, unsent, with why, until the user deletes it.
void RoadsDeletes10DepositTest::Walk(bool paymentSent) {
  const size_t before = server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT).size();
  Take(static_cast<short>(app_->NextTransactionId()), kPayer, 2);
  PayOnScreen(kPayer, u"5.00");
  DepositOnScreen();
  ASSERT_TRUE(HeldDeposit().m_bValid);
  CString paymentTxnId;
  if (paymentSent) {
    Run(SYNC_UPLOAD_ALL_INVOICES);
    Run(SYNC_UPLOAD_RECEIVED_PAYMENTS);
    paymentTxnId = HeldDeposit().GetStringValue(DEPOSIT_PAYMENT_TXN_ID);
    ASSERT_FALSE(paymentTxnId.IsEmpty());
  }
  ClearInTheDataManager(CSystemConfigDlg::kDeleteReceivePayment);
  test_support::TakeBoxes();

  for (int run = 0; run < 2; ++run) Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT);
  if (paymentSent) {
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_NE(sent.back().find(test_support::Utf8(Str(paymentTxnId))), std::string::npos);
    EXPECT_FALSE(HeldDeposit().m_bValid);
    return;
  }
  EXPECT_EQ(sent.size(), before);
  const CPaymentDepositRecord refused = HeldDeposit();
  EXPECT_EQ(refused.GetShortValue(DEPOSIT_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_TRUE(refused.GetBoolValue(DEPOSIT_HAS_ERROR));
  EXPECT_EQ(Str(refused.GetStringValue(DEPOSIT_ERROR)), u"The payment it deposits is no longer on the handheld");
  DeleteOnDepositList();
  EXPECT_FALSE(HeldDeposit().m_bValid);
  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT).size(), before);
}

TEST_F(RoadsDeletes10DepositTest, ADepositOfAPaymentSentThenClearedHereDepositsIt) { Walk(true); }
TEST_F(RoadsDeletes10DepositTest, ADepositOfAPaymentClearedBeforeItWentUpIsRefusedUnsent) { Walk(false); }

}  // namespace
