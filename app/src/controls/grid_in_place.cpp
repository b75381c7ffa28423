/*
 * Edits one grid cell in a child window of the grid's, either a text edit or a combo box. Each
 * constructor creates the window, fills it and takes the focus. A key that ends the edit is noted
 * in m_nLastChar and the focus handed to the parent; for the text edit and the drop-down list that
 * loss of focus runs EndEdit, which reports row, column, text and key through SendEndLabelEdit.
 * m_bEnding keeps the report to one. Both objects delete themselves in PostNcDestroy, so they must
 * be created with new.
 */
#include "app/controls/grid_in_place.h"

#include <algorithm>

#include "gridctrl/InPlaceEditing.h"
#include "mfc/dc.h"

IMPLEMENT_DYNAMIC(CGridInPlaceEdit, CAutoFillEdit)
IMPLEMENT_DYNAMIC(CGridInPlaceList, CComboBox)

BEGIN_MESSAGE_MAP(CGridInPlaceEdit, CAutoFillEdit)
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_SYSCHAR, OnSysChar)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CGridInPlaceList, CComboBox)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnListLostFocus)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// The in-place edit

CGridInPlaceEdit::CGridInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                                   int nColumn, const CString& strInitText, UINT nFirstChar)
    : m_nRow(nRow),
      m_nColumn(nColumn),
      m_strInitText(strInitText),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON),
      m_rect(rect) {
  m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER;
  // A single-line edit without this style takes no more characters than fit its width.
  if (!(dwStyle & ES_MULTILINE)) m_dwStyle |= ES_AUTOHSCROLL;
  if (!Create(m_dwStyle, m_rect, pParent, nID)) return;
  SetFont(pParent->GetFont());
  SetWindowText(strInitText);
  GrowToFit();
  SetFocus();

  SelectForFirstKey(*this, strInitText.GetLength(), nFirstChar);
}

// Widens a single-line edit to its text and never narrows it again. With the left edge at 40, a
// text 90 wide and a parent that ends at 120, the right edge becomes min(130, 120) = 120.
void CGridInPlaceEdit::GrowToFit() {
  if (m_dwStyle & ES_MULTILINE) return;
  CString text;
  GetWindowText(text);
  // Two blanks of slack keep room for the next character.
  text += u"  ";
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize size = dc.GetTextExtent(text);
  if (old != nullptr) dc.SelectObject(old);
  if (size.cx <= m_rect.Width()) return;
  CRect parentClient;
  GetParent()->GetClientRect(&parentClient);
  m_rect.right = std::min<LONG>(m_rect.left + size.cx, parentClient.right);
  MoveWindow(&m_rect);
}

void CGridInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  // An edit begun with VK_LBUTTON keeps the movement keys for its caret, and they leave the cell
  // only with Control held. One begun by another key gives them up at once.
  if (IsInPlaceMovementKey(nChar) && (m_bExitOnArrows || IsInPlaceControlDown())) {
    // Noted before the focus moves, because EndEdit runs inside SetFocus and passes it on.
    m_nLastChar = nChar;
    GetParent()->SetFocus();  // losing the focus ends the edit
    return;
  }
  Default();
}

void CGridInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB || (nChar == VK_RETURN && !(m_dwStyle & ES_WANTRETURN))) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return;
  }
  if (nChar == VK_ESCAPE) {
    // EndEdit reads the window's text, so the old text has to be back before the focus goes.
    SetWindowText(m_strInitText);
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return;
  }
  CAutoFillEdit::OnChar(nChar, nRepCnt, nFlags);
  GrowToFit();
}

// Without this a dialog would take Tab, Return and Escape for itself and OnChar would not see
// them.
UINT CGridInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

LRESULT CGridInPlaceEdit::OnSysChar(WPARAM, LPARAM) { return 0; }

void CGridInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  (void)pNewWnd;
  // Default may destroy the window and this object with it, so the handle is kept in a local and
  // tested before any member is used.
  HWND self = GetSafeHwnd();
  Default();
  if (::IsWindow(self)) EndEdit();
}

void CGridInPlaceEdit::EndEdit() {
  if (m_bEnding) return;
  // Set before the report, which can move the focus and so lead back here.
  m_bEnding = TRUE;
  CString text;
  GetWindowText(text);
  // The end closes this editor: nothing of it is touched after.
  SendEndLabelEdit(this, m_nRow, m_nColumn, text, m_nLastChar);
}

void CGridInPlaceEdit::PostNcDestroy() {
  CAutoFillEdit::PostNcDestroy();
  delete this;
}

// ---------------------------------------------------------------------------
// The in-place list

CString CGridInPlaceList::DisplayText(const CString& option) {
  CString text = option;
  int colon = text.Find(u':');
  // Each pass drops everything up to the first colon, the earlier indent included, so any depth
  // ends with three blanks: "A:B:C" becomes "   B:C", then "   C".
  while (colon >= 0) {
    text = CString(u"   ") + text.Mid(colon + 1);
    colon = text.Find(u':');
  }
  return text;
}

