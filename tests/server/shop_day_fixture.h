// A shop's day on one handheld against the stand-in server: the lists come
// down first, then the day's documents are taken as their screens store
// them, each naming the ones it pays, deposits or receives by local id, and
// one "Synchronize with server" run sends them.
#pragma once

#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "server/logon.h"
#include "../support/list_records.h"
#include "server/upload_kinds.h"
#include "server/sync_new_components.h"
#include "server/upload_time_records.h"

#include <sqlite3.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

inline constexpr LPCTSTR kBakery = u"Beacon Bakery";
inline constexpr LPCTSTR kFlowers = u"Pippa's Flower Cart";
inline constexpr LPCTSTR kTeaRooms = u"Greystone Tea Rooms";
inline constexpr LPCTSTR kPaper = u"Northfield Paper Supply";

class ShopDayTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    // A lost answer looks like a server out of reach; the server stays put.
    Services().autoConfigNetwork.Wire([](CAppData&) -> BOOL { return FALSE; });
    StartServer();
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
    // The lists, and the open documents the demo company holds.
    ASSERT_TRUE(FullRun());
    ASSERT_TRUE(app_->HasCustomers());
  }

  // The "Synchronize with server" run with its progress dialog; a run
  // that may fail may leave its message boxes.
  BOOL FullRun(bool mayFail = false) {
    CRecordingProgressDlg dlg;
    QueueFullSync(*app_, dlg);
    const BOOL done = dlg.Run() != 0;
    for (const std::u16string& box : TakeBoxes())
      if (!mayFail) ADD_FAILURE() << wince::ToUtf8(box);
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
  // Moves the test to handheld n of the shop, its runs bringing the open
  // documents too.
  void UseHandheld(size_t n) {
    SyncTest::UseHandheld(n);
    DownloadOpenDocuments();
  }

  // The run brings every kind of open document too.
  void DownloadOpenDocuments() {
    for (BOOL* on : {&app_->m_bActiveSyncDownloadEstimate, &app_->m_bActiveSyncDownloadUnpaidBill,
                     &app_->m_bActiveSyncDownloadOpenInvoice, &app_->m_bActiveSyncDownloadOpenPO,
                     &app_->m_bActiveSyncDownloadTimeSheet, &app_->m_bActiveSyncDownloadUnDepositPayment})
      *on = TRUE;
  }
  // The rows of the kind's table the server knows by the id; the last one
  // read into `found`.
  int RowsByTxnId(int kind, const CString& txnId, CRecord* found = nullptr) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    CTable& table = upload.table(*app_);
    if (found == nullptr) return RowsHolding(table, upload.txnIdProp, txnId);
    int rows = 0;
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      CRecord& row = *table.GetLayout();
      if (table.ReadCurrent(&row) && row.GetStringValue(upload.txnIdProp) == txnId) {
        ++rows;
        *found = row;
      }
    }
    return rows;
  }
  // The document the server knows by the id, held once; its local id.
  short LocalIdOf(int kind, const CString& txnId) {
    const DocumentUpload& upload = *FindDocumentUpload(kind);
    CRecord found(*upload.table(*app_).GetLayout());
    EXPECT_EQ(RowsByTxnId(kind, txnId, &found), 1) << wince::ToUtf8(Str(txnId));
    return found.GetShortValue(upload.localIdProp);
  }

  static CLineItemRecord Line(LPCTSTR code, short quantity, double price, LPCTSTR tax = u"TAX") {
    return test_support::TaxedLine(code, quantity, price, tax);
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
  // An invoice, an estimate and the invoice made of an estimate as the
  // invoice screen stores them; a fixture may take them on the screens.
  virtual short TakeInvoice(LPCTSTR customer, CLineItemRecord line) {
    return TakeSale<CSalesRecord>(app_->m_salesTable, customer, line);
  }
  virtual short TakeEstimate(LPCTSTR customer, CLineItemRecord line) {
    return TakeSale<CEstimateRecord>(app_->m_estimateTable, customer, line);
  }
  virtual short InvoiceTheEstimate(short /*estimateId*/, LPCTSTR customer, CLineItemRecord line) {
    return TakeInvoice(customer, line);
  }
  // A received payment, a deposit row and a bill payment as their screens
  // store them; a fixture may take them on the screens themselves.
  virtual short TakePayment(LPCTSTR customer, double amount, short invoiceId, LPCTSTR invoiceTxnId = u"") {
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
  virtual short Deposit(short paymentId, LPCTSTR customer, double amount, LPCTSTR memo, LPCTSTR paymentTxnId = u"") {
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
  virtual short PayBill(LPCTSTR vendor, double amount, short billId, LPCTSTR billTxnId = u"") {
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

  // A finished hour and a half of Ada's delivery work for the joinery,
  // stored as the time tracking window stores it; it goes up from there.
  short TakeTimeRecord() {
    CTimeTrackingRecord record;
    record.ClearValues();
    const short id = NextId();
    record.SetShortById(TIME_ID, id);
    record.SetStringById(TIME_ENTITY, u"Ada Fenwick");
    record.SetStringById(TIME_DATE, app_->TodayDateText(app_->CurrentTime()));
    record.SetStringById(TIME_CUSTOMER, u"Marlow & Sons Joinery");
    record.SetStringById(TIME_SERVICE, u"DELIVERY");
    record.SetStringById(TIME_DURATION, u"01:30");
    record.SetStringById(TIME_PAYROLL, u"Hourly Wage");
    record.SetBoolById(TIME_RUNNING, FALSE);
    record.SetBoolById(TIME_UPLOADED, FALSE);
    record.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
    return id;
  }

  // The amounts of a field in the documents of a command the server
  // stored, in cents, smallest first.
  std::vector<long> ServerCents(int command, const std::string& field) const {
    std::vector<long> cents;
    ForEachServerRow("uploads.db",
                     "SELECT json_extract(header, '$." + field + "') FROM uploads WHERE command = ? ORDER BY txn_id",
                     BindCommand(command),
                     [&](sqlite3_stmt* stmt) { cents.push_back(std::lround(sqlite3_column_double(stmt, 0) * 100)); });
    std::sort(cents.begin(), cents.end());
    return cents;
  }
  // The texts of a field in the documents of a command the server stored.
  std::vector<std::string> ServerTexts(int command, const std::string& field) const {
    std::vector<std::string> texts;
    ForEachServerRow(
        "uploads.db",
        "SELECT ifnull(json_extract(header, '$." + field + "'), '') FROM uploads WHERE command = ? ORDER BY txn_id",
        BindCommand(command),
        [&](sqlite3_stmt* stmt) { texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))); });
    return texts;
  }
  // The upload requests in the server's log, each command once.
  int UploadRequests() const {
    std::set<int> commands;
    for (const DocumentUpload& upload : DocumentUploads()) commands.insert(upload.command);
    int count = 0;
    for (int command : commands) count += Requests(command);
    return count;
  }

  // The day, in the order the shop took it; with `restart` the program
  // ends and starts again between each two steps.
  std::vector<Waiting> TakeTheDay(bool restart) {
    std::vector<Waiting> day;
    const auto step = [&](int kind, short id, bool stays = false) {
      day.push_back({kind, id});
      if (stays) stays_.insert(id);
      if (restart) Restart();
    };
    // 3 mugs: 25.50 + 1.91 tax, 10.00 paid at the counter.
    const short first = TakeInvoice(kBakery, Line(u"MUG-BLU", 3, 8.50));
    step(SYNC_UPLOAD_ALL_INVOICES, first);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, TakePayment(kBakery, 10.00, first));
    // 2 teas: 8.40 + 0.63.
    const short second = TakeInvoice(kBakery, Line(u"TEA-EB", 2, 4.20));
    step(SYNC_UPLOAD_ALL_INVOICES, second);
    // One payment of 26.44 split over the rest of both.
    const short rest = TakePayment(kBakery, 17.41, first);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, rest);
    const short other = TakePayment(kBakery, 9.03, second);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, other);
    // A cash sale of gift wrapping, 2.00 + 0.15, paid at once.
    const short cash = TakeInvoice(kFlowers, Line(u"GIFTWRAP", 1, 2.00));
    step(SYNC_UPLOAD_ALL_INVOICES, cash);
    const short cashPaid = TakePayment(kFlowers, 2.15, cash);
    step(SYNC_UPLOAD_RECEIVED_PAYMENTS, cashPaid, true);
    // Two hampers estimated at 48.00 + 3.60, then invoiced as estimated.
    const short estimate = TakeEstimate(kTeaRooms, Line(u"HAMPER-S", 2, 24.00));
    step(SYNC_UPLOAD_ESTIMATES, estimate, true);
    step(SYNC_UPLOAD_ALL_INVOICES, InvoiceTheEstimate(estimate, kTeaRooms, Line(u"HAMPER-S", 2, 24.00)), true);
    // Two deposits; the cash sale's payment stays undeposited.
    step(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, Deposit(day[1].id, kBakery, 10.00, u"Noon deposit"));
    step(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, Deposit(rest, kBakery, 17.41, u"Noon deposit"));
    step(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, Deposit(other, kBakery, 9.03, u"Evening deposit"));
    // 1000 bags ordered at 0.06, received as 400 and 600 on two bills; the
    // first paid in two payments.
    const short order = TakeOrder(kPaper, Line(u"BAG-PAPER", 1000, 0.06, u"NON"));
    step(SYNC_UPLOAD_PURCHASE_ORDERS, order);
    const short bill = TakeBill(kPaper, Line(u"BAG-PAPER", 400, 0.06, u"NON"), order);
    step(SYNC_UPLOAD_BILLS, bill);
    step(SYNC_UPLOAD_BILLS, TakeBill(kPaper, Line(u"BAG-PAPER", 600, 0.06, u"NON"), order), true);
    step(SYNC_UPLOAD_BILL_PAYMENTS, PayBill(kPaper, 10.00, bill));
    step(SYNC_UPLOAD_BILL_PAYMENTS, PayBill(kPaper, 14.00, bill));
    step(SYNC_UPLOAD_CHECKS, TakeExpense<CCheckRecord>(app_->m_checkTable, u"Hollis Hardware Wholesale",
                                                       u"Harbour Savings Checking", 35.20), true);
    step(SYNC_UPLOAD_CARD_CHARGES, TakeExpense<CCardChargeRecord>(app_->m_cardChargeTable, u"Coastal Fresh Produce",
                                                                   u"Business Card", 18.75), true);
    transfer_ = NextId();
    PutIncoming(transfer_, DOC_LOCAL, 0, u"Shelf restock");
    if (restart) Restart();
    return day;
  }

  // What the server holds of the day, to the cent as it was taken.
  void ExpectTheDayOnTheServer(const std::vector<Waiting>& day) {
    // What is still open stays shown as sent with its server id; what the
    // day settled (paid invoices, deposited payments, the paid bill, the
    // received order) and the sent deposits and bill payments are gone.
    for (const Waiting& w : day) {
      const DocumentUpload& upload = *FindDocumentUpload(w.kind);
      SCOPED_TRACE(upload.command);
      const auto held = Held(w);
      if (stays_.count(w.id) == 0) {
        EXPECT_FALSE(held->m_bValid) << w.id;
        continue;
      }
      ASSERT_TRUE(held->m_bValid) << w.id;
      EXPECT_EQ(held->GetShortValue(upload.statusProp), DOC_SENT);
      EXPECT_FALSE(held->GetStringValue(upload.txnIdProp).IsEmpty());
    }
    for (const Waiting& w : day) {
      const int command = FindDocumentUpload(w.kind)->command;
      EXPECT_EQ(Stored(command), std::count_if(day.begin(), day.end(), [&](const Waiting& other) {
                  return FindDocumentUpload(other.kind)->command == command;
                })) << command;
    }
    // A move between locations goes as two adjustments.
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_INCOMING, transfer_), DOC_SENT);
    EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT), 2);
    EXPECT_EQ(ServerCents(CMD_UPLOAD_INVOICE, "Totaltopay"), (std::vector<long>{215, 903, 2741, 5160}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_ESTIMATE, "Totaltopay"), (std::vector<long>{5160}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_RECEIVED_PAYMENT, "Amount"), (std::vector<long>{215, 903, 1000, 1741}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "Amount"), (std::vector<long>{903, 1000, 1741}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_PURCHASE_ORDER, "Totaltopay"), (std::vector<long>{6000}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_BILL, "Amount"), (std::vector<long>{2400, 3600}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_BILL_PAYMENT, "Amount"), (std::vector<long>{1000, 1400}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_CHECK, "Totaltopay"), (std::vector<long>{3520}));
    EXPECT_EQ(ServerCents(CMD_UPLOAD_CARD_CHARGE, "Totaltopay"), (std::vector<long>{1875}));
  }

  short transfer_ = 0;
  std::set<short> stays_;
};
