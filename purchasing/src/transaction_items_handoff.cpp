// The line-item screen's hand-off to the screens around it: the header
// dialog of its kind (header button), the kind's list (List), and on bills
// the purchase order list as a picker (Receive). Each is reached through the
// document screens that their own libraries wire.
#include "app/appdata.h"
#include "app/services.h"
#include "purchasing/transaction_items_dlg.h"

void CTransactionItemsDlg::OnEditHeader() {
  EndCellEdit();
  if (Services().documentScreens.EditHeader(m_nKind, *this)) {
    // A bill's header can bring an order's lines with it.
    if (m_nKind == TXN_BILL) {
      RefreshGrid();
      UpdateTotal();
    } else {
      ShowHeaderSummary();
    }
  }
  EnsureBlankRow();
}

void CTransactionItemsDlg::OnList() {
  EndCellEdit();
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
  EndCellEdit();
  CAppData* app = GetAppData();
  const short current = m_bill.GetShortValue(BILL_PO_LOCAL_ID);
  int chosen = current > 0 ? current : 0;
  if (!Services().documentScreens.pickPurchaseOrder(*app, current > 0 ? current : 0, chosen)) return;
  if (current > 0 && chosen == current) return;
  CPurchaseOrderRecord order;
  if (!app->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(chosen), TRUE)) return;
  m_bill.ClearValues();
  TakeOrderIntoBill(order);
  RefreshGrid();
  m_grid.Refresh();
}