CGridInPlaceList::CGridInPlaceList(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                                   int nColumn, const CStringArray& options, const CString& strInitText,
                                   UINT nFirstChar)
    : m_options(options), m_strInitText(strInitText), m_nRow(nRow), m_nColumn(nColumn) {
  const int cellHeight = rect.Height();
  CRect dropRect(rect);
  // A combo's window height includes its dropped list. With 5 lines and a cell 18 high, 90 pixels
  // and a scroll bar's height are added below the cell.
  dropRect.bottom = rect.bottom + m_nNumLines * cellHeight + GetSystemMetrics(SM_CYHSCROLL);
  const DWORD style = dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL;
  if (!Create(style, dropRect, pParent, nID)) return;

  // The list must keep the order of m_options, since EndEdit uses the selected index to look up
  // the option. CBS_SORT in dwStyle would break that.
  for (int i = 0; i < m_options.GetSize(); ++i) AddString(DisplayText(m_options[i]));

  // Wide enough for the longest option with all its levels.
  const int widest = MeasureDropWidth(*this, pParent->GetFont(), m_options);
  if (dropRect.Width() < widest) dropRect.right = dropRect.left + widest;
  MoveWindow(&dropRect);
  SetFont(pParent->GetFont());
  // Index -1 means the closed part of the combo, which is to be as high as the cell.
  SetItemHeight(-1, static_cast<UINT>(cellHeight));
  SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest));

  if (SelectInitText() == CB_ERR) SetWindowText(m_strInitText);

  // The low two bits are a number, not flags: 1 simple, 2 drop-down, 3 drop-down list. Only the
  // last has no edit field.
  if ((dwStyle & 0x3) != CBS_DROPDOWNLIST) {
    if (HWND field = ::GetDlgItem(GetSafeHwnd(), IDC_COMBO_EDIT)) m_edit.SubclassWindow(field);
    SetFocus();
    // The first key decides the selection. VK_LBUTTON and VK_RETURN put the caret at the end, and
    // movement keys select the whole text. Backspace is passed on from the end to take off the
    // last character; another character is passed on over the selected text and replaces it.
    switch (nFirstChar) {
      case VK_LBUTTON:
      case VK_RETURN:
        SetEditSel(m_strInitText.GetLength(), -1);
        return;
      case VK_BACK:
        SetEditSel(m_strInitText.GetLength(), -1);
        break;
      case VK_PRIOR:
      case VK_NEXT:
      case VK_END:
      case VK_HOME:
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        SetEditSel(0, -1);
        return;
      default:
        SetEditSel(0, -1);
        break;
    }
    SendMessage(WM_CHAR, nFirstChar);
  } else {
    SetFocus();
  }
}

// Only the option that is the cell's text itself is selected, never one
// that merely begins with it ("CA-SF" for "CA"), wherever the list puts
// them: leaving the list unchosen must not change the cell. Every option
// begins with an empty text, so a cell with none selects none.
int CGridInPlaceList::SelectInitText() {
  if (m_strInitText.IsEmpty()) return CB_ERR;
  const int exact = FindStringExact(-1, m_strInitText);
  return exact == CB_ERR ? CB_ERR : SetCurSel(exact);
}

// TRUE means the key ended the edit. The focus change may already have deleted this object, so a
// caller must not touch it after that.
BOOL CGridInPlaceList::HandleEndKey(UINT nChar) {
  if (nChar == VK_ESCAPE) {
    // The cell gets back its very text, even one that no option is.
    m_bRestoring = TRUE;
    if (SelectInitText() == CB_ERR) {
      SetCurSel(-1);
      SetWindowText(m_strInitText);
    }
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return TRUE;
  }
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return TRUE;
  }
  // Without Control these keys stay with the list and move its choice.
  if (IsInPlaceMovementKey(nChar) && IsInPlaceControlDown()) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return TRUE;
  }
  return FALSE;
}

void CGridInPlaceList::OnKeyDown(UINT nChar, UINT, UINT) {
  // Return on the dropped list is first the list's own: it takes the
  // option highlighted there.
  if (nChar == VK_RETURN && GetDroppedState()) {
    HWND self = GetSafeHwnd();
    Default();
    // Taking the option can close the editor. If it still stands, the same Return goes on to end
    // the edit.
    if (!::IsWindow(self)) return;
  }
  if (!HandleEndKey(nChar)) Default();
}

void CGridInPlaceList::OnChar(UINT nChar, UINT, UINT) {
  if (!HandleEndKey(nChar)) Default();
}

UINT CGridInPlaceList::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CGridInPlaceList::OnListLostFocus() {
  if ((GetStyle() & 0x3) != CBS_DROPDOWNLIST) return;
  HWND focus = ::GetFocus();
  // Focus on the combo itself or on a child of it still counts as editing.
  if (focus == GetSafeHwnd() || (focus != nullptr && ::IsChild(GetSafeHwnd(), focus))) return;
  EndEdit();
}

// A second way to the end besides OnListLostFocus; whichever comes first reports and m_bEnding
// stops the other.
void CGridInPlaceList::OnKillFocus(CWnd* pNewWnd) {
  HWND self = GetSafeHwnd();
  Default();
  if (!::IsWindow(self)) return;
  if ((GetStyle() & 0x3) != CBS_DROPDOWNLIST) return;
  if (pNewWnd != nullptr && ::IsChild(GetSafeHwnd(), pNewWnd->GetSafeHwnd())) return;
  EndEdit();
}

void CGridInPlaceList::EndEdit() {
  if (m_bEnding) return;
  m_bEnding = TRUE;
  CString text;
  const int sel = GetCurSel();
  if (m_bRestoring) {
    text = m_strInitText;
  } else if (m_options.GetSize() > 0 && sel >= 0 && sel < m_options.GetSize()) {
    // The full option goes to the cell, not its indented form: "A:B" is shown as "   B" but
    // reported as "A:B".
    text = m_options[sel];
  } else if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
    // A drop-down list has no text of its own besides its selection: with
    // nothing chosen the cell keeps the text it had, rather than losing it.
    text = m_strInitText;
  } else {
    GetWindowText(text);
  }
  // The end closes this editor: nothing of it is touched after.
  SendEndLabelEdit(this, m_nRow, m_nColumn, text, m_nLastChar);
}

void CGridInPlaceList::PostNcDestroy() {
  CComboBox::PostNcDestroy();
  delete this;
}
