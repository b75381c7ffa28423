// A bill waiting to go, paid in part by a waiting bill payment, opened again
// from the Bill List and given another vendor: the first vendor's payment
// does not go on paying the other vendor's bill.
#include "bills_fixture.h"

#include "purchasing/bill_list_dlg.h"
#include "purchasing/bill_payments.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/message_boxes.h"

using namespace purchasing_test;

namespace {

class RoadsVendorChange10BillTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    AddVendor(u"Acme");
    AddVendor(u"Bolt");
    PutAccount(u"Checking", u"Bank", 1000.0);
    PutBill({5, u"Acme", 250.0, 1, u"INV-9"}, {Line(u"A1", 5, 50.0, u"Apple box")});
    PutPayment(20, 5, 100.0, u"Acme");
  }
  // What Pay Bill, opened on the bill, proposes to pay.
  std::u16string ProposedOnBill() {
    std::u16string proposed;
    CPayBillDlg screen(nullptr);
    screen.m_bill = StoredBill(5);
    screen.ShowBill();
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      proposed = ItemText(dialog, CPayBillDlg::kAmountBox);
      gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
    });
    screen.DoModal();
    return proposed;
  }
};

TEST_F(RoadsVendorChange10BillTest, APaymentOfTheFormerVendorLetsTheBillGo) {
  StoreBillAgainFor(u"Bolt");
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  ASSERT_EQ(app_->m_billTable.HasRows(), 1);
  EXPECT_EQ(Str(StoredBill(5).GetStringValue(BILL_VENDOR)), u"Bolt");
  const CBillPaymentRecord kept = Payment(20);
  ASSERT_TRUE(kept.m_bValid);
  EXPECT_EQ(Str(kept.GetStringValue(BILLPAY_VENDOR)), u"Acme");
  EXPECT_DOUBLE_EQ(kept.GetDoubleValue(BILLPAY_AMOUNT), 100.0);
  EXPECT_EQ(kept.GetShortValue(BILLPAY_BILL_LOCAL_ID), 0);
  EXPECT_EQ(Str(kept.GetStringValue(BILLPAY_BILL_TXN_ID)), u"");
  EXPECT_DOUBLE_EQ(OpenAmountOfBill(*app_, StoredBill(5)), 250.0);
  EXPECT_EQ(ProposedOnBill(), u"250.00");
}

// Stored again for its own vendor, the bill keeps the payment.
TEST_F(RoadsVendorChange10BillTest, APaymentOfTheSameVendorStaysWithTheBill) {
  StoreBillAgainFor(u"Acme");
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  EXPECT_EQ(Payment(20).GetShortValue(BILLPAY_BILL_LOCAL_ID), 5);
  EXPECT_EQ(ProposedOnBill(), u"150.00");
}

}  // namespace
