// A deposit waiting to go, opened again from its list after a download took
// its payment away (deposited on the server since): Save with nothing to
// tick keeps the deposit and says why; with its payment there, Save stores
// it anew in its place.
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

class RoadsReopen7DepositTest : public SalesTest {
 protected:
  // Smith's sent payment 41 of 10.25 in deposit 60, waiting to go.
  void TakeDeposit(bool paymentHeld) {
    if (paymentHeld) AddPayment(41, u"Smith", 10.25, DOC_SENT, u"PAY-41");
    CPaymentDepositRecord deposit;
    deposit.SetShortById(DEPOSIT_PDAID, 60);
    deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, 41);
    deposit.SetStringById(DEPOSIT_PAYMENT_TXN_ID, u"PAY-41");
    deposit.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
    deposit.SetStringById(DEPOSIT_CUSTOMER, u"Smith");
    deposit.SetStringById(DEPOSIT_AMOUNT, u"10.25");
    deposit.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  }
};

TEST_F(RoadsReopen7DepositTest, ADepositWhosePaymentIsGoneStaysWhenSavedAsItStands) {
  TakeDeposit(false);
  EXPECT_EQ((EditAndSave<CPaymentToDepositListDlg, CPaymentToDepositDlg>()), u"10.25");
  const std::vector<std::u16string> boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u"no longer on the handheld"), std::u16string::npos);
  CPaymentDepositRecord kept;
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&kept, DEPOSIT_PDAID, 60, TRUE));
  EXPECT_EQ(Str(kept.GetStringValue(DEPOSIT_PAYMENT_TXN_ID)), u"PAY-41");
  EXPECT_EQ(DepositedPaymentIds(), std::vector<short>{41});
}

TEST_F(RoadsReopen7DepositTest, ADepositWithItsPaymentIsStoredAnewInItsPlace) {
  TakeDeposit(true);
  EXPECT_EQ((EditAndSave<CPaymentToDepositListDlg, CPaymentToDepositDlg>()), u"10.25");
  test_support::ExpectNoBoxes();
  CPaymentDepositRecord old;
  EXPECT_FALSE(app_->m_paymentDepositTable.FindByShort(&old, DEPOSIT_PDAID, 60, TRUE));
  EXPECT_EQ(DepositedPaymentIds(), std::vector<short>{41});
}

}  // namespace
