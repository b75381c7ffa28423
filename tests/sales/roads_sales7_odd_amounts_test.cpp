// Amounts the server sent to a fraction of a cent, as a download stores
// them: an open invoice of 2.675 and an undeposited payment of 1.005. Each
// screen shows them to the cent as they are stored and sent on, so that
// what is paid settles the invoice and the deposit is the amount shown.
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsSales7OddAmountsTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Smith");
    AddPaymentMethod(u"Cash");
    AddAccount(u"Checking");
  }
};

// The invoice is offered and proposed at 2.68, and paying that settles it.
TEST_F(RoadsSales7OddAmountsTest, AnOpenInvoiceOfAFractionOfACentIsProposedAndPaidToTheCent) {
  AddOpenInvoice(31, 2.675);
  std::vector<std::u16string> offered;
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    offered = ChooseCustomerAndPick(dialog, u"Smith");
    EXPECT_EQ(ItemText(dialog, CReceivePaymentDlg::kAmountBox), u"2.68");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  CReceivePaymentDlg screen(nullptr);
  screen.DoModal();
  gwes::test::ClearScripts();
  test_support::TakeBoxes();
  EXPECT_EQ(offered, std::vector<std::u16string>{u"INV9 2.68"});
  CSalesArray open;
  EXPECT_EQ(screen.FindOpenInvoices(open, u"Smith"), 0);
}

// The payment list, the deposit screen and its total, the stored deposit
// and the deposit list all say 1.01.
TEST_F(RoadsSales7OddAmountsTest, AnUndepositedPaymentOfAFractionOfACentIsDepositedAsShown) {
  AddPayment(41, u"Smith", 1.005, DOC_SENT, u"TX-80");
  CReceivePaymentListDlg payments(nullptr);
  gwes::test::OnModal(CReceivePaymentListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Str(payments.m_grid.GetItemText(1, 3)), u"1.01");
    gwes::test::Command(dialog, CReceivePaymentListDlg::kCmdExit);
  });
  payments.DoModal();

  CPaymentToDepositDlg deposit(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Str(deposit.m_grid.GetItemText(1, 3)), u"1.01");
    test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, 1);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"1.01");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  deposit.DoModal();
  CPaymentDepositRecord stored;
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&stored, DEPOSIT_PAYMENT_LOCAL_ID, 41, TRUE));
  EXPECT_EQ(Str(stored.GetStringValue(DEPOSIT_AMOUNT)), u"1.01");

  CPaymentToDepositListDlg list(nullptr);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), u"1.01");
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();
}

}  // namespace
