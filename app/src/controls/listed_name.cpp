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

namespace {

// The box's listed name matching the text without regard to case, the one
// written exactly so where names differ only in case; -1 for none.
INT_PTR MatchingItem(const CAutoCompleteCombo& box, const CString& text) {
  // Headings and the blank lines between groups belong to no group.
  const CStringArray* items = box.m_pItems;
  INT_PTR found = -1;
  for (INT_PTR i = 0; items != nullptr && i < items->GetSize(); ++i) {
    if (i >= box.m_groups.GetSize() || box.m_groups[i].IsEmpty()) continue;
    if (text.CompareNoCase((*items)[i]) != 0) continue;
    if ((*items)[i] == text) return i;
    if (found < 0) found = i;
  }
  return found;
}

}  // namespace

BOOL TakeMatchingListedName(CAutoCompleteCombo& box, const CString& shown, CString& name) {
  // Blanks around the text are no part of it unless a listed name has them.
  INT_PTR item = MatchingItem(box, shown);
  CString trimmed = shown;
  trimmed.Trim();
  if (item < 0 && trimmed != shown) item = MatchingItem(box, trimmed);
  if (item < 0) return FALSE;
  name = (*box.m_pItems)[item];
  box.m_strGroup = box.m_groups[item];
  box.SetWindowText(name);
  return TRUE;
}
