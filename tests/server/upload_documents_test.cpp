// Uploads of the other local documents against the stand-in server: the
// dependency order of purchase orders, bills and bill payments, references
// to documents uploaded earlier, refusals and the retry of the next run.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_documents.h"
#include "server/upload_writeback.h"
#include "wince/codepage.h"
#include "../support/record_fields.h"

namespace {

class UploadDocumentTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  template <class TRecord>
  TRecord Get(CTable& table, short id) {
    TRecord record;
    record.m_bValid = FALSE;
    table.FindByShort(&record, record.m_keyField.m_wPropId, id, TRUE);
    return record;
  }
  // A sent payment, and a deposit of it that waits for upload.
  void PutDepositOf(short paymentId, LPCTSTR paymentTxn, short depositId) {
    CReceivePaymentRecord payment;
    Put(app_->m_receivePaymentTable, payment, paymentId, DOC_SENT, {{u"TxnID", paymentTxn}});
    CPaymentDepositRecord deposit;
    const CString local(std::to_string(paymentId).c_str());
    Put(app_->m_paymentDepositTable, deposit, depositId, DOC_LOCAL, {{u"PaymentLocalID", local}});
  }
  static CString Text(CRecord& record, LPCTSTR name) {
    CField* f = test_support::FieldNamed(record, name);
    return f != nullptr ? f->FormatValue(2) : CString();
  }
  // A document of one line (2 x 12.50) waiting for upload.
  template <class TRecord>
  void PutOneLine(CTable& table, TRecord& document, short id, std::initializer_list<std::pair<LPCTSTR, LPCTSTR>> values) {
    Put(table, AddOneLine(document), id, DOC_LOCAL, values);
  }
  // The first local row whose property holds the text, read into `found`
  // with its lines; the tables are not all sorted on the property.
  template <class TRecord>
  bool Holds(CTable& table, WORD prop, const CString& text, TRecord& found) {
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      if (table.ReadCurrent(&found) && found.GetStringValue(prop) == text) return true;
    }
    return false;
  }
};

TEST_F(UploadDocumentTest, RefusedOrderHoldsBackOnlyItsOwnBills) {
  CPurchaseOrderRecord order;
  Put(app_->m_purchaseOrderTable, order, 1, DOC_LOCAL, {{u"PONo", u"P-100"}, {u"VenderName", u"Acme"}});
  CBillRecord bill;
  Put(app_->m_billTable, bill, 2, DOC_LOCAL, {{u"POLOCALID", u"1"}, {u"RefNO", u"B-1"}, {u"VenderName", u"Acme"}});
  CBillRecord other;
  Put(app_->m_billTable, other, 3, DOC_LOCAL, {{u"RefNO", u"B-2"}, {u"VenderName", u"Acme"}});
  server_->Script(R"({"114": [{"error1": true, "errorCode1": 3, "status1": "Vendor unknown"}]})");

  // The refused order does not stop the chain: the bill without an order
  // goes, the bill of the refused order waits unsent.
  EXPECT_EQ(UploadPendingBills(*app_, nullptr), 1);
  EXPECT_EQ(Requests(114), 1);
  EXPECT_EQ(Requests(160), 1);
  EXPECT_NE(server_->LogText().find("B-2"), std::string::npos);
  EXPECT_EQ(server_->LogText().find("B-1"), std::string::npos);
  CPurchaseOrderRecord refused = Get<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 1);
  EXPECT_EQ(Str(Text(refused, u"status")), u"3");
  EXPECT_EQ(Str(Text(refused, u"error")), u"Vendor unknown");
  CBillRecord waiting = Get<CBillRecord>(app_->m_billTable, 2);
  EXPECT_EQ(Str(Text(waiting, u"status")), u"1");
  CBillRecord goneAlone = Get<CBillRecord>(app_->m_billTable, 3);
  EXPECT_EQ(Str(Text(goneAlone, u"status")), u"2");

  // The next run sends the order once, then its bill with the order's id.
  EXPECT_EQ(UploadPendingBills(*app_, nullptr), 1);
  EXPECT_EQ(Requests(114), 2);
  EXPECT_EQ(Requests(160), 2);
  CBillRecord sentBill = Get<CBillRecord>(app_->m_billTable, 2);
  EXPECT_EQ(Str(Text(sentBill, u"POTxnID")).rfind(u"TX-", 0), 0u);
  EXPECT_EQ(Str(Text(sentBill, u"status")), u"2");
  EXPECT_GE(Requests(155) + Requests(153), 1);
  EXPECT_EQ(UploadPendingBills(*app_, nullptr), 1);
  EXPECT_EQ(Requests(160), 2);
}

