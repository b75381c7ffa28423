// The downloads of the program's start that need the server link: the
// items of every company, and the missing lists of a start by the desktop
// server on an empty item table with the open documents offered after them.
#include "server/start_downloads.h"

#include "app/appdata.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"

int DownloadItemsAtStart(CAppData& app) { return DownloadProductsAllCompanies(app, nullptr); }

int RunServerStartDownloads(CAppData& app) {
  // The companies known are those of the last log-on, none on a new
  // handheld: the log-on comes first, so that the items queued are those of
  // every company.
  if (!EnsureLoggedOn(app, FALSE)) return 0;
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
  const int result = runner.Run();
  // A failed run offers nothing more; the main dialog starts as usual.
  if (result == 0) return 0;
  // The open documents follow as an offer, each kind unless its table holds
  // one sent from here; declining changes nothing.
  runner.ResetQueue();
  if (!HasSentPurchaseOrders(app)) SyncDownloadOpenPurchaseOrders(app, &runner);
  if (!HasSentBills(app)) SyncDownloadUnpaidBills(app, &runner);
  if (!HasSentInvoices(app)) SyncDownloadOpenInvoices(app, &runner);
  OfferDownload(app, &runner, FALSE);
  return result;
}
