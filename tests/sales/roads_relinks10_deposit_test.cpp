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
  const std::vector<std::u16string> deposited = OnDepositScreen({kPayer}, {kPayer}, u"Checking");
  test_support::TakeBoxes();
  ASSERT_EQ(deposited, std::vector<std::u16string>{u"Harbour Cafe 5.00"});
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
  EXPECT_EQ(DepositedPaymentIds(), std::vector<short>{again.GetShortValue(PAYMENT_PDAID)});
  EXPECT_EQ(OnDepositScreen({kPayer}), std::vector<std::u16string>{});
  test_support::TakeBoxes();

  Run(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
  const std::vector<std::string> sent = server_.Requests(CMD_UPLOAD_PAYMENT_TO_DEPOSIT);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(test_support::Utf8(Str(txnId))), std::string::npos);
  EXPECT_FALSE(HeldPayment().m_bValid);
  Run(SYNC_UNDEPOSITED_PAYMENTS);
  EXPECT_FALSE(HeldPayment().m_bValid);
}

}  // namespace
