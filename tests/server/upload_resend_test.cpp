// A run stopped after the server took an invoice and before the handheld
// noted the reply sends the invoice again on its next run; the server
// knows it for the one it holds and answers with the same transaction,
// even where what it holds since would refuse the document as new.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_documents.h"
#include "store/answer_wait.h"

#include <sqlite3.h>

namespace {

class UploadResendTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  CSalesRecord Invoice(short id, short quantity) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, u"C-1");
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, u"P-1");
    line.SetDoubleById(LINE_PRICE, 12.5);
    line.SetShortById(LINE_QUANTITY, quantity);
    line.m_bValid = TRUE;
    invoice.m_items.Add(line);
    invoice.m_bValid = TRUE;
    return invoice;
  }
  // Stores the invoice as it was before a run, as if the run's write-back
  // never happened; after the next run, its transaction id.
  CString UploadFrom(CSalesRecord invoice) {
    EXPECT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
    EXPECT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
    CSalesRecord sent;
    app_->m_salesTable.FindByShort(&sent, SALES_PDAID, invoice.GetShortValue(SALES_PDAID), TRUE);
    EXPECT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT);
    return sent.GetStringValue(SALES_TXN_ID);
  }
};

TEST_F(UploadResendTest, AnInvoiceSentAgainUnchangedIsStoredOnce) {
  const CSalesRecord before = Invoice(7, 2);
  const CString first = UploadFrom(before);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_EQ(Str(UploadFrom(before)), Str(first));
  EXPECT_EQ(Requests(120), 2);
  EXPECT_EQ(Stored(120), 1);

  // Another document under the same local id (after the ids wrapped) is a
  // document of its own.
  const CString other = UploadFrom(Invoice(7, 3));
  EXPECT_NE(Str(other), Str(first));
  EXPECT_EQ(Stored(120), 2);
}

TEST_F(UploadResendTest, APaymentThatPaidItsBillInFullIsTakenWhenSentAgain) {
  CBillRecord bill;
  bill.SetShortById(BILL_PDAID, 5);
  bill.SetShortById(BILL_STATUS, DOC_LOCAL);
  bill.SetStringById(BILL_VENDOR, u"Northfield Paper Supply");
  bill.SetDoubleById(BILL_AMOUNT, 30.0);
  bill.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  CBillPaymentRecord payment;
  payment.SetShortById(BILLPAY_PDAID, 6);
  payment.SetShortById(BILLPAY_STATUS, DOC_LOCAL);
  payment.SetShortById(BILLPAY_BILL_LOCAL_ID, 5);
  payment.SetDoubleById(BILLPAY_AMOUNT, 30.0);
  payment.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billPaymentTable.AddRecord(&payment));

  // The server takes the payment and the bill is paid; the reply is lost.
  server_->Script(R"({"164": [{"cutAfterBytes": 400}]})");
  EXPECT_EQ(UploadPendingBillPayments(*app_, nullptr), 0);
  ASSERT_TRUE(app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, 6, TRUE));
  // It stays as it was sent, waiting for that answer.
  EXPECT_EQ(payment.GetShortValue(BILLPAY_STATUS), DOC_LOCAL);
  EXPECT_EQ(ShownDocumentStatus(app_->m_billPaymentTable, 6, DOC_LOCAL), DOC_ANSWER_LOST);
  server_->Script("{}");
  TakeBoxes();

  EXPECT_EQ(UploadPendingBillPayments(*app_, nullptr), 1);
  for (const auto& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
  EXPECT_FALSE(app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, 6, TRUE));  // sent: gone
  EXPECT_EQ(Requests(164), 2);
  EXPECT_EQ(Stored(164), 1);
  EXPECT_EQ(ShownDocumentStatus(app_->m_billPaymentTable, 6, DOC_LOCAL), DOC_LOCAL);
}

}  // namespace
