// The keys after the Employee page's time tracking window goes: the window
// is shown over the page and only hidden when it closes, so the page under
// it must take the keys back, as it does after a modal screen.
#include "roads_centre9_fixture.h"

#include "banking/time_tracking_dlg.h"

using namespace centre_test;

namespace {

TEST_F(CentreTest, KeysGoBackToTheEmployeePageWhenTheTimeTrackingWindowCloses) {
  struct Case {
    const char* name;
    int startTurn;
    bool turnWhileUp;
    bool closeByShell;  // WM_CLOSE, as the shell's close sends it
  };
  Start(u"", [&](HWND main) {
    gwes::test::Pump();
    AddTheListedRows();
    gwes::test::Command(main, ID_EMPLOYEE_PAGE);
    CBaseDlg* page = Dlg(main)->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c :
         {Case{"portrait", DMDO_0, false, false}, Case{"landscape", DMDO_90, false, false},
          Case{"turned while up", DMDO_0, true, false}, Case{"closed by the shell", DMDO_0, false, true}}) {
      SCOPED_TRACE(c.name);
      Rotate(c.startTurn);
      const int index = page->m_skin.FindZoneIndex(ZoneNumber(CenterZone::EmployeeTimeTracking));
      WalkTo(page, index);
      gwes::test::Key(VK_SPACE);
      CTimeTrackingDlg* window = GetAppData()->m_pTimeTrackingDlg;
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->IsWindowVisible());
      EXPECT_TRUE(HoldsTheKeys(window->m_hWnd));
      if (c.turnWhileUp) {
        Rotate(DMDO_90);
        EXPECT_TRUE(HoldsTheKeys(window->m_hWnd));
      }
      if (c.closeByShell) window->SendMessage(WM_CLOSE);
      else gwes::test::Command(window->m_hWnd, CTimeTrackingDlg::kCmdClose);
      gwes::test::Pump();
      ASSERT_FALSE(window->IsWindowVisible());
      ExpectThePageWalksItsIconsWithTheKeys(main, page, index);
    }
    Rotate(DMDO_0);
    gwes::test::Command(main, ID_EXIT);
  });
}

}  // namespace
