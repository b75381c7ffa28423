/*
 * Saves one round of linked documents in a handheld's local tables, starts their uploads and some
 * downloads, and later counts how many arrived. Local ids tie the steps together: each save
 * returns its id or 0, dependent documents store that id as their reference, and the ids collected
 * per kind are looked up again for the count. The count reads the local tables alone, so it tells
 * something only once the uploads and downloads have run.
 */
#include "handheld_round.h"

#include "app/appdata.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "wince/codepage.h"

namespace {

constexpr LPCTSTR kCustomer = u"Beacon Bakery";
constexpr LPCTSTR kVendor = u"Northfield Paper Supply";
constexpr LPCTSTR kBankAccount = u"Checking";
// What the purchase order's lines come to; its bill and the bill's payment
// are of that amount, so that both are closed on the server once sent.
constexpr short kOrderQuantity = 2;
constexpr double kOrderPrice = 8.50;
// Derived, so that a changed quantity or price carries through to the bill and its payment: 2 *
// 8.50 = 17.00.
constexpr double kOrderTotal = kOrderQuantity * kOrderPrice;
// An invoice's two lines, and what it comes to: its payment is of that
// amount, so that a paid invoice is closed on the server.
constexpr short kInvoiceQuantities[] = {1, 3};
constexpr double kInvoicePrice = 4.25;
// (1 + 3) * 4.25 = 17.00. The sum names the two array elements one by one, so a third quantity has
// to be added here too, or the payment would fall short of the invoice.
constexpr double kInvoiceTotal = (kInvoiceQuantities[0] + kInvoiceQuantities[1]) * kInvoicePrice;

CString Text(const char* ascii) { return CString(wince::FromUtf8(ascii).c_str()); }

// Handheld 3 with id 12 gives "H3-12"; the handheld's number tells apart equal local ids from
// different handhelds.
CString Tagged(int handheld, short id) {
  CString text;
  text.Format(u"H%d-%d", handheld, id);
  return text;
}

CLineItemRecord Line(LPCTSTR product, short quantity, double price) {
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, product);
  line.SetShortById(LINE_QUANTITY, quantity);
  line.SetDoubleById(LINE_PRICE, price);
  line.m_bValid = TRUE;
  return line;
}

// Stores a new document under the next local id with status "waiting";
// the id, 0 when it could not be stored.
template <class TRecord>
short Store(CAppData& app, CTable& table, TRecord& record, WORD statusProp) {
  const short id = static_cast<short>(app.NextTransactionId());
  record.m_keyField.m_sValue = id;
  record.SetShortById(statusProp, DOC_LOCAL);
  record.m_bValid = TRUE;
  // The save is not tried on a table that did not open. A 0 travels on: a document that would
  // refer to this one is not stored either, and Keep() drops the id.
  return table.Open(0) && table.SaveRecord(&record) ? id : 0;
}

// Does not go through Store(), because the id is needed before saving, for the reference tag, and
// the record is keyed by SALES_PDAID and written with AddRecord().
short SaveInvoice(CAppData& app, int handheld) {
  CSalesRecord invoice;
  const short id = static_cast<short>(app.NextTransactionId());
  invoice.SetShortById(SALES_PDAID, id);
  invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
  invoice.SetStringById(SALES_REF_ID, Tagged(handheld, id));
  invoice.SetStringById(SALES_CUSTOMER, kCustomer);
  // One line for each quantity: 1 * 4.25 + 3 * 4.25 = 4.25 + 12.75 = 17.00, the sum the payment
  // has to match.
  for (short quantity : kInvoiceQuantities) invoice.m_items.Add(Line(u"P-1", quantity, kInvoicePrice));
  invoice.m_bValid = TRUE;
  return app.m_salesTable.AddRecord(&invoice) ? id : 0;
}

short SaveReceivedPayment(CAppData& app, short invoice) {
  CReceivePaymentRecord payment;
  payment.SetStringById(PAYMENT_CUSTOMER, kCustomer);
  payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, invoice);
  payment.SetDoubleById(PAYMENT_AMOUNT, kInvoiceTotal);
  // The test comes before Store(), so without an invoice no transaction id is drawn and nothing is
  // written; the record filled above is just dropped.
  return invoice != 0 ? Store(app, app.m_receivePaymentTable, payment, PAYMENT_STATUS) : 0;
}

