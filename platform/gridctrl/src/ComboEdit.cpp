// The edit field of an in-place list.
#include "gridctrl/ComboEdit.h"

#include "gridctrl/InPlaceList.h"

IMPLEMENT_DYNAMIC(CComboEdit, CEdit)

BEGIN_MESSAGE_MAP(CComboEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

CInPlaceList* OwningList(CWnd* edit) { return dynamic_cast<CInPlaceList*>(edit->GetParent()); }

}  // namespace

BOOL CComboEdit::PreTranslateMessage(MSG* pMsg) {
  // The keys that end an edit go to the list before the dialog sees them.
  if (pMsg->message == WM_KEYDOWN) {
    UINT key = static_cast<UINT>(pMsg->wParam);
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB) {
      ::SendMessageW(pMsg->hwnd, WM_CHAR, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CComboEdit::OnKillFocus(CWnd* pNewWnd) {
  Default();
  CInPlaceList* list = OwningList(this);
  // Focus moving into the list's own drop-down keeps the edit going.
  if (list && (!pNewWnd || pNewWnd->GetSafeHwnd() != list->GetSafeHwnd())) list->EndEdit();
}

void CComboEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  if (CInPlaceList* list = OwningList(this))
    if (list->HandleEndKey(nChar)) return;
  Default();
}

void CComboEdit::OnChar(UINT nChar, UINT, UINT) {
  if (CInPlaceList* list = OwningList(this))
    if (list->HandleEndKey(nChar)) return;
  Default();
}

UINT CComboEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }
