// Saving on the line-item screen: the document is completed (total, local
// id, status, lines) and stored in its kind's table, and the screen empties
// itself for the next one. Close asks first when something is unsaved.
#include "app/appdata.h"
#include "app/bill_order.h"
#include "app/open_amount.h"
#include "app/table_walk.h"
#include "purchasing/transaction_items_dlg.h"
#include "store/document_status.h"
#include "store/record_write.h"
#include "store/stored_again.h"

namespace {

// Where each kind's document is stored, and its total, local id, status
// and error fields (no total for stock transfers), and what it is called.
struct KindStore {
  int nKind;
  WORD wTotalProp;
  WORD wIdProp;
  WORD wStatusProp;
  WORD wErrorProp;
  WORD wHasErrorProp;
  LPCTSTR pszNoun;
};

const KindStore kKindStores[] = {
    {TXN_PURCHASE_ORDER, PO_TOTAL, PO_PDAID, PO_STATUS, PO_ERROR, PO_HAS_ERROR, u"purchase order"},
    {TXN_BILL, BILL_AMOUNT, BILL_PDAID, BILL_STATUS, BILL_ERROR, BILL_HAS_ERROR, u"bill"},
    {TXN_CARD_CHARGE, BANKING_TOTAL, BANKING_PDAID, BANKING_STATUS, BANKING_ERROR, BANKING_HAS_ERROR,
     u"credit card charge"},
    {TXN_CHECK, BANKING_TOTAL, BANKING_PDAID, BANKING_STATUS, BANKING_ERROR, BANKING_HAS_ERROR, u"check"},
    {TXN_INCOMING, 0, TRANSFER_PDAID, TRANSFER_STATUS, TRANSFER_ERROR, TRANSFER_HAS_ERROR, u"stock transfer"},
    {TXN_OUTGOING, 0, TRANSFER_PDAID, TRANSFER_STATUS, TRANSFER_ERROR, TRANSFER_HAS_ERROR, u"stock transfer"},
};

const KindStore& StoreOf(int nKind) {
  for (const KindStore& store : kKindStores)
    if (store.nKind == nKind) return store;
  return kKindStores[0];
}

// An order stored again for another vendor: the bills of the vendor it was
// for let it go, so that they neither count against the other vendor's
// order nor go up receiving it. They keep their lines.
BOOL LetGoBillsOfOtherVendors(CAppData& app, const CPurchaseOrderRecord& order) {
  const short id = order.GetShortValue(PO_PDAID);
  const CString vendor = order.GetStringValue(PO_VENDOR);
  CBillArray bills;
  app.m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, id);
  return FollowOrLetGo(
      app.m_billTable, bills, BILL_PO_LOCAL_ID, id,
      [&](const CBillRecord& bill) { return bill.GetStringValue(BILL_VENDOR) == vendor; }, &LetOrderGo);
}

// A bill stored again for another vendor: the waiting payments of the
// vendor it was for let it go, for they are not the other vendor's to pay.
// They stay that vendor's, against no bill.
BOOL LetGoPaymentsOfOtherVendors(CAppData& app, const CBillRecord& bill) {
  const short id = bill.GetShortValue(BILL_PDAID);
  const CString vendor = bill.GetStringValue(BILL_VENDOR);
  CBillPaymentArray payments;
  app.m_billPaymentTable.LoadByField(payments, BILLPAY_BILL_LOCAL_ID, id);
  return FollowOrLetGo(
      app.m_billPaymentTable, payments, BILLPAY_BILL_LOCAL_ID, id,
      [&](const CBillPaymentRecord& payment) { return payment.GetStringValue(BILLPAY_VENDOR) == vendor; },
      [](CBillPaymentRecord& payment) {
        payment.SetShortById(BILLPAY_BILL_LOCAL_ID, 0);
        payment.SetStringById(BILLPAY_BILL_TXN_ID, u"");
      });
}

}  // namespace

CTable& CTransactionItemsDlg::DocumentTable() {
  CAppData* app = GetAppData();
  switch (m_nKind) {
    case TXN_BILL: return app->m_billTable;
    case TXN_CARD_CHARGE: return app->m_cardChargeTable;
    case TXN_CHECK: return app->m_checkTable;
    case TXN_INCOMING: return app->m_incomingTable;
    case TXN_OUTGOING: return app->m_outgoingTable;
    default: return app->m_purchaseOrderTable;
  }
}

BOOL CTransactionItemsDlg::IsModified() {
  if (m_items.GetSize() > 0 || m_expenses.GetSize() > 0) return TRUE;
  return m_grid.GetRowCount() > 1 && !m_grid.GetItemText(1, 0).IsEmpty();
}

void CTransactionItemsDlg::OnSave() { SaveTransaction(); }

CString CTransactionItemsDlg::CompleteDocument() {
  const KindStore& store = StoreOf(m_nKind);
  CRecord& document = Document();
  // Both totals, whichever lines the grid shows.
  m_dItemsTotal = SumOfItemLines(m_items);
  m_dExpensesTotal = SumOfExpenseLines(m_expenses);
  const double total = LinesTotal();

  CString status;
  if (store.wTotalProp != 0) {
    document.SetDoubleById(store.wTotalProp, total);
    status.Format(u"Total: %s", static_cast<LPCTSTR>(AmountText(document.GetDoubleValue(store.wTotalProp))));
  }
  if (auto* doc = dynamic_cast<CTxnRecord*>(&document)) {
    doc->m_items.RemoveAll();
    doc->m_items.Append(m_items);
  } else if (auto* expenseDoc = dynamic_cast<CExpenseTxnRecord*>(&document)) {
    expenseDoc->m_items.RemoveAll();
    expenseDoc->m_items.Append(m_items);
    expenseDoc->m_expenses.RemoveAll();
    expenseDoc->m_expenses.Append(m_expenses);
  }
  // Saved again, a refused document waits to go: the server's old refusal
  // no longer speaks for it.
  document.SetShortById(store.wStatusProp, DOC_LOCAL);
  document.SetStringById(store.wErrorProp, u"");
  document.SetBoolById(store.wHasErrorProp, FALSE);
  document.m_bValid = TRUE;
  return status;
}

