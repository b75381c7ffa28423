// Shared set-up of the sample dialog's tests: scripts and failures of the
// test driver, the screen back in portrait, and taps at points of windows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gwes/testdriver.h"
#include "sample_dialog.h"
#include "sample_ids.h"
#include "wince/msgbox.h"

namespace sample_test {

inline void Rotate(bool landscape) {
  DEVMODEW dm{};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_DISPLAYORIENTATION;
  dm.dmDisplayOrientation = landscape ? DMDO_90 : DMDO_0;
  ChangeDisplaySettingsEx(nullptr, &dm, nullptr, 0, nullptr);
  gwes::test::Pump();
}

// Taps a point given in a window's client coordinates.
inline void TapAt(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  gwes::test::Tap(pt);
}

inline RECT ScreenRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

inline bool Has(const sample::SampleState& s, const std::string& event) {
  return std::find(s.events.begin(), s.events.end(), event) != s.events.end();
}

// Taps a button of the command bar by command id, or by index (menu).
inline void TapBarButton(HWND bar, int id) {
  RECT r{};
  SendMessageW(bar, TB_GETRECT, WPARAM(id), reinterpret_cast<LPARAM>(&r));
  TapAt(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
inline void TapMenuButton(HWND bar, int index) {
  RECT r{};
  SendMessageW(bar, TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
  TapAt(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
// Chooses item `pos` of the next pop-up menu.
inline void ChooseNextMenuItem(int pos) {
  gwes::OnPopupMenu([pos](HWND) { EXPECT_TRUE(gwes::ChoosePopupMenuItem(pos)); });
}

class SampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gwes::EnsureApplication();
    gwes::test::ClearScripts();
    gwes::test::ClearFailures();
    gwes::test::SetModalTimeout(5000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    wince::ClearMessageBoxTranscript();
  }
  void TearDown() override {
    if (gwes::IsLandscape()) Rotate(false);
    gwes::test::Pump();
    gwes::test::SetFailureHandler(nullptr);
    gwes::SetMessageBoxesAnswered(true);
  }
  sample::SampleState state_;
};

}  // namespace sample_test
