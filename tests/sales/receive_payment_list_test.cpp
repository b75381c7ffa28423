// The received payment list: deposited payments left out, rows in customer
// order, choosing by the first column, and editing a payment, which stores
// it anew and only then removes the old row.
#include "gridctrl/GridNotify.h"
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"

using namespace sales_test;

namespace {

class ReceivePaymentListTest : public SalesTest {
 protected:
  void AddPayment(short id, const char16_t* customer, double amount, short status) {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, id);
    payment.SetShortById(PAYMENT_STATUS, status);
    payment.SetStringById(PAYMENT_CUSTOMER, customer);
    payment.SetDoubleById(PAYMENT_AMOUNT, amount);
    payment.SetStringById(PAYMENT_CARD_NO, u"5500000000000004");
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
  static void TapColumn(HWND dialog, int row, int col) {
    test_support::SelectGridCell(dialog, CReceivePaymentListDlg::kGrid, row, col);
  }
};

TEST_F(ReceivePaymentListTest, ListsUndepositedPaymentsAndEditsOneIntoANewRow) {
  AddPayment(41, u"smith", 10, 1);
  AddPayment(42, u"Adams", 20, 2);
  AddPayment(43, u"Brown", 30, 3);
  CPaymentDepositRecord deposit;
  deposit.SetShortById(DEPOSIT_PDAID, 50);
  deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, 43);
  deposit.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));

  CReceivePaymentListDlg list(nullptr);
  gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);  // Brown is in a deposit
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 2)), u"Adams");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 2)), u"smith");
    TapColumn(dialog, 1, 2);  // not the first column: nothing chosen
    EXPECT_EQ(list.ChosenId(), -1);
    TapColumn(dialog, 1, 0);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentListDlg::kStatus), u"Open");
    TapColumn(dialog, 2, 0);  // the second row takes over
    EXPECT_EQ(list.ChosenId(), 41);
    EXPECT_EQ(ItemText(dialog, CReceivePaymentListDlg::kStatus), u"Local");
    gwes::test::ScreenshotsInBothOrientations("receive_payment_list");
    // The "Status:" label lies on the page's background, not on a white box.
    RECT label;
    GetWindowRect(GetDlgItem(dialog, IDC_PAYLIST_STATUS_LABEL), &label);
    const gwes::test::ScreenImage screen = gwes::test::GrabScreen();
    EXPECT_EQ(screen.At(label.right - 2, label.top + 2), screen.At(label.right + 1, label.top + 2));
    EXPECT_NE(screen.At(label.right - 2, label.top + 2), RGB(255, 255, 255));
    gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"10.00");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kCardBox), u"************0004");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"12.50");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  list.DoModal();
  CReceivePaymentRecord old, edited;
  EXPECT_FALSE(app_->m_receivePaymentTable.FindByShort(&old, PAYMENT_PDAID, 41, TRUE));
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&edited, PAYMENT_PDAID, static_cast<short>(app_->m_nTransactionId - 1),
                                                      TRUE));
  EXPECT_NEAR(edited.GetDoubleValue(PAYMENT_AMOUNT), 12.5, 1e-9);
  EXPECT_EQ(Str(edited.GetStringValue(PAYMENT_CARD_NO)), u"5500000000000004");  // the masked text is not stored
  EXPECT_EQ(Str(edited.GetStringValue(PAYMENT_CUSTOMER)), u"smith");
}

}  // namespace
