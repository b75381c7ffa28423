// Pay Bill with an amount below nothing, new or re-opened from the Pay Bill
// List: it would make the bill owe more than it came to, here and on the
// server. It is refused with a word, the screen stays and nothing stored
// changes; 0 and more are paid as typed.
#include "bills_fixture.h"

#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_list_dlg.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace purchasing_test;

namespace {

const std::vector<std::u16string> kRefused = {u"Please enter an amount of 0 or more."};

class RoadsPurch7PayBillTest : public BillsTest {
 protected:
  void SetUp() override {
    BillsTest::SetUp();
    PutAccount(u"Checking", u"Bank", 1200.5);
    PutBill({5, u"Acme", 100.0, 2, u"INV-5", u"TX-5"});
  }
  // Saves `refused` on Pay Bill, then `paid`; what the screen showed after
  // the refused Save.
  std::u16string PayAfterRefused(CPayBillDlg& screen, const char16_t* refused, const char16_t* paid) {
    std::u16string shown;
    gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, refused);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
      EXPECT_EQ(TakeBoxes(), kRefused);
      shown = ItemText(dialog, CPayBillDlg::kAmountBox);
      SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, paid);
      gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    });
    EXPECT_EQ(screen.DoModal(), IDOK);
    return shown;
  }
};

TEST_F(RoadsPurch7PayBillTest, ANewPaymentBelowNothingIsRefused) {
  for (const char16_t* refused : {u"-20", u"-0.01"}) {
    SCOPED_TRACE(test_support::Utf8(refused));
    const short id = static_cast<short>(app_->m_nTransactionId);
    CPayBillDlg screen(nullptr);
    screen.m_bill = StoredBill(5);
    EXPECT_EQ(PayAfterRefused(screen, refused, u"0"), refused);
    EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 1);
    ASSERT_TRUE(Payment(id).m_bValid);
    EXPECT_EQ(Payment(id).GetDoubleValue(BILLPAY_AMOUNT), 0.0);
    app_->m_billPaymentTable.DeleteWhereShort(BILLPAY_PDAID, id);
  }
  EXPECT_EQ(OpenAmountOfBill(*app_, StoredBill(5), -1), 100.0);
}

TEST_F(RoadsPurch7PayBillTest, AReopenedPaymentTurnedNegativeKeepsItsStoredAmount) {
  PutPayment(30, 5, 40.0);
  CPayBillDlg screen(nullptr);
  screen.m_bill = StoredBill(5);
  screen.Reopen(Payment(30));
  const short id = static_cast<short>(app_->m_nTransactionId);
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"-40");
    gwes::test::Command(dialog, CPayBillDlg::kCmdSave);
    EXPECT_EQ(TakeBoxes(), kRefused);
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  screen.DoModal();
  ASSERT_TRUE(Payment(30).m_bValid);
  EXPECT_EQ(Payment(30).GetDoubleValue(BILLPAY_AMOUNT), 40.0);
  EXPECT_FALSE(Payment(id).m_bValid);
  EXPECT_EQ(OpenAmountOfBill(*app_, StoredBill(5), -1), 60.0);
}

}  // namespace
