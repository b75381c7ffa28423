// The local-id counter at the top of its 16 bits, over a handheld that has
// deleted documents: an id that something stored still names is not handed
// out again, so that what named the old document never lands on a new one.
#include "app_test_support.h"
#include "store/answer_wait.h"
#include "store/document_status.h"

#include <functional>

namespace {

constexpr const char16_t* kConfig = u"config";

// The id of a document deleted here; the row that names it is under 20.
constexpr short kGone = 10;
constexpr short kNaming = 20;

class RoadsIds9LocalIdsTest : public AppTest {
 protected:
  // The counter at its last id across a restart; the ids handed out next.
  std::vector<int> IdsPastTheTop(int count) {
    app_->m_nTransactionId = 32767;
    CSettingsStore::WriteInt(kConfig, u"transactionid", 32767);
    Restart();
    app_->SaveLoadSettings(FALSE);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(app_->NextTransactionId());
    return ids;
  }
};

TEST_F(RoadsIds9LocalIdsTest, AnIdStillNamedOrAwaitingItsAnswerIsNotHandedOutAgain) {
  const struct {
    const char* what;
    std::function<void(CAppData&)> store;
  } cases[] = {
      {"a payment of a deleted invoice",
       [](CAppData& app) {
         CReceivePaymentRecord payment;
         payment.SetShortById(PAYMENT_PDAID, kNaming);
         payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
         payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, kGone);
         payment.SetDoubleById(PAYMENT_AMOUNT, 15);
         payment.m_bValid = TRUE;
         ASSERT_TRUE(app.m_receivePaymentTable.AddRecord(&payment));
       }},
      {"a deposit of a deleted payment",
       [](CAppData& app) {
         CPaymentDepositRecord deposit;
         deposit.SetShortById(DEPOSIT_PDAID, kNaming);
         deposit.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
         deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, kGone);
         deposit.m_bValid = TRUE;
         ASSERT_TRUE(app.m_paymentDepositTable.AddRecord(&deposit));
       }},
      {"a bill payment of a deleted bill",
       [](CAppData& app) {
         CBillPaymentRecord payment;
         payment.SetShortById(BILLPAY_PDAID, kNaming);
         payment.SetShortById(BILLPAY_STATUS, DOC_LOCAL);
         payment.SetShortById(BILLPAY_BILL_LOCAL_ID, kGone);
         payment.m_bValid = TRUE;
         ASSERT_TRUE(app.m_billPaymentTable.AddRecord(&payment));
       }},
      {"a bill of a deleted purchase order",
       [](CAppData& app) {
         CBillRecord bill;
         bill.SetShortById(BILL_PDAID, kNaming);
         bill.SetShortById(BILL_STATUS, DOC_LOCAL);
         bill.SetShortById(BILL_PO_LOCAL_ID, kGone);
         bill.m_bValid = TRUE;
         ASSERT_TRUE(app.m_billTable.AddRecord(&bill));
       }},
      {"an invoice deleted while its upload's answer is lost",
       [](CAppData& app) {
         CAnswerWaitTable waits;
         ASSERT_TRUE(waits.Mark(app.m_salesTable, kGone));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.store(*app_);
    // 10 is named, 20 is a key: the next round starts at 11.
    EXPECT_EQ(IdsPastTheTop(3), (std::vector<int>{32767, 11, 12}));
  }
}

// Named by a payment and a deposit both, the id stays out until neither
// names it; then the round takes it again.
TEST_F(RoadsIds9LocalIdsTest, AnIdNamedByTwoRowsStaysOutUntilNeitherNamesIt) {
  CReceivePaymentRecord payment;
  payment.SetShortById(PAYMENT_PDAID, kNaming);
  payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, kGone);
  payment.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  CPaymentDepositRecord deposit;
  deposit.SetShortById(DEPOSIT_PDAID, 21);
  deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, kGone);
  deposit.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  EXPECT_EQ(IdsPastTheTop(2), (std::vector<int>{32767, 11}));

  ASSERT_TRUE(app_->m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, kNaming));
  EXPECT_EQ(IdsPastTheTop(2), (std::vector<int>{32767, 11}));
  ASSERT_TRUE(app_->m_paymentDepositTable.DeleteWhereShort(DEPOSIT_PDAID, 21));
  EXPECT_EQ(IdsPastTheTop(2), (std::vector<int>{32767, 10}));
}

}  // namespace
