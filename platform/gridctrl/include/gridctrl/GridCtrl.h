// CGridCtrl: the grid control (window class "MFCGridCtrl"). Rows and columns
// of cells, the first rows and columns optionally fixed (headers that do not
// scroll), cell values, widths and heights, selection and the focus cell,
// scrolling, drawing and in-place editing. It tells its parent by WM_NOTIFY
// (a GV_DISPINFO) when the user moves the focus cell (GVN_SELCHANGED), before
// an edit (GVN_BEGINLABELEDIT) and when an edit changed a cell's text
// (GVN_ENDLABELEDIT).
//
// Every cell is made by CreateCell from the grid's cell class (CGridCell
// unless SetDefCellType names another), so a program extends the cells by
// deriving from CGridCell and the grid by overriding OnEditCell and
// OnEndEditCell.
#pragma once

#include <vector>

#include "gridctrl/GridCell.h"
#include "gridctrl/GridCellRange.h"
#include "gridctrl/GridDefaultCell.h"
#include "gridctrl/GridNotify.h"
#include "mfc/imagelist.h"
#include "mfc/wnd.h"

#define GRIDCTRL_CLASSNAME u"MFCGridCtrl"

class CGridCtrl : public CWnd {
  DECLARE_DYNCREATE(CGridCtrl)
 public:
  CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  ~CGridCtrl() override;

  // Registers the window class (once), so that dialog templates can name it.
  static BOOL RegisterWindowClass();
  BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
              DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

  // ---- Rows and columns
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  BOOL SetRowCount(int nRows);
  BOOL SetColumnCount(int nCols);
  BOOL SetFixedRowCount(int nFixedRows);
  BOOL SetFixedColumnCount(int nFixedCols);
  // Inserts a row before nRow (-1: appends) with `strHeading` in column 0;
  // returns its index, -1 on failure.
  int InsertRow(LPCTSTR strHeading, int nRow = -1);
  BOOL DeleteRow(int nRow);
  BOOL DeleteNonFixedRows();
  BOOL DeleteAllItems();

