// The edit field of an in-place list.
#include "gridctrl/ComboEdit.h"

#include "gridctrl/InPlaceEditing.h"
#include "gridctrl/InPlaceList.h"

IMPLEMENT_DYNAMIC(CComboEdit, CEdit)

BEGIN_MESSAGE_MAP(CComboEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

bool EndsEdit(UINT nChar) { return nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE; }

}  // namespace

BOOL CComboEdit::PreTranslateMessage(MSG* pMsg) {
  // Tab, Return and Escape go to the combo box before a dialog takes them.
  if (pMsg->message == WM_KEYDOWN && EndsEdit(static_cast<UINT>(pMsg->wParam))) {
    // The key-down code can be passed on as a character because Tab, Return and Escape have the
    // same value in both (9, 13, 27). Returning TRUE then stops the key-down from being translated
    // and dispatched as well.
    if (CWnd* owner = GetOwner()) owner->SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CComboEdit::OnKillFocus(CWnd* pNewWnd) {
  // Both handles are taken before Default, because handling the focus loss may destroy the window;
  // afterwards only the local copy is tested before going on.
  HWND self = GetSafeHwnd();
  HWND combo = ::GetParent(self);
  Default();
  if (!::IsWindow(self)) return;
  HWND next = pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr;
  // Focus moving to the combo box or one of its children keeps the edit open; a null next window
  // counts as leaving.
  if (next == combo || (next && ::IsChild(combo, next))) return;
  if (auto* list = dynamic_cast<CInPlaceList*>(CWnd::FromHandlePermanent(combo))) list->EndEdit();
}

void CComboEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (IsInPlaceMovementKey(nChar) && GetKeyState(VK_CONTROL) < 0) {
    // The lParam is packed again, count low and flags high: count 1 with flags 0x4B gives
    // 0x004B0001.
    if (CWnd* owner = GetOwner())
      owner->SendMessage(WM_KEYDOWN, nChar, static_cast<LPARAM>(nRepCnt | (static_cast<DWORD>(nFlags) << 16)));
    return;
  }
  Default();
}

void CComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (EndsEdit(nChar)) {
    if (CWnd* owner = GetOwner())
      owner->SendMessage(WM_CHAR, nChar, static_cast<LPARAM>(nRepCnt | (static_cast<DWORD>(nFlags) << 16)));
    return;
  }
  Default();
}

UINT CComboEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }
