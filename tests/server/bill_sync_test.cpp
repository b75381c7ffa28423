// Bills and bill payments against the stand-in server: an uploaded bill is
// unpaid on the server until its uploaded payments cover it, is listed (and
// kept on the handheld) with what is still open, and leaves once paid; a bill without a
// vendor and a payment of a bill the server does not hold are refused.
#include "sync_test_fixture.h"

#include "server/upload_documents.h"

namespace {

class BillSyncTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  void PutBill(short id, LPCTSTR vendor, double amount) {
    CBillRecord bill;
    bill.SetShortById(BILL_PDAID, id);
    bill.SetShortById(BILL_STATUS, DOC_LOCAL);
    bill.SetStringById(BILL_VENDOR, vendor);
    bill.SetStringById(BILL_REF_NO, u"INV-77");
    bill.SetDoubleById(BILL_AMOUNT, amount);
    CLineItemRecord item;
    item.SetStringById(LINE_CODE, u"BAG-PAPER");
    item.SetShortById(LINE_QUANTITY, 10);
    item.SetDoubleById(LINE_PRICE, 6.0);
    item.m_bValid = TRUE;
    bill.m_items.Add(item);
    CLineItemRecord expense;
    expense.SetStringById(LINE_CODE, u"Rent");
    expense.SetDoubleById(LINE_PRICE, 40.0);
    expense.m_bValid = TRUE;
    bill.m_expenses.Add(expense);
    bill.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));
  }
  void PutPayment(short id, short billId, double amount) {
    CBillPaymentRecord payment;
    payment.SetShortById(BILLPAY_PDAID, id);
    payment.SetShortById(BILLPAY_STATUS, DOC_LOCAL);
    payment.SetShortById(BILLPAY_BILL_LOCAL_ID, billId);
    payment.SetDoubleById(BILLPAY_AMOUNT, amount);
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_billPaymentTable.AddRecord(&payment));
  }
  CBillRecord Bill(short id) {
    CBillRecord bill;
    if (!app_->m_billTable.FindByShort(&bill, BILL_PDAID, id, TRUE)) bill.ClearValues();
    return bill;
  }
  // The server id has no sort order: a walk over the table.
  CBillRecord BillByTxnId(const CString& txnId) {
    CBillRecord bill;
    for (int j = 0; j < app_->m_billTable.HasRows(); ++j) {
      app_->m_billTable.Open(0);
      app_->m_billTable.GetDatabase().SeekToIndex(j);
      if (app_->m_billTable.ReadCurrent(&bill) && bill.GetStringValue(BILL_TXN_ID) == txnId) return bill;
    }
    bill.ClearValues();
    return bill;
  }
};

TEST_F(BillSyncTest, UploadedBillStaysUnpaidForWhatIsOpenUntilItsPaymentsCoverIt) {
  PutBill(5, u"Northfield Paper Supply", 100.0);
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  const CString txnId = Bill(5).GetStringValue(BILL_TXN_ID);
  ASSERT_EQ(Str(txnId).rfind(u"TX-", 0), 0u);

  PutPayment(6, 5, 40.0);
  ASSERT_EQ(UploadPendingBillPayments(*app_, nullptr), 1);
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);  // sent payments leave the table
  // Still unpaid on the server, for what the sent payment left open.
  ASSERT_TRUE(Bill(5).m_bValid);
  EXPECT_DOUBLE_EQ(Bill(5).GetDoubleValue(BILL_AMOUNT), 60.0);
  ASSERT_EQ(Bill(5).m_items.GetSize(), 1);

  // Downloaded afresh, the bill comes with what is open and with its lines.
  app_->m_billTable.DeleteWhereShort(BILL_PDAID, 5);
  ASSERT_EQ(SyncDownloadUnpaidBills(*app_, nullptr), 1);
  CBillRecord unpaid = BillByTxnId(txnId);
  ASSERT_TRUE(unpaid.m_bValid);
  EXPECT_DOUBLE_EQ(unpaid.GetDoubleValue(BILL_AMOUNT), 60.0);
  EXPECT_EQ(unpaid.GetShortValue(BILL_STATUS), DOC_SENT);
  ASSERT_EQ(unpaid.m_items.GetSize(), 1);
  EXPECT_EQ(unpaid.m_items[0].GetShortValue(LINE_QUANTITY), 10);
  ASSERT_EQ(unpaid.m_expenses.GetSize(), 1);
  EXPECT_EQ(Str(unpaid.m_expenses[0].GetStringValue(LINE_CODE)), u"Rent");

  PutPayment(7, unpaid.GetShortValue(BILL_PDAID), 60.0);
  ASSERT_EQ(UploadPendingBillPayments(*app_, nullptr), 1);
  EXPECT_FALSE(BillByTxnId(txnId).m_bValid);  // paid: no longer unpaid, so gone
  EXPECT_TRUE(BillByTxnId(u"BL-T1").m_bValid);  // the demo company's own bill stays
}

TEST_F(BillSyncTest, BillWithoutVendorAndPaymentOfAnUnknownBillAreRefused) {
  PutBill(5, u"", 10.0);
  UploadPendingBills(*app_, nullptr);
  CBillRecord refused = Bill(5);
  EXPECT_EQ(refused.GetShortValue(BILL_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_NE(Str(refused.GetStringValue(BILL_ERROR)).find(u"no vendor"), std::u16string::npos);

  CBillRecord foreign;
  foreign.SetShortById(BILL_PDAID, 8);
  foreign.SetShortById(BILL_STATUS, DOC_SENT);
  foreign.SetStringById(BILL_TXN_ID, u"TX-NONE");
  foreign.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&foreign));
  PutPayment(9, 8, 5.0);
  RunSyncJob(*app_, SYNC_UPLOAD_BILL_PAYMENTS, nullptr, 0, 0, nullptr);
  CBillPaymentRecord payment;
  ASSERT_TRUE(app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, 9, TRUE));
  EXPECT_EQ(payment.GetShortValue(BILLPAY_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_NE(Str(payment.GetStringValue(BILLPAY_ERROR)).find(u"TX-NONE"), std::u16string::npos);
}

}  // namespace
