// A tap on a cell of a grid, as the stylus gives it.
#pragma once

#include <gtest/gtest.h>

#include "gridctrl/GridCtrl.h"
#include "gwes/testdriver.h"

namespace test_support {

inline void TapGridCell(CGridCtrl& grid, int row, int col) {
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(row, col, &cell));
  POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(grid.GetSafeHwnd(), &centre);
  gwes::test::Tap(centre);
}

}  // namespace test_support
