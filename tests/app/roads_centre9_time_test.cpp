// The Employee page's time tracking: its window shown through the main
// window, closed back onto the page, and shown again by a second tap.
#include "roads_centre9_fixture.h"

#include "banking/time_tracking_dlg.h"

using namespace centre_test;

namespace {

TEST_F(CentreTest, TheTimeTrackingWindowClosedNamesTheEmployeePageAgain) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    AddTheListedRows();
    gwes::test::Command(main, ID_EMPLOYEE_PAGE);
    gwes::test::Pump();
    CBaseDlg* page = Dlg(main)->GetCurrentPage();
    for (int tap = 1; tap <= 2; ++tap) {
      SCOPED_TRACE(tap);
      TapIcon(main, CenterZone::EmployeeTimeTracking);
      CTimeTrackingDlg* window = GetAppData()->m_pTimeTrackingDlg;
      ASSERT_NE(window, nullptr);
      EXPECT_TRUE(window->IsWindowVisible());
      EXPECT_EQ(Label(main, IDC_TITLE), Text(window->m_hWnd));
      EXPECT_EQ(GetAppData()->m_nCurrentScreen, ZoneNumber(CenterZone::EmployeeTimeTracking));

      gwes::test::Command(window->m_hWnd, CTimeTrackingDlg::kCmdClose);
      gwes::test::Pump();
      EXPECT_FALSE(window->IsWindowVisible());
      EXPECT_EQ(GetAppData()->m_pTimeTrackingDlg, window);  // only hidden, so its clock goes on
      EXPECT_EQ(Dlg(main)->GetCurrentPage(), page);
      EXPECT_EQ(Label(main, IDC_TITLE), u"Employee");
      EXPECT_EQ(Text(main), u"Employee");
    }
    gwes::test::Command(main, ID_EXIT);
  });
}

}  // namespace
