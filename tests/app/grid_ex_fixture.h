// A grid of the program's kind on a window of the work area's size, which
// keeps the grid's notifications: two columns (Item, Memo) and three rows
// under the heading.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "shared_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace shared_test {

constexpr UINT kGridId = 3010;

struct Notice {
  UINT code;
  int row;
  int col;
  std::u16string text;
  UINT key;
};

// Keeps the grid's notifications.
class CGridHost : public CHostWnd {
 public:
  std::vector<Notice> notices;
  std::function<void(const Notice&)> onNotice;  // runs inside the notification
  int Count(UINT code) const {
    int n = 0;
    for (const Notice& notice : notices) n += notice.code == code;
    return n;
  }

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
    notices.push_back({info->hdr.code, info->item.row, info->item.col,
                       std::u16string(static_cast<LPCTSTR>(info->item.strText)), static_cast<UINT>(info->item.lParam)});
    *pResult = 0;
    if (onNotice) {
      auto hook = std::move(onNotice);
      onNotice = nullptr;
      hook(notices.back());
    }
    return TRUE;
  }
};

class GridExTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    const RECT work = gwes::WorkAreaRect();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"grid", WS_POPUP | WS_VISIBLE, work.left, work.top,
                                 work.right - work.left, work.bottom - work.top, nullptr, nullptr));
    CRect rect;
    parent_.GetClientRect(&rect);
    ASSERT_TRUE(grid_.Create(rect, &parent_, kGridId));
    grid_.SetColumnCount(2);
    grid_.SetFixedRowCount(1);
    grid_.SetItemText(0, 0, u"Item");
    grid_.SetItemText(0, 1, u"Memo");
    for (int r = 0; r < 3; ++r) grid_.InsertRow(u"");
    grid_.SetColumnWidth(0, 110);
    grid_.SetColumnWidth(1, 110);
    gwes::test::Pump();
  }
  void TearDown() override {
    if (grid_.GetSafeHwnd() != nullptr) grid_.DestroyWindow();
    if (parent_.GetSafeHwnd() != nullptr) parent_.DestroyWindow();
    SharedTest::TearDown();
  }
  void TapCell(int row, int col) {
    CRect rect;
    ASSERT_TRUE(grid_.GetCellRect(row, col, &rect));
    POINT pt = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(grid_.GetSafeHwnd(), &pt);
    gwes::test::Tap(pt);
    gwes::test::Pump();
  }
  // Focus on the cell, then a second tap opens its editor.
  void OpenByTap(int row, int col) {
    TapCell(row, col);
    TapCell(row, col);
  }
  CWnd* Editor(int row, int col) { return grid_.GetCell(row, col)->GetEditWnd(); }

  CGridHost parent_;
  CGridCtrlEx grid_;
};

}  // namespace shared_test
