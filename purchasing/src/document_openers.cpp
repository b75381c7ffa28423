/*
 * Collects downloads for the product, vendor, terms, account, customer and employee lists not yet
 * held, then offers them together; the result tells the caller whether to go on.
 */
#include "purchasing/document_openers.h"

#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"

BOOL OfferDocumentLists(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasVendorList() || !app.HasTerms()) SyncDownloadVendorLists(app, &runner);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  if (!app.HasEmployees()) SyncDownloadStaff(app, &runner);
  return OfferDownload(app, &runner, TRUE) != 0;
}
