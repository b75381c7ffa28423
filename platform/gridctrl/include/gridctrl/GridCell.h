// CGridCell: the ordinary cell that the grid makes for every position: text,
// image, item data, format, colours and margin, and its in-place edit.
#pragma once

#include "gridctrl/GridCellBase.h"

class CGridCell : public CGridCellBase {
  DECLARE_DYNCREATE(CGridCell)
 public:
  CGridCell();
  ~CGridCell() override;

  void operator=(const CGridCellBase& cell) override { CGridCellBase::operator=(cell); }

  void SetText(LPCTSTR szText) override { m_strText = szText ? szText : u""; }
  void SetImage(int nImage) override { m_nImage = nImage; }
  void SetData(LPARAM lParam) override { m_lParam = lParam; }
  void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
  void SetTextClr(COLORREF clr) override { m_crFgClr = clr; }
  void SetBackClr(COLORREF clr) override { m_crBkClr = clr; }
  void SetMargin(UINT nMargin) override { m_nMargin = nMargin; }
  void SetGrid(CGridCtrl* pGrid) override { m_pGrid = pGrid; }

  LPCTSTR GetText() const override { return m_strText; }
  int GetImage() const override { return m_nImage; }
  LPARAM GetData() const override { return m_lParam; }
  DWORD GetFormat() const override;
  COLORREF GetTextClr() const override { return m_crFgClr; }
  COLORREF GetBackClr() const override { return m_crBkClr; }
  UINT GetMargin() const override;
  CGridCtrl* GetGrid() const override { return m_pGrid; }
  CWnd* GetEditWnd() const override { return m_pEditWnd; }
  CGridCellBase* GetDefaultCell() const override;
  BOOL IsEditing() const override { return m_bEditing; }

  void Reset() override;

  BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
  void EndEdit() override;
  void OnEndEdit() override;

 protected:
  // Makes the editor window for an edit of this cell (the kit's in-place
  // edit); the editor deletes itself when its window is destroyed.
  virtual CWnd* CreateEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                             UINT nChar);

  CString m_strText;
  int m_nImage;
  LPARAM m_lParam;
  DWORD m_nFormat;  // (DWORD)-1: the default cell's
  COLORREF m_crBkClr;
  COLORREF m_crFgClr;
  UINT m_nMargin;  // (UINT)-1: the default cell's
  CGridCtrl* m_pGrid;
  BOOL m_bEditing;
  CWnd* m_pEditWnd;
};
