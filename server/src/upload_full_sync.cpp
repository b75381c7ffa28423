// The full synchronisation run.
#include "server/upload_full_sync.h"

#include "app/appdata.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "server/upload_kinds.h"

namespace {

BOOL HasBalanceMovingUploads(CAppData& app) {
  for (const DocumentUpload& upload : DocumentUploads())
    if (upload.movesBalances && HasPendingDocuments(upload.table(app), upload.statusProp)) return TRUE;
  return FALSE;
}

// The lists whose tables are missing or empty. Each list is judged by its
// own table and mark, never by another list's: a list whose download
// stopped part-way goes on from its mark.
void QueueMissingLists(CAppData& app, CDownloadProgressDlg& dlg) {
  if (app.m_companyList.GetSize() <= 1) {
    QueueNeededLists(app, dlg, SYNC_ITEMS, nullptr);
  } else {
    for (int i = 0; i < app.m_companyList.GetSize(); ++i) QueueNeededLists(app, dlg, SYNC_ITEMS, app.m_companyList[i]);
  }
  for (int kind : {SYNC_VENDOR_LISTS, SYNC_CUSTOMERS, SYNC_STAFF, SYNC_PAYROLL_ITEMS, SYNC_ACCOUNTS})
    QueueNeededLists(app, dlg, kind, nullptr);
}

}  // namespace

void QueueFullSync(CAppData& app, CDownloadProgressDlg& dlg) {
  const BOOL bMovesBalances = app.m_bActiveSyncUpload && HasBalanceMovingUploads(app);
  if (app.m_bActiveSyncUpload) {
    // Dependencies queue first (purchase orders before bills, and so on);
    // a kind already queued is not queued again.
    for (const DocumentUpload& upload : DocumentUploads()) UploadPendingDocuments(app, &dlg, upload.kind);
  }
  if (app.m_bActiveSyncDownload) QueueMissingLists(app, dlg);
  // The accounts held would otherwise keep the balances from before the
  // handheld's own documents, for as long as the table holds rows. Like the
  // open documents an upload changes, they come with the uploads, also when
  // downloads are off.
  if (bMovesBalances) SyncDownloadAccounts(app, &dlg);
  if (!app.m_bActiveSyncDownload) return;

  if (app.m_bActiveSyncDownloadOpenInvoice) SyncDownloadOpenInvoices(app, &dlg);
  if (app.m_bActiveSyncDownloadOpenPO) SyncDownloadOpenPurchaseOrders(app, &dlg);
  if (app.m_bActiveSyncDownloadUnpaidBill) SyncDownloadUnpaidBills(app, &dlg);
  if (app.m_bActiveSyncDownloadEstimate) SyncDownloadEstimates(app, &dlg);
  if (app.m_bActiveSyncDownloadUnDepositPayment) SyncDownloadUndepositedPayments(app, &dlg);
  if (app.m_bActiveSyncDownloadTimeSheet) SyncDownloadTimeSheets(app, &dlg);
}

BOOL ActiveSyncRun(CAppData& app) {
  // Without a session nothing is queued and no dialog is shown.
  if (!EnsureLoggedOn(app, FALSE)) return FALSE;
  CDownloadProgressDlg dlg(nullptr);
  QueueFullSync(app, dlg);
  return dlg.Run() != 0;
}
