// CInPlaceList: a combo box the grid opens over a cell to choose one of a
// list of texts. It ends on Return, Tab, Escape (which restores the starting
// text), on the movement keys with Ctrl down, and when it loses the focus;
// it then sends GVN_ENDLABELEDIT to its owner and closes. It deletes itself
// when its window is destroyed.
#pragma once

#include "gridctrl/ComboEdit.h"
#include "gridctrl/GridNotify.h"
#include "mfc/carray.h"
#include "mfc/listctrls.h"

class CInPlaceList : public CComboBox {
  DECLARE_DYNAMIC(CInPlaceList)
 public:
  CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
               const CStringArray& Items, CString sInitText, UINT nFirstChar);
  ~CInPlaceList() override = default;

  void EndEdit();
  UINT GetLastKey() const { return m_nLastChar; }

 protected:
  void PostNcDestroy() override;

  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnDropdownLostFocus();
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

  // Handles a key that ends or cancels the edit; FALSE for any other key.
  BOOL HandleEndKey(UINT nChar);

  CComboEdit m_edit;
  int m_nNumLines;
  CString m_sInitText;
  int m_nRow;
  int m_nCol;
  UINT m_nLastChar;
  BOOL m_bExitOnArrows;
};