TEST_F(UploadDocumentTest, UploadedOrderStaysOpenUntilItsBillsCoverIt) {
  const auto putOrder = [&](short id, LPCTSTR number, short quantity, LPCTSTR price) {
    CPurchaseOrderRecord order;
    CLineItemRecord line;
    FindFieldByServerName(line, u"ProductID")->SetValueFromText(u"MUG-BLU");
    line.SetShortById(LINE_QUANTITY, quantity);
    FindFieldByServerName(line, u"UnitPrice")->SetValueFromText(price);
    line.m_bValid = TRUE;
    order.m_items.Add(line);
    Put(app_->m_purchaseOrderTable, order, id, DOC_LOCAL, {{u"PONo", number}, {u"VenderName", u"Acme"}});
  };
  const auto holds = [&](const CString& number) {
    CPurchaseOrderRecord order;
    return app_->m_purchaseOrderTable.FindByString(&order, PO_NUMBER, number, TRUE) != 0;
  };
  // One order numbered on the handheld, one that takes the server's number.
  putOrder(1, u"P-200", 2, u"8.50");
  putOrder(4, u"", 1, u"5.00");
  CBillRecord part;
  Put(app_->m_billTable, part, 2, DOC_LOCAL, {{u"POLOCALID", u"1"}, {u"VenderName", u"Acme"}, {u"Amount", u"10"}});
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  CPurchaseOrderRecord billed = Get<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 1);
  CPurchaseOrderRecord unnumbered = Get<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 4);
  const CString serverNumbered = Text(unnumbered, u"PONo");
  ASSERT_EQ(Str(serverNumbered).rfind(u"PO-", 0), 0u);
  EXPECT_TRUE(holds(u"P-200"));  // billed 10 of 17: still open
  EXPECT_TRUE(holds(serverNumbered));

  // Both are open on the server: without their local rows they come back,
  // each asked for by its number.
  app_->m_purchaseOrderTable.DeleteWhereShort(PO_PDAID, 1);
  app_->m_purchaseOrderTable.DeleteWhereShort(PO_PDAID, 4);
  ASSERT_EQ(SyncDownloadOpenPurchaseOrders(*app_, nullptr), 1);
  EXPECT_TRUE(holds(u"P-200"));
  EXPECT_TRUE(holds(serverNumbered));

  // The rest of the order billed: it is closed, the other stays open.
  CBillRecord rest;
  Put(app_->m_billTable, rest, 3, DOC_LOCAL,
      {{u"POTxnID", Text(billed, u"TxnID")}, {u"VenderName", u"Acme"}, {u"Amount", u"7"}});
  ASSERT_EQ(UploadPendingBills(*app_, nullptr), 1);
  EXPECT_FALSE(holds(u"P-200"));
  EXPECT_TRUE(holds(serverNumbered));
}

