// The stock screens open while their Tool menu runs a synchronisation: the
// demo company's server, the program's Tool menu, and a handheld that holds
// both locations' items but has not logged on since it started.
#pragma once

#include "app/frame/default_backgrounds.h"
#include "inventory_server_support.h"
#include "../support/tool_menu_app.h"

#include <memory>

namespace inventory_test {

class RoadsInvreport10Test : public InventoryServerTest {
 protected:
  void SetUp() override {
    InventoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    test_support::ToolMenuRuns(*app_, true);
  }
  // "Synchronize with server" of the Tool menu, in its one progress window.
  static void Synchronize(HWND dialog) {
    LetProgressRun(1);
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
  }
  // Both locations' items down, then a restart, not yet logged on, at this
  // location.
  void BothLocationsDownThenRestart(const char16_t* current = kStore) {
    DemoLocations(kStore);
    StockAfterRefresh(kStore);
    StartAgain();
    test_support::ToolMenuRuns(*app_, true);
    app_->m_strCurrentCompany = current;
  }

  test_support::ToolMenuApp program_;
};

}  // namespace inventory_test
