// The hardware keys on the centre pages after a window over a page goes: a
// screen opened with the space key and closed, turned or not, in either
// orientation, and a message box. The keys go to the page the user sees:
// space opens the focused icon's screen again, the arrows walk the page's
// icons and not the picture menu under it, and Enter and Escape leave the
// page and the program as they are.
#include "roads_centre9_fixture.h"

#include "banking/chart_of_accounts_dlg.h"
#include "banking/employee_check_dlg.h"
#include "inventory/inventory_check_dlg.h"
#include "purchasing/vendor_check_dlg.h"
#include "sales/check_customer_dlg.h"

using namespace centre_test;

namespace {

struct PageScreen {
  const char* name;
  int pageCommand;
  CenterZone zone;
  int screenTemplate;
  int exitCommand;
};

const PageScreen kPageScreens[] = {
    {"Company", ID_COMPANY_PAGE, CenterZone::CompanyChartOfAccounts, CChartOfAccountsDlg::kPortraitTemplate,
     CChartOfAccountsDlg::kCmdExit},
    {"Customer", ID_CUSTOMER_PAGE, CenterZone::CustomerCustomers, CCheckCustomerDlg::kPortraitTemplate,
     CCheckCustomerDlg::kCmdExit},
    {"Employee", ID_EMPLOYEE_PAGE, CenterZone::EmployeeEmployees, CEmployeeCheckDlg::kPortraitTemplate,
     CEmployeeCheckDlg::kCmdExit},
    {"Inventory", ID_INVENTORY_PAGE, CenterZone::InventoryItems, CInventoryCheckDlg::kPortraitTemplate,
     CInventoryCheckDlg::kCmdExit},
    {"Vendor", ID_VENDOR_PAGE, CenterZone::VendorVendors, CVendorCheckDlg::kPortraitTemplate,
     CVendorCheckDlg::kCmdExit},
};

// The page has the keys, and space opens the focused icon's screen.
void ExpectThePageHasTheKeys(HWND main, CBaseDlg* page, const PageScreen& screen, int index, int* opened) {
  ExpectThePageWalksItsIconsWithTheKeys(main, page, index);
  const int before = *opened;
  gwes::test::OnModal(screen.screenTemplate, [&](HWND dialog) {
    ++*opened;
    gwes::test::Command(dialog, screen.exitCommand);
  });
  gwes::test::Key(VK_SPACE);
  EXPECT_EQ(*opened, before + 1);
  EXPECT_EQ(GetAppData()->m_nCurrentScreen, ZoneNumber(screen.zone));
  EXPECT_TRUE(HoldsTheKeys(page->m_hWnd));
}

TEST_F(CentreTest, EachPageHasTheKeysAfterAScreenItsSpaceKeyOpenedCloses) {
  struct Case {
    const char* name;
    int startTurn;
    bool turnWhileUp;
  };
  for (const Case& c : {Case{"portrait", DMDO_0, false}, Case{"landscape", DMDO_90, false},
                        Case{"turned while up", DMDO_0, true}}) {
    SCOPED_TRACE(c.name);
    CSettingsStore::WriteInt(u"config", u"lastAction", -1);  // the last run's screen stays shut
    ExitCodes().clear();
    Rotate(c.startTurn);
    Start(u"", [&](HWND main) {
      gwes::test::Pump();
      AddTheListedRows();
      for (const PageScreen& screen : kPageScreens) {
        SCOPED_TRACE(screen.name);
        gwes::test::Command(main, screen.pageCommand);
        CBaseDlg* page = Dlg(main)->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        const int index = page->m_skin.FindZoneIndex(ZoneNumber(screen.zone));
        WalkTo(page, index);
        int opened = 0;
        gwes::test::OnModal(screen.screenTemplate, [&](HWND dialog) {
          ++opened;
          EXPECT_TRUE(HoldsTheKeys(dialog));
          if (c.turnWhileUp) {
            Rotate(DMDO_90);
            EXPECT_TRUE(HoldsTheKeys(dialog));
          }
          gwes::test::Command(dialog, screen.exitCommand);
        });
        gwes::test::Key(VK_SPACE);
        ASSERT_EQ(opened, 1);
        ExpectThePageHasTheKeys(main, page, screen, index, &opened);
        if (c.turnWhileUp) Rotate(DMDO_0);
      }
      gwes::test::Command(main, ID_EXIT);
    });
    EndProcess();
    Rotate(DMDO_0);
  }
}

// A box of the page's Tool menu ("Connect to server") shown as a window:
// when it is answered the page has the keys again.
TEST_F(CentreTest, APageHasTheKeysAfterABoxOfItsToolMenuIsAnswered) {
  Services().ensureLoggedOn.Wire([](CAppData&, BOOL) -> BOOL { return TRUE; });
  Start(u"", [&](HWND main) {
    gwes::test::Pump();
    AddTheListedRows();
    gwes::SetMessageBoxesAnswered(false);
    gwes::test::Command(main, ID_CUSTOMER_PAGE);
    CBaseDlg* page = Dlg(main)->GetCurrentPage();
    const int index = page->m_skin.FindZoneIndex(ZoneNumber(CenterZone::CustomerCustomers));
    WalkTo(page, index);
    int boxes = 0;
    gwes::test::OnMessageBox(u"", [&](HWND box) {
      ++boxes;
      EXPECT_TRUE(HoldsTheKeys(box));
      gwes::test::Key(VK_RETURN);
    });
    gwes::test::Command(page->m_hWnd, ID_CONNECT_SERVER);
    gwes::test::Pump();
    EXPECT_EQ(boxes, 1);
    int opened = 0;
    ExpectThePageHasTheKeys(main, page, kPageScreens[1], index, &opened);
    gwes::SetMessageBoxesAnswered(true);
    gwes::test::Command(main, ID_EXIT);
  });
}

}  // namespace