TEST_F(UploadDocumentTest, UploadedInvoiceStaysOpenUntilItsPaymentsCoverIt) {
  // One invoice numbered on the handheld (25 and 2 of tax), one that takes
  // the server's number.
  CSalesRecord numbered;
  PutOneLine(app_->m_salesTable, numbered, 101, {{u"OrderID", u"H-1"}, {u"CustomerID", u"C-1"}, {u"TaxTotal", u"2"}});
  CSalesRecord unnumbered;
  PutOneLine(app_->m_salesTable, unnumbered, 102, {{u"CustomerID", u"C-2"}});
  ASSERT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  CSalesRecord sent = Get<CSalesRecord>(app_->m_salesTable, 101);
  const CString txnId = Text(sent, u"TxnID");
  sent = Get<CSalesRecord>(app_->m_salesTable, 102);
  const CString serverNumbered = Text(sent, u"OrderID");
  ASSERT_EQ(Str(serverNumbered).rfind(u"INV-", 0), 0u);

  // A refresh keeps both: the server lists them as open.
  ASSERT_EQ(SyncDownloadOpenInvoices(*app_, nullptr), 1);
  CSalesRecord held;
  for (const CString& number : {CString(u"H-1"), serverNumbered}) {
    ASSERT_TRUE(Holds(app_->m_salesTable, SALES_REF_ID, number, held)) << wince::ToUtf8(static_cast<LPCTSTR>(number));
    EXPECT_EQ(held.GetShortValue(SALES_STATUS), DOC_SENT);
  }

  // Part paid: still open, and without its local row it comes back with
  // its lines and what is left open on it.
  CReceivePaymentRecord part;
  Put(app_->m_receivePaymentTable, part, 103, DOC_LOCAL, {{u"InvoiceLOCALID", u"101"}, {u"Amount", u"10"}});
  ASSERT_EQ(UploadPendingReceivedPayments(*app_, nullptr), 1);
  app_->m_salesTable.DeleteWhereShort(SALES_PDAID, 101);
  app_->m_salesTable.DeleteWhereShort(SALES_PDAID, 102);
  ASSERT_EQ(SyncDownloadOpenInvoices(*app_, nullptr), 1);
  ASSERT_TRUE(Holds(app_->m_salesTable, SALES_REF_ID, u"H-1", held));
  EXPECT_EQ(Str(Text(held, u"TxnID")), Str(txnId));
  EXPECT_EQ(held.m_items.GetSize(), 1);
  EXPECT_DOUBLE_EQ(held.GetDoubleValue(SALES_BALANCE), 17.0);
  EXPECT_DOUBLE_EQ(held.GetDoubleValue(SALES_APPLIED_AMOUNT), 10.0);
  ASSERT_TRUE(Holds(app_->m_salesTable, SALES_REF_ID, serverNumbered, held));
  EXPECT_DOUBLE_EQ(held.GetDoubleValue(SALES_BALANCE), 25.0);

  // The rest paid: the refresh after the payment removes it as closed.
  CReceivePaymentRecord rest;
  Put(app_->m_receivePaymentTable, rest, 104, DOC_LOCAL, {{u"InvoiceTxnID", txnId}, {u"Amount", u"17"}});
  ASSERT_EQ(UploadPendingReceivedPayments(*app_, nullptr), 1);
  EXPECT_FALSE(Holds(app_->m_salesTable, SALES_REF_ID, u"H-1", held));
  EXPECT_TRUE(Holds(app_->m_salesTable, SALES_REF_ID, serverNumbered, held));
}

TEST_F(UploadDocumentTest, UploadedPaymentStaysUndepositedUntilADepositTakesIt) {
  CReceivePaymentRecord payment;
  Put(app_->m_receivePaymentTable, payment, 101, DOC_LOCAL,
      {{u"CustomerID", u"C-1"}, {u"Amount", u"30"}, {u"PaymentMethod", u"Cash"}});
  ASSERT_EQ(UploadPendingReceivedPayments(*app_, nullptr), 1);
  CReceivePaymentRecord sent = Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 101);
  const CString txnId = Text(sent, u"TxnID");
  ASSERT_FALSE(txnId.IsEmpty());
  CReceivePaymentRecord held;
  ASSERT_EQ(SyncDownloadUndepositedPayments(*app_, nullptr), 1);
  EXPECT_TRUE(Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 101).m_bValid);

  // Without its local row it comes back, listed beside the demo company's.
  app_->m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, 101);
  ASSERT_EQ(SyncDownloadUndepositedPayments(*app_, nullptr), 1);
  ASSERT_TRUE(Holds(app_->m_receivePaymentTable, PAYMENT_TXN_ID, txnId, held));
  EXPECT_DOUBLE_EQ(held.GetDoubleValue(PAYMENT_AMOUNT), 30.0);
  EXPECT_EQ(Str(Text(held, u"CustomerID")), u"C-1");
  EXPECT_TRUE(Holds(app_->m_receivePaymentTable, PAYMENT_TXN_ID, u"RP-T1", held));

  // Deposited: the refresh after the deposit removes it.
  CPaymentDepositRecord deposit;
  Put(app_->m_paymentDepositTable, deposit, 102, DOC_LOCAL, {{u"PaymentTxnID", txnId}});
  ASSERT_EQ(UploadPendingPaymentsToDeposit(*app_, nullptr), 1);
  EXPECT_FALSE(Holds(app_->m_receivePaymentTable, PAYMENT_TXN_ID, txnId, held));
  EXPECT_TRUE(Holds(app_->m_receivePaymentTable, PAYMENT_TXN_ID, u"RP-T1", held));
}

