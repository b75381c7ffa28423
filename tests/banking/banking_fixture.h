// Set-up for the banking, employee and time screens' tests: a device folder
// and a state object of the test's own, and the window system.
#pragma once

#include "app/appdata.h"
#include "app/frame/center_pages.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "banking/task_clock.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_window.h"
#include "banking/wiring.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "app/table_walk.h"
#include "store/layouts_simple_txn.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "wince/registry.h"
#include "../support/handheld_server.h"
#include "../support/list_records.h"
#include "../support/screen_fixture.h"
#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace banking_test {

using test_support::Rotate;

class BankingTest : public test_support::ScreenTest {
 protected:
  BankingTest() : ScreenTest("bq-banking", &WireBankingScreens) {}
  void SetUp() override {
    ScreenTest::SetUp();
    now_ = 1000000;
  }

  // A tap on a zone of the Employee page.
  static void ChooseEmployeeZone(CenterZone zone) {
    CEmployeeCenterDlg page(nullptr);
    page.OnZoneSelected(ZoneNumber(zone));
  }

  // The time tracking window wired as the program wires it, with Smith in
  // its job box.
  void UseTimeWindowForSmith() {
    Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
    Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
    CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Smith");
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }

  // The time tracking window, its task clock read from a clock the test
  // moves at will.
  CTimeTrackingDlg& WindowOnTestClock() {
    app_->ShowTimeTracking();
    CTimeTrackingDlg* window = app_->m_pTimeTrackingDlg;
    window->m_clock = CTaskClock(&Now);
    return *window;
  }
  static long long Now() { return now_; }
  static inline long long now_ = 1000000;

  // The time record of a customer (the table keeps no order on customers).
  BOOL FindTimeRecord(const char16_t* customer, CTimeTrackingRecord& found) {
    BOOL bFound = FALSE;
    ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
      if (bFound || record.GetStringValue(TIME_CUSTOMER) != customer) return;
      static_cast<CRecord&>(found) = record;
      bFound = TRUE;
    });
    return bFound;
  }
};

// A stand-in desktop server of the test's own, the handheld set to log on
// to it as the demo company's counter staff.
class TestServer : public test_support::HandheldServer {
 public:
  void Start(CAppData& app) { HandheldServer::Start(BQ_DESKSERVER, app); }
};

}  // namespace banking_test
