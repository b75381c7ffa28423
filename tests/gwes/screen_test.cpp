// The device screen: rotation with WM_SETTINGCHANGE and WM_SIZE, the input
// panel button and soft keyboard, and screenshots in both orientations.
#include <QImage>
#include <QWidget>

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "window_fixture.h"

#include "gwes/qt.h"

#include "../support/screen_rotation.h"

using namespace gwes_test;

namespace {

using test_support::Rotate;

class ScreenTest : public WindowTest {
 protected:
  void TearDown() override {
    Rotate(DMDO_0);
    SipShowIM(SIPF_OFF);
    WindowTest::TearDown();
  }
};

}  // namespace

TEST_F(ScreenTest, RotationResizesFullScreenWindowsAndTellsEveryWindow) {
  RECT work = gwes::WorkAreaRect();
  HWND full = Make(WS_POPUP | WS_VISIBLE, work.left, work.top, work.right - work.left, work.bottom - work.top);
  HWND small = Make(WS_POPUP | WS_VISIBLE, 200, 250, 40, 40);
  HWND centred = Make(WS_POPUP | WS_VISIBLE, 70, 130, 100, 60);  // a box centred in the work area
  HWND wide = Make(WS_POPUP | WS_VISIBLE, 0, 69, 240, 182);     // centred, as wide as the screen
  Log().clear();
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
  EXPECT_TRUE(gwes::IsLandscape());
  EXPECT_EQ(Count(full, WM_SETTINGCHANGE), 1);
  EXPECT_EQ(Count(small, WM_SETTINGCHANGE), 1);
  ASSERT_EQ(Count(full, WM_SIZE), 1);
  for (const Seen& s : Log())
    if (s.hwnd == full && s.msg == WM_SIZE) {
      EXPECT_EQ(LOWORD(s.lParam), 320);
      EXPECT_EQ(HIWORD(s.lParam), 240 - 52);
    }
  RECT r;
  GetWindowRect(small, &r);  // kept on the screen
  EXPECT_LE(r.bottom, 240);
  GetWindowRect(centred, &r);  // centred in the landscape work area
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 26 + (188 - 60) / 2);
  GetWindowRect(wide, &r);  // inside the landscape work area, above the menu bar
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 26 + (188 - 182) / 2);

  DEVMODEW query{};
  query.dmSize = sizeof query;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &query, nullptr, CDS_TEST, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(query.dmDisplayOrientation, DWORD(DMDO_90));

  Log().clear();
  EXPECT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);  // no change, no messages
  EXPECT_EQ(Count(full, WM_SETTINGCHANGE), 0);
  EXPECT_EQ(Rotate(7), DISP_CHANGE_BADMODE);
  ASSERT_EQ(Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  GetWindowRect(full, &r);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 268);
  GetWindowRect(centred, &r);
  EXPECT_EQ(r.left, 70);
  EXPECT_EQ(r.top, 130);
  GetWindowRect(wide, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 69);
}

TEST_F(ScreenTest, TheInputPanelButtonRaisesAKeyboardThatTypes) {
  HWND sip = FindWindowW(u"MS_SIPBUTTON", u"MS_SIPBUTTON");
  ASSERT_NE(sip, nullptr);
  RECT r;
  GetWindowRect(sip, &r);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  EXPECT_EQ(r.right - r.left, gwes::kSipButtonWidth);

  HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 26, 240, 268);
  HWND edit = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20, top, 1, WC_EDIT);
  SetFocus(edit);
  EXPECT_FALSE(gwes::SoftKeyboardVisible());
  gwes::test::Tap(sip);
  ASSERT_TRUE(gwes::SoftKeyboardVisible());
  HWND keyboard = gwes::SoftKeyboardWindow();
  RECT k;
  GetWindowRect(keyboard, &k);
  int keyW = (k.right - k.left) / 10, keyH = (k.bottom - k.top) / 4;
  auto key = [&](int col, int row) {
    gwes::test::Tap(POINT{k.left + col * keyW + keyW / 2, k.top + row * keyH + keyH / 2});
  };
  key(0, 3);  // shift
  key(1, 1);  // W
  key(2, 1);  // e
  key(3, 0);  // 4
  EXPECT_EQ(gwes::test::WindowText(edit), u"We4");
  EXPECT_EQ(GetFocus(), edit);  // the keyboard never takes the focus
  SIPINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_TRUE(info.fdwFlags & SIPF_ON);
  EXPECT_EQ(info.rcSipRect.bottom, 320 - gwes::kMenuBarHeight);
  gwes::test::Tap(sip);
  EXPECT_FALSE(gwes::SoftKeyboardVisible());
}