TEST_F(UploadDocumentTest, UploadedEstimateStaysListed) {
  CEstimateRecord estimate;
  PutOneLine(app_->m_estimateTable, estimate, 101, {{u"CustomerID", u"C-1"}});
  ASSERT_EQ(UploadPendingEstimates(*app_, nullptr), 1);
  CEstimateRecord sent = Get<CEstimateRecord>(app_->m_estimateTable, 101);
  const CString txnId = Text(sent, u"TxnID");
  ASSERT_FALSE(txnId.IsEmpty());
  ASSERT_EQ(SyncDownloadEstimates(*app_, nullptr), 1);
  EXPECT_TRUE(Get<CEstimateRecord>(app_->m_estimateTable, 101).m_bValid);

  app_->m_estimateTable.DeleteWhereShort(ESTIMATE_PDAID, 101);
  ASSERT_EQ(SyncDownloadEstimates(*app_, nullptr), 1);
  CEstimateRecord held;
  ASSERT_TRUE(Holds(app_->m_estimateTable, ESTIMATE_TXN_ID, txnId, held));
  EXPECT_EQ(Str(Text(held, u"OrderID")).rfind(u"EST-", 0), 0u);
  EXPECT_EQ(held.m_items.GetSize(), 1);
  EXPECT_TRUE(Holds(app_->m_estimateTable, ESTIMATE_TXN_ID, u"ES-T1", held));
}

TEST_F(UploadDocumentTest, RefusedDepositLeavesTheRunGoingAndTheSentOneGone) {
  // The server's undeposited payment, as an earlier download left it.
  PutDepositOf(5, u"RP-T1", 6);
  CPaymentDepositRecord refusedDeposit;
  Put(app_->m_paymentDepositTable, refusedDeposit, 7, DOC_LOCAL, {});
  server_->Script(R"({"173": [{}, {"error1": true, "errorCode1": 10, "status1": "No such payment"}]})");

  CRecordingProgressDlg dlg;
  UploadPendingPaymentsToDeposit(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(Requests(173), 2);
  EXPECT_NE(server_->LogText().find("RP-T1"), std::string::npos);
  // The sent deposit is gone, the refused one waits with the server's text.
  EXPECT_FALSE(Get<CPaymentDepositRecord>(app_->m_paymentDepositTable, 6).m_bValid);
  CPaymentDepositRecord stored = Get<CPaymentDepositRecord>(app_->m_paymentDepositTable, 7);
  ASSERT_TRUE(stored.m_bValid);
  EXPECT_EQ(Str(Text(stored, u"status")), u"3");
  EXPECT_EQ(Str(Text(stored, u"error")), u"No such payment");
  // The undeposited payments came down again: the deposited one is no
  // longer offered.
  EXPECT_EQ(Requests(172), 1);
  EXPECT_FALSE(Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 5).m_bValid);
}

// A run cut after its deposits went and before the refresh of the
// undeposited payments: the deposited payment is not offered again, to be
// deposited a second time.
TEST_F(UploadDocumentTest, ASentDepositTakesItsPaymentOutOfTheOfferAtOnce) {
  PutDepositOf(5, u"TX-40", 6);
  CReceivePaymentRecord other;
  Put(app_->m_receivePaymentTable, other, 8, DOC_SENT, {{u"TxnID", u"TX-41"}});

  CSyncRun run;
  EXPECT_EQ(UploadPaymentsToDeposit(run, 0), 1);
  EXPECT_EQ(Requests(173), 1);
  EXPECT_FALSE(Get<CPaymentDepositRecord>(app_->m_paymentDepositTable, 6).m_bValid);
  EXPECT_FALSE(Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 5).m_bValid);
  EXPECT_TRUE(Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 8).m_bValid);
}

