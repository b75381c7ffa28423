// CInPlaceEdit: the edit box the grid opens over a cell. It grows to fit its
// text, ends on Return, Tab, Escape (which restores the starting text), on
// the movement keys when editing was not started by a tap, and when it loses
// the focus; it then sends GVN_ENDLABELEDIT with the row, column, text and
// the key that ended it to its owner (the grid) and closes. It deletes
// itself when its window is destroyed.
#pragma once

#include "gridctrl/GridNotify.h"
#include "mfc/controls.h"

class CInPlaceEdit : public CEdit {
  DECLARE_DYNAMIC(CInPlaceEdit)
 public:
  CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, CString sInitText,
               UINT nFirstChar);
  ~CInPlaceEdit() override = default;

  void EndEdit();
  UINT GetLastKey() const { return m_nLastChar; }

 protected:
  void PostNcDestroy() override;
  // Widens the box to its text plus two blanks, up to the grid's right edge.
  void GrowToFit();

  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnSysChar(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  int m_nRow;
  int m_nColumn;
  CString m_sInitText;
  UINT m_nLastChar;
  BOOL m_bExitOnArrows;
  CRect m_Rect;
  DWORD m_dwStyle;
};
