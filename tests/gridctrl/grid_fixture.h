// Shared set-up for the grid tests: the window system on a device folder of
// the test's own, a parent window that records the grid's notifications and
// answers them as told, and helpers that tap cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gridctrl/GridCtrl.h"
#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "wince/device.h"
#include "../support/grid_taps.h"
#include "../support/temp_folder.h"

namespace grid_test {

struct Notice {
  UINT code;
  int row;
  int col;
  std::u16string text;
  UINT key;
};

// The grid's parent: keeps every grid notification; answers each code with
// the value in `answers` (0 when none is given).
class CRecordingParent : public CWnd {
 public:
  std::vector<Notice> notices;
  LRESULT beginAnswer = 0;
  LRESULT endAnswer = 0;
  std::function<void(const Notice&)> onNotice;  // runs inside the notification

  int Count(UINT code) const {
    int n = 0;
    for (const Notice& s : notices) n += s.code == code;
    return n;
  }
  const Notice* Last(UINT code) const {
    for (auto it = notices.rbegin(); it != notices.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    (void)wParam;
    auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
    notices.push_back(Notice{info->hdr.code, info->item.row, info->item.col,
                             std::u16string(static_cast<LPCTSTR>(info->item.strText)),
                             static_cast<UINT>(info->item.lParam)});
    if (onNotice) onNotice(notices.back());
    if (info->hdr.code == GVN_BEGINLABELEDIT) *pResult = beginAnswer;
    else if (info->hdr.code == GVN_ENDLABELEDIT) *pResult = endAnswer;
    else *pResult = 0;
    return TRUE;
  }
};

class GridTest : public ::testing::Test {
 protected:
  static constexpr UINT kGridId = 1022;

  void SetUp() override {
    // One device folder for the test program, taken away when it ends.
    static const std::string device = test_support::NewFolder("gridctrl-test");
    ASSERT_FALSE(device.empty());
    wince::OpenDevice(device);
    gwes::EnsureApplication();
    gwes::SetMessageBoxesAnswered(true);
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    RECT work = gwes::WorkAreaRect();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"grid test", WS_POPUP | WS_VISIBLE, work.left, work.top,
                                work.right - work.left, work.bottom - work.top, nullptr, nullptr));
  }
  void TearDown() override {
    if (grid.GetSafeHwnd()) grid.DestroyWindow();
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    gwes::test::Pump();
    gwes::test::SetFailureHandler(nullptr);
  }

  // A grid over the parent's client area (or `rect`) with a header row and
  // `rows` rows of texts "r<row>c<col>".
  void MakeGrid(int rows, int cols, CRect rect = CRect(0, 0, 0, 0)) {
    if (rect.IsRectEmpty()) parent.GetClientRect(&rect);
    ASSERT_TRUE(grid.Create(rect, &parent, kGridId));
    grid.SetColumnCount(cols);
    grid.SetFixedRowCount(1);
    for (int c = 0; c < cols; ++c) grid.SetItemText(0, c, Text("head%d", c));
    for (int r = 1; r <= rows; ++r) {
      int at = grid.InsertRow(u"");
      for (int c = 0; c < cols; ++c) grid.SetItemText(at, c, Text("r%dc%d", r, c));
    }
    gwes::test::Pump();
  }

  static CString Text(const char* format, int a, int b = 0) {
    char buf[64];
    snprintf(buf, sizeof buf, format, a, b);
    return CString(buf);
  }

  void TapCell(int row, int col) { test_support::TapGridCell(grid, row, col); }

  // The open in-place editor, or null.
  HWND Editor() const { return ::GetDlgItem(grid.GetSafeHwnd(), IDC_INPLACE_CONTROL); }
  std::u16string EditorText() const { return gwes::test::WindowText(Editor()); }

  CRecordingParent parent;
  CGridCtrl grid;
};

}  // namespace grid_test
