// The synchronisation kinds' rows.
#include "server/sync_kinds.h"

#include "server/sync_run.h"
#include "server/upload_documents.h"
#include "server/upload_kinds.h"
#include "server/upload_print.h"

#include <vector>

namespace {

// The rows hold plain function pointers taking the run and a short, so each member routine needs a
// wrapper; the short goes unused in these. One wrapper can serve all six list kinds because
// CSyncRun::RunItems copies the queue item's command, table and layout into the run before it
// calls the routine. A result of 0 makes RunItems stop the queue.
int DownloadLists(CSyncRun& run, short) { return run.DownloadList(); }
int DownloadOpenPurchaseOrders(CSyncRun& run, short) { return run.DownloadOpenPurchaseOrders(); }
int DownloadUnpaidBills(CSyncRun& run, short) { return run.DownloadUnpaidBills(); }
int DownloadOpenInvoices(CSyncRun& run, short) { return run.DownloadOpenInvoices(); }
int DownloadUndepositedPayments(CSyncRun& run, short) { return run.DownloadUndepositedPayments(); }
int DownloadEstimates(CSyncRun& run, short) { return run.DownloadEstimates(); }
int DownloadTimeSheets(CSyncRun& run, short) { return run.DownloadTimeSheets(); }
int UploadNewComponents(CSyncRun& run, short) { return run.UploadNewComponents(); }

// The kinds that are not the upload of a kind of local document (those are
// their upload rows, server/upload_kinds.h), in the order of their numbers.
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
    {SYNC_UPLOAD_INVOICE, u"Upload Invoice", 0, &UploadInvoice},
    {SYNC_PRINT_INVOICE, u"Print Invoice", 0, &PrintInvoiceOnServer},
    {SYNC_UPLOAD_NEW_COMPONENTS, u"Upload Components", 0, &UploadNewComponents},
};

}  // namespace

// Searches the fixed rows first, so a kind present in both tables would get its fixed row. The
// result points into static storage that does not change once built, so a caller may keep it
// without copying the row.
const SyncKindRow* FindSyncKind(int kind) {
  for (const SyncKindRow& row : kSyncKinds)
    if (row.kind == kind) return &row;
  // The document uploads' task rows, made once from their upload rows.
  static const std::vector<SyncKindRow> uploads = [] {
    std::vector<SyncKindRow> rows;
    for (const DocumentUpload& upload : DocumentUploads())
      rows.push_back({static_cast<SyncKind>(upload.kind), upload.taskName, 0, upload.routine});
    return rows;
  }();
  for (const SyncKindRow& row : uploads)
    if (row.kind == kind) return &row;
  // An unknown kind gives null, which the caller has to test before it reads the row.
  return nullptr;
}
