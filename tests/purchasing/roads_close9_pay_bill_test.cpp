// The shell closes the program while Pay Bill holds a payment typed on a
// part-paid bill and not stored: the screen goes asking nothing, the
// payments stored stay as they were, and the bill still shows as open
// what it showed before.
#include "bills_fixture.h"

#include "purchasing/pay_bill_dlg.h"

#include "../support/message_boxes.h"

#include "gwes/screen.h"

using namespace purchasing_test;

namespace {

class RoadsClose9PayBillTest : public BillsTest {};

TEST_F(RoadsClose9PayBillTest, APaymentTypedIsNotStored) {
  PutAccount(u"Checking", u"Bank", 1200.5);
  PutBill({5, u"Acme", 250.0, 2, u"INV-9", u"TX-5"});
  PutPayment(20, 5, 100.0);
  const int id = app_->m_nTransactionId;
  const auto open = [&] {
    CPayBillDlg screen(nullptr);
    EXPECT_TRUE(app_->m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, 5, TRUE));
    screen.ShowBill();
    return Str(screen.m_strAmount);
  };
  ASSERT_EQ(open(), u"150.00");

  CPayBillDlg screen(nullptr);
  ASSERT_TRUE(app_->m_billTable.FindByShort(&screen.m_bill, BILL_PDAID, 5, TRUE));
  screen.ShowBill();
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CPayBillDlg::kAccountBox, u"Checking");
    SetDlgItemTextW(dialog, CPayBillDlg::kAmountBox, u"99.99");
    SetDlgItemTextW(dialog, CPayBillDlg::kMemoBox, u"rest");
    // What the shell's close does before the program ends.
    gwes::DestroyProgramWindows();
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 1);
  EXPECT_DOUBLE_EQ(Payment(20).GetDoubleValue(BILLPAY_AMOUNT), 100.0);
  EXPECT_FALSE(Payment(static_cast<short>(id)).m_bValid);
  EXPECT_EQ(open(), u"150.00");
}

}  // namespace
