// CGridDefaultCell: the values a cell takes when it has none of its own, one
// for each kind of cell of a grid, with the default size of new rows and
// columns and the default editor style.
#pragma once

#include "gridctrl/GridCell.h"

class CGridDefaultCell : public CGridCell {
  DECLARE_DYNCREATE(CGridDefaultCell)
 public:
  CGridDefaultCell();

  DWORD GetFormat() const override { return m_nFormat; }
  UINT GetMargin() const override { return m_nMargin; }
  CGridCellBase* GetDefaultCell() const override { return nullptr; }
  DWORD GetStyle() const override { return m_dwStyle; }
  void SetStyle(DWORD dwStyle) override { m_dwStyle = dwStyle; }

  int GetWidth() const { return m_Size.cx; }
  int GetHeight() const { return m_Size.cy; }
  void SetWidth(int nWidth) { m_Size.cx = nWidth; }
  void SetHeight(int nHeight) { m_Size.cy = nHeight; }

 protected:
  CSize m_Size;
  DWORD m_dwStyle;
};
