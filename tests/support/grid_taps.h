// A tap on a cell of a grid, as the stylus gives it, and the notice of a
// moved selection that a grid sends its dialog.
#pragma once

#include <gtest/gtest.h>

#include "gridctrl/GridCtrl.h"
#include "gridctrl/GridNotify.h"
#include "gwes/testdriver.h"
#include "box_turns.h"

namespace test_support {

inline void TapGridCell(CGridCtrl& grid, int row, int col) {
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(row, col, &cell));
  POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(grid.GetSafeHwnd(), &centre);
  gwes::test::Tap(centre);
}

// The dialog hears that its grid's selection moved to the cell.
inline void SelectGridCell(HWND dialog, int gridId, int row, int col = 0) {
  NM_GRIDVIEW item{};
  item.hdr.hwndFrom = GetDlgItem(dialog, gridId);
  item.hdr.idFrom = static_cast<UINT_PTR>(gridId);
  item.hdr.code = GVN_SELCHANGED;
  item.iRow = row;
  item.iColumn = col;
  SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(gridId), reinterpret_cast<LPARAM>(&item));
}

// The editor open over the grid's edited cell, or null when none is.
inline HWND CellEditor(CGridCtrl& grid) { return GetDlgItem(grid.GetSafeHwnd(), IDC_INPLACE_CONTROL); }

// The edited cell's list dropped down; null when no cell is edited or its
// box shows no list.
inline HWND DropDownInCell(CGridCtrl& grid) {
  HWND editor = CellEditor(grid);
  return editor != nullptr ? DropDown(editor) : nullptr;
}

}  // namespace test_support
