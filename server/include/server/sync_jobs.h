// The synchronisation kinds 1 to 27 and the entry points through which the
// screens, the upload chains and the full run ask for them. With a dialog
// an entry point only queues (and answers 1); without one the kind runs at
// once behind a progress dialog of its own and the run's result is answered.
#pragma once

#include "server/sync_progress_dlg.h"

class CAppData;

enum SyncKind : int {
  SYNC_VENDOR_LISTS = 1,
  SYNC_ITEMS = 2,
  SYNC_CUSTOMERS = 3,
  SYNC_STAFF = 4,
  SYNC_ACCOUNTS = 5,
  SYNC_PAYROLL_ITEMS = 6,
  SYNC_OPEN_PO = 7,
  SYNC_UNPAID_BILLS = 8,
  SYNC_OPEN_INVOICES = 9,
  SYNC_UNDEPOSITED_PAYMENTS = 10,
  SYNC_ESTIMATES = 11,
  SYNC_TIME_SHEETS = 12,
  SYNC_UPLOAD_ALL_INVOICES = 13,
  SYNC_UPLOAD_INVOICE = 14,
  SYNC_PRINT_INVOICE = 15,
  SYNC_UPLOAD_NEW_COMPONENTS = 16,
  SYNC_UPLOAD_BILLS = 17,
  SYNC_UPLOAD_ESTIMATES = 18,
  SYNC_UPLOAD_PURCHASE_ORDERS = 19,
  SYNC_UPLOAD_CARD_CHARGES = 20,
  SYNC_UPLOAD_CHECKS = 21,
  SYNC_UPLOAD_INCOMING = 22,
  SYNC_UPLOAD_OUTGOING = 23,
  SYNC_UPLOAD_BILL_PAYMENTS = 24,
  SYNC_UPLOAD_CHECK_REGISTER = 25,
  SYNC_UPLOAD_RECEIVED_PAYMENTS = 26,
  SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT = 27,
};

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