TEST_F(UploadDocumentTest, PaymentOfARefusedInvoiceWaitsWithIt) {
  CSalesRecord refusedInvoice;
  Put(app_->m_salesTable, refusedInvoice, 1, DOC_UPLOAD_FAILED, {});
  CSalesRecord sentInvoice;
  Put(app_->m_salesTable, sentInvoice, 2, DOC_SENT, {{u"TxnID", u"TX-INV"}});
  CReceivePaymentRecord waits;
  Put(app_->m_receivePaymentTable, waits, 3, DOC_LOCAL, {{u"InvoiceLOCALID", u"1"}});
  CReceivePaymentRecord goes;
  Put(app_->m_receivePaymentTable, goes, 4, DOC_LOCAL, {{u"InvoiceLOCALID", u"2"}});

  EXPECT_EQ(RunSyncJob(*app_, SYNC_UPLOAD_RECEIVED_PAYMENTS, nullptr, 0, 0, nullptr), 1);
  EXPECT_EQ(Requests(170), 1);
  EXPECT_NE(server_->LogText().find("TX-INV"), std::string::npos);
  CReceivePaymentRecord held = Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 3);
  EXPECT_EQ(Str(Text(held, u"status")), u"1");
  CReceivePaymentRecord sent = Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 4);
  EXPECT_EQ(Str(Text(sent, u"status")), u"2");
}

TEST_F(UploadDocumentTest, BillPaymentTakesTheBillsIdAndADefaultNumber) {
  CBillRecord bill;
  // The demo company's unpaid bill, as a download left it.
  Put(app_->m_billTable, bill, 5, DOC_SENT, {{u"TxnID", u"BL-T1"}});
  CBillPaymentRecord payment;
  Put(app_->m_billPaymentTable, payment, 17, DOC_LOCAL, {{u"BillLOCALID", u"5"}});
  EXPECT_EQ(RunSyncJob(*app_, SYNC_UPLOAD_BILL_PAYMENTS, nullptr, 0, 0, nullptr), 1);
  const std::string log = server_->LogText();
  EXPECT_NE(log.find("\"17\",\"BL-T1\""), std::string::npos) << log;
  // Sent payments leave the table.
  EXPECT_EQ(app_->m_billPaymentTable.HasRows(), 0);
}

TEST_F(UploadDocumentTest, ReplyWithoutAFieldKeepsTheLocalValue) {
  CCheckRegisterRecord entry;
  Put(app_->m_checkRegisterTable, entry, 3, DOC_UPLOAD_FAILED, {{u"TxnID", u"TX-OLD"}, {u"error", u"old"}});
  server_->Script(R"({"179": [{"confPara1": [["RefNO", "R-9"]]}]})");
  EXPECT_EQ(RunSyncJob(*app_, SYNC_UPLOAD_CHECK_REGISTER, nullptr, 0, 0, nullptr), 1);
  CCheckRegisterRecord stored = Get<CCheckRegisterRecord>(app_->m_checkRegisterTable, 3);
  EXPECT_EQ(Str(Text(stored, u"status")), u"2");
  EXPECT_EQ(Str(Text(stored, u"TxnID")), u"TX-OLD");
  EXPECT_EQ(Str(Text(stored, u"RefNO")), u"R-9");
  EXPECT_EQ(Str(Text(stored, u"error")), u"");
}

TEST_F(UploadDocumentTest, CopyDownloadedWhileTheReplyWasLostGivesWayToTheDocument) {
  // The server takes each document and its reply is lost; the refresh of
  // the open documents then brings it down as a copy.
  CPurchaseOrderRecord order;
  CLineItemRecord line;
  FindFieldByServerName(line, u"ProductID")->SetValueFromText(u"MUG-BLU");
  line.m_bValid = TRUE;
  order.m_items.Add(line);
  Put(app_->m_purchaseOrderTable, order, 1, DOC_LOCAL, {{u"VenderName", u"Acme"}});
  CBillRecord bill;
  Put(app_->m_billTable, bill, 2, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"10"}});
  server_->Script(R"({"114": [{"cutAfterBytes": 400}], "160": [{"cutAfterBytes": 400}]})");
  RunSyncJob(*app_, SYNC_UPLOAD_PURCHASE_ORDERS, nullptr, 0, 0, nullptr);
  RunSyncJob(*app_, SYNC_UPLOAD_BILLS, nullptr, 0, 0, nullptr);
  server_->Script("{}");
  ASSERT_EQ(SyncDownloadOpenPurchaseOrders(*app_, nullptr), 1);
  ASSERT_EQ(SyncDownloadUnpaidBills(*app_, nullptr), 1);
  const WORD ordersWithCopy = app_->m_purchaseOrderTable.HasRows();
  const WORD billsWithCopy = app_->m_billTable.HasRows();
  TakeBoxes();

  // Sent again, each is the one the server holds; its copy is gone, the
  // document itself stays with its lines.
  EXPECT_EQ(UploadPendingBills(*app_, nullptr), 1);
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), ordersWithCopy - 1);
  EXPECT_EQ(app_->m_billTable.HasRows(), billsWithCopy - 1);
  CPurchaseOrderRecord sent = Get<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 1);
  EXPECT_EQ(Str(Text(sent, u"status")), u"2");
  EXPECT_EQ(sent.m_items.GetSize(), 1);
  CBillRecord sentBill = Get<CBillRecord>(app_->m_billTable, 2);
  EXPECT_EQ(Str(Text(sentBill, u"status")), u"2");
  EXPECT_FALSE(Text(sentBill, u"TxnID").IsEmpty());
}

