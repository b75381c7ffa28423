#include "app/controls/grid_keypad.h"

void CGridKeypad::FocusAndEditCell(int nRow, int nCol) {
  if (!m_grid.IsValid(nRow, nCol)) return;
  m_grid.SetFocus();
  m_grid.SetFocusCell(nRow, nCol);
  m_grid.OnEditCell(nRow, nCol, CPoint(-1, -1), VK_LBUTTON);
}

void CGridKeypad::EndEditQuietly() {
  m_bQuiet = TRUE;
  m_grid.EndEditing();
  m_bQuiet = FALSE;
}

void CGridKeypad::AppendToFocusedCell(TCHAR ch) {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus)) return;
  EndEditQuietly();
  CString text = m_grid.GetItemText(focus.row, focus.col);
  text += ch;
  m_grid.SetItemText(focus.row, focus.col, text);
  m_grid.RedrawCell(focus.row, focus.col);
  FocusAndEditCell(focus.row, focus.col);
}

void CGridKeypad::ClearFocusedCell() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus)) return;
  EndEditQuietly();
  m_grid.SetItemText(focus.row, focus.col, u"");
  m_grid.RedrawCell(focus.row, focus.col);
  FocusAndEditCell(focus.row, focus.col);
}

void CGridKeypad::EditColumnOfFocusedLine(int nCol) {
  int row = m_grid.GetFocusCell().row;
  if (row < 1 || row >= m_grid.GetRowCount()) return;
  EndEditQuietly();
  if (row > 1 && m_grid.GetItemText(row, 0).IsEmpty()) row -= 1;
  m_grid.SetItemText(row, nCol, u"");
  m_grid.RedrawCell(row, nCol);
  FocusAndEditCell(row, nCol);
}

BOOL CGridKeypad::EditFocusedCell() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus) || focus.row < 1) return FALSE;
  FocusAndEditCell(focus.row, focus.col);
  return TRUE;
}

void CGridKeypad::KeepEditorAsDialogFocus(CWnd& dialog) {
  if (HWND editor = ::GetFocus(); editor != nullptr && ::IsChild(m_grid.GetSafeHwnd(), editor))
    dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(editor), TRUE);
}
