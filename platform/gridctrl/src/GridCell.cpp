// The ordinary cell and its in-place edit.
#include "gridctrl/GridCell.h"

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"
#include "gridctrl/InPlaceList.h"

// Holds one cell's text, image, data and colours, and runs its in-place edit. Edit asks
// CreateEditor for an editor window and keeps the pointer; EndEdit asks that window to finish, and
// the grid then calls OnEndEdit to make the cell idle. Format and margin fall back to the base
// class while unset.
IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)

CGridCell::CGridCell() { CGridCell::Reset(); }

CGridCell::~CGridCell() = default;

void CGridCell::Reset() {
  CGridCellBase::Reset();
  m_strText.Empty();
  m_nImage = -1;
  m_lParam = 0;
  m_pGrid = nullptr;
  m_bEditing = FALSE;
  m_pEditWnd = nullptr;
  // All bits set marks format and margin as unset, since 0 is a valid value for both.
  m_nFormat = static_cast<DWORD>(-1);
  m_nMargin = static_cast<UINT>(-1);
  m_crBkClr = CLR_DEFAULT;
  m_crFgClr = CLR_DEFAULT;
}

DWORD CGridCell::GetFormat() const {
  return m_nFormat == static_cast<DWORD>(-1) ? CGridCellBase::GetFormat() : m_nFormat;
}

UINT CGridCell::GetMargin() const {
  return m_nMargin == static_cast<UINT>(-1) ? CGridCellBase::GetMargin() : m_nMargin;
}

CGridCellBase* CGridCell::GetDefaultCell() const { return CGridCellBase::GetDefaultCell(); }

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint /*point*/, UINT nID, UINT nChar) {
  if (m_bEditing) {
    // Already open: the key goes on to the editor.
    if (m_pEditWnd) m_pEditWnd->SendMessage(WM_CHAR, nChar);
    return TRUE;
  }
  const DWORD format = GetFormat();
  DWORD style = (format & DT_RIGHT) ? ES_RIGHT : (format & DT_CENTER) ? ES_CENTER : 0;
  style |= GetStyle();
  m_bEditing = TRUE;
  m_pEditWnd = CreateEditor(rect, style, nID, nRow, nCol, GetText(), nChar);
  // A failed open takes the flag back; otherwise the next Edit would return at once and no editor
  // could open.
  if (!m_pEditWnd) m_bEditing = FALSE;
  return TRUE;
}

CWnd* CGridCell::CreateEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                              UINT nChar) {
  if (!m_pGrid) return nullptr;
  CRect r(rect);
  auto* edit = new CInPlaceEdit(m_pGrid, r, dwStyle, nID, nRow, nCol, szText, nChar);
  if (!edit->GetSafeHwnd()) {
    delete edit;
    return nullptr;
  }
  return edit;
}

void CGridCell::EndEdit() {
  if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->EndEdit();
  else if (auto* list = dynamic_cast<CInPlaceList*>(m_pEditWnd)) list->EndEdit();
}

void CGridCell::OnEndEdit() {
  m_bEditing = FALSE;
  // Only the pointer is dropped here; the window is not deleted.
  m_pEditWnd = nullptr;
}
