// A stand-in desktop server of the test's own on a free loopback port, with
// the handheld set to log on to it as the demo company's counter staff; its
// scripted replies and the request log's lines of one command.
#pragma once

#include "app/appdata.h"
#include "gwes/testdriver.h"
#include "wince/registry.h"
#include "deskserver_process.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class HandheldServer {
 public:
  HandheldServer() = default;
  HandheldServer(const HandheldServer&) = delete;
  HandheldServer& operator=(const HandheldServer&) = delete;
  ~HandheldServer() { Stop(); }

  // The server alone; the handheld's settings are the caller's.
  void Start(const std::string& program) {
    data_ = NewFolder("bq-handheld-server") + "/data";
    pid_ = StartDeskServer(program, data_, {}, port_);
    ASSERT_NE(port_, 0);
  }
  void Start(const std::string& program, CAppData& app) {
    Start(program);
    if (port_ == 0) return;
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
    StopDeskServer(pid_);
    pid_ = -1;
    if (!data_.empty()) RemoveFolder(std::filesystem::path(data_).parent_path().string());
    data_.clear();
  }
  int port() const { return port_; }
  // The server's data folder, with its company database.
  const std::string& dataDir() const { return data_; }
  // Replies scripted by command, as the server's script.json takes them.
  void Script(const std::string& json) const {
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

#ifdef BQ_DESKSERVER
// A screens fixture whose handheld talks to a stand-in server of its own,
// started before each test and stopped after it.
template <class TFixture>
class WithServer : public TFixture {
 protected:
  void SetUp() override {
    TFixture::SetUp();
    server_.Start(BQ_DESKSERVER, *this->app_);
    gwes::test::SetModalTimeout(60000);
  }
  void TearDown() override {
    server_.Stop();
    TFixture::TearDown();
  }
  HandheldServer server_;
};
#endif

}  // namespace test_support
