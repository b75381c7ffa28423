#include "gridctrl/InPlaceEditing.h"

#include <algorithm>

#include "mfc/dc.h"

void SelectForFirstKey(CEdit& edit, int nInitLength, UINT nFirstChar) {
  switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
      edit.SetSel(nInitLength, -1);
      break;
    case VK_BACK:
      edit.SetSel(nInitLength, -1);
      edit.PostMessage(WM_CHAR, nFirstChar);
      break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      edit.SetSel(0, -1);
      break;
    default:
      // Any other key replaces the text. The window system's edit types
      // every character from WM_CHAR (it has no use for WM_IME_CHAR), so a
      // wide first key goes the same way as any other.
      edit.SetSel(0, -1);
      edit.PostMessage(WM_CHAR, nFirstChar);
      break;
  }
  edit.SendMessage(EM_SCROLLCARET);
}

int MeasureDropWidth(CWnd& list, CFont* font, const CStringArray& items) {
  CClientDC dc(&list);
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) widest = std::max<int>(widest, dc.GetTextExtent(items[i]).cx);
  const int blank = dc.GetTextExtent(CString(u" ")).cx;
  if (old != nullptr) dc.SelectObject(old);
  return widest + GetSystemMetrics(SM_CXVSCROLL) + 2 * blank;
}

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

  if (::IsWindow(self)) ::SendMessageW(self, WM_CLOSE, 0, 0);
}
