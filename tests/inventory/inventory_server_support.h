// The inventory tests that talk to a stand-in desktop server of their own:
// the server with its demo company, the staff log-on, scripted replies and
// the request log's lines of one command.
#pragma once

#include "inventory_screen_support.h"
#include "server/wiring.h"
#include "../support/handheld_server.h"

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
    server_.Start(BQ_DESKSERVER, *app_);
  }
  void TearDown() override {
    server_.Stop();
    InventoryScreenTest::TearDown();
  }

  void DemoLocations(const char16_t* current) {
    app_->m_companyList.RemoveAll();
    app_->m_companyList.Add(kStore);
    app_->m_companyList.Add(kWarehouse);
    app_->m_strDefaultCompany = kStore;
    app_->m_strCurrentCompany = current;
  }
  void Script(const std::string& json) { server_.Script(json); }
  // The request log's lines of one command, in order.
  std::vector<std::string> Requests(int command) { return server_.Requests(command); }
  static bool Holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

  test_support::HandheldServer server_;
};

}  // namespace inventory_test
