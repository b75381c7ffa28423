// The purchase order screens behind the Vendor and Inventory pages' zones
// and the line-item screen's hand-off for orders.
#include "purchasing/purchase_order_screens.h"

#include "app/appdata.h"
#include "app/services.h"
#include "purchasing/document_openers.h"
#include "purchasing/purchase_order_dlg.h"
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "purchasing/vendor_check_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_chains.h"

namespace {

// Items, the vendor-side lists and accounts: what the order lists need.
void QueueOrderLists(CAppData& app, CDownloadProgressDlg& runner) {
  // Each list is asked for only when it is missing, so with all three stored nothing is added to
  // the runner. The callers then offer what was queued to the user.
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasVendorList()) SyncDownloadVendorLists(app, &runner);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
}

}  // namespace

// Copies the header screen's fields into the order. HandPurchaseOrderHeader is its mirror: a field
// added to one must be added to the other, or editing a header would lose it.
void TakePurchaseOrderHeader(const CPurchaseOrderDlg& header, CPurchaseOrderRecord& order) {
  order.SetStringById(PO_NUMBER, header.m_strNumber);
  order.SetStringById(PO_NOTES, header.m_strMemo);
  order.SetStringById(PO_VENDOR, header.m_strVendor);
  order.SetStringById(PO_VENDOR_ADD, header.m_strVendorAddress);
  order.SetStringById(PO_CLASS, header.m_strClass);
  order.SetStringById(PO_SHIP_TO, header.m_strShipTo);
  order.SetStringById(PO_SHIP_TO_ADD, header.m_strShipToAddress);
  order.SetStringById(PO_FOB, header.m_strFOB);
  // The dates travel as texts, not as the pickers' times. The header's OnNext makes these texts
  // anew from the pickers, while its OnExit leaves them alone.
  order.SetStringById(PO_DATE, header.m_strDateText);
  order.SetStringById(PO_EXPECTED, header.m_strExpectedText);
}

void HandPurchaseOrderHeader(const CPurchaseOrderRecord& order, CPurchaseOrderDlg& header) {
  // A number handed in also keeps the header's OnInitDialog from drawing a new automatic one.
  header.m_strNumber = order.GetStringValue(PO_NUMBER);
  header.m_strVendor = order.GetStringValue(PO_VENDOR);
  header.m_strClass = order.GetStringValue(PO_CLASS);
  header.m_strShipTo = order.GetStringValue(PO_SHIP_TO);
  header.m_strMemo = order.GetStringValue(PO_NOTES);
  header.m_strDateText = order.GetStringValue(PO_DATE);
  header.m_strExpectedText = order.GetStringValue(PO_EXPECTED);
  // Handed in as well, so that a header left through Exit gives them back.
  header.m_strFOB = order.GetStringValue(PO_FOB);
  header.m_strVendorAddress = order.GetStringValue(PO_VENDOR_ADD);
  // The header keeps this address as long as the ship-to name is unchanged and no group was picked
  // in its box.
  header.m_strShipToAddress = order.GetStringValue(PO_SHIP_TO_ADD);
}

void RunPurchaseOrder(CAppData& app) {
  if (!OfferDocumentLists(app)) return;
  CPurchaseOrderDlg header(nullptr);
  // The callback moves the finished header into the line-item screen's own order.
  RunHeaderThenLines(TXN_PURCHASE_ORDER, header, [](const CPurchaseOrderDlg& taken, CTransactionItemsDlg& screen) {
    TakePurchaseOrderHeader(taken, screen.m_purchaseOrder);
  });
}

// Makes two separate offers. The first, for the basic lists, must succeed or the order list does
// not open; the result of the second, for the server's open orders, is ignored.
void RunPurchaseOrderListFromVendors(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  QueueOrderLists(app, runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  // The server's open orders may be listed too; declining changes nothing.
  runner.ResetQueue();
  if (!HasSentPurchaseOrders(app)) SyncDownloadOpenPurchaseOrders(app, &runner);
  OfferDownload(app, &runner, FALSE);
  CPurchaseOrderListDlg list(nullptr);
  list.DoModal();
}

// Puts the lists and the open orders into a single offer, so unlike the Vendor page's way in,
// turning it down also keeps the order list from opening.
void RunPurchaseOrderListFromInventory(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  QueueOrderLists(app, runner);
  if (!HasSentPurchaseOrders(app)) SyncDownloadOpenPurchaseOrders(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CPurchaseOrderListDlg list(nullptr);
  list.DoModal();
}

void RunVendorCheck(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!app.HasVendorList()) SyncDownloadVendorLists(app, &runner);
  if (!OfferDownload(app, &runner, TRUE)) return;
  CVendorCheckDlg screen(nullptr);
  screen.DoModal();
}

// Lets the user change the header of the order being entered. The header's Exit ends with IDOK
// too, so its fields are written back on that way out as well. With another result the order is
// left untouched.
BOOL EditPurchaseOrderHeader(CTransactionItemsDlg& screen) {
  CPurchaseOrderDlg header(nullptr);
  HandPurchaseOrderHeader(screen.m_purchaseOrder, header);
  if (header.DoModal() != IDOK) return FALSE;
  TakePurchaseOrderHeader(header, screen.m_purchaseOrder);
  return TRUE;
}

// Opens the list on what is already stored, without offering a download.
void RunPurchaseOrderList(CAppData&, int) {
  CPurchaseOrderListDlg list(nullptr);
  list.DoModal();
}
