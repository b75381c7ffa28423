// Line entry on the line-item screen: a product or account typed or picked
// in the search, the edits of a row's other cells, the rules that refuse
// sales tax items (and, on stock transfers, what is not stocked), the
// lines' store and the running totals.
#include "app/appdata.h"
#include "app/open_amount.h"
#include "app/dialogs/search_dlg.h"
#include "app/line_entry.h"
#include "app/typed_number.h"
#include "aygshell/aygshell.h"
#include "purchasing/transaction_items_dlg.h"

namespace {

BOOL IsStockedItem(const CProductRecord& product) {
  const CString type = product.GetStringValue(PRODUCT_TYPE);
  return type.CompareNoCase(u"Inventory Part") == 0 || type.CompareNoCase(u"Inventory Assembly") == 0;
}

BOOL IsTransfer(int nKind) { return nKind == TXN_INCOMING || nKind == TXN_OUTGOING; }

}  // namespace

// Letters in a quantity, price or amount are not read as 0, nor is a
// quantity the line cannot hold cut short: the line stays as it was and the
// cell waits for a number.
BOOL CTransactionItemsDlg::RowHoldsNumbers(int nRow, std::initializer_list<int> numberColumns) {
  const BOOL expenses = m_nContentType == kExpenseLines && HasExpenseLines();
  for (int col : numberColumns) {
    if (col >= m_grid.GetColumnCount()) continue;
    const CString text = m_grid.GetItemText(nRow, col);
    LPCTSTR reason = TypedNumberRefusal(text);
    if (!expenses && col == kColQty && reason != kEnterANumber && !IsTypedQuantity(text)) reason = kEnterAWholeQuantity;
    if (reason == nullptr) continue;
    SetStatusText(reason);
    FocusAndEditCell(nRow, col);
    return FALSE;
  }
  return TRUE;
}

void CTransactionItemsDlg::OnEnter() { m_keypad.EnterFocusedCell(); }

// The keys that go on with the cell being edited: the digits, the point and
// Clear change its text, Delete takes its line away.
BOOL CTransactionItemsDlg::IsCellKey(HWND hWnd) const {
  if (hWnd == nullptr || ::GetParent(hWnd) != m_hWnd) return FALSE;
  const int id = ::GetDlgCtrlID(hWnd);
  return (id >= IDC_TXN_ITEMS_KEY1 && id <= IDC_TXN_ITEMS_POINT) || id == kClear || id == kDelete;
}

void CTransactionItemsDlg::OnGridEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult) {
  m_keypad.OnEndEdit(*reinterpret_cast<const GV_DISPINFO*>(pNotifyStruct), IsCellKey(::GetFocus()), pResult);
}

BOOL CTransactionItemsDlg::TakeCellEdit() {
  if (!m_keypad.TakeEdit()) return FALSE;
  // An editor the line opened next (the amount after an account) waits for nothing.
  EndCellEdit();
  return TRUE;
}

void CTransactionItemsDlg::OnCellChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  CellChanged(item->iRow, item->iColumn);
}

BOOL CTransactionItemsDlg::AddLine(int nRow, int nCol) {
  if (nRow < 1 || nRow >= m_grid.GetRowCount()) return TRUE;
  ::SHSipPreference(m_hWnd, SIP_DOWN);
  if (m_nContentType == kExpenseLines && HasExpenseLines()) return AddExpenseLine(nRow, nCol);
  return AddItemLine(nRow, nCol);
}

BOOL CTransactionItemsDlg::TakeProduct(int nRow, const CProductRecord& product, LPCTSTR pszTaxItemFormat) {
  CString text;
  const CString description = product.GetStringValue(PRODUCT_DES);
  if (IsSalesTaxItem(product)) {
    text.Format(pszTaxItemFormat, static_cast<LPCTSTR>(description));
  } else if (IsTransfer(m_nKind) && !IsStockedItem(product)) {
    text.Format(u"%s is not allowed", static_cast<LPCTSTR>(description));
  } else {
    CLineItemRecord line = LineFromProduct(product);
    line.SetShortById(LINE_QUANTITY, 1);
    line.SetShortById(LINE_RECEIVE, 0);
    text.Format(u"%s %s", static_cast<LPCTSTR>(description),
                static_cast<LPCTSTR>(AmountText(line.GetDoubleValue(LINE_PRICE))));
    SetStatusText(text);
    StoreLine(nRow, line);
    EnsureBlankRow();
    return TRUE;
  }
  SetStatusText(text);
  FocusAndEditCell(nRow, kColName);
  return FALSE;
}

