// The downloads of the program's start that need the server link: the
// items of every company, and the missing lists of a start by the desktop
// server on an empty item table.
#include "server/start_downloads.h"

#include "app/appdata.h"
#include "server/sync_jobs.h"

int DownloadItemsAtStart(CAppData& app) { return DownloadProductsAllCompanies(app, nullptr); }

int RunServerStartDownloads(CAppData& app) {
  // Each missing list is queued and the queue runs without a question.
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  // Tax codes come with the items; a missing tax-code table queues the
  // vendor-side lists, as the screens that test it do.
  if (!app.HasTaxCodes()) SyncDownloadVendorLists(app, &runner);
  if (!app.HasCustomers() || !app.HasPaymentMethods()) SyncDownloadCustomers(app, &runner);
  if (!app.HasEmployees()) SyncDownloadStaff(app, &runner);
  if (!app.HasPayrollItems()) SyncDownloadPayrollItems(app, &runner);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
  return runner.Run();
}
