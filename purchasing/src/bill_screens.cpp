// The bill openers: the lists a bill needs first, the header, and the copy
// of the header into the line-item screen's bill.
#include "purchasing/bill_screens.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "purchasing/bill_list_dlg.h"
#include "purchasing/document_openers.h"
#include "purchasing/enter_bill_dlg.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_chains.h"

namespace {

// Items, the vendor-side lists and accounts; `withTerms` also asks for the
// terms, which come with the vendor-side lists.
BOOL OfferBillLists(CAppData& app, CDownloadProgressDlg& runner, BOOL withTerms) {
  if (!app.HasProducts()) DownloadProductsAllCompanies(app, &runner);
  if (!app.HasVendorList() || (withTerms && !app.HasTerms())) SyncDownloadVendorLists(app, &runner);
  if (!app.HasAccounts()) SyncDownloadAccounts(app, &runner);
  return OfferDownload(app, &runner, TRUE) != 0;
}

// The header's fields into the bill; its order, when it took one the bill
// is not yet received against, with the order's lines.
void TakeHeader(CEnterBillDlg& header, CBillRecord& bill) {
  bill.SetStringById(BILL_REF_NO, header.m_strRef);
  bill.SetStringById(BILL_NOTES, header.m_strMemo);
  bill.SetStringById(BILL_VENDOR, header.m_strVendor);
  bill.SetStringById(BILL_TERMS, header.m_strTerms);
  // Typed to the cent, as a bill payment is: 12.345 is 12.35.
  bill.SetValueFromTextById(BILL_AMOUNT, header.m_strAmount);
  bill.SetDoubleById(BILL_AMOUNT, RoundToCents(bill.GetDoubleValue(BILL_AMOUNT)));
  bill.SetStringById(BILL_DATE, header.m_strBillDate);
  bill.SetStringById(BILL_DUE_DATE, header.m_strDueDate);
}

void TakeOrderFields(const CPurchaseOrderRecord& order, CBillRecord& bill) {
  bill.SetShortById(BILL_PO_LOCAL_ID, order.GetShortValue(PO_PDAID));
  bill.SetStringById(BILL_PO_TXN_ID, order.GetStringValue(PO_TXN_ID));
  bill.SetStringById(BILL_PO_SEQUENCE, order.GetStringValue(PO_SEQUENCE));
  bill.SetDoubleById(BILL_PO_AMOUNT, order.GetDoubleValue(PO_TOTAL));
}

}  // namespace

void RunEnterBill(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!OfferBillLists(app, runner, TRUE)) return;
  // The server's open orders may be billed too; declining changes nothing.
  // Offered also while orders the server knows are held here: one made
  // since on another handheld or on the server would otherwise never be
  // offered to be received.
  runner.ResetQueue();
  SyncDownloadOpenPurchaseOrders(app, &runner);
  OfferDownload(app, &runner, FALSE);

  CEnterBillDlg header(nullptr);
  RunHeaderThenLines(TXN_BILL, header, [](CEnterBillDlg& taken, CTransactionItemsDlg& screen) {
    TakeHeader(taken, screen.m_bill);
    if (taken.m_purchaseOrder.m_bValid) {
      TakeOrderFields(taken.m_purchaseOrder, screen.m_bill);
      screen.m_bill.m_items.Append(taken.m_purchaseOrder.m_items);
    }
  });
}

void RunPayBill(CAppData& app) {
  CDownloadProgressDlg runner(nullptr);
  if (!OfferBillLists(app, runner, FALSE)) return;
  runner.ResetQueue();
  if (!HasSentBills(app)) SyncDownloadUnpaidBills(app, &runner);
  OfferDownload(app, &runner, FALSE);
  CPayBillDlg screen(nullptr);
  screen.DoModal();
}

BOOL EditBillHeader(CTransactionItemsDlg& screen) {
  CAppData* app = GetAppData();
  CBillRecord& bill = screen.m_bill;
  CEnterBillDlg header(nullptr);
  header.m_strVendor = bill.GetStringValue(BILL_VENDOR);
  header.m_strTerms = bill.GetStringValue(BILL_TERMS);
  header.m_strAmount = bill.FormatValue(BILL_AMOUNT, 2);
  header.m_strRef = bill.GetStringValue(BILL_REF_NO);
  header.m_strMemo = bill.GetStringValue(BILL_NOTES);
  header.m_strBillDate = bill.GetStringValue(BILL_DATE);
  header.m_strDueDate = bill.GetStringValue(BILL_DUE_DATE);
  const short orderId = bill.GetShortValue(BILL_PO_LOCAL_ID);
  if (orderId > 0 && !app->m_purchaseOrderTable.FindByShort(&header.m_purchaseOrder, PO_PDAID, orderId, TRUE))
    header.m_purchaseOrder.ClearValues();
  if (header.DoModal() != IDOK) return FALSE;

  // The bill keeps its local id, status, server id and the lines as edited;
  // only an order it was not received against before brings that order's
  // lines in their place.
  const CPurchaseOrderRecord& order = header.m_purchaseOrder;
  if (order.m_bValid && order.GetShortValue(PO_PDAID) != orderId) {
    screen.TakeOrderIntoBill(order);
    TakeOrderFields(order, bill);
  } else if (!order.m_bValid && header.m_bOrderLetGo) {
    // Another vendor's bill now: it receives nothing of the order, which
    // letting it go cleared.
    TakeOrderFields(order, bill);
  }
  TakeHeader(header, bill);
  bill.m_bValid = TRUE;
  return TRUE;
}

void RunBillList(CAppData&, int) {
  CBillListDlg list(nullptr);
  list.DoModal();
}
