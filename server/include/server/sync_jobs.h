// The entry points through which the screens, the upload chains and the
// full run ask for the synchronisation kinds. With a dialog an entry point
// only queues (and answers 1); without one the kind runs at
// once behind a progress dialog of its own and the run's result is answered.
#pragma once

#include "server/sync_kind.h"
#include "server/sync_progress_dlg.h"

class CAppData;

int RunSyncJob(CAppData& app, int kind, CDownloadProgressDlg* pDlg, int firstArg, int secondArg,
               LPCTSTR pszLocation);
// Asks "BQ needs to download [...]" (required) or "BQ can download [...]"
// and runs the dialog's queue on Yes. Declining answers 0 when required.
int OfferDownload(CAppData& app, CDownloadProgressDlg* pDlg, BOOL bRequired);

int SyncDownloadVendorLists(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadCustomers(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadStaff(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadAccounts(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadPayrollItems(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadOpenPurchaseOrders(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadUnpaidBills(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadOpenInvoices(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadUndepositedPayments(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadEstimates(CAppData& app, CDownloadProgressDlg* pDlg);
int SyncDownloadTimeSheets(CAppData& app, CDownloadProgressDlg* pDlg);
// SYNC_ITEMS for every company of the company list (or once without a location).
int DownloadProductsAllCompanies(CAppData& app, CDownloadProgressDlg* pDlg);
// Queues the lists of a kind that a run needs, each judged by its own table
// and mark: a list whose table is empty, a list whose download began and
// did not finish (it goes on from its mark), and beside such a list the
// kind's lists that never began.
void QueueNeededLists(CAppData& app, CDownloadProgressDlg& dlg, int kind, LPCTSTR pszLocation);
int SyncUploadInvoice(CAppData& app, short sInvoiceId, CDownloadProgressDlg* pDlg);
// SYNC_UPLOAD_NEW_COMPONENTS when the name index holds names added on the handheld.
int UploadPendingNewComponents(CAppData& app, CDownloadProgressDlg* pDlg);
