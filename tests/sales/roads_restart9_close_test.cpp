// The shell closes the program while the invoice screen holds a sale not
// stored, a line entered and the next code half typed: the screen goes
// asking nothing, nothing of the open sale is stored, and the invoice or
// estimate stored before it stays as it was. The same for a payment typed
// on Receive Payment.
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"

using namespace sales_test;

namespace {

class RoadsRestart9CloseTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddTaxCode(u"Tax", 0, TRUE);
    AddProduct(u"MUG", u"Mug", 8.25, u"Tax");
  }
  void RunScreen(int kind, const std::function<void(HWND)>& action) {
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = kind;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) { action(dialog); });
    screen.DoModal();
  }
};

TEST_F(RoadsRestart9CloseTest, AClosedInvoiceScreenStoresNothingOfItsOpenSale) {
  const struct {
    int kind;
    CTable& table;
  } kinds[] = {{CInvoiceDlg::kInvoice, app_->m_salesTable}, {CInvoiceDlg::kEstimate, app_->m_estimateTable}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    RunScreen(k.kind, [&](HWND dialog) {
      TypeAndEnter(dialog, "MUG");
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    ASSERT_EQ(k.table.HasRows(), 1);
    const int lines = CLineItemTable().HasRows();
    test_support::TakeBoxes();

    RunScreen(k.kind, [&](HWND dialog) {
      TypeAndEnter(dialog, "MUG");
      gwes::test::Type("MU");
      // What the shell's close does before the program ends.
      gwes::DestroyProgramWindows();
    });
    test_support::ExpectNoBoxes();
    EXPECT_EQ(k.table.HasRows(), 1);
    EXPECT_EQ(CLineItemTable().HasRows(), lines);
  }
}

TEST_F(RoadsRestart9CloseTest, AClosedPaymentScreenStoresNothingOfItsTypedPayment) {
  AddCustomer(u"Harbour Cafe");
  AddPaymentMethod(u"Cash");
  const auto type = [](HWND dialog, const char16_t* amount) {
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kMethodBox)), u"Cash", FALSE);
    PostSelectionDone(CWnd::FromHandle(GetDlgItem(dialog, CReceivePaymentDlg::kCustomerBox)), u"Harbour Cafe",
                      FALSE);
    gwes::test::Pump();
    SetDlgItemTextW(dialog, CReceivePaymentDlg::kAmountBox, amount);
  };
  {
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      type(dialog, u"12.50");
      gwes::test::Command(dialog, CReceivePaymentDlg::kCmdSave);
    });
    screen.DoModal();
  }
  ASSERT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
  test_support::TakeBoxes();
  {
    CReceivePaymentDlg screen(nullptr);
    gwes::test::OnModal(CReceivePaymentDlg::kPortraitTemplate, [&](HWND dialog) {
      type(dialog, u"7.25");
      gwes::DestroyProgramWindows();
    });
    screen.DoModal();
  }
  test_support::ExpectNoBoxes();
  EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), 1);
}

}  // namespace
