// A shop's day on one handheld against the stand-in server: the lists come
// down first, then the day's documents are taken as their screens store
// them, each naming the ones it pays, deposits or receives by local id, and
// one "Synchronize with server" run sends them.
#pragma once

#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "server/sync_new_components.h"
#include "server/upload_time_records.h"

#include <sqlite3.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

class ShopDayTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    StartServer();
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
    // The lists, and the open documents the demo company holds.
    ASSERT_TRUE(FullRun());
    ASSERT_TRUE(app_->HasCustomers());
  }

  // The "Synchronize with server" run with its progress dialog.
  BOOL FullRun() {
    CRecordingProgressDlg dlg;
    QueueFullSync(*app_, dlg);
    const BOOL done = dlg.Run() != 0;
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << wince::ToUtf8(box);
    return done;
  }

  // The program ended and started again on the same device.
  void Restart() {
    const CString port = app_->m_strServerPort;
    const BOOL openDocuments = app_->m_bActiveSyncDownloadOpenInvoice;
    app_ = std::make_unique<CAppData>();
    app_->m_strServerAddress = u"127.0.0.1";
    app_->m_strServerPort = port;
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
    if (openDocuments) DownloadOpenDocuments();
  }
  // The run brings every kind of open document too.
  void DownloadOpenDocuments() {
    for (BOOL* on : {&app_->m_bActiveSyncDownloadEstimate, &app_->m_bActiveSyncDownloadUnpaidBill,
                     &app_->m_bActiveSyncDownloadOpenInvoice, &app_->m_bActiveSyncDownloadOpenPO,
                     &app_->m_bActiveSyncDownloadTimeSheet, &app_->m_bActiveSyncDownloadUnDepositPayment})
      *on = TRUE;
  }
  // The rows of the table whose property holds the text; the last one read
  // into `found`.
  static int RowsOf(CTable& table, WORD prop, const CString& text, CRecord& found) {
    int rows = 0;
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      CRecord& row = *table.GetLayout();
      if (table.ReadCurrent(&row) && row.GetStringValue(prop) == text) {
        ++rows;
        found = row;
      }
    }
    return rows;
  }
  // The document the server knows by the id, held once; its local id.
  short LocalIdOf(int kind, const CString& txnId) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    CRecord found(*upload.table(*app_).GetLayout());
    EXPECT_EQ(RowsOf(upload.table(*app_), upload.txnIdProp, txnId, found), 1) << wince::ToUtf8(Str(txnId));
    return found.GetShortValue(upload.localIdProp);
  }

  static CLineItemRecord Line(LPCTSTR code, short quantity, double price, LPCTSTR tax = u"TAX") {
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, code);
    line.SetStringById(LINE_DES, code);
    line.SetShortById(LINE_QUANTITY, quantity);
    line.SetDoubleById(LINE_PRICE, price);
    line.SetStringById(LINE_TAX, tax);
    line.m_bValid = TRUE;
    return line;
  }
  static CString Money(double amount) {
    CString text;
    text.Format(u"%.2f", amount);
    return text;
  }
  short NextId() { return static_cast<short>(app_->NextTransactionId()); }

  // An invoice (or estimate) of one line, its tax at 7.5 % to the cent, as
  // the invoice screen stores it: the whole total still open.
  template <class TRecord>
  short TakeSale(CTable& table, LPCTSTR customer, CLineItemRecord line) {
    TRecord sale;
    sale.m_items.Add(line);
    const double sub = line.GetShortValue(LINE_QUANTITY) * line.GetDoubleValue(LINE_PRICE);
    const double tax = std::round(sub * 7.5) / 100;
    const short id = NextId();
    Put(table, sale, id, DOC_LOCAL,
        {{u"customer", customer},
         {u"SubTotal", Money(sub)},
         {u"Tax Amount", Money(tax)},
         {u"totaltopay", Money(sub + tax)}});
    if constexpr (std::is_same_v<TRecord, CSalesRecord>) {
      sale.SetDoubleById(SALES_BALANCE, sub + tax);
      sale.SetDoubleById(SALES_CASH, sub + tax);
      sale.SetDoubleById(SALES_NET_BOX, sub + tax);
      EXPECT_TRUE(table.SaveRecord(&sale));
    }
    return id;
  }
  short TakeInvoice(LPCTSTR customer, CLineItemRecord line) {
    return TakeSale<CSalesRecord>(app_->m_salesTable, customer, line);
  }
  short TakePayment(LPCTSTR customer, double amount, short invoiceId, LPCTSTR invoiceTxnId = u"") {
    const short id = NextId();
    Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), id, DOC_LOCAL,
        {{u"Customer", customer},
         {u"Amount", Money(amount)},
         {u"Payment", u"Cash"},
         {u"InvoiceTxnID", invoiceTxnId}});
    CReceivePaymentRecord payment;
    EXPECT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, id, TRUE));
    payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, invoiceId);
    EXPECT_TRUE(app_->m_receivePaymentTable.SaveRecord(&payment));
    return id;
  }
  // One row of a deposit: the payment's local id (or its server id for a
  // downloaded one), the customer and amount the deposit screen shows.
  short Deposit(short paymentId, LPCTSTR customer, double amount, LPCTSTR memo, LPCTSTR paymentTxnId = u"") {
    CPaymentDepositRecord row;
    row.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, paymentId);
    const short id = NextId();
    Put(app_->m_paymentDepositTable, row, id, DOC_LOCAL,
        {{u"Customer", customer},
         {u"Amount", Money(amount)},
         {u"Deposit Account", u"Harbour Savings Checking"},
         {u"Notes", memo},
         {u"PaymentTxnID", paymentTxnId}});
    return id;
  }
  short TakeOrder(LPCTSTR vendor, CLineItemRecord line) {
    CPurchaseOrderRecord order;
    order.m_items.Add(line);
    const short id = NextId();
    Put(app_->m_purchaseOrderTable, order, id, DOC_LOCAL,
        {{u"Vendor", vendor},
         {u"Total", Money(line.GetShortValue(LINE_QUANTITY) * line.GetDoubleValue(LINE_PRICE))}});
    return id;
  }
  // A bill receiving part of an order (its local id, or its server id for
  // a downloaded one).
  short TakeBill(LPCTSTR vendor, CLineItemRecord line, short orderId, LPCTSTR orderTxnId = u"") {
    CBillRecord bill;
    bill.m_items.Add(line);
    bill.SetShortById(BILL_PO_LOCAL_ID, orderId);
    const short id = NextId();
    Put(app_->m_billTable, bill, id, DOC_LOCAL,
        {{u"Vendor", vendor},
         {u"Amount", Money(line.GetShortValue(LINE_QUANTITY) * line.GetDoubleValue(LINE_PRICE))},
         {u"Terms", u"Net 30"},
         {u"POTxnID", orderTxnId}});
    return id;
  }
  short PayBill(LPCTSTR vendor, double amount, short billId, LPCTSTR billTxnId = u"") {
    CBillPaymentRecord payment;
    payment.SetShortById(BILLPAY_BILL_LOCAL_ID, billId);
    const short id = NextId();
    Put(app_->m_billPaymentTable, payment, id, DOC_LOCAL,
        {{u"Vendor", vendor},
         {u"Amount", Money(amount)},
         {u"PayAccount", u"Harbour Savings Checking"},
         {u"BillTxnID", billTxnId}});
    return id;
  }
  template <class TRecord>
  short TakeExpense(CTable& table, LPCTSTR payee, LPCTSTR account, double total) {
    TRecord expense;
    expense.m_items.Add(Line(u"RESTOCK", 1, total, u"NON"));
    const short id = NextId();
    Put(table, expense, id, DOC_LOCAL, {{u"Purchase From", payee}, {u"Total", Money(total)}});
    expense.SetStringById(BANKING_ACCOUNT, account);
    EXPECT_TRUE(table.SaveRecord(&expense));
    return id;
  }

  // The amounts of a field in the documents of a command the server
  // stored, in cents, in the order they came.
  std::vector<long> ServerCents(int command, const std::string& field) const {
    std::vector<long> cents;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((server_->dataDir() + "/uploads.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      const std::string sql =
          "SELECT json_extract(header, '$." + field + "') FROM uploads WHERE command = ? ORDER BY txn_id";
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, command);
        while (sqlite3_step(stmt) == SQLITE_ROW) cents.push_back(std::lround(sqlite3_column_double(stmt, 0) * 100));
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return cents;
  }
  // The upload requests in the server's log, each command once.
  int UploadRequests() const {
    std::set<int> commands;
    for (const DocumentUpload& upload : DocumentUploads()) commands.insert(upload.command);
    int count = 0;
    for (int command : commands) count += Requests(command);
    return count;
  }
};
