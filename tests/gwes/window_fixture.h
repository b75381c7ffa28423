// Shared set-up for the window system tests: the application, a recording
// window class, in-memory dialog templates, and driver failures reported as
// test failures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gwes/controls.h"
#include "gwes/dialogs.h"
#include "gwes/gdi.h"
#include "gwes/msgbox.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "gwes/testdriver_gtest.h"
#include "gwes/winuser.h"

#include "../support/dialog_template.h"

namespace gwes_test {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message to windows of the "Recorder" class.
inline std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Strings sent with CB_ADDSTRING, as a combo box would keep them.
inline std::vector<std::u16string>& AddedStrings() {
  static std::vector<std::u16string> added;
  return added;
}

inline LRESULT CALLBACK RecorderProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back(Seen{h, m, w, l});
  if (m == 0x0143 && l) AddedStrings().push_back(reinterpret_cast<const WCHAR*>(l));
  if (m == WM_APP) return LRESULT(w) * 2;
  return DefWindowProcW(h, m, w, l);
}

inline int Count(HWND h, UINT m) {
  int n = 0;
  for (const Seen& s : Log())
    if (s.hwnd == h && s.msg == m) ++n;
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gwes::EnsureApplication();
    static bool registered = false;
    if (!registered) {
      registered = true;
      WNDCLASSW wc{};
      wc.lpfnWndProc = RecorderProc;
      wc.lpszClassName = u"Recorder";
      wc.cbWndExtra = 8;
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      RegisterClassW(&wc);
    }
    Log().clear();
    AddedStrings().clear();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(2000);
  }
  void TearDown() override {
    for (HWND w : created_)
      if (IsWindow(w)) DestroyWindow(w);
    gwes::test::Pump();
    gwes::test::ReportFailuresToGoogleTest();  // a test may have put its own in
    gwes::SetMessageBoxesAnswered(true);
  }
  HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0,
            const WCHAR* cls = u"Recorder", const WCHAR* text = u"") {
    HWND hwnd = CreateWindowExW(0, cls, text, style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
    if (!parent) created_.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> created_;
};

using test_support::TemplateBuilder;

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

}  // namespace gwes_test
