/*
 * Extends the grid so that each cell has its own kind of editor: a drop-down list, an edit box or,
 * for multi-line cells, a modal dialog. The SetItem methods store the kind, style and options in
 * the cell. OnEditCell checks the cell, asks the parent and then either runs the dialog or calls
 * the cell's Edit. CreateEditor builds the in-place window from what was stored.
 */
#include "app/controls/grid_ctrl_ex.h"

#include "app/controls/grid_in_place.h"
#include "app/dialogs/text_edit_dlg.h"

IMPLEMENT_DYNCREATE(CGridCellEx, CGridCell)
IMPLEMENT_DYNCREATE(CGridCtrlEx, CGridCtrl)

CGridCellEx::CGridCellEx() { CGridCellEx::Reset(); }

CGridCellEx::~CGridCellEx() = default;

void CGridCellEx::Reset() {
  CGridCell::Reset();
  m_options.RemoveAll();
  m_nInputMode = -1;
}

CWnd* CGridCellEx::CreateEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                                UINT nChar) {
  CGridCtrl* grid = GetGrid();
  if (grid == nullptr) return nullptr;
  if (m_nEditorKind == GRID_EDITOR_LIST) {
    auto* list = new CGridInPlaceList(grid, rect, dwStyle, nID, nRow, nCol, m_options, szText, nChar);
    // The constructor creates the window, so a missing handle means that this failed, and the
    // object, still owned here, is deleted.
    if (list->GetSafeHwnd() == nullptr) {
      delete list;
      return nullptr;
    }
    return list;
  }
  auto* edit = new CGridInPlaceEdit(grid, rect, dwStyle, nID, nRow, nCol, szText, nChar);
  if (edit->GetSafeHwnd() == nullptr) {
    delete edit;
    return nullptr;
  }
  edit->m_nLookupMode = m_nInputMode;
  return edit;
}

void CGridCellEx::EndEdit() {
  CWnd* editor = GetEditWnd();
  // Casting a null editor gives null, so a cell with none open falls through to the base class.
  if (auto* list = dynamic_cast<CGridInPlaceList*>(editor)) list->EndEdit();
  else if (auto* edit = dynamic_cast<CGridInPlaceEdit*>(editor)) edit->EndEdit();
  else CGridCell::EndEdit();
}

CGridCtrlEx::CGridCtrlEx(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : CGridCtrl(0, 0, 0, 0) {
  // The cell class must be set before the counts, as cells are created while rows and columns are
  // added; GetCellEx gives null for a cell of another class.
  SetDefCellType(RUNTIME_CLASS(CGridCellEx));
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridCellEx* CGridCtrlEx::GetCellEx(int nRow, int nCol) const {
  return dynamic_cast<CGridCellEx*>(GetCell(nRow, nCol));
}

BOOL CGridCtrlEx::SetItemInputMode(int nRow, int nCol, int nMode) {
  CGridCellEx* cell = GetCellEx(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->m_nInputMode = nMode;
  return TRUE;
}

BOOL CGridCtrlEx::SetItemDropList(int nRow, int nCol, DWORD dwStyle, const CStringArray& options) {
  CGridCellEx* cell = GetCellEx(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->m_dwEditStyle = dwStyle;
  cell->m_nEditorKind = GRID_EDITOR_LIST;
  cell->m_options.Copy(options);
  return TRUE;
}

BOOL CGridCtrlEx::SetItemEditStyle(int nRow, int nCol, DWORD dwStyle) {
  CGridCellEx* cell = GetCellEx(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->m_nEditorKind = GRID_EDITOR_EDIT;
  cell->m_dwEditStyle = dwStyle;
  return TRUE;
}

void CGridCtrlEx::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) {
  if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol)) return;
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (cell == nullptr) return;
  // Scrolling comes before the rectangle is read, since it moves the cell.
  EnsureVisible(nRow, nCol);
  if (!IsCellVisible(nRow, nCol)) return;
  CRect rect;
  if (!GetCellRect(nRow, nCol, &rect)) return;
  // The top-left cell's rectangle serves nothing here: a grid scrolled
  // away from its first cell still edits.

  const DWORD style = cell->GetStyle();
  const bool multiLine = (style & ES_MULTILINE) != 0;
  const bool readOnly = (style & ES_READONLY) != 0;
  // An empty read-only text has nothing to show.
  if (multiLine && readOnly && CString(cell->GetText()).IsEmpty()) return;
  // The parent can refuse the edit with a negative answer, before any editor opens.
  if (SendMessageToParent(nRow, nCol, GVN_BEGINLABELEDIT) < 0) return;

  if (multiLine) {
    CTextEditDlg dialog(nullptr);
    dialog.m_bReadOnly = readOnly ? 1 : 0;
    dialog.m_strText = cell->GetText();
    // The modal dialog lets other messages run, so the cell may be gone by the time it closes.
    if (dialog.DoModal() == IDOK && IsValid(nRow, nCol)) OnEndEditCell(nRow, nCol, dialog.m_strText);
    return;
  }
  cell->Edit(nRow, nCol, rect, point, IDC_INPLACE_CONTROL, nChar);
}

void SetCellReadOnly(CGridCtrl* pGrid, int nRow, int nCol, BOOL bReadOnly) {
  if (pGrid == nullptr) return;
  // The state is read first so that only the read-only bit changes and the cell's other state bits
  // survive.
  UINT state = pGrid->GetItemState(nRow, nCol);
  if (bReadOnly) state |= GVIS_READONLY;
  else state &= ~static_cast<UINT>(GVIS_READONLY);
  pGrid->SetItemState(nRow, nCol, state);
}