TEST_F(UploadDocumentTest, SalesCopyDownloadedWhileTheReplyWasLostGivesWay) {
  // An invoice without a number of its own, an estimate and a received
  // payment: each reply is lost, the refresh brings the document down as a
  // copy under the server's number or id.
  CSalesRecord invoice;
  PutOneLine(app_->m_salesTable, invoice, 101, {{u"CustomerID", u"C-1"}});
  CEstimateRecord estimate;
  PutOneLine(app_->m_estimateTable, estimate, 102, {{u"CustomerID", u"C-1"}});
  CReceivePaymentRecord payment;
  Put(app_->m_receivePaymentTable, payment, 103, DOC_LOCAL, {{u"CustomerID", u"C-1"}, {u"Amount", u"5"}});
  server_->Script(R"({"120": [{"cutAfterBytes": 400}], "175": [{"cutAfterBytes": 400}],
                      "170": [{"cutAfterBytes": 400}]})");
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
  RunSyncJob(*app_, SYNC_UPLOAD_ESTIMATES, nullptr, 0, 0, nullptr);
  RunSyncJob(*app_, SYNC_UPLOAD_RECEIVED_PAYMENTS, nullptr, 0, 0, nullptr);
  server_->Script("{}");
  ASSERT_EQ(SyncDownloadOpenInvoices(*app_, nullptr), 1);
  ASSERT_EQ(SyncDownloadEstimates(*app_, nullptr), 1);
  ASSERT_EQ(SyncDownloadUndepositedPayments(*app_, nullptr), 1);
  const WORD invoicesWithCopy = app_->m_salesTable.HasRows();
  const WORD estimatesWithCopy = app_->m_estimateTable.HasRows();
  const WORD paymentsWithCopy = app_->m_receivePaymentTable.HasRows();
  TakeBoxes();

  // Sent again, each is the one the server holds and its copy is gone.
  EXPECT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  EXPECT_EQ(UploadPendingEstimates(*app_, nullptr), 1);
  EXPECT_EQ(UploadPendingReceivedPayments(*app_, nullptr), 1);
  EXPECT_EQ(app_->m_salesTable.HasRows(), invoicesWithCopy - 1);
  EXPECT_EQ(app_->m_estimateTable.HasRows(), estimatesWithCopy - 1);
  EXPECT_EQ(app_->m_receivePaymentTable.HasRows(), paymentsWithCopy - 1);
  CSalesRecord sent = Get<CSalesRecord>(app_->m_salesTable, 101);
  EXPECT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(sent.m_items.GetSize(), 1);
  CEstimateRecord sentEstimate = Get<CEstimateRecord>(app_->m_estimateTable, 102);
  EXPECT_EQ(sentEstimate.GetShortValue(ESTIMATE_STATUS), DOC_SENT);
  CReceivePaymentRecord sentPayment = Get<CReceivePaymentRecord>(app_->m_receivePaymentTable, 103);
  EXPECT_EQ(sentPayment.GetShortValue(PAYMENT_STATUS), DOC_SENT);
}

