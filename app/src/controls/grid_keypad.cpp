#include "app/controls/grid_keypad.h"

#include "gridctrl/GridNotify.h"

// A refused cell's editor would stay where its cell was before the resize:
// it opens again at the cell's new place, showing what it held, the caret
// where it was.
void CGridKeypad::ReopenRefusedAcross(const std::function<void()>& resize) {
  const CCellID refused = m_grid.GetFocusCell();
  HWND editor = ::GetDlgItem(m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
  if (editor == nullptr || !m_grid.IsValid(refused)) {
    resize();
    return;
  }
  CString text;
  CWnd::FromHandle(editor)->GetWindowText(text);
  DWORD start = 0, end = 0;
  ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EndEditQuietly();
  resize();
  EditShowing(refused.row, refused.col, text);
  if (HWND again = ::GetDlgItem(m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL))
    ::SendMessageW(again, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CGridKeypad::FocusAndEditCell(int nRow, int nCol) {
  if (!m_grid.IsValid(nRow, nCol)) return;
  EndEditQuietly();
  m_bKept = FALSE;
  m_grid.SetFocus();
  m_grid.SetFocusCell(nRow, nCol);
  m_grid.OnEditCell(nRow, nCol, CPoint(-1, -1), VK_LBUTTON);
}

void CGridKeypad::EndEditQuietly() {
  m_bQuiet = TRUE;
  m_grid.EndEditing();
  m_bQuiet = FALSE;
}

void CGridKeypad::OnEndEdit(const GV_DISPINFO& info, BOOL bToCellKey, LRESULT* pResult) {
  const int row = info.item.row;
  const int col = info.item.col;
  if (m_bQuiet || (info.item.lParam == 0 && bToCellKey)) {
    KeepEditorText(row, col, info.item.strText);
    if (pResult != nullptr) *pResult = -1;
    return;
  }
  m_bKept = FALSE;
  m_bEditEnded = TRUE;
  if (m_takeCell(row, col)) return;
  m_bEditRefused = TRUE;
  if (pResult != nullptr && m_grid.GetFocusCell() == CCellID(row, col)) *pResult = -1;
}

void CGridKeypad::EnterFocusedCell() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus)) return;
  m_bEditEnded = FALSE;
  m_grid.EndEditing();
  if (!m_bEditEnded) m_takeCell(focus.row, focus.col);
}

BOOL CGridKeypad::TakeEdit() {
  m_bEditRefused = FALSE;
  m_grid.EndEditing();
  return !m_bEditRefused;
}

void CGridKeypad::TakeEditAcross(const std::function<void()>& resize) {
  const CCellID focus = m_grid.GetFocusCell();
  HWND editor = ::GetDlgItem(m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
  DWORD start = 0, end = 0;
  if (editor != nullptr)
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (editor == nullptr || !m_grid.IsValid(focus)) {
    resize();
    return;
  }
  if (!TakeEdit()) {
    ReopenRefusedAcross(resize);
    return;
  }
  // The take may have opened the next cell's editor; the user was not there.
  EndEditQuietly();
  resize();
  FocusAndEditCell(focus.row, focus.col);
  // The caret where it was, so that typing goes on as before the turn.
  if (HWND again = ::GetDlgItem(m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL))
    ::SendMessageW(again, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CGridKeypad::KeepEditorText(int nRow, int nCol, const CString& text) {
  m_bKept = TRUE;
  m_keptCell = CCellID(nRow, nCol);
  m_strKept = text;
}

void CGridKeypad::EditShowing(int nRow, int nCol, const CString& text) {
  FocusAndEditCell(nRow, nCol);
  HWND editor = ::GetDlgItem(m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
  if (editor == nullptr) return;
  ::SetWindowTextW(editor, text);
  const int end = text.GetLength();
  ::SendMessageW(editor, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
}

void CGridKeypad::AppendToFocusedCell(TCHAR ch) {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus)) return;
  EndEditQuietly();
  CString text = m_bKept && m_keptCell == focus ? m_strKept : m_grid.GetItemText(focus.row, focus.col);
  text += ch;
  EditShowing(focus.row, focus.col, text);
}

void CGridKeypad::ClearFocusedCell() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus)) return;
  EditShowing(focus.row, focus.col, u"");
}

void CGridKeypad::EditColumnOfFocusedLine(int nCol) {
  int row = m_grid.GetFocusCell().row;
  if (row < 1 || row >= m_grid.GetRowCount()) return;
  EndEditQuietly();
  if (row > 1 && m_grid.GetItemText(row, 0).IsEmpty()) row -= 1;
  EditShowing(row, nCol, u"");
}

BOOL CGridKeypad::EditFocusedCell() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus) || focus.row < 1) return FALSE;
  // An editor still open keeps what was typed into it.
  if (HWND editor = ::GetDlgItem(m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL)) {
    ::SetFocus(editor);
    return TRUE;
  }
  // Back from a multiline cell's own dialog left by Cancel (or OK without a
  // change), opening it again would bring the dialog back again and again.
  const CGridCellBase* cell = m_grid.GetCell(focus.row, focus.col);
  if (cell != nullptr && (cell->GetStyle() & ES_MULTILINE) != 0) {
    m_grid.SetFocus();
    return TRUE;
  }
  FocusAndEditCell(focus.row, focus.col);
  return TRUE;
}

void CGridKeypad::KeepEditorAsDialogFocus(CWnd& dialog) {
  if (HWND editor = ::GetFocus(); editor != nullptr && ::IsChild(m_grid.GetSafeHwnd(), editor))
    dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(editor), TRUE);
}
