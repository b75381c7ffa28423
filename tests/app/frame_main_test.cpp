// The main dialog: its full-screen state, the picture menu's zones by tap
// and key in both orientations, the page commands, Home, Exit and OK, the
// restored page and the title labels.
#include "frame_fixture.h"
#include "resources/resource.h"

using namespace frame_test;

namespace {

// The cast is unchecked, so the handle must be the main dialog's, as Start passes it to its
// script.
CMainDlg* Dlg(HWND main) { return static_cast<CMainDlg*>(CWnd::FromHandle(main)); }

// Screen pixels, with right and bottom just outside the window: a full portrait screen reads 0, 0,
// 240, 320.
RECT WindowRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

// Takes client pixels of the main dialog; the tap itself needs screen pixels, hence the
// conversion.
void TapAt(HWND main, int x, int y) { gwes::test::Tap(ScreenPoint(main, x, y)); }

}  // namespace

TEST_F(FrameTest, AFirstStartShowsTheInventoryPageFullScreenWithoutAScreen) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    CMainDlg* dlg = Dlg(main);
    EXPECT_EQ(dlg->GetCurrentPage(), &dlg->m_inventoryPage);
    EXPECT_EQ(Text(main), u"Inventory");
    EXPECT_EQ(Text(GetDlgItem(main, IDC_TITLE)), u"Inventory");
    // -1 stands for no open screen; a first start opens a page but no screen on it.
    EXPECT_EQ(GetAppData()->m_nCurrentScreen, -1);
    const RECT r = WindowRect(main);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_FALSE(gwes::NavigationBarVisible());
    EXPECT_FALSE(gwes::SipButtonVisible());

    // The full-screen toggle switches the full-screen state off and on again.
    gwes::test::Command(main, ID_TOGGLE_FULLSCREEN);
    gwes::test::Pump();
    RECT off = WindowRect(main);
    // Out of full screen the window leaves 26 pixels free at the top and at the bottom of the 320:
    // it runs from 26 to 294.
    EXPECT_EQ(off.top, 26);
    EXPECT_EQ(off.bottom, 294);
    EXPECT_TRUE(gwes::NavigationBarVisible());
    gwes::test::Command(main, ID_TOGGLE_FULLSCREEN);
    gwes::test::Pump();
    EXPECT_EQ(WindowRect(main).top, 0);
    EXPECT_FALSE(gwes::NavigationBarVisible());
    gwes::test::Command(main, ID_EXIT);
  });
}

TEST_F(FrameTest, RememberedPagesSevenAndSixOpenTheAboutBoxOrEndAtStart) {
  // Written before the start, since the remembered page is acted on while the program comes up.
  // For the same reason the about script is set ahead of Start.
  CSettingsStore::WriteInt(u"config", u"lastMainMenu", 7);
  bool aboutShown = false;
  gwes::test::OnModal(IDD_ABOUT, [&](HWND about) {
    aboutShown = true;
    gwes::test::Command(about, IDOK);
  });
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    EXPECT_EQ(Dlg(main)->GetCurrentPage(), nullptr);  // the picture menu
    gwes::test::Command(main, ID_EXIT);
  });
  EXPECT_TRUE(aboutShown);
  // The state object saves its settings when it is destroyed. Left to the next Start, that would
  // happen after the 6 is written and could replace it.
  EndProcess();

  // The first run's Exit has left a 0 in the list, which would otherwise be counted with the
  // second run's.
  ExitCodes().clear();
  CSettingsStore::WriteInt(u"config", u"lastMainMenu", 6);
  // The script sends no command to end the run: remembered page 6 alone must bring about the exit
  // recorded below.
  Start(u"", [](HWND) { gwes::test::Pump(); });
  EXPECT_EQ(ExitCodes(), std::vector<int>{0});
}

