// The inventory tests that talk to a stand-in desktop server of their own:
// the server with its demo company, the staff log-on, scripted replies and
// the request log's lines of one command.
#pragma once

#include "inventory/stock_count_report_dlg.h"
#include "inventory_screen_support.h"
#include "other_handheld_support.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/wiring.h"
#include "../support/handheld_server.h"
#include "../support/server_sql.h"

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
    // A progress window runs as long as the server takes; on a loaded
    // machine that is longer than a screen's usual wait.
    gwes::test::SetModalTimeout(60000);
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
  // A change made on the server's side, straight into its company database.
  void ServerSql(const std::string& sql) { test_support::ExecCompanySql(server_.dataDir(), sql); }
  // The server closes the warehouse or lists it again, and the next log-on
  // lists the locations it holds.
  void ServerListsWarehouse(bool listed) {
    ServerSql(listed ? "INSERT INTO locations(name) VALUES('Mill Lane Warehouse');"
                     : "DELETE FROM locations WHERE name = 'Mill Lane Warehouse';");
    ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
    ASSERT_EQ(app_->m_companyList.GetSize(), listed ? 2 : 1);
  }
  // The request log's lines of one command, in order.
  std::vector<std::string> Requests(int command) { return server_.Requests(command); }
  static bool Holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

  // Opens the stock count report, runs one of its commands on the
  // location's counted items and closes it.
  void RunReport(UINT command) {
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, BST_CHECKED);
      gwes::test::Command(dialog, command);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
  }
  // The stock of an item at a location as a refresh brings it down.
  short StockAfterRefresh(const char16_t* location, const char16_t* item = u"MUG-BLU") {
    app_->ResetProductData();
    EXPECT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
    return StockOf(app_->GetCompanyProductTable(location), item);
  }
  // The store's MUG-BLU stock as a fresh download of the items brings it.
  short StoreStock() { return StockAfterRefresh(kStore); }
  // At the store, with its items down, MUG-BLU counted 30.
  void CountThirtyAtTheStore() {
    DemoLocations(kStore);
    StoreStock();
    StoreStockCount(*app_, u"MUG-BLU", 30);
  }
  // That count's upload answered with a cut reply: the server took it, the
  // handheld does not know.
  void CountThirtyWhoseAnswerIsLost() {
    CountThirtyAtTheStore();
    Script(R"({"130": [{"cutAfterBytes": 150}]})");
    RunReport(CStockCountReportDlg::kCmdUpload);
    Script("{}");
  }
  std::string OtherHandheldMovesOut(int units) {
    return inventory_test::OtherHandheldMovesOut(std::stoi(test_support::Utf8(std::u16string(app_->m_strServerPort))),
                                                 units);
  }

  test_support::HandheldServer server_;
};

}  // namespace inventory_test
