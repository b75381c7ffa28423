// The line-item screen's hand-off to the screens around it: the header
// dialog of its kind (header button), the kind's list (List), and on bills
// the purchase order list as a picker (Receive). Each is reached through the
// document screens that their own libraries wire.
#include "app/appdata.h"
#include "app/services.h"
#include "purchasing/open_purchase_orders.h"
#include "purchasing/transaction_items_dlg.h"

namespace {

// What a bill's header dialog neither shows nor changes, and the lines
// edited on the screen: kept across a header re-edit that takes the header
// back, unless the bill is now received against another order.
struct BillKeptAcrossHeader {
  explicit BillKeptAcrossHeader(const CTransactionItemsDlg& screen)
      : bill(screen.m_bill), items(screen.m_items), expenses(screen.m_expenses) {}

  void RestoreInto(CTransactionItemsDlg& screen) const {
    for (WORD prop : {BILL_STATUS, BILL_TXN_ID, BILL_ERROR, BILL_HAS_ERROR, BILL_PDAID}) {
      if (const CField* kept = bill.FindField(prop))
        if (CField* field = screen.m_bill.FindField(prop)) *field = *kept;
    }
    if (screen.m_bill.GetShortValue(BILL_PO_LOCAL_ID) != bill.GetShortValue(BILL_PO_LOCAL_ID)) return;
    screen.m_items.RemoveAll();
    screen.m_items.Append(items);
    screen.m_expenses.RemoveAll();
    screen.m_expenses.Append(expenses);
  }

  CBillRecord bill;
  CLineItemArray items;
  CLineItemArray expenses;
};

}  // namespace

void CTransactionItemsDlg::OnEditHeader() {
  if (!TakeCellEdit()) return;
  if (m_nKind == TXN_BILL) {
    const BillKeptAcrossHeader kept(*this);
    if (Services().documentScreens.EditHeader(m_nKind, *this)) {
      kept.RestoreInto(*this);
      // The header can bring another order's lines with it.
      RefreshGrid();
      UpdateTotal();
    }
  } else if (Services().documentScreens.EditHeader(m_nKind, *this)) {
    ShowHeaderSummary();
  }
  EnsureBlankRow();
}

void CTransactionItemsDlg::OnList() {
  if (!TakeCellEdit()) return;
  if (IsModified()) {
    CString caption;
    GetWindowText(caption);
    // A document that could not be stored keeps the screen open.
    if (::MessageBoxW(GetSafeHwnd(), u"Save record?", caption, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !SaveTransaction())
      return;
  }
  EndDialog(IDOK);
  ShowWindow(SW_HIDE);
  Services().documentScreens.RunList(*GetAppData(), m_nKind);
}

void CTransactionItemsDlg::TakeOrderIntoBill(const CPurchaseOrderRecord& order) {
  const short orderId = order.GetShortValue(PO_PDAID);
  const double orderTotal = order.GetDoubleValue(PO_TOTAL);
  m_bill.SetStringById(BILL_VENDOR, order.GetStringValue(PO_VENDOR));
  m_bill.SetShortById(BILL_PO_LOCAL_ID, orderId);
  m_bill.SetDoubleById(BILL_AMOUNT, orderTotal);
  m_bill.SetStringById(BILL_PO_TXN_ID, order.GetStringValue(PO_TXN_ID));
  m_bill.SetStringById(BILL_PO_SEQUENCE, order.GetStringValue(PO_SEQUENCE));
  m_bill.SetDoubleById(BILL_PO_AMOUNT, orderTotal);
  m_items.RemoveAll();
  m_expenses.RemoveAll();
  m_items.Append(order.m_items);
}

void CTransactionItemsDlg::OnReceiveAgainstPO() {
  if (m_nKind != TXN_BILL) return;
  if (!TakeCellEdit()) return;
  CAppData* app = GetAppData();
  const short current = m_bill.GetShortValue(BILL_PO_LOCAL_ID);
  int chosen = current > 0 ? current : 0;
  if (!Services().documentScreens.pickPurchaseOrder(*app, current > 0 ? current : 0, chosen)) return;
  if (current > 0 && chosen == current) return;
  CPurchaseOrderRecord order;
  if (!app->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(chosen), TRUE)) return;
  // An order that other bills took a part of brings only its open part.
  CPurchaseOrderArray open;
  FindOpenPurchaseOrders(*app, order.GetStringValue(PO_VENDOR), open);
  for (INT_PTR i = 0; i < open.GetSize(); ++i)
    if (open[i].GetShortValue(PO_PDAID) == order.GetShortValue(PO_PDAID)) order = open[i];
  m_bill.ClearValues();
  TakeOrderIntoBill(order);
  RefreshGrid();
  m_grid.Refresh();
}