TEST_F(FrameTest, ZonesOfThePictureMenuOpenByTapInBothOrientations) {
  struct Case {
    DWORD orientation;
    POINT customer, between, logo;
  };
  // Client pixels, given for each orientation because the zones lie elsewhere after a turn:
  // Customer is tapped at (170, 74) in portrait and at (156, 65) in landscape.
  const Case cases[] = {
      {DMDO_0, {140 + 30, 49 + 25}, {110, 110}, {110 + 60, 276 + 15}},
      {DMDO_90, {116 + 40, 30 + 35}, {108, 70}, {171 + 60, 187 + 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    int aboutCount = 0;
    gwes::test::OnModal(IDD_ABOUT, [&](HWND about) {
      ++aboutCount;
      gwes::test::Command(about, IDOK);
    });
    Start(u"", [&](HWND main) {
      gwes::test::Pump();
      ASSERT_EQ(Rotate(c.orientation), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump();
      CMainDlg* dlg = Dlg(main);
      // The start may have opened a page over the picture menu, and the zones can be tapped only
      // once it is gone.
      gwes::test::Command(main, ID_HOME);  // Home: the picture menu
      gwes::test::Pump();
      ASSERT_EQ(dlg->GetCurrentPage(), nullptr);

      TapAt(main, c.between.x, c.between.y);  // between zones: nothing
      EXPECT_EQ(dlg->GetCurrentPage(), nullptr);
      EXPECT_EQ(aboutCount, 0);

      TapAt(main, c.logo.x, c.logo.y);  // the product logo: the about box
      // The about box runs modally inside the tap, so its script has already counted when the tap
      // returns.
      EXPECT_EQ(aboutCount, 1);

      TapAt(main, c.customer.x, c.customer.y);
      EXPECT_EQ(dlg->GetCurrentPage(), &dlg->m_customerPage);
      EXPECT_EQ(GetAppData()->m_nCurrentPage, 5);
      EXPECT_EQ(Text(main), u"Customer");
      EXPECT_TRUE(dlg->m_customerPage.IsWindowVisible());
      EXPECT_FALSE(dlg->m_inventoryPage.IsWindowVisible());
      // Turned back before the exit, so that the next pass also starts in portrait.
      Rotate(DMDO_0);
      gwes::test::Pump();
      gwes::test::Command(main, ID_EXIT);
    });
    EndProcess();
    // The about script refers to this pass's aboutCount, so none may be left waiting once that
    // variable is gone.
    gwes::test::ClearScripts();
  }
}

TEST_F(FrameTest, ArrowKeysWalkThePictureMenuAndSpaceOpensTheFocusedZone) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    CMainDlg* dlg = Dlg(main);
    gwes::test::Command(main, ID_HOME);
    gwes::test::Pump();
    // The Inventory command left the focus on its zone (the first).
    EXPECT_EQ(dlg->m_skin.m_nFocusZone, 0);
    ::SetFocus(main);
    // Keys go to the window with the focus, which is why the main dialog takes it first. Right
    // moves from index 0 to 1.
    gwes::test::Key(VK_RIGHT);  // Customer
    EXPECT_EQ(dlg->m_skin.m_nFocusZone, 1);
    gwes::test::Key(VK_LEFT);
    // The menu has seven zones, 0 to 6. The first Left goes from 1 to 0, the second from 0 round
    // to 6.
    gwes::test::Key(VK_LEFT);  // wraps to the last zone, the logo
    EXPECT_EQ(dlg->m_skin.m_nFocusZone, 6);
    gwes::test::Key(VK_DOWN);  // and back to the first
    EXPECT_EQ(dlg->m_skin.m_nFocusZone, 0);
    gwes::test::Key(VK_RIGHT);

    // A turned screen keeps the index, so the focus stays on Customer.
    ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    EXPECT_EQ(dlg->m_skin.m_nFocusZone, 1);
    ::SetFocus(main);
    // Space acts on the focused index, so it must open Customer in the landscape zones just as it
    // would in portrait.
    gwes::test::Key(VK_SPACE);
    EXPECT_EQ(dlg->GetCurrentPage(), &dlg->m_customerPage);
    Rotate(DMDO_0);
    gwes::test::Pump();
    gwes::test::Command(main, ID_EXIT);
  });
}

