// Payment To Deposit: the undeposited payments offered, ticked into a
// total, stored as one record per payment; a deposited payment leaves the
// offer; the Customer page's zone opens the screen.
#include "gridctrl/GridNotify.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales_fixture.h"

#include "../support/message_boxes.h"
#include "../support/grid_taps.h"

using namespace sales_test;

namespace {

class DepositTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 10.00, u"");
    AddCustomer(u"Smith");
    AddAccount(u"Checking");
    AddPayment(41, u"Smith", 10.25, DOC_SENT, u"P-41");
    AddPayment(42, u"Adams", 20.50);
    AddPayment(43, u"Brown", 5);
  }
  static void Tap(HWND dialog, int row, int col) {
    test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, col);
  }
};

TEST_F(DepositTest, TickedPaymentsAreStoredOnePerRecordAndLeaveTheOffer) {
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    HWND grid = GetDlgItem(dialog, CPaymentToDepositDlg::kGrid);
    auto* screen = static_cast<CPaymentToDepositDlg*>(CWnd::FromHandle(dialog));
    (void)grid;
    ASSERT_EQ(screen->m_grid.GetRowCount(), 4);
    EXPECT_EQ(Str(screen->m_grid.GetItemText(1, 2)), u"Adams");
    Tap(dialog, 1, 0);
    Tap(dialog, 3, 0);  // Smith
    Tap(dialog, 2, 2);  // not the tick column
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"30.75");
    SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, u"Friday");
    test_support::ScreenshotsWithPanelDown("payment_to_deposit");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  ChooseCustomerZone(CenterZone::CustomerDeposits);
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 2);
  CPaymentDepositRecord smith;
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&smith, DEPOSIT_PAYMENT_LOCAL_ID, 41, TRUE));
  EXPECT_EQ(smith.GetShortValue(DEPOSIT_STATUS), 1);
  EXPECT_EQ(Str(smith.GetStringValue(DEPOSIT_AMOUNT)), u"10.25");
  EXPECT_EQ(Str(smith.GetStringValue(DEPOSIT_PAYMENT_TXN_ID)), u"P-41");
  EXPECT_EQ(Str(smith.GetStringValue(DEPOSIT_NOTES)), u"Friday");

  // Only Brown is offered now.
  CPaymentToDepositDlg again(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(again.m_grid.GetRowCount(), 2);
    EXPECT_EQ(Str(again.m_grid.GetItemText(1, 2)), u"Brown");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  again.DoModal();
}

// A deposit the store refuses keeps nothing and stays on the screen, saying
// so; Save once the store takes it stores all of it.
TEST_F(DepositTest, ADepositThatCannotBeStoredStaysOnTheScreen) {
  CPaymentToDepositDlg dlg(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    Tap(dialog, 1, 0);
    Tap(dialog, 3, 0);
    // A database name the object store refuses makes the add fail.
    app_->m_paymentDepositTable.Close();
    app_->m_paymentDepositTable.SetDbName(CString(u'x', 200));
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    EXPECT_TRUE(dlg.ContinueModal());
    const auto boxes = test_support::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(u"could not be stored"), std::u16string::npos);
    app_->m_paymentDepositTable.SetDbName(u"BQRPTDT");
    EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 0);
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  dlg.DoModal();
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 2);
}

}  // namespace
