// CGridCellBase: what the grid asks of every cell: its values, its state,
// how it draws and measures itself, and how it is edited. The values live in
// derived classes; a value left at its default comes from the grid's default
// cell for the cell's kind (fixed row, fixed column, both, or neither).
#pragma once

#include "gridctrl/GridNotify.h"
#include "mfc/dc.h"
#include "mfc/object.h"
#include "mfc/wnd.h"

class CGridCtrl;

class CGridCellBase : public CObject {
  DECLARE_DYNAMIC(CGridCellBase)
 public:
  CGridCellBase();
  ~CGridCellBase() override = default;

  // Copies the values (not the editing state) of another cell.
  virtual void operator=(const CGridCellBase& cell);

  // Values
  virtual void SetText(LPCTSTR /*szText*/) {}
  virtual void SetImage(int /*nImage*/) {}
  virtual void SetData(LPARAM /*lParam*/) {}
  virtual void SetState(DWORD nState) { m_nState = nState; }
  virtual void SetFormat(DWORD /*nFormat*/) {}
  virtual void SetTextClr(COLORREF /*clr*/) {}
  virtual void SetBackClr(COLORREF /*clr*/) {}
  virtual void SetMargin(UINT /*nMargin*/) {}
  virtual void SetGrid(CGridCtrl* /*pGrid*/) {}

  virtual LPCTSTR GetText() const { return u""; }
  virtual int GetImage() const { return -1; }
  virtual LPARAM GetData() const { return 0; }
  virtual DWORD GetState() const { return m_nState; }
  virtual DWORD GetFormat() const;
  virtual COLORREF GetTextClr() const { return CLR_DEFAULT; }
  virtual COLORREF GetBackClr() const { return CLR_DEFAULT; }
  virtual UINT GetMargin() const;
  virtual CGridCtrl* GetGrid() const { return nullptr; }
  virtual CWnd* GetEditWnd() const { return nullptr; }
  // The default cell whose values stand in for this cell's defaults.
  virtual CGridCellBase* GetDefaultCell() const;

  BOOL IsFocused() const { return (GetState() & GVIS_FOCUSED) != 0; }
  BOOL IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
  BOOL IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
  BOOL IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
  BOOL IsFixedRow() const { return (GetState() & GVIS_FIXEDROW) != 0; }
  BOOL IsFixedCol() const { return (GetState() & GVIS_FIXEDCOL) != 0; }
  BOOL IsModified() const { return (GetState() & GVIS_MODIFIED) != 0; }
  virtual BOOL IsEditing() const { return FALSE; }
  virtual BOOL IsDefaultFont() const { return TRUE; }

  // Back to a blank cell.
  virtual void Reset();

  // Drawing and measuring. `rect` is the cell's rectangle without the grid
  // line that follows it on the right and at the bottom.
  virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
  virtual CSize GetTextExtent(LPCTSTR szText, CDC* pDC = nullptr);
  // The size that shows the whole cell: margins, image and text.
  virtual CSize GetCellExtent(CDC* pDC);

  // Editing. Edit starts an editor over `rect` (or forwards nChar to one
  // already open) and returns nonzero when the cell edits; EndEdit asks the
  // open editor to finish; the grid calls OnEndEdit once an edit has ended.
  virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar);
  virtual BOOL ValidateEdit(LPCTSTR /*str*/) { return TRUE; }
  virtual void EndEdit() {}
  virtual void OnEndEdit() {}

  // The window style an editor of this cell is given (the default cell
  // keeps one; an ordinary cell has none of its own).
  virtual DWORD GetStyle() const { return 0; }
  virtual void SetStyle(DWORD /*dwStyle*/) {}

 protected:
  DWORD m_nState;
};