TEST_F(FrameTest, OkWithoutAFocusedZoneEndsTheRunWithoutAnExit) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    // A start on the Inventory page leaves zone 0 focused, so the focus is taken away by hand to
    // reach the case where OK closes the dialog.
    Dlg(main)->m_skin.m_nFocusZone = -1;
    gwes::test::Command(main, IDOK);
  });
  EXPECT_TRUE(ExitCodes().empty());  // the modal run returned instead
}

TEST_F(FrameTest, PageCommandsSwitchPagesAndHomeKeepsTheRememberedPage) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    CMainDlg* dlg = Dlg(main);
    // The number serves twice: it is the current page kept in the application data and the id by
    // which the page's zone is found on the picture menu.
    struct Step {
      int command;
      CBaseDlg* page;
      int number;
      const char16_t* title;
    };
    const Step steps[] = {
        {ID_COMPANY_PAGE, &dlg->m_companyPage, 3, u"Company"},
        {ID_VENDOR_PAGE, &dlg->m_vendorPage, 1, u"Vendor"},
        {ID_EMPLOYEE_PAGE, &dlg->m_employeePage, 4, u"Employee"},
        {ID_CUSTOMER_PAGE, &dlg->m_customerPage, 5, u"Customer"},
        {ID_INVENTORY_PAGE_ALT, &dlg->m_inventoryPage, 2, u"Inventory"},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.command);
      // Set to a real screen in every round, so that the -1 checked below can come only from the
      // page command just sent.
      GetAppData()->m_nCurrentScreen = ZoneNumber(CenterZone::CustomerReceivePayments);
      // The page's own tool-bar commands reach the main dialog; the
      // inventory page's is sent to it directly.
      gwes::test::Command(s.command == ID_INVENTORY_PAGE_ALT ? main : dlg->GetCurrentPage()->m_hWnd, s.command);
      EXPECT_EQ(dlg->GetCurrentPage(), s.page);
      EXPECT_EQ(GetAppData()->m_nCurrentPage, s.number);
      EXPECT_EQ(GetAppData()->m_nCurrentScreen, -1);
      EXPECT_EQ(Text(GetDlgItem(main, IDC_TITLE)), s.title);
      // The focus is an index and not the page number: Inventory is number 2 but has index 0,
      // Customer is number 5 with index 1.
      EXPECT_EQ(dlg->m_skin.m_nFocusZone, dlg->m_skin.FindZoneIndex(s.number));
    }
    // Ends on Company, so that the remembered 3 differs from the 2 the last round left.
    gwes::test::Command(dlg->GetCurrentPage()->m_hWnd, ID_COMPANY_PAGE);
    gwes::test::Command(dlg->GetCurrentPage()->m_hWnd, ID_HOME);  // Home
    EXPECT_EQ(dlg->GetCurrentPage(), nullptr);
    EXPECT_FALSE(dlg->m_companyPage.IsWindowVisible());
    // Home also empties the caption, as there is no page left to name.
    EXPECT_EQ(Text(main), u"");
    gwes::test::Command(main, ID_EXIT);
  });
  EndProcess();
  // Read after EndProcess, which saves the settings. The default -9 tells a missing value from a
  // saved -1, and the 3 shows that Home did not clear the remembered page.
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastMainMenu", -9), 3);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"lastAction", -9), -1);
}

TEST_F(FrameTest, TurningTheScreenLaysTheLabelsOutFromTheOtherTemplate) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    // The same handle is measured through both turns, so the label has to be moved and not created
    // anew.
    HWND title = GetDlgItem(main, IDC_TITLE);
    const RECT portrait = WindowRect(title);
    ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    const RECT landscape = WindowRect(title);
    EXPECT_EQ(WindowRect(main).right, 320);
    // Widths are compared, not edges, because the label may also begin elsewhere in the landscape
    // template.
    EXPECT_GT(landscape.right - landscape.left, portrait.right - portrait.left);
    ASSERT_EQ(Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    const RECT back = WindowRect(title);
    // Both edges must return exactly, so repeated turns do not let the label drift.
    EXPECT_EQ(back.left, portrait.left);
    EXPECT_EQ(back.right, portrait.right);
    gwes::test::Command(main, ID_EXIT);
  });
}