  // ---- Sizes (pixels)
  int GetRowHeight(int nRow) const;
  BOOL SetRowHeight(int nRow, int height);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int width);
  // Fits a column to the texts and images of its fixed rows, its other rows
  // or both (GVS_HEADER, GVS_DATA, GVS_BOTH).
  BOOL AutoSizeColumn(int nCol, UINT nAutoSizeStyle = GVS_BOTH);
  long GetVirtualWidth() const;
  long GetVirtualHeight() const;

  // ---- Cells
  CGridCellBase* GetCell(int nRow, int nCol) const;
  // The class that new cells are made from (derived from CGridCellBase).
  BOOL SetDefCellType(const CRuntimeClass* pRuntimeClass);
  // Replaces one cell by a new cell of the given class.
  BOOL SetCellType(int nRow, int nCol, const CRuntimeClass* pRuntimeClass);
  CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;

  BOOL SetItem(const GV_ITEM* pItem);
  BOOL GetItem(GV_ITEM* pItem) const;
  BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
  CString GetItemText(int nRow, int nCol) const;
  BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
  LPARAM GetItemData(int nRow, int nCol) const;
  BOOL SetItemImage(int nRow, int nCol, int iImage);
  int GetItemImage(int nRow, int nCol) const;
  // The fixed-row and fixed-column bits follow the grid's structure and are
  // kept whatever `state` says.
  BOOL SetItemState(int nRow, int nCol, UINT state);
  UINT GetItemState(int nRow, int nCol) const;
  BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
  UINT GetItemFormat(int nRow, int nCol) const;
  void SetImageList(CImageList* pList) { m_pImageList = pList; }
  CImageList* GetImageList() const { return m_pImageList; }

  // ---- Behaviour
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  BOOL IsEditable() const { return m_bEditable; }
  // List mode: a tap selects the whole row.
  void SetListMode(BOOL bEnableListMode = TRUE);
  BOOL GetListMode() const { return m_bListMode; }
  void SetSingleRowSelection(BOOL bSing = TRUE) { m_bSingleRowSelection = bSing; }
  BOOL GetSingleRowSelection() const { return m_bSingleRowSelection; }
  void SetSingleColSelection(BOOL bSing = TRUE) { m_bSingleColSelection = bSing; }
  BOOL GetSingleColSelection() const { return m_bSingleColSelection; }

  // ---- Focus and selection
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  // Moves the focus cell (in list mode the selected row follows); sends no
  // notification.
  CCellID SetFocusCell(CCellID cell);
  CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
  // Selects the cells of a range (each selected cell gets GVIS_SELECTED).
  void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE);
  void SetSelectedRange(const CCellRange& range, BOOL bForceRepaint = FALSE);
  CCellRange GetSelectedCellRange() const;
  BOOL IsCellSelected(int nRow, int nCol) const;
  void ClearSelection();

  // ---- Geometry and visibility
  BOOL IsValid(int nRow, int nCol) const;
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  BOOL IsCellFixed(int nRow, int nCol) const;
  BOOL IsCellEditable(int nRow, int nCol) const;
  BOOL IsCellVisible(int nRow, int nCol) const;
  // The cell's rectangle in client coordinates, without its grid lines;
  // FALSE for a cell scrolled out to the top or the left, or no cell.
  BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;
  BOOL GetCellRect(const CCellID& cell, LPRECT pRect) const { return GetCellRect(cell.row, cell.col, pRect); }
  CCellID GetCellFromPt(CPoint point) const;
  CCellID GetTopleftNonFixedCell() const { return CCellID(m_nTopRow, m_nLeftCol); }
  // The non-fixed cells that can be seen (partly or whole).
  CCellRange GetVisibleNonFixedCellRange() const;
  // Scrolls so that the cell can be seen whole (as far as it fits).
  void EnsureVisible(int nRow, int nCol);
  void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
  // The client area less the scroll bars the grid shows.
  CRect GetDataArea() const;

  // ---- Drawing
  BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
  BOOL RedrawCell(const CCellID& cell, CDC* pDC = nullptr) { return RedrawCell(cell.row, cell.col, pDC); }
  BOOL RedrawRow(int nRow);
  void Refresh();
  // While drawing is off, changes only mark the grid for repainting.
  void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);
  void ResetScrollBars();
  HFONT GetGridFont() const { return m_hFont; }

  // ---- Modified marks
  void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
  BOOL GetModified(int nRow = -1, int nCol = -1) const;

  // ---- Editing
  // Starts editing a cell: called for a tap on the focus cell, a double tap,
  // a typed character, and when an edit ended with a key that moves on.
  virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
  // An edit ended with text `str`: the cell's OnEndEdit runs, then a changed
  // text is stored, validated and reported (GVN_ENDLABELEDIT); a refused one
  // is put back.
  virtual void OnEndEditCell(int nRow, int nCol, CString str);
  virtual BOOL ValidateEdit(int nRow, int nCol, LPCTSTR str);
  // Ends any edit in progress.
  void EndEditing();
  // Sends a notification with the cell's row, column and text to the owner
  // (the parent when no owner is set); returns its answer.
  LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) const;


 protected:
  virtual CGridCellBase* CreateCell(int nRow, int nCol);
  virtual void DestroyCell(int nRow, int nCol);
  virtual void OnDraw(CDC* pDC);
  void PreSubclassWindow() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
  // The header texts and their boxes, for the layout check.
  afx_msg LRESULT OnGetLayoutTexts(WPARAM wParam, LPARAM lParam);
  afx_msg void OnEndInPlaceEdit(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  // The cell a movement key leads to from `from` (the same cell when none).
  CCellID NextCellForKey(CCellID from, UINT nChar) const;
  // Moves the focus cell as the user did, selects and reports it.
  void MoveFocusByUser(CCellID cell);
  // Selects what a tap or key on `cell` selects (the row in list mode).
  void SelectForFocus(CCellID cell);
  void UpdateFixedStates();
  void UpdateFixedStates(int nFirstRow, int nEndRow);  // rows from first to before end
  void ClampScrollPositions();
  int MaxTopRow() const;
  int MaxLeftCol() const;
  int FixedRowHeight() const;
  int FixedColumnWidth() const;
  void ApplyDefaultRowHeight();
  void SetGridFont(HFONT hFont);

  int m_nRows, m_nCols, m_nFixedRows, m_nFixedCols;
  std::vector<int> m_arRowHeights;
  long m_nRowHeightsTotal = 0;  // kept with m_arRowHeights: a fill costs no sum per row
  std::vector<int> m_arColWidths;
  std::vector<std::vector<CGridCellBase*>> m_RowData;  // [row][column]
  const CRuntimeClass* m_pRtcDefault;
  CGridDefaultCell m_cellDefault, m_cellFixedColDef, m_cellFixedRowDef, m_cellFixedRowColDef;
  CImageList* m_pImageList;
  HFONT m_hFont;

  BOOL m_bEditable, m_bListMode, m_bSingleRowSelection, m_bSingleColSelection;
  BOOL m_bAllowDraw, m_bModified;
  CCellID m_idCurrentCell;

  // Scrolling: the first non-fixed row and column shown, and which scroll
  // bars are shown.
  int m_nTopRow, m_nLeftCol;
  BOOL m_bVScroll, m_bHScroll;

  enum { MOUSE_NOTHING, MOUSE_PREPARE_EDIT } m_MouseMode;
  CCellID m_LeftClickDownCell;
  UINT m_nLastEditKey;  // the key that ended the in-place edit being reported
};
