// The shell layer: dialogs sized to the screen, the full-screen switches,
// the input panel preference and its restoring on activation, and the
// layout of the Today item interface.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "aygshell/aygshell.h"
#include "aygshell/todaycmn.h"
#include "gwes/dialogs.h"
#include "gwes/gdi.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "wince/msgbox.h"

#include "../support/dialog_template.h"

namespace {

// Calls the shell layer directly and checks what it did to window rectangles, the bars and the
// input panel. The bars and the panel outlive a test's window, so the fixture starts with the
// panel down and puts both back afterwards. Pop-ups made by a test are listed in windows_ for
// TearDown to destroy. The gesture test at the end uses window procedures outside the fixture,
// which report through g_probe, while the Today test needs no window and checks layouts and
// message numbers.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gwes::EnsureApplication();
    gwes::test::ClearFailures();
    // Failures the driver reports while a script runs inside a modal dialog become failures of the
    // running test.
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    ::SipShowIM(SIPF_OFF);
  }
  void TearDown() override {
    // A test may already have ended one of its windows, so the handle is checked before it is
    // destroyed.
    for (HWND w : windows_)
      if (::IsWindow(w)) ::DestroyWindow(w);
    // The full-screen test leaves the start icon hidden; without this the next test would inherit
    // that.
    SHFullScreen(nullptr, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
    ::SipShowIM(SIPF_OFF);
    // Left-over messages are handled while the failure handler is still set, so trouble in them
    // still counts against this test.
    gwes::test::Pump();
    gwes::test::SetFailureHandler(nullptr);
  }
  // The left edge at 10 and the width of 100 differ from a full-screen dialog's, so a sizing check
  // cannot pass on the starting rectangle.
  HWND Popup() {
    HWND w = ::CreateWindowExW(0, u"STATIC", u"dialog", WS_POPUP | WS_VISIBLE, 10, 40, 100, 80, nullptr, nullptr,
                               nullptr, nullptr);
    windows_.push_back(w);
    return w;
  }
  std::vector<HWND> windows_;
};

// Gives screen coordinates. The rectangle is zeroed first, so a failed call yields an empty one
// and not stray values.
RECT WindowRect(HWND w) {
  RECT r{};
  ::GetWindowRect(w, &r);
  return r;
}

TEST_F(ShellTest, InitDialogSizesToTheWorkAreaLowersThePanelAndAddsDone) {
  struct Case {
    DWORD flags;
    bool doneButton;
    int bottomOffset;  // from the screen's bottom
  };
  // The first row must stop above the menu bar; the second has none and must reach the screen's
  // bottom.
  const Case cases[] = {
      {SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_SIZEDLGFULLSCREEN, true, gwes::kMenuBarHeight},
      {SHIDIF_FULLSCREENNOMENUBAR, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    ::SipShowIM(SIPF_ON);
    HWND dlg = Popup();
    SHINITDLGINFO info{SHIDIM_FLAGS, dlg, c.flags};
    ASSERT_TRUE(SHInitDialog(&info));
    const RECT screen = gwes::ScreenRect();
    const RECT r = WindowRect(dlg);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, gwes::kNavigationBarHeight);
    EXPECT_EQ(r.right, screen.right);
    EXPECT_EQ(r.bottom, screen.bottom - c.bottomOffset);
    EXPECT_EQ(aygshell::HasDoneButton(dlg), c.doneButton);
    // The panel was raised before the call, so the first row must lower it, while the second,
    // without SHIDIF_SIPDOWN, must leave it up.
    EXPECT_EQ(gwes::SoftKeyboardVisible(), (c.flags & SHIDIF_SIPDOWN) == 0);
  }
  SHINITDLGINFO bad{0, Popup(), SHIDIF_SIZEDLGFULLSCREEN};
  EXPECT_FALSE(SHInitDialog(&bad));  // no flags in the mask
}

