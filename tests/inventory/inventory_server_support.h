// The inventory tests that talk to a stand-in desktop server of their own:
// the server with its demo company, the staff log-on, scripted replies and
// the request log's lines of one command.
#pragma once

#include "inventory_screen_support.h"
#include "server/wiring.h"
#include "wince/registry.h"
#include "../support/deskserver_process.h"
#include "../support/temp_folder.h"

#include <filesystem>
#include <fstream>

namespace inventory_test {

class InventoryServerTest : public InventoryScreenTest {
 protected:
  // The demo company's two locations.
  static constexpr const char16_t* kStore = u"Harbour Street Store";
  static constexpr const char16_t* kWarehouse = u"Mill Lane Warehouse";

  void SetUp() override {
    InventoryScreenTest::SetUp();
    if (HasFatalFailure()) return;
    // The log-on, the synchronisation kinds and their uploads, as the program
    // wires them.
    WireServerLink(Services());
    data_ = test_support::NewFolder("bq-inventory-server") + "/data";
    pid_ = test_support::StartDeskServer(BQ_DESKSERVER, data_, {}, port_);
    ASSERT_NE(port_, 0);
    app_->m_strServerAddress = u"127.0.0.1";
    app_->m_strServerPort.Format(u"%d", port_);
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
  void TearDown() override {
    test_support::StopDeskServer(pid_);
    test_support::RemoveFolder(std::filesystem::path(data_).parent_path().string());
    InventoryScreenTest::TearDown();
  }

  void DemoLocations(const char16_t* current) {
    app_->m_companyList.RemoveAll();
    app_->m_companyList.Add(kStore);
    app_->m_companyList.Add(kWarehouse);
    app_->m_strDefaultCompany = kStore;
    app_->m_strCurrentCompany = current;
  }
  void Script(const std::string& json) {
    const std::string temp = data_ + "/script.json.tmp";
    std::ofstream(temp, std::ios::binary) << json;
    std::filesystem::rename(temp, data_ + "/script.json");
  }
  // The request log's lines of one command, in order.
  std::vector<std::string> Requests(int command) {
    std::vector<std::string> lines;
    std::ifstream in(data_ + "/requests.jsonl");
    const std::string mark = "\"command\":" + std::to_string(command) + ",";
    for (std::string line; std::getline(in, line);)
      if (line.find(mark) != std::string::npos) lines.push_back(line);
    return lines;
  }
  static bool Holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

  std::string data_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace inventory_test
