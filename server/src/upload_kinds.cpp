// The rows of the document uploads and the few steps that are a kind's own.
#include "server/upload_kinds.h"

#include "app/appdata.h"
#include "app/invoice_payments.h"
#include "app/sent_bill_payments.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "server/sync_kind.h"
#include "server/sync_jobs.h"
#include "server/upload_documents.h"
#include "server/upload_stock_transfers.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "app/line_net_price.h"

namespace {

// The reply lists in this group name the fields an accepted upload takes from the server. Each is
// tied to its kind through replyFields in kUploads.
constexpr WORD kEstimateReply[] = {ESTIMATE_REF_ID,  ESTIMATE_BILLING_ADD, ESTIMATE_DUE_DATE, ESTIMATE_SUBTOTAL,
                                   ESTIMATE_TAX_TOTAL, ESTIMATE_TAX_PER,  ESTIMATE_DATE,     ESTIMATE_TXN_ID};
// SendInvoice works from its own list, kReplyFields, with the same fields in the same order. A
// field added to one belongs in the other as well, or the two ways of handling a reply drift
// apart.
constexpr WORD kInvoiceReply[] = {SALES_APPLIED_AMOUNT, SALES_REF_ID,   SALES_BALANCE,   SALES_BILLING_ADD,
                                  SALES_DUE_DATE,       SALES_SUBTOTAL, SALES_TAX_TOTAL, SALES_TAX_PER,
                                  SALES_DATE,           SALES_TXN_ID};
constexpr WORD kOrderReply[] = {PO_SHIP_TO_ADD, PO_VENDOR_ADD, PO_TOTAL, PO_DATE, PO_EXPECTED, PO_TXN_ID, PO_NUMBER};
constexpr WORD kBillReply[] = {BILL_AMOUNT, BILL_DUE_DATE, BILL_DATE, BILL_REF_NO, BILL_TXN_ID, BILL_TERMS};
// Checks and credit card charges share this list, since both rows use the BANKING_ fields.
constexpr WORD kBankingReply[] = {BANKING_TOTAL,  BANKING_FROM,  BANKING_ACCOUNT, BANKING_DATE,
                                     BANKING_REF_NO, BANKING_NOTES, BANKING_TXN_ID};
constexpr WORD kBillPaymentReply[] = {BILLPAY_DATE, BILLPAY_REF_NO, BILLPAY_TXN_ID};
constexpr WORD kRegisterReply[] = {REGISTER_DATE, REGISTER_REF_NO, REGISTER_TXN_ID};
constexpr WORD kPaymentReply[] = {PAYMENT_DATE, PAYMENT_EXP_DATE, PAYMENT_CUSTOMER, PAYMENT_REF_NO, PAYMENT_TXN_ID};
// A deposit takes no transaction id back, and its row in kUploads names no txnIdProp either.
constexpr WORD kDepositReply[] = {DEPOSIT_DATE};

// A document without a reference number goes under its local id.
template <WORD RefNoProp>
BOOL DefaultRefNo(CAppData&, CRecord& record) {
  // The number is filled in only where the field exists and is empty, so one typed by the user
  // stands. A record with local id 42 goes out as "42". The result is TRUE on each path, so this
  // step cannot hold an upload back.
  CField* refNo = record.FindField(RefNoProp);
  if (refNo == nullptr || !refNo->m_strValue.IsEmpty()) return TRUE;
  refNo->m_strValue.Format(u"%d", record.m_keyField.m_sValue);
  return TRUE;
}

// On a "QuickBook" back end a price without tax included travels net of
// its tax: the net price the line was taken at where it keeps one, since a
// download since may have changed or removed its code.
void NetOfTax(CAppData& app, CLineItemRecord& line) {
  const double net = LineNetPrice(app, line);
  // The price is written only when the net differs from it, so a line that needs no change keeps
  // its field untouched.
  if (net != line.GetDoubleValue(LINE_PRICE)) line.SetDoubleById(LINE_PRICE, net);
}

// Documents made here against one that still waited name it by local id
// alone (a bill its order, a payment its bill or invoice, a deposit its
// payment): once the server has taken it they take its server id, as their
// own upload would, so that they still find it when it comes down again
// under another local id. One whose answer is awaited stays as it was sent.
template <class TNaming>
BOOL GiveServerIdToWaiting(CAppData& app, int namingKind, const CRecord& named) {
  // Three rows work together here: naming describes the waiting documents, link the fields in them
  // that point at the accepted one, and own the accepted document itself. Both lookups are
  // dereferenced unchecked, so namingKind must have a row in kUploads and that row a reference to
  // a kind that has one too. For SYNC_UPLOAD_BILLS, naming is the bill row and own the purchase
  // order row.
  const DocumentUpload& naming = *FindDocumentUpload(namingKind);
  const UploadReference& link = naming.reference;
  const DocumentUpload& own = *FindDocumentUpload(link.kind);
  const CString txnId = named.GetStringValue(own.txnIdProp);
  // Without a server id there is nothing to hand on, and that counts as success.
  if (txnId.IsEmpty()) return TRUE;
  CTable& table = naming.table(app);
  // The search goes by local id. An accepted order with PO_PDAID 7 finds the bills whose
  // BILL_PO_LOCAL_ID is 7, and those then get the order's PO_TXN_ID in BILL_PO_TXN_ID.
  CCeDBProp value(link.localIdProp, CEVT_I2);
  value.SetShort(named.GetShortValue(own.localIdProp));
  CArray<TNaming, const TNaming&> documents;
  // The matches are read into an array before the first save, so the loop does not walk the table
  // while it is changing it.
  LoadAllEqual<TNaming>(table, documents, value);
  CAnswerWaitTable waits;
  for (INT_PTR i = 0; i < documents.GetSize(); ++i) {
    TNaming& document = documents[i];
    // A document is passed over for any of three reasons: its status is no longer a waiting one,
    // it already names a server id, or its answer is still awaited. The second makes a repeated
    // run harmless, since documents done earlier are skipped.
    if (!IsStillWaiting(document.GetShortValue(naming.statusProp)) ||
        !document.GetStringValue(link.txnIdProp).IsEmpty() ||
        waits.Holds(table, document.GetShortValue(naming.localIdProp)))
      continue;
    document.SetStringById(link.txnIdProp, txnId);
    // Some links carry a second value besides the id. For a bill it is the order's PO_SEQUENCE,
    // copied into BILL_PO_SEQUENCE; links with kNoField here carry the id alone.
    if (link.toProp != kNoField) document.SetStringById(link.toProp, named.GetStringValue(link.fromProp));
    // The first save that fails ends the loop, and documents after it keep naming by local id
    // only.
    if (!table.SaveRecord(&document)) return FALSE;
  }
  return TRUE;
}

// The next number made on the handheld follows the server's numbering; a
// number not kept only changes what is offered next.
BOOL TakeInvoiceNumber(CAppData& app, CRecord& invoice) {
  // The result is not looked at, so only the payments' update decides what this step returns. The
  // invoice must hold the server's reply by now, both for its number and for the transaction id
  // handed on.
  app.GetLastInvoiceNumber(invoice.GetStringValue(SALES_REF_ID));
  return GiveServerIdToWaiting<CReceivePaymentRecord>(app, SYNC_UPLOAD_RECEIVED_PAYMENTS, invoice);
}
// The same pattern for orders: the number first, then the bills that were made here against this
// order while it waited.
BOOL TakeOrderNumber(CAppData& app, CRecord& order) {
  app.GetLastPONumber(order.GetStringValue(PO_NUMBER));
  return GiveServerIdToWaiting<CBillRecord>(app, SYNC_UPLOAD_BILLS, order);
}
// A bill has no number to follow, so only the payments waiting on it are updated. This continues
// the chain from order to bill to bill payment.
BOOL GiveIdToBillPayments(CAppData& app, CRecord& bill) {
  return GiveServerIdToWaiting<CBillPaymentRecord>(app, SYNC_UPLOAD_BILL_PAYMENTS, bill);
}
// The received payment passes its server id to the deposit made from it. Once that deposit is
// accepted, DropDepositedPayment removes the payment.
BOOL GiveIdToDeposits(CAppData& app, CRecord& payment) {
  return GiveServerIdToWaiting<CPaymentDepositRecord>(app, SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, payment);
}

// The payment is on the server deposited now: it is offered no more, as
// the refresh of the undeposited payments after the run would do too, and
// what it paid stays off its invoice.
BOOL DropDepositedPayment(CAppData& app, CRecord& deposit) {
  // A local id of 0 means the deposit names no payment held here, so there is nothing to drop.
  const short id = deposit.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID);
  if (id == 0) return TRUE;
  CReceivePaymentRecord payment;
  // Cleared before the lookup, so that a payment which is already gone reads as not valid.
  // KeepPaidOnInvoice is then skipped and the step does not fail for it.
  payment.m_bValid = FALSE;
  app.m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, id, TRUE);
  // The order matters: the paid amount is put on the invoice while the payment record still
  // exists. If that fails, the payment is not deleted, so the amount is not lost with it.
  if (payment.m_bValid && !KeepPaidOnInvoice(app, payment)) return FALSE;
  return app.m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, id);
}

