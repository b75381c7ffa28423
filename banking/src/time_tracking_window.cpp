/*
 * Creates the time tracking window on first use, shows it again later and ends it on request.
 * app.m_pTimeTrackingDlg owns the window, and null means there is none.
 */
#include "banking/time_tracking_window.h"

#include "app/appdata.h"
#include "banking/time_tracking_dlg.h"
#include "resources/resource.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"

void ShowTimeTrackingWindow(CAppData& app) {
  if (app.m_pTimeTrackingDlg == nullptr) {
    auto* window = new CTimeTrackingDlg(nullptr);
    app.m_pTimeTrackingDlg = window;
    window->Create(nullptr);
  } else {
    app.m_pTimeTrackingDlg->RefillBoxes();
  }
  app.m_pTimeTrackingDlg->FollowToday();
  app.m_pTimeTrackingDlg->ShowWindow(SW_SHOW);
  app.m_pTimeTrackingDlg->ShowCommandBar(TRUE);
}

// The question comes before DestroyWindow, as saving needs the window's contents. The pointer is
// cleared so that the next show creates a new window.
void EndTimeTrackingWindow(CAppData* app) {
  CTimeTrackingDlg* window = app->m_pTimeTrackingDlg;
  if (window == nullptr) return;
  if (window->m_bUnsaved && ::MessageBoxW(nullptr, u"Time task not saved. Save it?", u"Time Tracking",
                                          MB_YESNO | MB_ICONQUESTION) == IDYES)
    window->SaveTimeRecordAtEnd();
  window->DestroyWindow();
  delete window;
  app->m_pTimeTrackingDlg = nullptr;
}

// Fetches only the lists not held yet. The command is posted, not sent, so this function returns
// before it is handled.
void RunTimeTracking(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasEmployees()) SyncDownloadStaff(app, &runner);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasCustomers()) SyncDownloadCustomers(app, &runner);
  if (!app.HasVendorList()) SyncDownloadVendorLists(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, ID_TIME_TRACKING, 0);
}
