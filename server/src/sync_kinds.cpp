// The synchronisation kinds' rows.
#include "server/sync_kinds.h"

#include "server/sync_run.h"
#include "server/upload_documents.h"
#include "server/upload_print.h"
#include "server/upload_stock_transfers.h"

#include <iterator>

namespace {

int DownloadLists(CSyncRun& run, short) { return run.DownloadList(); }
int DownloadOpenPurchaseOrders(CSyncRun& run, short) { return run.DownloadOpenPurchaseOrders(); }
int DownloadUnpaidBills(CSyncRun& run, short) { return run.DownloadUnpaidBills(); }
int DownloadOpenInvoices(CSyncRun& run, short) { return run.DownloadOpenInvoices(); }
int DownloadUndepositedPayments(CSyncRun& run, short) { return run.DownloadUndepositedPayments(); }
int DownloadEstimates(CSyncRun& run, short) { return run.DownloadEstimates(); }
int DownloadTimeSheets(CSyncRun& run, short) { return run.DownloadTimeSheets(); }
int UploadNewComponents(CSyncRun& run, short) { return run.UploadNewComponents(); }

// In the order of the kinds' numbers.
constexpr SyncKindRow kSyncKinds[] = {
    {SYNC_VENDOR_LISTS, nullptr, 1, &DownloadLists},
    {SYNC_ITEMS, nullptr, 1, &DownloadLists},
    {SYNC_CUSTOMERS, nullptr, 1, &DownloadLists},
    {SYNC_STAFF, nullptr, 1, &DownloadLists},
    {SYNC_ACCOUNTS, nullptr, 1, &DownloadLists},
    {SYNC_PAYROLL_ITEMS, nullptr, 1, &DownloadLists},
    {SYNC_OPEN_PO, u"open PO", 0, &DownloadOpenPurchaseOrders},
    {SYNC_UNPAID_BILLS, u"unpaid bill", 1, &DownloadUnpaidBills},
    {SYNC_OPEN_INVOICES, u"open Invoice", 0, &DownloadOpenInvoices},
    {SYNC_UNDEPOSITED_PAYMENTS, u"Undeposit Payment", 1, &DownloadUndepositedPayments},
    {SYNC_ESTIMATES, u"Estimate", 1, &DownloadEstimates},
    {SYNC_TIME_SHEETS, u"time sheet", 1, &DownloadTimeSheets},
    {SYNC_UPLOAD_ALL_INVOICES, u"Upload Invoice", 0, &UploadAllInvoices},
    {SYNC_UPLOAD_INVOICE, u"Upload Invoice", 0, &UploadInvoice},
    {SYNC_PRINT_INVOICE, u"Print Invoice", 0, &PrintInvoiceOnServer},
    {SYNC_UPLOAD_NEW_COMPONENTS, u"Upload Components", 0, &UploadNewComponents},
    {SYNC_UPLOAD_BILLS, u"Upload Bill", 0, &UploadBills},
    {SYNC_UPLOAD_ESTIMATES, u"Upload Estimate", 0, &UploadEstimates},
    {SYNC_UPLOAD_PURCHASE_ORDERS, u"Upload PO", 0, &UploadPurchaseOrders},
    {SYNC_UPLOAD_CARD_CHARGES, u"Upload CreditCardCharges", 0, &UploadCreditCardCharges},
    {SYNC_UPLOAD_CHECKS, u"Upload Check", 0, &UploadChecks},
    {SYNC_UPLOAD_INCOMING, u"Upload Incoming", 0, &UploadIncomingStock},
    {SYNC_UPLOAD_OUTGOING, u"Upload Ooutgoing", 0, &UploadOutgoingStock},
    {SYNC_UPLOAD_BILL_PAYMENTS, u"Upload PayBill", 0, &UploadBillPayments},
    {SYNC_UPLOAD_CHECK_REGISTER, u"Upload CheckRegister", 0, &UploadCheckRegister},
    {SYNC_UPLOAD_RECEIVED_PAYMENTS, u"Upload Receive Payment", 0, &UploadReceivedPayments},
    {SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, u"Upload PaymentToDeposit", 0, &UploadPaymentsToDeposit},
};

}  // namespace

const SyncKindRow* FindSyncKind(int kind) {
  for (const SyncKindRow& row : kSyncKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}
