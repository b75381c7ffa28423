#include "app/controls/listed_name.h"

void RefuseUnlistedName(CWnd& dialog, CWnd& box, const CString& shown, LPCTSTR pszList) {
  CString text;
  text.Format(u"\"%s\" is not in the %s list. Choose one of its names.", static_cast<LPCTSTR>(shown), pszList);
  CString caption;
  dialog.GetWindowText(caption);
  ::MessageBoxW(dialog.GetSafeHwnd(), text, caption, MB_OK | MB_ICONEXCLAMATION);
  box.SetFocus();
}

BOOL TakeListedName(CWnd& dialog, CAutoCompleteCombo& box, CString& name, LPCTSTR pszList) {
  CString shown;
  box.GetWindowText(shown);
  if (shown.IsEmpty()) {
    name.Empty();
    return TRUE;
  }
  if (shown == name || TakeMatchingListedName(box, shown, name)) return TRUE;
  RefuseUnlistedName(dialog, box, shown, pszList);
  return FALSE;
}

BOOL TakeMatchingListedName(CAutoCompleteCombo& box, const CString& shown, CString& name) {
  // Headings and the blank lines between groups belong to no group.
  const CStringArray* items = box.m_pItems;
  for (INT_PTR i = 0; items != nullptr && i < items->GetSize(); ++i) {
    if (i >= box.m_groups.GetSize() || box.m_groups[i].IsEmpty()) continue;
    if (shown.CompareNoCase((*items)[i]) != 0) continue;
    name = (*items)[i];
    box.m_strGroup = box.m_groups[i];
    box.SetWindowText(name);
    return TRUE;
  }
  return FALSE;
}
