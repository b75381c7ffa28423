/*
 * Reports a finished cell edit to the editor's owner as a GVN_ENDLABELEDIT notification, then
 * closes the editor. SendMessage returns only after the owner has handled it, so dispinfo can live
 * on the stack.
 */
#include "gridctrl/InPlaceNotify.h"

void SendEndLabelEdit(CWnd* pEditor, int nRow, int nColumn, const CString& text, UINT nLastChar) {
  GV_DISPINFO dispinfo;
  dispinfo.hdr.hwndFrom = pEditor->GetSafeHwnd();
  dispinfo.hdr.idFrom = static_cast<UINT_PTR>(pEditor->GetDlgCtrlID());
  dispinfo.hdr.code = GVN_ENDLABELEDIT;
  dispinfo.item.mask = GVIF_TEXT | GVIF_PARAM;
  dispinfo.item.row = nRow;
  dispinfo.item.col = nColumn;
  dispinfo.item.strText = text;
  dispinfo.item.lParam = static_cast<LPARAM>(nLastChar);

  // The owner's handling may destroy the editor, so its handle is kept.
  HWND self = pEditor->GetSafeHwnd();
  CWnd* owner = pEditor->GetOwner();
  if (owner && owner->GetSafeHwnd())
    owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(pEditor->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&dispinfo));

  // Uses only the saved handle, since pEditor may already be deleted.
  if (::IsWindow(self)) ::SendMessageW(self, WM_CLOSE, 0, 0);
}
