// The about box, a start in landscape, and the title a dialog hands to the
// main window when it becomes active.
#include "app/frame/about_dlg.h"
#include "frame_fixture.h"
#include "resources/resource.h"

using namespace frame_test;

namespace {

// The result is in the dialog's client pixels. Both corners are converted in place through casts,
// which works because a RECT is laid out as two POINTs in a row.
RECT ClientRectOf(HWND dialog, int id) {
  RECT r{};
  HWND control = GetDlgItem(dialog, id);
  ::GetWindowRect(control, &r);
  ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&r.left));
  ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&r.right));
  return r;
}

}  // namespace

TEST_F(FrameTest, TheAboutBoxShowsTheVersionWithAnEmptyCommandBarAndTurnsWithTheScreen) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    // The script must be waiting before the About command is sent, because that command opens the
    // box modally and returns only after the script has pressed OK.
    gwes::test::OnModal(IDD_ABOUT, [](HWND about) {
      gwes::test::Pump();
      EXPECT_EQ(Text(GetDlgItem(about, IDC_VERSION)), u"v 1.0.11");
      auto* dlg = static_cast<CAboutDlg*>(CWnd::FromHandle(about));
      CCommandBar* bar = dlg->GetCommandBar();
      // Its own bar is empty and lies over the strip, so that nothing of
      // the page beneath shows there.
      ASSERT_NE(bar, nullptr);
      EXPECT_TRUE(bar->IsWindowVisible());
      EXPECT_EQ(bar->GetButtonCount(), 0);
      // Taken before the turn, as the measure for both the landscape place and the return to
      // portrait.
      const RECT okPortrait = ClientRectOf(about, IDOK);
      ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump();
      const RECT okLandscape = ClientRectOf(about, IDOK);
      // The landscape template puts OK at the right, beside the logo.
      EXPECT_GT(okLandscape.left, okPortrait.left + 100);
      EXPECT_LT(okLandscape.top, okPortrait.top);
      // Laying the box out anew must not put buttons on its bar.
      EXPECT_EQ(bar->GetButtonCount(), 0);
      Rotate(DMDO_0);
      gwes::test::Pump();
      // After the turn back OK has its old left edge again, so the portrait template is applied
      // afresh.
      EXPECT_EQ(ClientRectOf(about, IDOK).left, okPortrait.left);
      gwes::test::Command(about, IDOK);
    });
    gwes::test::Command(main, ID_ABOUT);  // About, handled by the application
    gwes::test::Command(main, ID_EXIT);
  });
}

TEST_F(FrameTest, AStartInLandscapePacksTheToolBarWithoutAGap) {
  // Turned before the start, so that the tool bar is built for landscape at once instead of being
  // changed over from portrait.
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    auto* dlg = static_cast<CMainDlg*>(CWnd::FromHandle(main));
    CCommandBar* bar = dlg->m_inventoryPage.GetCommandBar();
    ASSERT_NE(bar, nullptr);
    // CommandToIndex answers -1 for a button that is not on the bar. In portrait the gap button
    // stands just before Home.
    EXPECT_EQ(bar->CommandToIndex(CBaseDlg::kGapButtonId), -1);
    RECT before{}, home{};
    bar->GetItemRect(bar->CommandToIndex(ID_VENDOR_PAGE), &before);
    bar->GetItemRect(bar->CommandToIndex(ID_HOME), &home);
    // Without the gap the two buttons touch: Home begins at the pixel where the Vendor button's
    // rectangle ends.
    EXPECT_EQ(home.left, before.right);
    EXPECT_EQ(::GetWindowLongW(main, GWL_STYLE) & WS_VISIBLE, static_cast<LONG>(WS_VISIBLE));
    RECT r{};
    ::GetWindowRect(main, &r);
    // The whole turned screen, 320 by 240, is covered, so the full-screen state also holds for a
    // start in landscape.
    EXPECT_EQ(r.right, 320);
    EXPECT_EQ(r.bottom, 240);
    gwes::test::Command(main, ID_EXIT);
  });
  Rotate(DMDO_0);
}

TEST_F(FrameTest, APageHandsTheTitleOfItsFirstActivationToTheMainWindow) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    auto* dlg = static_cast<CMainDlg*>(CWnd::FromHandle(main));
    gwes::test::Command(main, ID_VENDOR_PAGE);
    gwes::test::Pump();
    HWND vendor = dlg->m_vendorPage.m_hWnd;
    // The first activation has already handed over the title, before the caption is changed below.
    EXPECT_EQ(Text(GetDlgItem(main, IDC_TITLE)), u"Vendor");
    ::SetWindowTextW(vendor, u"Changed");
    ::SetActiveWindow(main);
    ::SetActiveWindow(vendor);
    gwes::test::Pump();
    // The page was left and activated a second time with a new caption, yet the label keeps the
    // old title: only the first activation sets it.
    EXPECT_EQ(Text(GetDlgItem(main, IDC_TITLE)), u"Vendor");
    gwes::test::Command(main, ID_EXIT);
  });
}

TEST_F(FrameTest, ToolMenuCommandsOfAPageReachTheApplication) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    auto* dlg = static_cast<CMainDlg*>(CWnd::FromHandle(main));
    HWND page = dlg->GetCurrentPage()->m_hWnd;
    int opened = 0;
    // Both scripts are set before the commands that open their boxes. They count by reference, so
    // opened has to outlive both modal runs.
    gwes::test::OnModal(IDD_SYSTEM_CONFIG, [&](HWND config) {  // "Config": the system configuration
      ++opened;
      gwes::test::Command(config, IDCANCEL);
    });
    gwes::test::OnModal(IDD_ABOUT, [&](HWND about) {  // "About"
      ++opened;
      gwes::test::Command(about, IDOK);
    });
    // Sent to the page's window and not to the main dialog, so each command has to find its own
    // way up to the application.
    gwes::test::Command(page, ID_CONFIG);
    gwes::test::Command(page, ID_ABOUT);
    EXPECT_EQ(opened, 2);
    gwes::test::Command(page, ID_EXIT);  // "&Exit" of the page's menu ends the program
  });
  // The fixture records the exit instead of taking it. Comparing the whole list shows that the
  // program ended once, with code 0.
  EXPECT_EQ(ExitCodes(), std::vector<int>{0});
}
