// The inventory screens behind the centre pages' zones.
#include "inventory/inventory_screens.h"

#include "app/appdata.h"
#include "inventory/inventory_check_dlg.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"

namespace {

// The item list, which every one of these screens works on.
BOOL OfferItems(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  return OfferDownload(app, &runner, TRUE) != 0;
}

void RunInventoryCheckIn(CAppData& app, int listMode) {
  if (!OfferItems(app)) return;
  CInventoryCheckDlg screen(nullptr);
  screen.m_nListMode = listMode;
  screen.DoModal();
}

}  // namespace

void RunStockCheck(CAppData& app) {
  if (!OfferItems(app)) return;
  CStockCheckDlg screen(nullptr);
  screen.DoModal();
}

void RunInventoryCheck(CAppData& app) { RunInventoryCheckIn(app, CInventoryCheckDlg::kInventoryItems); }

void RunItemCheck(CAppData& app) { RunInventoryCheckIn(app, CInventoryCheckDlg::kAllItems); }

void RunInventoryReport(CAppData& app) {
  // The report has a download of its own, so the offer may be declined and
  // the report still opens.
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  OfferDownload(app, &runner, FALSE);
  CInventoryReportDlg screen(nullptr);
  screen.DoModal();
}
