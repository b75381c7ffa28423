// The Employee centre page's screens as its zones open them.
#include "banking/employee_screens.h"

#include "app/appdata.h"
#include "banking/employee_check_dlg.h"
#include "banking/payroll_item_check_dlg.h"
#include "banking/weekly_timesheet_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"

// Staff are downloaded first only if none are held. The screen opens only after OfferDownload has
// returned TRUE.
void RunEmployeeCheck(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasEmployees()) SyncDownloadStaff(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CEmployeeCheckDlg screen(nullptr);
  screen.DoModal();
}

// Takes the same steps as RunEmployeeCheck, with payroll items as the one list needed.
void RunPayrollItemCheck(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasPayrollItems()) SyncDownloadPayrollItems(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CPayRollItemCheckDlg screen(nullptr);
  screen.DoModal();
}

// The first three lists are fetched only when they are lacking. Time sheets go by freshness
// instead, so they can be fetched again although some are already held.
void RunWeeklyTimesheet(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasEmployees()) SyncDownloadStaff(app, &runner);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  if (!app.HasVendorList()) SyncDownloadVendorLists(app, &runner);
  if (!app.IsTimeTrackingFresh()) SyncDownloadTimeSheets(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CWeeklyTimesheetDlg screen(nullptr);
  screen.DoModal();
}
