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