// The server has the payment: its bill owes that much less now, whether or
// not the refresh of the unpaid bills after the run comes through.
BOOL TakePaymentIntoBill(CAppData& app, CRecord& payment) { return KeepPaidOnBill(app, payment); }

// Both settings are needed: automatic printing alone, without printing to the server, prints
// nothing here. UploadAllInvoices makes the same test for its printEach.
BOOL PrintsEachInvoice(CAppData& app) { return app.m_bInvoiceAutoPrint && app.m_bPrintToServer; }

// The order of the rows is the order in which QueueFullSync queues the uploads, so a row must
// stand after the one its reference names: purchase orders before bills, invoices before received
// payments, bills before bill payments, and received payments before deposits. Moving a row up
// past its reference would send a document before the server knows what it points to. A field left
// out takes the default of DocumentUpload, so a new row needs movesBalances set if its documents
// change account balances; otherwise QueueFullSync will not fetch the accounts on its behalf.
constexpr DocumentUpload kUploads[] = {
    {.kind = SYNC_UPLOAD_ESTIMATES,
     .taskName = u"Upload Estimate",
     .routine = &UploadEstimates,
     .table = [](CAppData& app) -> CTable& { return app.m_estimateTable; },
     .localIdProp = ESTIMATE_PDAID,
     .statusProp = ESTIMATE_STATUS,
     .errorProp = ESTIMATE_ERROR,
     .hasErrorProp = ESTIMATE_HAS_ERROR,
     .txnIdProp = ESTIMATE_TXN_ID,
     .shownIdProp = ESTIMATE_TXN_ID,
     .nameProp = ESTIMATE_CUSTOMER,
     .nameDbType = CCustomerTable::kDbType,
     .command = CMD_UPLOAD_ESTIMATE,
     .statusLine = u"Uploading all local Estimate...",
     .replyFields = kEstimateReply,
     .dropsCopies = TRUE},
    {.kind = SYNC_UPLOAD_ALL_INVOICES,
     .taskName = u"Upload Invoice",
     .routine = &UploadAllInvoices,
     .table = [](CAppData& app) -> CTable& { return app.m_salesTable; },
     .localIdProp = SALES_PDAID,
     .statusProp = SALES_STATUS,
     .errorProp = SALES_ERROR,
     .hasErrorProp = SALES_HAS_ERROR,
     .txnIdProp = SALES_TXN_ID,
     .shownIdProp = SALES_REF_ID,
     .numberProp = SALES_REF_ID,
     .nameProp = SALES_CUSTOMER,
     .nameDbType = CCustomerTable::kDbType,
     .command = CMD_UPLOAD_INVOICE,
     .statusLine = u"Uploading all local invoice...",
     .documentNoun = u"invoice",
     .replyFields = kInvoiceReply,
     .lineForRequest = &NetOfTax,
     .afterReply = &TakeInvoiceNumber,
     .printsEach = &PrintsEachInvoice,
     .dropsCopies = TRUE},
    {.kind = SYNC_UPLOAD_PURCHASE_ORDERS,
     .taskName = u"Upload PO",
     .routine = &UploadPurchaseOrders,
     .table = [](CAppData& app) -> CTable& { return app.m_purchaseOrderTable; },
     .localIdProp = PO_PDAID,
     .statusProp = PO_STATUS,
     .errorProp = PO_ERROR,
     .hasErrorProp = PO_HAS_ERROR,
     .txnIdProp = PO_TXN_ID,
     .shownIdProp = PO_TXN_ID,
     .numberProp = PO_NUMBER,
     .nameProp = PO_VENDOR,
     .nameDbType = CVendorTable::kDbType,
     .command = CMD_UPLOAD_PURCHASE_ORDER,
     .statusLine = u"Uploading all local PO...",
     .replyFields = kOrderReply,
     .afterReply = &TakeOrderNumber,
     .afterReplyWrites = u"the order's bills",
     .dropsCopies = TRUE},
    {.kind = SYNC_UPLOAD_BILLS,
     .taskName = u"Upload Bill",
     .routine = &UploadBills,
     .table = [](CAppData& app) -> CTable& { return app.m_billTable; },
     .localIdProp = BILL_PDAID,
     .statusProp = BILL_STATUS,
     .errorProp = BILL_ERROR,
     .hasErrorProp = BILL_HAS_ERROR,
     .txnIdProp = BILL_TXN_ID,
     .shownIdProp = BILL_TXN_ID,
     .nameProp = BILL_VENDOR,
     .nameDbType = CVendorTable::kDbType,
     .reference = {SYNC_UPLOAD_PURCHASE_ORDERS, BILL_PO_LOCAL_ID, BILL_PO_TXN_ID, PO_SEQUENCE, BILL_PO_SEQUENCE},
     .refresh = &SyncDownloadOpenPurchaseOrders,
     .command = CMD_UPLOAD_BILL,
     .statusLine = u"Uploading all local bill...",
     .documentNoun = u"bill",
     .replyFields = kBillReply,
     .afterReply = &GiveIdToBillPayments,
     .afterReplyWrites = u"the bill's payments",
     .dropsCopies = TRUE,
     .lastOutcome = TRUE},
    {.kind = SYNC_UPLOAD_CHECKS,
     .taskName = u"Upload Check",
     .routine = &UploadChecks,
     .table = [](CAppData& app) -> CTable& { return app.m_checkTable; },
     .localIdProp = BANKING_PDAID,
     .statusProp = BANKING_STATUS,
     .errorProp = BANKING_ERROR,
     .hasErrorProp = BANKING_HAS_ERROR,
     .txnIdProp = BANKING_TXN_ID,
     .shownIdProp = BANKING_TXN_ID,
     .movesBalances = TRUE,
     .command = CMD_UPLOAD_CHECK,
     .statusLine = u"Uploading all local Check...",
     .replyFields = kBankingReply},
    {.kind = SYNC_UPLOAD_CHECK_REGISTER,
     .taskName = u"Upload CheckRegister",
     .routine = &UploadCheckRegister,
     .table = [](CAppData& app) -> CTable& { return app.m_checkRegisterTable; },
     .localIdProp = REGISTER_PDAID,
     .statusProp = REGISTER_STATUS,
     .errorProp = REGISTER_ERROR,
     .hasErrorProp = REGISTER_HAS_ERROR,
     .txnIdProp = REGISTER_TXN_ID,
     .shownIdProp = REGISTER_TXN_ID,
     .movesBalances = TRUE,
     .command = CMD_UPLOAD_CHECK_REGISTER,
     .statusLine = u"Uploading all local CheckRegister...",
     .replyFields = kRegisterReply,
     .prepare = &DefaultRefNo<REGISTER_REF_NO>,
     .lastOutcome = TRUE},
    {.kind = SYNC_UPLOAD_CARD_CHARGES,
     .taskName = u"Upload CreditCardCharges",
     .routine = &UploadCreditCardCharges,
     .table = [](CAppData& app) -> CTable& { return app.m_cardChargeTable; },
     .localIdProp = BANKING_PDAID,
     .statusProp = BANKING_STATUS,
     .errorProp = BANKING_ERROR,
     .hasErrorProp = BANKING_HAS_ERROR,
     .txnIdProp = BANKING_TXN_ID,
     .shownIdProp = BANKING_TXN_ID,
     .movesBalances = TRUE,
     .command = CMD_UPLOAD_CARD_CHARGE,
     .statusLine = u"Uploading all local CreditCardCharges...",
     .replyFields = kBankingReply},
    {.kind = SYNC_UPLOAD_INCOMING,
     .taskName = u"Upload Incoming",
     .routine = &UploadIncomingStock,
     .table = [](CAppData& app) -> CTable& { return app.m_incomingTable; },
     .localIdProp = TRANSFER_PDAID,
     .statusProp = TRANSFER_STATUS,
     .errorProp = TRANSFER_ERROR,
     .hasErrorProp = TRANSFER_HAS_ERROR,
     .txnIdProp = TRANSFER_TXN_ID,
     .shownIdProp = TRANSFER_TXN_ID,
     .halfSent = TRUE,
     .command = CMD_STOCK_ADJUSTMENT,
     .statusLine = u"Uploading all local incoming..."},
    {.kind = SYNC_UPLOAD_OUTGOING,
     .taskName = u"Upload Ooutgoing",
     .routine = &UploadOutgoingStock,
     .table = [](CAppData& app) -> CTable& { return app.m_outgoingTable; },
     .localIdProp = TRANSFER_PDAID,
     .statusProp = TRANSFER_STATUS,
     .errorProp = TRANSFER_ERROR,
     .hasErrorProp = TRANSFER_HAS_ERROR,
     .txnIdProp = TRANSFER_TXN_ID,
     .shownIdProp = TRANSFER_TXN_ID,
     .halfSent = TRUE,
     .command = CMD_STOCK_ADJUSTMENT,
     .statusLine = u"Uploading all local outgoing..."},
    {.kind = SYNC_UPLOAD_RECEIVED_PAYMENTS,
     .taskName = u"Upload Receive Payment",
     .routine = &UploadReceivedPayments,
     .table = [](CAppData& app) -> CTable& { return app.m_receivePaymentTable; },
     .localIdProp = PAYMENT_PDAID,
     .statusProp = PAYMENT_STATUS,
     .errorProp = PAYMENT_ERROR,
     .hasErrorProp = PAYMENT_HAS_ERROR,
     .txnIdProp = PAYMENT_TXN_ID,
     .shownIdProp = PAYMENT_TXN_ID,
     .nameProp = PAYMENT_CUSTOMER,
     .nameDbType = CCustomerTable::kDbType,
     .reference = {SYNC_UPLOAD_ALL_INVOICES, PAYMENT_INVOICE_LOCAL_ID, PAYMENT_INVOICE_TXN_ID},
     .refresh = &SyncDownloadOpenInvoices,
     .command = CMD_UPLOAD_RECEIVED_PAYMENT,
     .statusLine = u"Uploading all local ReceivePayment...",
     .replyFields = kPaymentReply,
     .afterReply = &GiveIdToDeposits,
     .afterReplyWrites = u"the payment's deposit",
     .dropsCopies = TRUE,
     .lastOutcome = TRUE},
    {.kind = SYNC_UPLOAD_BILL_PAYMENTS,
     .taskName = u"Upload PayBill",
     .routine = &UploadBillPayments,
     .table = [](CAppData& app) -> CTable& { return app.m_billPaymentTable; },
     .localIdProp = BILLPAY_PDAID,
     .statusProp = BILLPAY_STATUS,
     .errorProp = BILLPAY_ERROR,
     .hasErrorProp = BILLPAY_HAS_ERROR,
     .txnIdProp = BILLPAY_TXN_ID,
     .shownIdProp = BILLPAY_TXN_ID,
     .nameProp = BILLPAY_VENDOR,
     .nameDbType = CVendorTable::kDbType,
     .reference = {SYNC_UPLOAD_BILLS, BILLPAY_BILL_LOCAL_ID, BILLPAY_BILL_TXN_ID, kNoField, kNoField,
                   u"The bill it pays is no longer on the handheld"},
     .refresh = &SyncDownloadUnpaidBills,
     .movesBalances = TRUE,
     .command = CMD_UPLOAD_BILL_PAYMENT,
     .statusLine = u"Uploading all local paybill...",
     .replyFields = kBillPaymentReply,
     .prepare = &DefaultRefNo<BILLPAY_REF_NO>,
     .afterReply = &TakePaymentIntoBill,
     .afterReplyWrites = u"the paid bill",
     .deleteSent = TRUE,
     .lastOutcome = TRUE},
    {.kind = SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT,
     .taskName = u"Upload PaymentToDeposit",
     .routine = &UploadPaymentsToDeposit,
     .table = [](CAppData& app) -> CTable& { return app.m_paymentDepositTable; },
     .localIdProp = DEPOSIT_PDAID,
     .statusProp = DEPOSIT_STATUS,
     .errorProp = DEPOSIT_ERROR,
     .hasErrorProp = DEPOSIT_HAS_ERROR,
     .reference = {SYNC_UPLOAD_RECEIVED_PAYMENTS, DEPOSIT_PAYMENT_LOCAL_ID, DEPOSIT_PAYMENT_TXN_ID, kNoField, kNoField,
                   u"The payment it deposits is no longer on the handheld"},
     .refresh = &SyncDownloadUndepositedPayments,
     .movesBalances = TRUE,
     .command = CMD_UPLOAD_PAYMENT_TO_DEPOSIT,
     .statusLine = u"Uploading all local PaymentToDeposit...",
     .replyFields = kDepositReply,
     .afterReply = &DropDepositedPayment,
     .afterReplyWrites = u"the deposited payment",
     .deleteSent = TRUE,
     .lastOutcome = TRUE},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
// They see the rows in the order of kUploads and can rely on it.
std::span<const DocumentUpload> DocumentUploads() { return kUploads; }

// Returns the row of a kind, or null for a kind that is no document upload, such as a download.
// The pointer goes into kUploads and is not the caller's to free.
const DocumentUpload* FindDocumentUpload(int kind) {
  // A single invoice has no row of its own. It shares the one for all invoices, since table,
  // fields and command are the same, so the row returned has a kind other than the one asked for.
  if (kind == SYNC_UPLOAD_INVOICE) kind = SYNC_UPLOAD_ALL_INVOICES;
  for (const DocumentUpload& upload : kUploads)
    if (upload.kind == kind) return &upload;
  return nullptr;
}