// Last link of the chain from invoice to payment to deposit. It carries the payment's local id and
// sets no amount of its own.
short SavePaymentDeposit(CAppData& app, short payment) {
  CPaymentDepositRecord deposit;
  deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, payment);
  deposit.SetStringById(DEPOSIT_CUSTOMER, kCustomer);
  deposit.SetStringById(DEPOSIT_ACCOUNT, kBankAccount);
  return payment != 0 ? Store(app, app.m_paymentDepositTable, deposit, DEPOSIT_STATUS) : 0;
}

template <class TRecord>
short SaveBanking(CAppData& app, CTable& table, double total) {
  // Checks and card charges share the BANKING_ properties, so one template serves both; the caller
  // must pass the table that belongs to TRecord. A total of 0 gives a document without lines, 5.0
  // gives one line of 1 * 5.0.
  TRecord document;
  document.SetStringById(BANKING_FROM, kVendor);
  document.SetStringById(BANKING_ACCOUNT, kBankAccount);
  document.SetDoubleById(BANKING_TOTAL, total);
  // The server refuses a charge whose lines do not come to its total.
  if (total != 0) document.m_items.Add(Line(u"MUG-BLU", 1, total));
  return Store(app, table, document, BANKING_STATUS);
}

short SaveRegisterDeposit(CAppData& app) {
  CCheckRegisterRecord entry;
  entry.SetStringById(REGISTER_FROM, kCustomer);
  entry.SetStringById(REGISTER_ACCOUNT, kBankAccount);
  entry.SetDoubleById(REGISTER_DEPOSIT, 20.0);
  return Store(app, app.m_checkRegisterTable, entry, REGISTER_STATUS);
}

short SavePurchaseOrder(CAppData& app) {
  CPurchaseOrderRecord order;
  order.SetStringById(PO_VENDOR, kVendor);
  order.m_items.Add(Line(u"MUG-BLU", kOrderQuantity, kOrderPrice));
  return Store(app, app.m_purchaseOrderTable, order, PO_STATUS);
}

// Repeats the order's line, so that the bill's lines and its amount agree at 17.00. The order is
// referred to by its local id and must be stored first; with order 0 no bill is written.
short SaveBill(CAppData& app, short order) {
  CBillRecord bill;
  bill.SetStringById(BILL_VENDOR, kVendor);
  bill.SetShortById(BILL_PO_LOCAL_ID, order);
  bill.SetDoubleById(BILL_AMOUNT, kOrderTotal);
  bill.m_items.Add(Line(u"MUG-BLU", kOrderQuantity, kOrderPrice));
  return order != 0 ? Store(app, app.m_billTable, bill, BILL_STATUS) : 0;
}

short SaveBillPayment(CAppData& app, short bill) {
  CBillPaymentRecord payment;
  payment.SetStringById(BILLPAY_VENDOR, kVendor);
  payment.SetShortById(BILLPAY_BILL_LOCAL_ID, bill);
  payment.SetDoubleById(BILLPAY_AMOUNT, kOrderTotal);
  payment.SetStringById(BILLPAY_PAY_ACCOUNT, kBankAccount);
  return bill != 0 ? Store(app, app.m_billPaymentTable, payment, BILLPAY_STATUS) : 0;
}

// A transfer between the two locations: two requests, one for each.
template <class TRecord>
short SaveTransfer(CAppData& app, CTable& table, LPCTSTR from, LPCTSTR to, LPCTSTR item) {
  TRecord transfer;
  transfer.SetShortById(TRANSFER_TYPE, 0);
  transfer.SetStringById(TRANSFER_FROM, from);
  transfer.SetStringById(TRANSFER_TO, to);
  transfer.m_items.Add(Line(item, 1, 0));
  return Store(app, table, transfer, TRANSFER_STATUS);
}