TEST_F(ScreenTest, ScreenshotsInBothOrientations) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 142, 156, u"Screenshot");
  t.Add(kStatic, SS_CENTER, 4, 4, 134, 10, 10, u"Device screen")
      .Add(kEdit, WS_BORDER, 4, 20, 134, 12, 11, u"Typed text")
      .Add(kButton, BS_AUTOCHECKBOX, 4, 36, 134, 10, 12, u"Check box")
      .Add(kButton, BS_DEFPUSHBUTTON, 4, 52, 60, 14, IDOK, u"OK");
  HWND dlg = CreateDialogIndirectParamW(nullptr, t.get(), nullptr,
                                        [](HWND, UINT m, WPARAM, LPARAM) -> INT_PTR { return m == WM_INITDIALOG; }, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  CheckDlgButton(dlg, 12, BST_CHECKED);
  std::string portrait = gwes::test::Screenshot("gwes_screen_portrait");
  ASSERT_FALSE(portrait.empty());
  Rotate(DMDO_90);
  std::string landscape = gwes::test::Screenshot("gwes_screen_landscape");
  ASSERT_FALSE(landscape.empty());
  QImage p(QString::fromStdString(portrait)), l(QString::fromStdString(landscape));
  EXPECT_EQ(p.size(), QSize(240, 320));
  EXPECT_EQ(l.size(), QSize(320, 240));
  // The navigation bar across the top, the dialog's white edit below it.
  gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  EXPECT_NE(screen.At(5, 5), RGB(255, 255, 255));
  RECT edit;
  GetWindowRect(GetDlgItem(dlg, 11), &edit);
  EXPECT_EQ(screen.At(edit.right - 3, edit.bottom - 3), RGB(255, 255, 255));
}

TEST_F(ScreenTest, ACloseRequestRunsTheProgramsShutDown) {
  int runs = 0;
  gwes::SetCloseHandler([&] { ++runs; });
  gwes::RequestClose();
  EXPECT_EQ(runs, 1);
  ::kill(::getpid(), SIGTERM);  // a terminate signal is a close request too
  EXPECT_TRUE(gwes::test::RunUntil([&] { return runs == 2; }, 5000));
  gwes::SetCloseHandler(nullptr);
}

// A second start of the program asks the running one to come up: the
// minimised device screen comes back with the window the user was at, and
// nothing is closed.
TEST_F(ScreenTest, ABringUpSignalShowsTheMinimisedScreenAgain) {
  int closes = 0;
  gwes::SetCloseHandler([&] { ++closes; });
  HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 26, 240, 268);
  SetForegroundWindow(top);
  QWidget* device = gwes::ScreenWidget()->window();
  device->showMinimized();
  gwes::test::Pump();
  ASSERT_TRUE(device->isMinimized());
  ::kill(::getpid(), SIGUSR1);
  EXPECT_TRUE(gwes::test::RunUntil([&] { return !device->isMinimized(); }, 5000));
  EXPECT_EQ(GetForegroundWindow(), top);
  EXPECT_EQ(closes, 0);
  gwes::SetCloseHandler(nullptr);
}

namespace {

constexpr int kGroupId = 20;

// Stretches the group box across the dialog on every size, as the program's
// screens do when the screen turns.
INT_PTR CALLBACK StretchingGroupProc(HWND dlg, UINT m, WPARAM, LPARAM l) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m != WM_SIZE) return FALSE;
  MoveWindow(GetDlgItem(dlg, kGroupId), 4, 10, LOWORD(l) - 8, 60, TRUE);
  return TRUE;
}

}  // namespace

TEST_F(ScreenTest, AWidenedGroupBoxLeavesNoEdgeWhereItWas) {
  RECT work = gwes::WorkAreaRect();
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 0, 0, 120, 120, u"Group");
  t.Add(kButton, BS_GROUPBOX, 2, 5, 110, 30, kGroupId, u"Totals");
  HWND dlg = CreateDialogIndirectParamW(nullptr, t.get(), nullptr, StretchingGroupProc, 0);
  ASSERT_NE(dlg, nullptr);
  created_.push_back(dlg);
  SetWindowPos(dlg, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top, SWP_NOZORDER);
  HWND group = GetDlgItem(dlg, kGroupId);
  RECT before;
  GetWindowRect(group, &before);
  ASSERT_EQ(gwes::test::GrabScreen().At(before.right - 1, before.top + 30), RGB(0, 0, 0));  // the edge is drawn

  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  RECT after;
  GetWindowRect(group, &after);
  ASSERT_GT(after.right, before.right);
  gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  COLORREF inside = screen.At(after.left + 10, after.top + 30);
  for (int y = after.top + 12; y < after.bottom - 1; ++y)
    ASSERT_EQ(screen.At(before.right - 1, y), inside) << "old edge still on screen at y " << y;
  EXPECT_EQ(screen.At(after.right - 1, after.top + 30), RGB(0, 0, 0));  // the new edge is drawn
}
