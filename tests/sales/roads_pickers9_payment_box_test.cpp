// The payment screens' boxes typed key by key, as the input panel types:
// the box completes each key to the name and shows what was typed, the
// customer with open invoices is asked about them once, and the name typed
// is the one stored.
#include "gridctrl/GridNotify.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"

#include "../support/grid_taps.h"
#include "../support/typed_box.h"

#include <string>

using namespace sales_test;

namespace {

// Smith and Smythe & Co share their first two letters, so "sm" fits both and only the third key
// tells them apart.
class RoadsPickers9PaymentBoxTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Acorn Farm");
    AddCustomer(u"Smith");
    AddCustomer(u"Smythe & Co");
    AddPaymentMethod(u"Cash");
    AddOpenInvoice(7, 40.0);
  }
};

TEST_F(RoadsPickers9PaymentBoxTest, ACustomerTypedKeyByKeyIsShownAsTypedAndAskedAboutOnce) {
  int pickers = 0;
  std::vector<std::u16string> shown;
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    // One script for each picker expected: the first opens while the name is typed, the second
    // when Smith is chosen from the list. Both are set beforehand because a modal picker opens
    // inside those calls and needs its cancel ready.
    for (int i = 0; i < 2; ++i)
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        ++pickers;
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdCancel);
      });
    HWND box = GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox);
    shown = test_support::TypeKeyByKey(box, "smit");
    // All four keys complete to Smith, yet the count is 1: a further key that leaves the name the
    // same does not ask again.
    EXPECT_EQ(pickers, 1);
    // Taking the boxes here leaves the later count to the second question alone.
    EXPECT_EQ(test_support::TakeBoxes().size(), 1u);
    // Chosen from the list: asked again.
    Choose(dialog, CReceivePaymentDlg::kCustomerBox, u"Smith");
    EXPECT_EQ(pickers, 2);
    EXPECT_EQ(test_support::TakeBoxes().size(), 1u);
    Choose(dialog, CReceivePaymentDlg::kMethodBox, u"Cash");
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, u"5.00");
    gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
  });
  screen.DoModal();
  // Brackets hold the part the box completed. The keys were lower case, but the text takes the
  // case of the name.
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"S[mith]", u"Sm[ith]", u"Smi[th]", u"Smit[h]"}));
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, u"Smith", TRUE));
  EXPECT_DOUBLE_EQ(payment.GetDoubleValue(PAYMENT_AMOUNT), 5.0);
}

TEST_F(RoadsPickers9PaymentBoxTest, ADepositAccountTypedKeyByKeyIsShownAsTypedAndStored) {
  // Both names begin with C, so the completion has to change on the way: "c" gives Cash drawer,
  // "ch" gives Checking.
  for (const char16_t* name : {u"Cash drawer", u"Checking"}) {
    CAccountRecord account = test_support::AccountRecord(name, u"Bank", 0);
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  }
  AddPayment(41, u"Smith", 10.25, DOC_SENT, u"P-41");
  std::vector<std::u16string> shown;
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    // The payment's row is selected first, so that the account and the save apply to payment 41.
    test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, 1, 0);
    shown = test_support::TypeKeyByKey(GetDlgItem(dialog, CPaymentToDepositDlg::kAccountBox), "che");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  CPaymentToDepositDlg screen(nullptr);
  screen.DoModal();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"C[ash drawer]", u"Ch[ecking]", u"Che[cking]"}));
  CPaymentDepositRecord deposit;
  // Only "che" was typed, so finding Checking shows that the completed name is stored, not just
  // the keys.
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&deposit, DEPOSIT_PAYMENT_LOCAL_ID, 41, TRUE));
  EXPECT_EQ(Str(deposit.GetStringValue(DEPOSIT_ACCOUNT)), u"Checking");
}

}  // namespace
