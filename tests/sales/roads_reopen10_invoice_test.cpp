// An invoice waiting to go, paid in part against it, opened again from the
// Invoice List and given another customer: the payment of the first
// customer does not go on paying the other's invoice.
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"

#include "sales/invoice_header_dlg.h"

#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

class RoadsReopen10InvoiceTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Harbour Cafe");
    AddCustomer(u"Beacon Bakery");
    AddPaymentMethod(u"Check");
    AddProduct(u"MUG-BLU", u"Blue mug", 45.60, u"");
    AddLocalInvoice(71, u"Harbour Cafe", u"INV-5000", 45.60);
  }
};

TEST_F(RoadsReopen10InvoiceTest, APaymentOfTheFormerCustomerLetsTheInvoiceGo) {
  ASSERT_EQ(PayOnScreen(u"Harbour Cafe", u"20.00", false, u"Check", u"INV-5000"), u"45.60");
  Reopen(u"Harbour Cafe", [](HWND dialog, CInvoiceDlg&) {
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [](HWND header) {
      TypeName(header, CDocHeaderDlg::kCustomer, u"Beacon Bakery");
      gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    gwes::test::Command(dialog, CInvoiceDlg::kCustomerButton);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Beacon Bakery");
  });
  test_support::TakeBoxes();

  ASSERT_EQ(app_->m_salesTable.HasRows(), 1);
  EXPECT_EQ(HeldPayments(u"Harbour Cafe"), std::vector<long>{2000});
  EXPECT_TRUE(OpenBalancesById(u"Harbour Cafe").empty());
  const std::map<short, long> open = OpenBalancesById(u"Beacon Bakery");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open.begin()->second, 4560);
  ForEachInKeyOrder(app_->m_receivePaymentTable, PAYMENT_PDAID, [&](const CRecord& payment, DWORD) {
    EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), 0);
  });
}

}  // namespace
