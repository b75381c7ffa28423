// A payment received against a sent invoice, opened again from its list
// after a download took the invoice away (closed on the server since) and
// saved: it stays against the invoice it was taken for.
#include "sales/receive_payment_dlg.h"
#include "sales/receive_payment_list_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"

using namespace sales_test;

namespace {

class RoadsReopen7PaymentTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Smith");
    AddPaymentMethod(u"Cash");
  }
  // Smith's 5.00 against INV9 (TX-31), waiting to go.
  void TakePayment(short localId) {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, localId);
    payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
    payment.SetStringById(PAYMENT_CUSTOMER, u"Smith");
    payment.SetStringById(PAYMENT_METHOD, u"Cash");
    payment.SetDoubleById(PAYMENT_AMOUNT, 5);
    payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, 50);
    payment.SetStringById(PAYMENT_INVOICE_TXN_ID, u"TX-31");
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
};

TEST_F(RoadsReopen7PaymentTest, AnEditedPaymentStaysAgainstItsInvoice) {
  for (const bool invoiceHeld : {true, false}) {
    SCOPED_TRACE(invoiceHeld ? "invoice held" : "invoice closed on the server");
    app_->m_receivePaymentTable.Delete();
    app_->m_salesTable.Delete();
    if (invoiceHeld) AddOpenInvoice(50, 20);
    TakePayment(41);
    EXPECT_EQ((EditAndSave<CReceivePaymentListDlg, CReceivePaymentDlg>()), u"5.00");
    test_support::ExpectNoBoxes();
    CReceivePaymentRecord edited;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&edited, PAYMENT_PDAID,
                                                        static_cast<short>(app_->m_nTransactionId - 1), TRUE));
    EXPECT_EQ(edited.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), 50);
    EXPECT_EQ(Str(edited.GetStringValue(PAYMENT_INVOICE_TXN_ID)), u"TX-31");
    EXPECT_NEAR(edited.GetDoubleValue(PAYMENT_AMOUNT), 5, 1e-9);
    CReceivePaymentRecord old;
    EXPECT_FALSE(app_->m_receivePaymentTable.FindByShort(&old, PAYMENT_PDAID, 41, TRUE));
  }
}

}  // namespace
