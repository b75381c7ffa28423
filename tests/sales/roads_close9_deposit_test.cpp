// The shell closes the program while Payment To Deposit has payments
// ticked and a memo typed, not stored: the screen goes asking nothing, the
// deposit stored before stays as it was and the ticked payments are still
// offered.
#include "gridctrl/GridNotify.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales_fixture.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include "gwes/screen.h"

using namespace sales_test;

namespace {

class RoadsClose9DepositTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Smith");
    AddAccount(u"Checking");
    AddPayment(41, u"Smith", 10.25);
    AddPayment(42, u"Adams", 20.50);
    AddPayment(43, u"Brown", 5);
  }
  static void Tick(HWND dialog, int row) {
    test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0);
  }
};

TEST_F(RoadsClose9DepositTest, TickedPaymentsAreNotStoredAndStayOffered) {
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    Tick(dialog, 1);  // Adams
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  CPaymentToDepositDlg(nullptr).DoModal();
  ASSERT_EQ(app_->m_paymentDepositTable.HasRows(), 1);
  test_support::TakeBoxes();

  CPaymentToDepositDlg screen(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(screen.m_grid.GetRowCount(), 3);
    Tick(dialog, 1);
    Tick(dialog, 2);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"15.25");
    SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, u"Friday");
    // What the shell's close does before the program ends.
    gwes::DestroyProgramWindows();
  });
  screen.DoModal();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 1);
  CPaymentDepositRecord adams;
  EXPECT_TRUE(app_->m_paymentDepositTable.FindByShort(&adams, DEPOSIT_PAYMENT_LOCAL_ID, 42, TRUE));

  CPaymentToDepositDlg again(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(again.m_grid.GetRowCount(), 3);
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  again.DoModal();
}

}  // namespace
