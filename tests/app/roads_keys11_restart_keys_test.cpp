// The keys when the program starts again on the page it was left on: the
// main window is shown last, over that page, and must leave it the keys.
#include "roads_centre9_fixture.h"

using namespace centre_test;

namespace {

// Started again in either orientation, the page has the keys.
TEST_F(CentreTest, ThePageAProgramStartsOnHasTheKeys) {
  for (int turn : {DMDO_0, DMDO_90}) {
    SCOPED_TRACE(turn);
    Rotate(turn);
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      ExitCodes().clear();
      Start(u"", [&](HWND main) {
        gwes::test::Pump();
        if (run == 1) {
          AddTheListedRows();
          gwes::test::Command(main, ID_EMPLOYEE_PAGE);
        }
        CBaseDlg* page = Dlg(main)->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page, Dlg(main)->GetPage(MAIN_ZONE_EMPLOYEE));
        EXPECT_TRUE(HoldsTheKeys(page->m_hWnd));
        const int index = page->m_skin.FindZoneIndex(ZoneNumber(CenterZone::EmployeeTimeTracking));
        WalkTo(page, index);
        ExpectThePageWalksItsIconsWithTheKeys(main, page, index);
        gwes::test::Command(main, ID_EXIT);
      });
      EndProcess();
    }
  }
  Rotate(DMDO_0);
}

}  // namespace
