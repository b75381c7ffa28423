// The Receive Payment screen's customer box typed key by key, as the input
// panel types: the box completes each key to the customer and shows what
// was typed, the customer with open invoices is asked about them once, and
// the name typed is the payment's customer.
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"

#include <string>

using namespace sales_test;

namespace {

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
  // The edit part's text, with the selected part in brackets.
  static std::u16string Shown(HWND box) {
    HWND edit = GetDlgItem(box, IDC_COMBO_EDIT);
    std::u16string text = gwes::test::WindowText(edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start < end && end <= text.size())
      text = text.substr(0, start) + u"[" + text.substr(start, end - start) + u"]" + text.substr(end);
    return text;
  }
};

TEST_F(RoadsPickers9PaymentBoxTest, ACustomerTypedKeyByKeyIsShownAsTypedAndAskedAboutOnce) {
  int pickers = 0;
  std::vector<std::u16string> shown;
  CReceivePaymentDlg screen(nullptr);
  gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
    for (int i = 0; i < 2; ++i)
      gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
        ++pickers;
        gwes::test::Command(picker, COpenTxnPickDlg::kCmdCancel);
      });
    HWND box = GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox);
    for (char key : std::string("smit")) {
      SetFocus(GetDlgItem(box, IDC_COMBO_EDIT));
      gwes::test::Type(std::string(1, key).c_str());
      shown.push_back(Shown(box));
    }
    EXPECT_EQ(pickers, 1);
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
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"S[mith]", u"Sm[ith]", u"Smi[th]", u"Smit[h]"}));
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByString(&payment, PAYMENT_CUSTOMER, u"Smith", TRUE));
  EXPECT_DOUBLE_EQ(payment.GetDoubleValue(PAYMENT_AMOUNT), 5.0);
}

}  // namespace
