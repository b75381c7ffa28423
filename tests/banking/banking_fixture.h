// Set-up for the banking, employee and time screens' tests: a device folder
// and a state object of the test's own, and the window system.
#pragma once

#include "app/appdata.h"
#include "app/frame/center_pages.h"
#include "app/frame/default_backgrounds.h"
#include "app/services.h"
#include "banking/wiring.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "sales/table_walk.h"
#include "store/layouts_simple_txn.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace banking_test {

inline LONG Rotate(DWORD orientation) {
  DEVMODE dm = {};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_DISPLAYORIENTATION;
  dm.dmDisplayOrientation = orientation;
  return ChangeDisplaySettingsEx(nullptr, &dm, nullptr, CDS_RESET, nullptr);
}

class BankingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wince::SetTestMode(true);
    if (std::getenv("BQ_SCREENSHOT_DIR") == nullptr) {
      std::error_code ignored;
      const auto exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
      if (!exe.empty()) setenv("BQ_SCREENSHOT_DIR", (exe.parent_path().parent_path() / "screenshots").c_str(), 1);
    }
    char pattern[] = "/tmp/bq-banking-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(wince::OpenDevice(folder_));
    gwes::EnsureApplication();
    Rotate(DMDO_0);
    wince::ClearMessageBoxTranscript();
    gwes::test::ClearFailures();
    gwes::test::ClearScripts();
    gwes::test::SetModalTimeout(4000);
    gwes::test::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    Services() = ProgramServices();
    WireBankingScreens(Services());
    app_ = std::make_unique<CAppData>();
    EnsureDefaultBackgrounds(app_.get());
    SipShowIM(SIPF_OFF);
  }
  void TearDown() override {
    gwes::test::Pump();
    Rotate(DMDO_0);
    gwes::test::ClearScripts();
    gwes::test::SetFailureHandler(nullptr);
    app_.reset();
    wince::CloseObjectStore();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A tap on a zone of the Employee page.
  static void ChooseEmployeeZone(int nScreenId) {
    CEmployeeCenterDlg page(nullptr);
    page.OnZoneSelected(nScreenId);
  }
  static std::u16string ItemText(HWND dialog, int id) { return gwes::test::WindowText(GetDlgItem(dialog, id)); }
  // Types into an auto-complete box: its edit field and the box itself.
  static void TypeName(HWND dialog, int nBoxId, const char16_t* name) {
    HWND box = GetDlgItem(dialog, nBoxId);
    SetWindowTextW(GetDlgItem(box, 1001), name);
    SetWindowTextW(box, name);
  }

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

  std::string folder_;
  std::unique_ptr<CAppData> app_;
};

}  // namespace banking_test
