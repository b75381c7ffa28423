// The grid's in-place list (a combo box over a cell).
#include "gridctrl/InPlaceList.h"

#include "gridctrl/InPlaceEditing.h"

#include <algorithm>

#include "mfc/dc.h"

IMPLEMENT_DYNAMIC(CInPlaceList, CComboBox)

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnDropdownLostFocus)
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           const CStringArray& Items, CString sInitText, UINT nFirstChar)
    : m_nNumLines(4), m_sInitText(sInitText), m_nRow(nRow), m_nCol(nColumn), m_nLastChar(0),
      m_bExitOnArrows(FALSE) {
  // The drop-down part is as tall as four cells.
  const int cellHeight = rect.Height();
  CRect dropRect(rect);
  dropRect.bottom = rect.bottom + m_nNumLines * cellHeight + GetSystemMetrics(SM_CYHSCROLL);
  DWORD style = dwStyle | WS_BORDER | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL;
  if (!Create(style, dropRect, pParent, nID)) return;

  SetFont(pParent->GetFont());
  for (INT_PTR i = 0; i < Items.GetSize(); ++i) AddString(Items[i]);

  // Wide enough for the widest option.
  const int widest = MeasureDropWidth(*this, pParent->GetFont(), Items);
  if (dropRect.Width() < widest) {
    dropRect.right = dropRect.left + widest;
    MoveWindow(&dropRect);
  }
  SetItemHeight(-1, static_cast<UINT>(std::max(cellHeight - 6, 8)));
  SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest));

  if (SelectString(-1, m_sInitText) == CB_ERR) SetWindowText(m_sInitText);

  if ((dwStyle & 0x3) != CBS_DROPDOWNLIST) {
    if (HWND editField = ::GetDlgItem(GetSafeHwnd(), IDC_COMBO_EDIT)) m_edit.SubclassWindow(editField);
    SetFocus();
    switch (nFirstChar) {
      case VK_LBUTTON:
      case VK_RETURN:
        SetEditSel(m_sInitText.GetLength(), -1);
        return;
      case VK_BACK:
        SetEditSel(m_sInitText.GetLength(), -1);
        break;
      case VK_DOWN:
      case VK_UP:
      case VK_RIGHT:
      case VK_LEFT:
      case VK_NEXT:
      case VK_PRIOR:
      case VK_HOME:
      case VK_END:
        SetEditSel(0, -1);
        return;
      default:
        SetEditSel(0, -1);
    }
    if (m_edit.GetSafeHwnd()) m_edit.SendMessage(WM_CHAR, nFirstChar);
    else SendMessage(WM_CHAR, nFirstChar);
  } else {
    SetFocus();
  }
}

BOOL CInPlaceList::HandleEndKey(UINT nChar) {
  if (nChar == VK_ESCAPE) {
    if (SelectString(-1, m_sInitText) == CB_ERR) SetWindowText(m_sInitText);
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return TRUE;
  }
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return TRUE;
  }
  if (IsInPlaceMovementKey(nChar) && (m_bExitOnArrows || IsInPlaceControlDown())) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return TRUE;
  }
  return FALSE;
}

void CInPlaceList::OnKeyDown(UINT nChar, UINT, UINT) {
  if (!HandleEndKey(nChar)) Default();
}

void CInPlaceList::OnChar(UINT nChar, UINT, UINT) {
  if (!HandleEndKey(nChar)) Default();
}

UINT CInPlaceList::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceList::OnDropdownLostFocus() {
  // The focus left the combo box (and its edit field): the edit ends.
  HWND focus = ::GetFocus();
  if (focus == GetSafeHwnd() || (focus && ::IsChild(GetSafeHwnd(), focus))) return;
  EndEdit();
}

void CInPlaceList::OnKillFocus(CWnd* pNewWnd) {
  // The combo box's own handling reports CBN_KILLFOCUS, which may already
  // have ended the edit and deleted this object.
  HWND self = GetSafeHwnd();
  Default();
  if (!::IsWindow(self)) return;
  if (pNewWnd && (pNewWnd->GetSafeHwnd() == m_edit.GetSafeHwnd() || ::IsChild(GetSafeHwnd(), *pNewWnd))) return;
  EndEdit();
}

void CInPlaceList::EndEdit() {
  static BOOL bAlreadyEnding = FALSE;
  if (bAlreadyEnding) return;
  bAlreadyEnding = TRUE;

  // A list without an edit field gives its chosen entry; one with an edit
  // field gives what the field holds, typed or chosen.
  CString str;
  int sel = GetCurSel();
  if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST && sel != CB_ERR) GetLBText(sel, str);
  else GetWindowText(str);

  SendEndLabelEdit(this, m_nRow, m_nCol, str, m_nLastChar);
  bAlreadyEnding = FALSE;
}

void CInPlaceList::PostNcDestroy() {
  CComboBox::PostNcDestroy();
  delete this;
}
