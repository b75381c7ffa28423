// CComboEdit: the edit field of an in-place list's combo box, subclassed so
// that the keys that end an edit reach the combo box that owns it: Tab,
// Return and Escape as WM_CHAR, the movement keys with Ctrl down as
// WM_KEYDOWN. When the focus leaves for a window outside the combo box, a
// CInPlaceList owner is ended; another owner watches the focus itself.
#pragma once

#include "mfc/controls.h"

class CComboEdit : public CEdit {
  DECLARE_DYNAMIC(CComboEdit)
 public:
  CComboEdit() = default;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()
};
