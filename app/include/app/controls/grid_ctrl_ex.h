// The program's grid: the kit's grid whose cells are edited one of three
// ways chosen per cell: the in-place auto-complete edit (the default, which
// completes names by the cell's input mode), an in-place drop-down list of
// full names, or, for a multi-line cell, the full-screen text dialog (read
// only when the cell's edit style says so).
#pragma once

#include "gridctrl/GridCtrl.h"
#include "mfc/collections.h"

// Editor kinds of a cell.
#define GRID_EDITOR_EDIT 0
#define GRID_EDITOR_LIST 1

class CGridCellEx : public CGridCell {
  DECLARE_DYNCREATE(CGridCellEx)
 public:
  CGridCellEx();
  ~CGridCellEx() override;

  // Keeps the kit's reset, and empties the options and the input mode; the
  // editor kind and edit style stay.
  void Reset() override;
  DWORD GetStyle() const override { return m_dwEditStyle; }
  void SetStyle(DWORD) override {}
  void EndEdit() override;

  UINT m_nEditorKind = GRID_EDITOR_EDIT;
  CStringArray m_options;   // full names of a list cell
  DWORD m_dwEditStyle = 0;  // added to the editor's style
  int m_nInputMode = -1;    // look-up mode of the in-place edit; -1 none

 protected:
  CWnd* CreateEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                     UINT nChar) override;
};

class CGridCtrlEx : public CGridCtrl {
  DECLARE_DYNCREATE(CGridCtrlEx)
 public:
  CGridCtrlEx(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);

  // Each returns 0 when the row and column name no cell of this kind.
  BOOL SetItemInputMode(int nRow, int nCol, int nMode);
  BOOL SetItemDropList(int nRow, int nCol, DWORD dwStyle, const CStringArray& options);
  BOOL SetItemEditStyle(int nRow, int nCol, DWORD dwStyle);

  void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) override;

  CGridCellEx* GetCellEx(int nRow, int nCol) const;
};

// Sets or clears a cell's read-only state: such a cell never starts any
// editor. The row and column must name an existing cell.
void SetCellReadOnly(CGridCtrl* pGrid, int nRow, int nCol, BOOL bReadOnly);