// A kind without expense lines holds none: they count for nothing there.
double CTransactionItemsDlg::LinesTotal() const {
  return RoundToCents(SumOfItemLines(m_items) + SumOfExpenseLines(m_expenses));
}

// The amount typed in a bill's header (the one on the vendor's paper) is
// not given up for the lines' total without a word: the user may rather
// mend the lines.
BOOL CTransactionItemsDlg::ConfirmLinesTotal() {
  if (m_nKind != TXN_BILL) return TRUE;
  const double typed = m_bill.GetDoubleValue(BILL_AMOUNT);
  const double lines = LinesTotal();
  if (typed == 0.0 || SameAmount(typed, lines)) return TRUE;
  CString text, caption;
  text.Format(u"The lines come to %s, not to the bill's amount of %s. Save the bill at %s?",
              static_cast<LPCTSTR>(AmountText(lines)), static_cast<LPCTSTR>(AmountText(typed)),
              static_cast<LPCTSTR>(AmountText(lines)));
  GetWindowText(caption);
  if (::MessageBoxW(GetSafeHwnd(), text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES) return TRUE;
  EnsureBlankRow();
  return FALSE;
}

BOOL CTransactionItemsDlg::SaveTransaction() {
  GetAppData()->SetLastInputInt(u"POcontentType", m_nContentType);
  if (!TakeCellEdit()) return FALSE;
  if (!IsModified()) return TRUE;
  if (!ConfirmLinesTotal()) return FALSE;
  const CString status = CompleteDocument();
  if (!SaveDocument()) {
    SetStatusText(u"Not saved: the document is still on the screen");
    EnsureBlankRow();
    return FALSE;
  }
  m_items.RemoveAll();
  m_expenses.RemoveAll();
  UpdateTotal();
  EnsureBlankRow();
  SetStatusText(status);
  return TRUE;
}

BOOL CTransactionItemsDlg::WriteDocument(CRecord& document, short sId, BOOL bKeepsId) {
  document.SetShortById(StoreOf(m_nKind).wIdProp, sId);
  CAppData* app = GetAppData();
  // A document stored before is written over its own row, its lines in
  // place of its old ones; the payments of a bill or the bills of an order
  // that are no longer its own let it go in the same write.
  if (bKeepsId) {
    CRecordWrite write;
    BOOL written = DocumentTable().SaveRecord(&document);
    if (written && m_nKind == TXN_BILL) written = LetGoPaymentsOfOtherVendors(*app, m_bill);
    if (written && m_nKind == TXN_PURCHASE_ORDER) written = LetGoBillsOfOtherVendors(*app, m_purchaseOrder);
    if (write.Finish(written)) return TRUE;
    ::MessageBoxW(NULL, u"add error!", NULL, MB_OK);
    return FALSE;
  }
  switch (m_nKind) {
    case TXN_BILL: return app->AddBill(&m_bill);
    case TXN_CARD_CHARGE: return app->AddCardCharge(&m_cardCharge);
    case TXN_CHECK: return app->AddCheck(&m_check);
    case TXN_INCOMING: return app->AddIncoming(&m_incoming);
    case TXN_OUTGOING: return app->AddOutgoing(&m_outgoing);
    default: return app->AddPurchaseOrder(&m_purchaseOrder);
  }
}

BOOL CTransactionItemsDlg::SaveDocument() {
  const BOOL keepsId = m_sStoredId > 0;
  // A stored document that went to the server while it was on the screen
  // would be written over with status 1 and go up again as a second one.
  const KindStore& store = StoreOf(m_nKind);
  if (keepsId &&
      RefuseStoringAgain(GetSafeHwnd(), DocumentTable(), store.wIdProp, store.wStatusProp, m_sStoredId, store.pszNoun))
    return FALSE;
  if (m_nKind == TXN_BILL) FollowOrderOfBill(*GetAppData(), m_bill);
  const short id = keepsId ? m_sStoredId : static_cast<short>(GetAppData()->NextTransactionId());
  if (!WriteDocument(Document(), id, keepsId)) {
    // A new document may have left its header row behind: the next try
    // writes over it under the same id.
    m_sStoredId = id;
    return FALSE;
  }
  m_sStoredId = 0;
  Document().ClearValues();
  ShowHeaderSummary();
  m_grid.SetRowCount(1);
  m_grid.Refresh();
  return TRUE;
}

void CTransactionItemsDlg::OnClose() {
  if (!TakeCellEdit()) return;
  if (!IsModified()) {
    EndDialog(IDOK);
    return;
  }
  CString caption;
  GetWindowText(caption);
  switch (::MessageBoxW(GetSafeHwnd(), u"Save record?", caption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // A document that could not be stored stays on the open screen.
      if (SaveTransaction()) EndDialog(IDOK);
      break;
    case IDNO:
      EndDialog(IDOK);
      break;
    default:
      break;
  }
}
