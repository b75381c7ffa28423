// Back on a centre page from a screen it opened: the page lies over the
// picture menu again, its title is shown, and its icons open their screens,
// also when the screen was turned while it was up.
#include "roads_centre9_fixture.h"

#include "sales/check_customer_dlg.h"

using namespace centre_test;

namespace {

TEST_F(CentreTest, APageIsOnTopAgainAfterAScreenItOpenedCloses) {
  struct Case {
    const char* name;
    bool turnWhileUp;
  };
  for (const Case& c : {Case{"left as it was", false}, Case{"turned while up", true}}) {
    SCOPED_TRACE(c.name);
    CSettingsStore::WriteInt(u"config", u"lastAction", -1);  // the last run's screen stays shut
    Start(u"", [&](HWND main) {
      gwes::test::Pump();
      AddCustomer(u"Ada Fenwick");
      gwes::test::Command(main, ID_CUSTOMER_PAGE);
      gwes::test::Pump();
      CBaseDlg* page = Dlg(main)->GetCurrentPage();
      ASSERT_EQ(page, &Dlg(main)->m_customerPage);
      int opened = 0;
      std::u16string titleWhileUp, screenCaption;
      auto closeScreen = [&](HWND screen) {
        ++opened;
        gwes::test::Pump();
        titleWhileUp = Label(main, IDC_TITLE);
        screenCaption = Text(screen);
        if (c.turnWhileUp && opened == 1) {
          ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
          gwes::test::Pump();
          EXPECT_EQ(Label(main, IDC_TITLE), screenCaption);
        }
        gwes::test::Command(screen, CCheckCustomerDlg::kCmdExit);
      };
      gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, closeScreen);
      TapIcon(main, CenterZone::CustomerCustomers);
      ASSERT_EQ(opened, 1);
      EXPECT_EQ(titleWhileUp, screenCaption);

      EXPECT_EQ(Dlg(main)->GetCurrentPage(), page);
      EXPECT_EQ(Label(main, IDC_TITLE), u"Customer");
      RECT area{};
      ::GetWindowRect(page->m_hWnd, &area);
      POINT inside = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
      EXPECT_EQ(::WindowFromPoint(inside), page->m_hWnd);

      // The same icon once more: its screen, not the picture menu's zone
      // that lies under it.
      gwes::test::OnModal(CCheckCustomerDlg::kPortraitTemplate, closeScreen);
      TapIcon(main, CenterZone::CustomerCustomers);
      EXPECT_EQ(opened, 2);
      EXPECT_EQ(Dlg(main)->GetCurrentPage(), page);
      EXPECT_EQ(GetAppData()->m_nCurrentPage, MAIN_ZONE_CUSTOMER);
      EXPECT_EQ(GetAppData()->m_nCurrentScreen, ZoneNumber(CenterZone::CustomerCustomers));
      Rotate(DMDO_0);
      gwes::test::Pump();
      gwes::test::Command(main, ID_EXIT);
    });
    EndProcess();
  }
}

}  // namespace