// The title's OK button: the navigation bar shows it for the window in
// front that asked for it, and a tap on it is that window's OK; the window
// it ended hands the keys back to the one under it. Without the button a
// tap there does nothing.
TEST_F(ShellTest, ATapOnTheTitlesOkButtonIsTheDialogsOk) {
  test_support::TemplateBuilder t(WS_POPUP | WS_CAPTION, 0, 0, 142, 156, u"Options");
  HWND under = Popup();
  ::SetActiveWindow(under);
  for (bool done : {true, false}) {
    SCOPED_TRACE(done ? "with the button" : "without it");
    // The dialog procedure below is a lambda used as a plain function pointer and cannot capture,
    // so the row's choice reaches it through a static.
    static bool s_done;
    s_done = done;
    bool shown = false;
    // The script must be in place before the modal call, which does not return until the dialog
    // ends. 900 is the id the dialog gives itself in WM_INITDIALOG.
    gwes::test::OnModal(900, [&](HWND dlg) {
      shown = true;
      EXPECT_EQ(aygshell::HasDoneButton(dlg), done);
      const RECT bar = WindowRect(gwes::NavigationBarWindow());
      // Aims 12 pixels in from the bar's right end at half its height: on a bar ending at 240, x
      // is 228.
      gwes::test::Tap(POINT{bar.right - 12, (bar.top + bar.bottom) / 2});
      gwes::test::Pump();
      // Without the button the tap leaves the dialog open, so the script has to end it or the
      // modal call would never return.
      if (!done) ::EndDialog(dlg, IDCANCEL);
    });
    const INT_PTR r = ::DialogBoxIndirectParamW(
        nullptr, t.get(), under,
        [](HWND dlg, UINT msg, WPARAM wp, LPARAM) -> INT_PTR {
          if (msg == WM_INITDIALOG) {
            gwes::SetDialogTemplateId(dlg, 900);
            SHINITDLGINFO info{SHIDIM_FLAGS, dlg, s_done ? DWORD(SHIDIF_DONEBUTTON) : DWORD(SHIDIF_SIPDOWN)};
            SHInitDialog(&info);
            return TRUE;
          }
          // The command's id becomes the dialog's result, which is how the test tells the tap's
          // IDOK from the script's own IDCANCEL.
          if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) ::EndDialog(dlg, LOWORD(wp));
          return msg == WM_COMMAND;
        },
        0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(r, done ? IDOK : IDCANCEL);
    EXPECT_EQ(::GetActiveWindow(), under);
  }
}

// dmFields names the orientation alone, so the other members of the mode are not requests. A
// failed ASSERT leaves this helper but not the test that called it.
void Rotate(DWORD orientation) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = orientation;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
}

TEST_F(ShellTest, ADialogTheShellSizedFollowsATurnOfTheScreen) {
  HWND dlg = Popup();
  SHINITDLGINFO info{SHIDIM_FLAGS, dlg, SHIDIF_SIZEDLGFULLSCREEN};
  ASSERT_TRUE(SHInitDialog(&info));
  Rotate(DMDO_90);
  SHACTIVATEINFO sai{};
  sai.cbSize = sizeof sai;
  // The pop-up is a plain STATIC window with no procedure of the test's own, so the test makes the
  // call that a dialog would make on WM_SETTINGCHANGE.
  SHHandleWMSettingChange(dlg, SETTINGCHANGE_RESET, 0, &sai);
  RECT r = WindowRect(dlg);
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 240 - gwes::kNavigationBarHeight - gwes::kMenuBarHeight);
  // TearDown does not turn the screen back, so this second turn also restores the orientation for
  // the tests that follow.
  Rotate(DMDO_0);
  SHHandleWMSettingChange(dlg, SETTINGCHANGE_RESET, 0, &sai);
  r = WindowRect(dlg);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 320 - gwes::kNavigationBarHeight - gwes::kMenuBarHeight);
}

