// The program's frame with every screen library wired as the program wires
// them, so that a centre page's icons open the real screens.
#pragma once

#include "frame_fixture.h"

#include "banking/wiring.h"
#include "inventory/wiring.h"
#include "purchasing/wiring.h"
#include "resources/center_zones.h"
#include "sales/wiring.h"
#include "server/wiring.h"
#include "../support/list_records.h"

#include <string>

namespace centre_test {

using namespace frame_test;

inline std::u16string Label(HWND main, int id) { return Text(GetDlgItem(main, id)); }

inline CMainDlg* Dlg(HWND main) { return static_cast<CMainDlg*>(CWnd::FromHandle(main)); }

// A tap on a centre page's icon, where the page's picture shows it in the
// screen's present orientation.
inline void TapIcon(HWND main, CenterZone zone) {
  const bool landscape = GetAppData()->IsLandscapeScreen();
  const ZoneRect& r = landscape ? CenterZoneOf(zone).landscape : CenterZoneOf(zone).portrait;
  gwes::test::Tap(ScreenPoint(Dlg(main)->GetCurrentPage()->m_hWnd, r.x + r.width / 2, r.y + r.height / 2));
  gwes::test::Pump();
}

// One row of each list the pages' screens show.
inline void AddTheListedRows() {
  CAppData* app = GetAppData();
  CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Ada Fenwick");
  ASSERT_TRUE(app->m_customerTable.AddRecord(&customer));
  CVendorRecord vendor = test_support::NamedRecord<CVendorRecord>(VENDOR_NAME, u"Bell Mills");
  vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
  ASSERT_TRUE(app->m_vendorTable.AddRecord(&vendor));
  CStaffRecord staff = test_support::NamedRecord<CStaffRecord>(STAFF_NAME, u"Ada");
  staff.SetStringById(STAFF_ID, u"1001");
  ASSERT_TRUE(app->m_staffTable.AddRecord(&staff));
  CProductRecord product = test_support::NamedRecord<CProductRecord>(PRODUCT_CODE, u"Tea");
  ASSERT_TRUE(app->m_productTable.AddRecord(&product));
  CAccountRecord account = test_support::AccountRecord(u"Harbour Checking", u"Bank", 100.0);
  ASSERT_TRUE(app->m_accountTable.AddRecord(&account));
}

using test_support::HoldsTheKeys;

// Right until the page's zone is focused, as a user walks to it.
inline void WalkTo(CBaseDlg* page, int index) {
  const int zones = static_cast<int>(page->m_skin.CurrentZones().GetSize());
  for (int step = 0; step < zones && page->m_skin.m_nFocusZone != index; ++step) gwes::test::Key(VK_RIGHT);
  ASSERT_EQ(page->m_skin.m_nFocusZone, index);
}

// The page has the keys: the arrows walk its icons and not the picture
// menu's under it, and Enter and Escape leave the page and the program as
// they are.
inline void ExpectThePageWalksItsIconsWithTheKeys(HWND main, CBaseDlg* page, int index) {
  EXPECT_TRUE(HoldsTheKeys(page->m_hWnd));
  const int menuFocus = Dlg(main)->m_skin.m_nFocusZone;
  const int zones = static_cast<int>(page->m_skin.CurrentZones().GetSize());
  gwes::test::Key(VK_RIGHT);
  EXPECT_EQ(page->m_skin.m_nFocusZone, (index + 1) % zones);
  gwes::test::Key(VK_LEFT);
  EXPECT_EQ(page->m_skin.m_nFocusZone, index);
  EXPECT_EQ(Dlg(main)->m_skin.m_nFocusZone, menuFocus);
  for (UINT key : {VK_RETURN, VK_ESCAPE}) gwes::test::Key(key);
  EXPECT_TRUE(ExitCodes().empty());
  EXPECT_TRUE(Dlg(main)->ContinueModal());
  EXPECT_EQ(Dlg(main)->GetCurrentPage(), page);
  EXPECT_TRUE(page->IsWindowVisible());
}

class CentreTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    WireServerLink(Services());
    WireSalesScreens(Services());
    WirePurchasingScreens(Services());
    WireInventoryScreens(Services());
    WireBankingScreens(Services());
    // The network was set up on an earlier run.
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  }
  static void AddCustomer(const char16_t* name) {
    CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, name);
    ASSERT_TRUE(GetAppData()->m_customerTable.AddRecord(&customer));
  }
};

}  // namespace centre_test
