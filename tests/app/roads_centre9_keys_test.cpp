// A centre page walked by keys: a screen opened with the space key and
// closed leaves the keys with the page, so the next space opens the same
// screen again and the arrows walk the page's icons, not the picture menu
// that lies under it.
#include "roads_centre9_fixture.h"

#include "sales/check_customer_dlg.h"

using namespace centre_test;

namespace {

TEST_F(CentreTest, KeysStayWithThePageAfterAScreenItOpenedCloses) {
  Start(u"", [&](HWND main) {
    gwes::test::Pump();
    AddCustomer(u"Ada Fenwick");
    gwes::test::Command(main, ID_CUSTOMER_PAGE);
    gwes::test::Pump();
    CBaseDlg* page = Dlg(main)->GetCurrentPage();
    int opened = 0;
    auto closeScreen = [&](HWND screen) {
      ++opened;
      EXPECT_EQ(::GetWindow(screen, GW_OWNER), page->m_hWnd);
      gwes::test::Command(screen, CCheckCustomerDlg::kCmdExit);
    };
    gwes::test::Key(VK_RIGHT);  // Customers, the page's first icon
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(time);
      gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, closeScreen);
      gwes::test::Key(VK_SPACE);
      gwes::test::Pump();
      EXPECT_EQ(opened, time);
      EXPECT_EQ(::GetActiveWindow(), page->m_hWnd);
      EXPECT_EQ(Dlg(main)->GetCurrentPage(), page);
      EXPECT_EQ(GetAppData()->m_nCurrentScreen, ZoneNumber(CenterZone::CustomerCustomers));
      EXPECT_EQ(Label(main, IDC_TITLE), u"Customer");
    }
    // The arrows walk on from the page's own focused icon.
    gwes::test::Key(VK_RIGHT);
    gwes::test::Pump();
    EXPECT_EQ(page->m_skin.m_nFocusZone, 1);
    EXPECT_EQ(Dlg(main)->GetCurrentPage(), page);
    gwes::test::Command(main, ID_EXIT);
  });
}

}  // namespace