TEST_F(ShellTest, FullScreenSwitchesTheShellsBarsAndButtons) {
  HWND w = Popup();
  ASSERT_TRUE(SHFullScreen(w, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
  EXPECT_FALSE(gwes::NavigationBarVisible());
  EXPECT_FALSE(gwes::SipButtonVisible());
  ASSERT_TRUE(SHFullScreen(w, SHFS_SHOWTASKBAR));
  EXPECT_TRUE(gwes::NavigationBarVisible());
  EXPECT_FALSE(gwes::SipButtonVisible());  // untouched by a flag for another element
  ASSERT_TRUE(SHFullScreen(w, SHFS_SHOWSIPBUTTON));
  EXPECT_TRUE(gwes::SipButtonVisible());
}

TEST_F(ShellTest, AMenuBarBelongsToItsWindowAndCanStartHidden) {
  HWND w = Popup();
  SHMENUBARINFO mbi{};
  mbi.cbSize = sizeof mbi;
  mbi.hwndParent = w;
  mbi.dwFlags = SHCMBF_EMPTYBAR | SHCMBF_HIDDEN;
  ASSERT_TRUE(SHCreateMenuBar(&mbi));
  ASSERT_NE(mbi.hwndMB, nullptr);
  // GetParent gives the parent of a child window and the owner of a pop-up, so this holds for
  // either kind of bar.
  EXPECT_EQ(::GetParent(mbi.hwndMB), w);
  EXPECT_FALSE(::IsWindowVisible(mbi.hwndMB));

  SHMENUBARINFO orphan{};
  orphan.cbSize = sizeof orphan;
  EXPECT_FALSE(SHCreateMenuBar(&orphan));  // no window to belong to
}

TEST_F(ShellTest, SipPreferenceRaisesAndLowersTheInputPanel) {
  HWND w = Popup();
  EXPECT_TRUE(SHSipPreference(w, SIP_UP));
  EXPECT_TRUE(gwes::SoftKeyboardVisible());
  // Tried while the panel is up, so a call that wrongly lowered it would show.
  EXPECT_TRUE(SHSipPreference(w, SIP_UNCHANGED));
  EXPECT_TRUE(gwes::SoftKeyboardVisible());
  EXPECT_TRUE(SHSipPreference(w, SIP_FORCEDOWN));
  EXPECT_FALSE(gwes::SoftKeyboardVisible());
}

TEST_F(ShellTest, ActivationRestoresThePanelAsTheWindowLeftIt) {
  HWND w = Popup();
  // The same structure has to go into all three calls: deactivation records the panel's state in
  // fSipUp and the next activation acts on it.
  SHACTIVATEINFO sai{};
  sai.cbSize = sizeof sai;
  SHHandleWMActivate(w, MAKEWPARAM(WA_ACTIVE, 0), 0, &sai, 0);
  ::SipShowIM(SIPF_ON);
  SHHandleWMActivate(w, MAKEWPARAM(WA_INACTIVE, 0), 0, &sai, 0);  // left with the panel up
  EXPECT_EQ(sai.fSipUp, 1u);
  ::SipShowIM(SIPF_OFF);  // another window lowered it
  SHHandleWMActivate(w, MAKEWPARAM(WA_ACTIVE, 0), 0, &sai, 0);
  EXPECT_TRUE(gwes::SoftKeyboardVisible());
}

TEST(TodayInterface, ListItemAndMessagesAreTheShellsOwn) {
  // Field order of the list item, which the shell and the plug-in share.
  EXPECT_EQ(offsetof(TODAYLISTITEM, szName), 0u);
  // szName fills the start of the structure, so tlit follows it directly: with MAX_PATH 260 and a
  // two-byte TCHAR, at 520.
  EXPECT_EQ(offsetof(TODAYLISTITEM, tlit), MAX_PATH * sizeof(TCHAR));
  EXPECT_LT(offsetof(TODAYLISTITEM, tlit), offsetof(TODAYLISTITEM, dwOrder));
  EXPECT_LT(offsetof(TODAYLISTITEM, dwOrder), offsetof(TODAYLISTITEM, cyp));
  EXPECT_LT(offsetof(TODAYLISTITEM, cyp), offsetof(TODAYLISTITEM, fEnabled));
  EXPECT_LT(offsetof(TODAYLISTITEM, grfFlags), offsetof(TODAYLISTITEM, szDLLPath));
  EXPECT_LT(offsetof(TODAYLISTITEM, szDLLPath), offsetof(TODAYLISTITEM, hinstDLL));
  EXPECT_LT(offsetof(TODAYLISTITEM, hwndCustom), offsetof(TODAYLISTITEM, cbCachedData));
  EXPECT_EQ(sizeof(TODAYLISTITEM::cyp), 4u);
  EXPECT_EQ(tlitCustom, 4);

  // Plug-ins are built separately and carry these numbers in them. WM_USER is 1024, so the four
  // messages are 1266, 1267, 1124 and 1125.
  EXPECT_EQ(WM_TODAYCUSTOM_CLEARCACHE, WM_USER + 242);
  EXPECT_EQ(WM_TODAYCUSTOM_QUERYREFRESHCACHE, WM_USER + 243);
  EXPECT_EQ(TODAYM_GETCOLOR, WM_USER + 100);
  EXPECT_EQ(TODAYM_DRAWWATERMARK, WM_USER + 101);
  EXPECT_EQ(TODAYCOLOR_TEXT, 0x10000004);
  EXPECT_EQ(ORDINAL_INITIALIZEITEM, 240);
  EXPECT_EQ(ORDINAL_OPTIONSDIALOGPROC, 241);
  EXPECT_EQ(offsetof(TODAYDRAWWATERMARKINFO, hdc), 0u);
  EXPECT_LT(offsetof(TODAYDRAWWATERMARKINFO, rc), offsetof(TODAYDRAWWATERMARKINFO, hwnd));
}

}  // namespace

// A window that asks for the gesture when the stylus goes down on it, and
// a parent that hears of it.
struct GestureProbe {
  DWORD flags = SHRG_NOTIFYPARENT;
  // Starts on a value no row expects, so a press that never reaches the child fails even the row
  // expecting 0.
  DWORD result = 0xFFFF;
  COLORREF ringTop = 0;  // a dot's pixel as the gesture ends
  std::vector<NMRGINFO> notes;
};
// Must point to a live probe whenever the child gets a button press or the parent a gesture
// notice, as both procedures use it unchecked.
GestureProbe* g_probe = nullptr;

LRESULT CALLBACK GestureChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    SHRGINFO info{sizeof(SHRGINFO), hwnd, {LOWORD(lParam), HIWORD(lParam)}, g_probe->flags};
    // The call returns once the gesture is decided, so the pixel read next is the ring's last
    // state. A press at y 30 reads y 20.
    g_probe->result = SHRecognizeGesture(&info);
    HDC dc = ::GetDC(hwnd);
    g_probe->ringTop = ::GetPixel(dc, LOWORD(lParam), HIWORD(lParam) - 10);
    ::ReleaseDC(hwnd, dc);
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// The notice is copied because lParam points to the sender's structure, which need not outlive the
// message.
LRESULT CALLBACK GestureParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_RECOGNIZEGESTURE)
    g_probe->notes.push_back(*reinterpret_cast<NMRGINFO*>(lParam));
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(ShellTest, ATapHeldStillIsAGestureWithItsDotsAndAQuickTapIsNot) {
  WNDCLASSW child{};
  child.lpfnWndProc = GestureChildProc;
  child.lpszClassName = u"GestureChild";
  child.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  ::RegisterClassW(&child);
  WNDCLASSW parent{};
  parent.lpfnWndProc = GestureParentProc;
  parent.lpszClassName = u"GestureParent";
  ::RegisterClassW(&parent);
  HWND host = ::CreateWindowExW(0, u"GestureParent", u"host", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268, nullptr,
                                nullptr, nullptr, nullptr);
  // Only the host is listed: destroying it destroys its child too.
  windows_.push_back(host);
  HWND area = ::CreateWindowExW(0, u"GestureChild", u"", WS_CHILD | WS_VISIBLE, 20, 20, 100, 60, host,
                                reinterpret_cast<HMENU>(42), nullptr, nullptr);
  struct Case {
    bool hold;
    DWORD flags;
    DWORD result;
    size_t notes;
  };
  // A quick tap gives 0 and no notice. A held one returns GN_CONTEXTMENU either way, but
  // SHRG_RETURNCMD keeps the parent from being told.
  const Case cases[] = {
      {false, SHRG_NOTIFYPARENT, 0, 0},
      {true, SHRG_NOTIFYPARENT, GN_CONTEXTMENU, 1},
      {true, SHRG_RETURNCMD, GN_CONTEXTMENU, 0},
  };
  for (const Case& c : cases) {
    GestureProbe probe;
    probe.flags = c.flags;
    g_probe = &probe;
    if (c.hold) {
      gwes::test::TapAndHold(area);
    } else {
      gwes::test::Tap(area);
    }
    EXPECT_EQ(probe.result, c.result) << c.hold << " " << c.flags;
    ASSERT_EQ(probe.notes.size(), c.notes);
    if (c.hold) {
      EXPECT_EQ(probe.ringTop, RGB(224, 0, 0));  // the ring filled in
    }
    if (c.notes > 0) {
      EXPECT_EQ(probe.notes[0].hdr.hwndFrom, area);
      EXPECT_EQ(probe.notes[0].hdr.idFrom, 42u);
      EXPECT_EQ(probe.notes[0].dwItemSpec, static_cast<DWORD>(GN_CONTEXTMENU));
      // Across, the host's 0, the child's 20 and half its width of 100 make 70; down, 26, 20 and
      // 30 make 76.
      EXPECT_EQ(probe.notes[0].ptAction.x, 70);  // the area's centre on the screen
      EXPECT_EQ(probe.notes[0].ptAction.y, 26 + 20 + 30);
    }
    g_probe = nullptr;
  }
}
