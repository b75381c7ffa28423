// The record detail dialog's grid, and a tap on one of its rows as the user
// makes it (in the value column, near its left edge).
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/dialogs/detail_info_dlg.h"
#include "gwes/testdriver.h"

#include <gtest/gtest.h>

namespace shared_test {

inline CGridCtrlEx* DetailGrid(HWND dialog) {
  return dynamic_cast<CGridCtrlEx*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, CDetailInfoDlg::kGrid)));
}

inline void TapDetailRow(HWND dialog, int row) {
  CGridCtrlEx* grid = DetailGrid(dialog);
  ASSERT_NE(grid, nullptr);
  CRect rect;
  ASSERT_TRUE(grid->GetCellRect(row, 1, &rect));
  POINT pt = {rect.left + 4, (rect.top + rect.bottom) / 2};
  ClientToScreen(grid->GetSafeHwnd(), &pt);
  gwes::test::Tap(pt);
}

}  // namespace shared_test
