// COptionTreeCtrl: an owner-drawn list of option rows laid out as an
// indented tree: group headings with an icon, check boxes, radio items and
// plain text rows, each with an id by which the owner reads it back. Levels
// only indent and bound the radio groups; rows never fold. It takes over an
// owner-drawn push button of a dialog template and has a vertical scroll
// bar of its own, shown only when the rows do not fit.
#pragma once

#include "mfc/carray.h"
#include "mfc/controls.h"
#include "mfc/imagelist.h"
#include "mfc/listctrls.h"
#include "resources/resource.h"

enum OptionTreeKind { kOptionGroup = 0, kOptionCheck = 1, kOptionRadio = 2, kOptionText = 3 };

struct OptionTreeItem {
  int nKind = kOptionText;
  BOOL bChecked = FALSE;
  BOOL bEnabled = TRUE;
  int nLevel = 0;
  int nId = 0;
  int nIcon = 0;
  CString strText;
  CRect rcRow;
};

// What the control sends its parent (WM_NOTIFY, wParam its id) after the
// user changed a row's checked state. Valid only during the call.
struct OptionTreeNotify {
  NMHDR hdr;  // code 0
  int nId;
  int bChecked;
};

class COptionTreeCtrl : public CButton {
  DECLARE_DYNAMIC(COptionTreeCtrl)
 public:
  static constexpr int kRowHeight = 16;
  static constexpr int kIndent = 20;
  static constexpr int kMargin = 2;
  static constexpr UINT kScrollBarId = 1000;
  static constexpr UINT kGlyphBitmap = IDB_CHECK_GLYPHS;

  COptionTreeCtrl() = default;
  ~COptionTreeCtrl() override;

  // Loads the group icon strip (the window itself is a template's button,
  // or made with the button's own Create).
  BOOL Create(UINT nBitmapId, int nIconWidth, int nGrow, COLORREF crMask);
  using CButton::Create;
  // The returned row stays valid only until the next row is added.
  OptionTreeItem* AddGroup(LPCTSTR pszText, int nLevel, int nIcon, BOOL bEnabled);
  OptionTreeItem* AddCheckItem(LPCTSTR pszText, BOOL bChecked, int nLevel, int nId, BOOL bEnabled);
  OptionTreeItem* AddRadioItem(LPCTSTR pszText, BOOL bChecked, int nLevel, int nId, BOOL bEnabled);
  OptionTreeItem* AddItem(int nKind, LPCTSTR pszText, BOOL bChecked, int nLevel, int nId, BOOL bEnabled);
  // The checked state of the first row with this id; 0 when none has it.
  BOOL GetCheck(int nId) const;
  // Checks the radio row with this id (clearing its group) as a click
  // would, but leaves the current row where it is.
  void CheckRadio(int nId);

  // Index of the row under a client point, -1 when none.
  int HitTest(CPoint point) const;
  void ClickRow(int nIndex);
  void SelectFirstRow();
  void SelectLastRow();

  int GetRowCount() const { return m_items.GetSize(); }
  const OptionTreeItem& GetRow(int nIndex) const { return m_items[nIndex]; }
  int GetCurrentRow() const { return m_nCurrent; }
  int GetTopRow() const { return m_nTopRow; }
  BOOL IsScrollBarShown() const;
  // The client area less the margins and, while shown, the scroll bar.
  CRect GetRowsArea() const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void InitOnFirstDraw(CDC* pDC);
  void LayoutRows(CDC* pDC);
  void UpdateScrollBar();
  void DrawRow(CDC* pDC, int nIndex, const CRect& clip);
  void RedrawRow(int nIndex);
  void ToggleRow(int nIndex);
  void NotifyOwner(const OptionTreeItem& row);
  void MakeCurrent(int nIndex);
  void EnsureRowVisible(const CRect& area, int nIndex);
  void ScrollTo(int nNewTop);
  // Moves every row by whole rows when the top row changes.
  void MoveRows(int nOldTop, int nNewTop);

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnClicked();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnGetLayoutTexts(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CArray<OptionTreeItem, const OptionTreeItem&> m_items;
  CScrollBar m_scrollBar;
  CFont m_font;
  CPen m_framePen;
  CImageList m_groupIcons;
  CImageList m_checkGlyphs;
  BOOL m_bInitialised = FALSE;
  int m_nTextOffset = 0;
  int m_nTopRow = 0;
  int m_nCurrent = -1;  // index of the current row, -1 none
};
