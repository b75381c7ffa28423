// The program's in-place editors of a grid cell. Both send GVN_ENDLABELEDIT
// (row, column, text, ending key in lParam) to their owner, the grid, then
// close; each deletes itself when its window is destroyed.
#pragma once

#include "app/controls/auto_fill_edit.h"
#include "gridctrl/ComboEdit.h"
#include "gridctrl/GridNotify.h"
#include "mfc/collections.h"
#include "mfc/listctrls.h"

// The auto-complete edit over a cell. It grows to fit its text, ends on
// Return (unless it wants Return), Tab, Escape (restoring the text), on the
// movement keys when editing did not start with a tap (or with Ctrl down),
// and when it loses the focus.
class CGridInPlaceEdit : public CAutoFillEdit {
  DECLARE_DYNAMIC(CGridInPlaceEdit)
 public:
  CGridInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                   const CString& strInitText, UINT nFirstChar);

  void EndEdit();
  UINT GetLastKey() const { return m_nLastChar; }

  int m_nRow;
  int m_nColumn;
  CString m_strInitText;
  UINT m_nLastChar = 0;
  // Set once the end has begun: the end closes the editor, and what its
  // owner does meanwhile (a lost focus, another cell's editor) ends no more.
  BOOL m_bEnding = FALSE;
  BOOL m_bExitOnArrows;
  CRect m_rect;
  DWORD m_dwStyle;

 protected:
  void PostNcDestroy() override;
  void GrowToFit();

  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnSysChar(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// The drop-down list of full names over a cell. Names show as their last
// level after three blanks; the text it ends with is the chosen option as
// stored, colons included. The option array is the cell's own and must not
// change while the list is open.
class CGridInPlaceList : public CComboBox {
  DECLARE_DYNAMIC(CGridInPlaceList)
 public:
  CGridInPlaceList(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                   const CStringArray& options, const CString& strInitText, UINT nFirstChar);

  void EndEdit();
  UINT GetLastKey() const { return m_nLastChar; }

  // The display text of an option: each level up to its last colon gives
  // way, leaving three blanks and the last level.
  static CString DisplayText(const CString& option);

  const CStringArray& m_options;
  int m_nNumLines = 4;
  CString m_strInitText;
  int m_nRow;
  int m_nColumn;
  UINT m_nLastChar = 0;
  BOOL m_bEnding = FALSE;  // as the edit's: set once the end has begun
  BOOL m_bExitOnArrows = FALSE;
  BOOL m_bRestoring = FALSE;  // ended by Escape

 protected:
  void PostNcDestroy() override;
  BOOL HandleEndKey(UINT nChar);
  int SelectInitText();

  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnListLostFocus();
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

  CComboEdit m_edit;
};