CLineItemRecord CTransactionItemsDlg::LineFromCells(int nRow) {
  const BOOL expenses = m_nContentType == kExpenseLines && HasExpenseLines();
  const int codeCol = expenses ? static_cast<int>(kColAccount) : static_cast<int>(kColName);
  const CString code = m_grid.GetItemText(nRow, codeCol);
  CLineItemArray& lines = CurrentLines();
  CLineItemRecord line;
  // An edit of a line's cells keeps what the cells do not show (the tax
  // codes, the include-tax flag, the received quantity) while the row still
  // names the same product or account.
  const BOOL sameLine = nRow - 1 < lines.GetSize() && lines[nRow - 1].GetStringValue(LINE_CODE) == code;
  if (sameLine) line = lines[nRow - 1];
  else line.ClearValues();
  line.SetStringById(LINE_CODE, code);
  // A price cell that still shows the line's price holds that price to all
  // its decimals: 2.345 stays 2.345 when the quantity changes. A unit price
  // may have more decimals than a cent; an expense amount is money and is
  // taken to the cent, as typed amounts are on the other screens.
  const auto takePrice = [&](int col) {
    const CString cell = m_grid.GetItemText(nRow, col);
    if (sameLine && cell == PriceText(line.GetDoubleValue(LINE_PRICE))) return;
    line.SetDoubleById(LINE_PRICE, 0.0);
    line.SetValueFromTextById(LINE_PRICE, cell);
    if (expenses) line.SetDoubleById(LINE_PRICE, TypedAmount(cell));
  };
  if (expenses) {
    takePrice(kColAmount);
    line.SetStringById(LINE_DES, m_grid.GetItemText(nRow, kColMemo));
    line.SetStringById(LINE_CUSTOMER, m_grid.GetItemText(nRow, kColExpenseCust));
  } else {
    line.SetStringById(LINE_DES, m_grid.GetItemText(nRow, kColDesc));
    line.SetShortById(LINE_QUANTITY, 0);
    line.SetValueFromTextById(LINE_QUANTITY, m_grid.GetItemText(nRow, kColQty));
    if (!IsTransfer(m_nKind)) {
      takePrice(kColPrice);
      line.SetStringById(LINE_CUSTOMER, m_grid.GetItemText(nRow, kColItemCust));
    }
  }
  line.m_bValid = TRUE;
  return line;
}

BOOL CTransactionItemsDlg::AddItemLine(int nRow, int nCol) {
  CAppData* app = GetAppData();
  const BOOL priced = !IsTransfer(m_nKind);
  if (nCol == kColName) {
    const CString text = m_grid.GetItemText(nRow, kColName);
    if (text.IsEmpty()) return TRUE;
    const CDiscountInfoRecord info = app->GetDiscount(text);
    if (!info.m_bValid || !info.m_product.m_bValid) return TRUE;
    return TakeProduct(nRow, info.m_product, u"%s is a tax Item");
  }
  if (nCol == kColDesc || nCol == kColQty || (priced && nCol == kColPrice)) {
    if (m_grid.GetItemText(nRow, kColName).IsEmpty()) return TRUE;
    if (!RowHoldsNumbers(nRow, {kColQty, kColPrice})) return FALSE;
    const CLineItemRecord line = LineFromCells(nRow);
    if (priced && m_grid.GetItemText(nRow, kColPrice).IsEmpty()) {
      FocusAndEditCell(nRow, kColPrice);
      return FALSE;
    }
    CString name = line.GetStringValue(LINE_DES);
    if (name.IsEmpty()) name = line.GetStringValue(LINE_CODE);
    CString text;
    text.Format(u"%s %s", static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(AmountText(line.GetDoubleValue(LINE_PRICE))));
    SetStatusText(text);
    StoreLine(nRow, line);
    EnsureBlankRow();
    return TRUE;
  }
  if (priced && nCol == kColItemCust) {
    // The blank row left with no customer is still no line.
    const BOOL blank = m_grid.GetItemText(nRow, kColName).IsEmpty();
    if (blank && m_grid.GetItemText(nRow, kColItemCust).IsEmpty()) return TRUE;
    if (!RowHoldsNumbers(nRow, {kColQty, kColPrice})) return FALSE;
    StoreLine(nRow, LineFromCells(nRow));
    EnsureBlankRow();
  }
  return TRUE;
}