// Time records have their own id property and a yes/no uploaded flag instead of a document status,
// so Store() does not fit them. The id is drawn early because the notes carry it as a tag.
short SaveTimeRecord(CAppData& app, int handheld) {
  CTimeTrackingRecord record;
  const short id = static_cast<short>(app.NextTransactionId());
  record.SetShortById(TIME_ID, id);
  record.SetStringById(TIME_ENTITY, u"Sam Counter");
  record.SetStringById(TIME_DATE, app.TodayDateText(app.CurrentTime()));
  record.SetStringById(TIME_CUSTOMER, kCustomer);
  record.SetStringById(TIME_SERVICE, u"DELIVERY");
  record.SetStringById(TIME_DURATION, u"1:30");
  record.SetStringById(TIME_NOTES, Tagged(handheld, id));
  record.SetBoolById(TIME_UPLOADED, FALSE);
  record.SetBoolById(TIME_RUNNING, FALSE);
  record.m_bValid = TRUE;
  return app.m_timeTrackingTable.Open(0) && app.m_timeTrackingTable.SaveRecord(&record) ? id : 0;
}

// Leaving out 0 matters for the count: ReachedServer() takes an id without a record as sent, so a
// document that was never stored would pass as arrived.
void Keep(RoundDocuments& documents, int kind, short id) {
  if (id != 0) documents.ids[kind].push_back(id);
}

// Sent, or gone: a sent document the server no longer lists as open is
// deleted by the download that refreshes its kind.
template <class TRecord>
bool ReachedServer(CTable& table, WORD keyProp, WORD statusProp, short id) {
  TRecord record;
  if (!table.FindByShort(&record, keyProp, id, TRUE)) return true;
  return record.GetShortValue(statusProp) == DOC_SENT;
}

}  // namespace

// The leftOpen passed in is an invoice saved earlier, or 0 for none, and is paid in this round.
// The second invoice saved here stays unpaid and is returned in documents.leftOpen; handing that
// to the next call pays it one round later.
RoundDocuments SaveRoundDocuments(CAppData& app, int handheld, short leftOpen) {
  RoundDocuments documents;
  const short paid = SaveInvoice(app, handheld);
  Keep(documents, KIND_INVOICE, paid);
  documents.leftOpen = SaveInvoice(app, handheld);
  Keep(documents, KIND_INVOICE, documents.leftOpen);
  // This leftOpen is the parameter, not the invoice just saved. With 0 the loop makes one payment
  // and one deposit, otherwise two of each; the older invoice's own id is not added to this
  // round's invoices.
  for (short invoice : {paid, leftOpen}) {
    if (invoice == 0) continue;
    const short payment = SaveReceivedPayment(app, invoice);
    Keep(documents, KIND_RECEIVED_PAYMENT, payment);
    Keep(documents, KIND_PAYMENT_DEPOSIT, SavePaymentDeposit(app, payment));
  }
  Keep(documents, KIND_CHECK, SaveBanking<CCheckRecord>(app, app.m_checkTable, 0));
  Keep(documents, KIND_CARD_CHARGE, SaveBanking<CCardChargeRecord>(app, app.m_cardChargeTable, 5.0));
  Keep(documents, KIND_REGISTER_DEPOSIT, SaveRegisterDeposit(app));
  // Order, bill and bill payment must be saved in this sequence, as each needs the local id of the
  // one before. If one fails, the rest of the chain is skipped.
  const short order = SavePurchaseOrder(app);
  Keep(documents, KIND_PURCHASE_ORDER, order);
  const short bill = SaveBill(app, order);
  Keep(documents, KIND_BILL, bill);
  Keep(documents, KIND_BILL_PAYMENT, SaveBillPayment(app, bill));
  Keep(documents, KIND_INCOMING_TRANSFER,
       SaveTransfer<CIncomingRecord>(app, app.m_incomingTable, Text(kWarehouseLocation),
                                     Text(kStoreLocation), Text(kIncomingItem)));
  Keep(documents, KIND_OUTGOING_TRANSFER,
       SaveTransfer<COutgoingRecord>(app, app.m_outgoingTable, Text(kStoreLocation),
                                     Text(kWarehouseLocation), Text(kOutgoingItem)));
  Keep(documents, KIND_TIME_RECORD, SaveTimeRecord(app, handheld));
  return documents;
}

