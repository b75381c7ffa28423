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
#include "app/table_walk.h"
#include "store/layouts_simple_txn.h"
#include "wince/device.h"
#include "wince/msgbox.h"
#include "wince/process.h"
#include "wince/registry.h"
#include "../support/deskserver_process.h"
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
};

// A stand-in desktop server of the test's own on a free loopback port,
// with the handheld set to log on to it as the demo company's counter
// staff.
class TestServer {
 public:
  void Start(CAppData& app) {
    data_ = test_support::NewFolder("bq-banking-server") + "/data";
    pid_ = test_support::StartDeskServer(BQ_DESKSERVER, data_, {}, port_);
    ASSERT_NE(port_, 0);
    app.m_strServerAddress = u"127.0.0.1";
    app.m_strServerPort.Format(u"%d", port_);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Brookmere\\BQPPC\\session", 0, nullptr, 0, 0, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : {std::pair{u"logonstaff", u"1001"}, std::pair{u"logonpassword", u"counter"}}) {
      const DWORD size = static_cast<DWORD>((std::char_traits<char16_t>::length(value) + 1) * sizeof(char16_t));
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size);
    }
    RegCloseKey(key);
  }
  void Stop() {
    test_support::StopDeskServer(pid_);
    pid_ = -1;
    if (!data_.empty()) test_support::RemoveFolder(std::filesystem::path(data_).parent_path().string());
    data_.clear();
  }
  ~TestServer() { Stop(); }

  // Replies scripted by command, as the server's script.json takes them.
  void Script(const std::string& json) {
    const std::string temp = data_ + "/script.json.tmp";
    std::ofstream(temp, std::ios::binary) << json;
    std::filesystem::rename(temp, data_ + "/script.json");
  }
  // The requests of a command in the server's log, one line each.
  std::vector<std::string> Requests(int command) const {
    std::ifstream in(data_ + "/requests.jsonl");
    std::vector<std::string> found;
    const std::string key = "\"command\":" + std::to_string(command) + ",";
    for (std::string line; std::getline(in, line);)
      if (line.find(key) != std::string::npos) found.push_back(line);
    return found;
  }

 private:
  std::string data_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace banking_test