BOOL CTransactionItemsDlg::AddExpenseLine(int nRow, int nCol) {
  if (nCol == kColAccount) {
    const CAccountRecord account = GetAppData()->FindAccount(m_grid.GetItemText(nRow, kColAccount), TRUE);
    if (!account.m_bValid) {
      ::SHSipPreference(m_hWnd, SIP_UP);
      return TRUE;
    }
    SetStatusText(account.GetStringValue(LIST_FULLNAME));
    FocusAndEditCell(nRow, kColAmount);
    return TRUE;
  }
  // The blank row entered with nothing in it is still no line.
  BOOL blank = TRUE;
  for (int col = 0; col < m_grid.GetColumnCount(); ++col) blank = blank && m_grid.GetItemText(nRow, col).IsEmpty();
  if (blank) return TRUE;
  if (!RowHoldsNumbers(nRow, {kColAmount})) return FALSE;
  StoreLine(nRow, LineFromCells(nRow));
  EnsureBlankRow();
  return TRUE;
}

void CTransactionItemsDlg::CellChanged(int nRow, int nCol) {
  if (nRow < 1 || nRow >= m_grid.GetRowCount()) return;
  if (nCol != 1) {
    SetStatusText(m_grid.GetItemText(nRow, 0));
    return;
  }
  if (!m_grid.GetItemText(nRow, 0).IsEmpty()) return;
  CAppData* app = GetAppData();
  if (m_nContentType == kExpenseLines && HasExpenseLines()) {
    CAccountRecord account;
    if (!SearchRecord(LIST_FULLNAME, &account, &app->m_accountTable) || !account.m_bValid) return;
    const CString name = account.GetStringValue(LIST_FULLNAME);
    SetStatusText(name);
    m_grid.SetItemText(nRow, kColAccount, name);
    m_grid.RedrawCell(nRow, kColAccount);
    FocusAndEditCell(nRow, kColAmount);
    return;
  }
  CProductRecord product;
  if (!SearchRecord(LIST_FULLNAME, &product, &app->m_productTable) || !product.m_bValid) return;
  TakeProduct(nRow, product, u"%s is a Tax Item");
}

void CTransactionItemsDlg::StoreLine(int nRow, const CLineItemRecord& line) {
  CLineItemArray& lines = CurrentLines();
  if (nRow > lines.GetSize()) {
    lines.Add(line);
    RefreshGrid();
    m_grid.Refresh();
  } else {
    lines[nRow - 1] = line;
    CLineItemRecord shown = lines[nRow - 1];
    ShowLineInRow(nRow, shown);
  }
  UpdateTotal();
}

// Each line counts to the cent, and the sum of cents is taken to the cent
// again so that no trace of the doubles' addition shows or is stored.
double SumOfItemLines(const CLineItemArray& lines) {
  double total = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    total += LineAmount(lines[i].GetShortValue(LINE_QUANTITY), lines[i].GetDoubleValue(LINE_PRICE));
  return RoundToCents(total);
}

double SumOfExpenseLines(const CLineItemArray& lines) {
  double total = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) total += RoundToCents(lines[i].GetDoubleValue(LINE_PRICE));
  return RoundToCents(total);
}

double CTransactionItemsDlg::ComputeTotal() {
  if (HasExpenseLines() && m_contentCombo.GetSafeHwnd() != nullptr) {
    const int sel = m_contentCombo.GetCurSel();
    if (sel == kItemLines || sel == kExpenseLines) m_nContentType = sel;
  }
  if (m_nContentType == kExpenseLines && HasExpenseLines())
    return m_dExpensesTotal = SumOfExpenseLines(m_expenses);
  return m_dItemsTotal = SumOfItemLines(m_items);
}

double CTransactionItemsDlg::UpdateTotal() {
  const double total = ComputeTotal();
  if (CWnd* label = GetDlgItem(kTotal)) label->SetWindowText(AmountText(total));
  return total;
}