TEST_F(UploadDocumentTest, AReplyValueThatDoesNotFitLeavesTheDocumentsOwnAndIsTold) {
  struct Case {
    int kind;
    const char* script;
    LPCTSTR unfit;
    LPCTSTR told;
  };
  const Case cases[] = {
      {SYNC_UPLOAD_CHECKS, R"({"178": [{"confPara1": [["TxnID", "TX-9"], ["Totaltopay", "1e999"]]}]})", u"Totaltopay",
       u"Uploading document [TX-9]: the server's Totaltopay [1e999] does not fit; the document keeps its own"},
      {SYNC_UPLOAD_CARD_CHARGES, R"({"174": [{"confPara1": [["TxnID", "TX-9"], ["Totaltopay", "nan"]]}]})",
       u"Totaltopay",
       u"Uploading document [TX-9]: the server's Totaltopay [nan] does not fit; the document keeps its own"},
      {SYNC_UPLOAD_ALL_INVOICES, R"({"120": [{"confPara1": [["TxnID", "TX-9"], ["SubTotal", "-1e999"]]}]})",
       u"SubTotal",
       u"Uploading invoice [TX-9]: the server's SubTotal [-1e999] does not fit; the invoice keeps its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    CCheckRecord check;
    CCardChargeRecord charge;
    CSalesRecord invoice;
    CTable& table = c.kind == SYNC_UPLOAD_CHECKS        ? static_cast<CTable&>(app_->m_checkTable)
                    : c.kind == SYNC_UPLOAD_CARD_CHARGES ? static_cast<CTable&>(app_->m_cardChargeTable)
                                                         : static_cast<CTable&>(app_->m_salesTable);
    CRecord& document = c.kind == SYNC_UPLOAD_CHECKS        ? static_cast<CRecord&>(check)
                        : c.kind == SYNC_UPLOAD_CARD_CHARGES ? static_cast<CRecord&>(charge)
                                                             : static_cast<CRecord&>(invoice);
    if (CField* f = FindFieldByServerName(document, c.unfit)) f->SetValueFromText(u"25");
    if (&document == &check) Put(table, check, 1, DOC_LOCAL, {{u"FromName", u"Acme"}});
    if (&document == &charge) Put(table, charge, 1, DOC_LOCAL, {{u"FromName", u"Acme"}});
    if (&document == &invoice) Put(table, invoice, 1, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    server_->Script(c.script);
    CRecordingProgressDlg dlg;
    RunSyncJob(*app_, c.kind, &dlg, 0, 0, nullptr);
    dlg.Run();
    TakeBoxes();
    CRecord* stored = table.GetLayout();
    ASSERT_TRUE(table.FindByShort(stored, stored->m_keyField.m_wPropId, 1, TRUE));
    EXPECT_EQ(Str(Text(*stored, u"status")), u"2");
    EXPECT_EQ(Str(Text(*stored, u"TxnID")), u"TX-9");
    EXPECT_EQ(Str(Text(*stored, c.unfit)), u"25.00");
    EXPECT_TRUE(dlg.Saw(c.told));
    table.DeleteWhereShort(stored->m_keyField.m_wPropId, 1);
  }
}

// Two handhelds offline make the same next number: the downloaded order
// of another vendor under that number is no copy of the uploaded one.
TEST_F(UploadDocumentTest, AnUploadedOrderLeavesADownloadedOrderOfTheSameNumberAlone) {
  CPurchaseOrderRecord theirs;
  CLineItemRecord line;
  FindFieldByServerName(line, u"ProductID")->SetValueFromText(u"MUG-BLU");
  line.m_bValid = TRUE;
  theirs.m_items.Add(line);
  Put(app_->m_purchaseOrderTable, theirs, 1, DOC_SENT,
      {{u"VenderName", u"Northfield Paper Supply"}, {u"PONo", u"PO-1041"}, {u"TxnID", u"TX-THEIRS"}});
  CPurchaseOrderRecord ours;
  ours.m_items.Add(line);
  Put(app_->m_purchaseOrderTable, ours, 2, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"PONo", u"PO-1041"}});
  server_->Script(R"({"114": [{"confPara1": [["TxnID", "TX-OURS"], ["PONo", "PO-1041"]]}]})");
  EXPECT_EQ(RunSyncJob(*app_, SYNC_UPLOAD_PURCHASE_ORDERS, nullptr, 0, 0, nullptr), 1);
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 2);
  CPurchaseOrderRecord kept = Get<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 1);
  EXPECT_EQ(Str(Text(kept, u"TxnID")), u"TX-THEIRS");
  EXPECT_EQ(kept.m_items.GetSize(), 1);
  CPurchaseOrderRecord sent = Get<CPurchaseOrderRecord>(app_->m_purchaseOrderTable, 2);
  EXPECT_EQ(Str(Text(sent, u"TxnID")), u"TX-OURS");
}

}  // namespace