void QueueRound(CAppData& app, CDownloadProgressDlg& dlg) {
  // Each chain queues the uploads its documents depend on first: the
  // deposits the invoices and their payments, the bill payments the orders
  // and bills.
  UploadPendingPaymentsToDeposit(app, &dlg);
  UploadPendingBillPayments(app, &dlg);
  UploadPendingChecks(app, &dlg);
  UploadPendingCreditCardCharges(app, &dlg);
  UploadPendingCheckRegister(app, &dlg);
  UploadPendingIncomingStock(app, &dlg);
  UploadPendingOutgoingStock(app, &dlg);
  // The downloads are asked for after the uploads, so that what they bring back can already
  // reflect this round's documents.
  SyncDownloadCustomers(app, &dlg);
  SyncDownloadVendorLists(app, &dlg);
  // The items with each location's stock.
  DownloadProductsAllCompanies(app, &dlg);
}

// Adds to sent without clearing it: the caller zeroes the KIND_COUNT entries first, or keeps them
// to sum up several rounds.
void CountSent(CAppData& app, const RoundDocuments& documents, int sent[KIND_COUNT]) {
  // Walks one kind's ids; the callable passed in knows that kind's table, key and status
  // properties.
  auto count = [&](int kind, auto reached) {
    for (short id : documents.ids[kind])
      if (reached(id)) ++sent[kind];
  };
  count(KIND_INVOICE, [&](short id) { return ReachedServer<CSalesRecord>(app.m_salesTable, SALES_PDAID, SALES_STATUS, id); });
  count(KIND_CHECK, [&](short id) { return ReachedServer<CCheckRecord>(app.m_checkTable, BANKING_PDAID, BANKING_STATUS, id); });
  count(KIND_CARD_CHARGE, [&](short id) {
    return ReachedServer<CCardChargeRecord>(app.m_cardChargeTable, BANKING_PDAID, BANKING_STATUS, id);
  });
  count(KIND_PURCHASE_ORDER, [&](short id) {
    return ReachedServer<CPurchaseOrderRecord>(app.m_purchaseOrderTable, PO_PDAID, PO_STATUS, id);
  });
  count(KIND_BILL, [&](short id) { return ReachedServer<CBillRecord>(app.m_billTable, BILL_PDAID, BILL_STATUS, id); });
  count(KIND_BILL_PAYMENT, [&](short id) {
    return ReachedServer<CBillPaymentRecord>(app.m_billPaymentTable, BILLPAY_PDAID, BILLPAY_STATUS, id);
  });
  count(KIND_RECEIVED_PAYMENT, [&](short id) {
    return ReachedServer<CReceivePaymentRecord>(app.m_receivePaymentTable, PAYMENT_PDAID, PAYMENT_STATUS, id);
  });
  count(KIND_PAYMENT_DEPOSIT, [&](short id) {
    return ReachedServer<CPaymentDepositRecord>(app.m_paymentDepositTable, DEPOSIT_PDAID, DEPOSIT_STATUS, id);
  });
  count(KIND_REGISTER_DEPOSIT, [&](short id) {
    return ReachedServer<CCheckRegisterRecord>(app.m_checkRegisterTable, REGISTER_PDAID, REGISTER_STATUS, id);
  });
  // Transfers stay on the handheld; sent once both halves are.
  count(KIND_INCOMING_TRANSFER, [&](short id) {
    // Unlike in ReachedServer(), a transfer that is not found counts as not sent.
    CIncomingRecord transfer;
    return app.m_incomingTable.FindByShort(&transfer, TRANSFER_PDAID, id, TRUE) &&
           transfer.GetShortValue(TRANSFER_STATUS) == DOC_SENT;
  });
  count(KIND_OUTGOING_TRANSFER, [&](short id) {
    COutgoingRecord transfer;
    return app.m_outgoingTable.FindByShort(&transfer, TRANSFER_PDAID, id, TRUE) &&
           transfer.GetShortValue(TRANSFER_STATUS) == DOC_SENT;
  });
  // Judged by the uploaded flag, and here too a missing record does not count.
  count(KIND_TIME_RECORD, [&](short id) {
    CTimeTrackingRecord record;
    return app.m_timeTrackingTable.FindByShort(&record, TIME_ID, id, TRUE) && record.GetBoolValue(TIME_UPLOADED);
  });
}
