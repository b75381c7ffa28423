// The shared operations of the one-document-at-a-time lists.
#include "purchasing/txn_list_dlg.h"

#include "app/controls/list_grid.h"
#include "app/open_amount.h"

// Fills and reads the screen of a list that shows one stored document at a time. The content type
// picks the layout: titles, widths and cells branch on it separately, so a column moved in one
// must be moved in the others. Titles stand in grid row 0 and each line is appended as a row of
// its own.
void CTxnListDlg::AddDetailGridLine(const CLineItemRecord& line) {
  const int row = m_grid.InsertRow(u"");
  m_grid.SetItemText(row, 0, line.GetStringValue(LINE_CODE));

  constexpr DWORD kReadOnly = ES_READONLY;
  constexpr DWORD kReadOnlyText = ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL;
  CString text;
  if (m_nContentType == kItemLines) {
    // As stored and counted in the amount: a quantity below 1 (a return) too.
    text.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
    m_grid.SetItemText(row, 1, text);
    m_grid.SetItemText(row, 2, AmountText(line.GetDoubleValue(LINE_PRICE)));
    m_grid.SetItemText(row, 3, line.GetStringValue(LINE_DES));
    // Quantity and price are locked through the cell's read-only state, code and description
    // through edit styles that still let an editor open without taking changes.
    SetCellReadOnly(&m_grid, row, 1, TRUE);
    SetCellReadOnly(&m_grid, row, 2, TRUE);
    m_grid.SetItemEditStyle(row, 0, kReadOnly);
    m_grid.SetItemEditStyle(row, 3, kReadOnlyText);
    return;
  }
  m_grid.SetItemText(row, 1, PriceText(line.GetDoubleValue(LINE_PRICE)));
  m_grid.SetItemText(row, 2, line.GetStringValue(LINE_DES));
  m_grid.SetItemText(row, 3, line.GetStringValue(LINE_CUSTOMER));
  for (int col : {0, 1, 3}) m_grid.SetItemEditStyle(row, col, kReadOnly);
  m_grid.SetItemEditStyle(row, 2, kReadOnlyText);
  m_grid.RedrawRow(row);
}

void CTxnListDlg::SizeTxnListColumns() {
  // The second column is 20 wider for the other content type, and the last argument grows by the
  // same 20, from 158 to 178.
  if (m_nContentType == kItemLines) SizeListColumns(m_grid, {80, 30, 40, 0}, 3, 158);
  else SizeListColumns(m_grid, {80, 50, 40, 0}, 3, 178);
}

void CTxnListDlg::ShowContentTitles() {
  static const LPCTSTR kItemTitles[] = {u"Code", u"Qty", u"Price", u"Desc"};
  static const LPCTSTR kExpenseTitles[] = {u"Account", u"Amount", u"Memo", u"Cust"};
  const LPCTSTR* titles = m_nContentType == kExpenseLines ? kExpenseTitles : kItemTitles;
  for (int col = 0; col < 4; ++col) m_grid.SetItemText(0, col, titles[col]);
}

void CTxnListDlg::AcceptComboSelection() {
  UpdateData(TRUE);
  const int sel = m_documentBox.GetSafeHwnd() != nullptr ? m_documentBox.GetCurSel() : CB_ERR;
  // With no box window or nothing selected the result is -1, yet the dialog still ends with OK, so
  // callers must test the id. The item data passes through a signed 32-bit type, so 0xFFFFFFFF
  // comes out as -1.
  m_nChosenId = sel < 0 ? -1 : static_cast<int>(static_cast<LONG>(m_documentBox.GetItemData(sel)));
  CDialog::OnOK();
}
