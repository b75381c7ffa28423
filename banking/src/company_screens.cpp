// The Company centre page's screens as its zones open them.
#include "banking/company_screens.h"

#include "app/appdata.h"
#include "banking/chart_of_accounts_dlg.h"
#include "banking/check_register_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"

// Accounts are downloaded first only if none are held. OfferDownload is asked either way, and
// FALSE from it ends the call before the screen is built.
void RunChartOfAccounts(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CChartOfAccountsDlg screen(nullptr);
  screen.DoModal();
}

// One runner serves all the downloads in turn. Vendors and terms come in the same download, so
// lacking either one starts it.
void RunCheckRegister(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasVendorList() || !app.HasTerms()) SyncDownloadVendorLists(app, &runner);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  if (!app.HasEmployees()) SyncDownloadStaff(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CCheckRegisterDlg screen(nullptr);
  screen.DoModal();
}
