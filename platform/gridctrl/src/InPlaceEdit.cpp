// The grid's in-place edit box.
#include "gridctrl/InPlaceEdit.h"

#include "gridctrl/InPlaceEditing.h"

#include "mfc/dc.h"

// Runs one cell edit from creation to teardown. The constructor creates the window, fills it and
// takes the focus; the key handlers end the edit by storing the key in m_nLastChar and then giving
// the focus to the parent. The resulting WM_KILLFOCUS leads to EndEdit, which passes the text and
// that key to SendEndLabelEdit. Destroying the window makes PostNcDestroy delete the object, so it
// has to be allocated with new.
IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_SYSCHAR, OnSysChar)
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           CString sInitText, UINT nFirstChar)
    : m_nRow(nRow),
      m_nColumn(nColumn),
      m_sInitText(sInitText),
      m_nLastChar(0),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON),
      m_Rect(rect) {
  m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER;
  if (!(dwStyle & ES_MULTILINE)) m_dwStyle |= ES_AUTOHSCROLL;
  if (!Create(m_dwStyle, rect, pParent, nID)) return;

  SetFont(pParent->GetFont());
  SetWindowText(sInitText);
  GrowToFit();
  SetFocus();

  SelectForFirstKey(*this, sInitText.GetLength(), nFirstChar);
}

// Measures the text plus two spaces in the parent's font and leaves the box alone while that fits.
// With left 50, a width of 120 and a parent client edge at 150, right becomes 170 and is cut to
// 150.
void CInPlaceEdit::GrowToFit() {
  if (m_dwStyle & ES_MULTILINE) return;
  CString text;
  GetWindowText(text);
  text += u"  ";
  CClientDC dc(this);
  CFont* font = GetParent()->GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  CSize size = dc.GetTextExtent(text);
  if (old) dc.SelectObject(old);
  if (size.cx <= m_Rect.Width()) return;

  CRect parentClient;
  GetParent()->GetClientRect(&parentClient);
  m_Rect.right = m_Rect.left + size.cx;
  if (m_Rect.right > parentClient.right) m_Rect.right = parentClient.right;
  MoveWindow(&m_Rect);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (IsInPlaceMovementKey(nChar) && (m_bExitOnArrows || IsInPlaceControlDown())) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();  // losing the focus ends the edit
    return;
  }
  (void)nRepCnt;
  (void)nFlags;
  Default();
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  (void)nRepCnt;
  (void)nFlags;
  if (nChar == VK_TAB || (nChar == VK_RETURN && !(m_dwStyle & ES_WANTRETURN))) {
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return;
  }
  if (nChar == VK_ESCAPE) {
    // Restored before the focus moves, because EndEdit reads its result from the window.
    SetWindowText(m_sInitText);
    m_nLastChar = nChar;
    GetParent()->SetFocus();
    return;
  }
  Default();
  GrowToFit();
}

UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

LRESULT CInPlaceEdit::OnSysChar(WPARAM, LPARAM) { return 0; }

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  (void)pNewWnd;
  // Copied first, so the check after Default reads no member of a possibly deleted object.
  HWND self = GetSafeHwnd();
  Default();
  if (::IsWindow(self)) EndEdit();
}

void CInPlaceEdit::EndEdit() {
  // The notification can move the focus, which would end the edit again.
  static BOOL bAlreadyEnding = FALSE;
  if (bAlreadyEnding) return;
  bAlreadyEnding = TRUE;

  CString str;
  GetWindowText(str);
  // Closing destroys the window, which deletes this object.
  SendEndLabelEdit(this, m_nRow, m_nColumn, str, m_nLastChar);
  // The flag is static, so this write is valid even after the object is gone.
  bAlreadyEnding = FALSE;
}

void CInPlaceEdit::PostNcDestroy() {
  CEdit::PostNcDestroy();
  delete this;
}
