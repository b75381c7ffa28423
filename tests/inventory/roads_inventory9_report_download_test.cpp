// The Inventory Report's own download, seen in all locations side by side:
// an item the server removed, the warehouse's list cut on its way, and a
// server that names its default location oddly.
#include "app/server_commands.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory_server_support.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsInventory9ReportDownloadTest : public InventoryServerTest {
 protected:
  // The report in all locations, its Download run once, and what it shows.
  std::vector<std::u16string> DownloadInAllLocations() {
    std::vector<std::u16string> rows;
    CInventoryReportDlg report(nullptr);
    gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(report.m_locationBox, CInventoryReportDlg::kAllLocations);
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdDownload);
      rows = Rows(report.m_grid);
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
    return rows;
  }
};

// The server drops the tea; the warehouse's inventory parts are cut on the
// way. The store's list is the server's, the warehouse keeps what it held
// (the tea listed under it alone), and the next download drops the tea
// there too.
TEST_F(RoadsInventory9ReportDownloadTest, ARemovedItemGoesWhereItsListCameAndStaysWhereItWasCut) {
  DemoLocations(kStore);
  StoreStock();
  EXPECT_EQ(DownloadInAllLocations(),
            (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|36|0", u"TEA-EB|80|0"}));

  ServerSql("DELETE FROM list_records WHERE kind = 'inventory' AND full_name = 'TEA-EB';");
  Script(R"({"96": [{}, {"cutAfterBytes": 150}]})");
  EXPECT_EQ(DownloadInAllLocations(), (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|36|0", u"TEA-EB|x|0"}));
  Script("{}");
  // The cut is the connection's failure, said as such.
  const std::vector<std::u16string> said = test_support::TakeBoxes();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0].rfind(u"Connecting to server failed", 0), 0u) << test_support::Utf8(said[0]);
  EXPECT_EQ(DownloadInAllLocations(), (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|36|0"}));
  test_support::ExpectNoBoxes();
}

// The company information names no default location, one it does not
// list, or the store in other letters. The store, listed first, is the
// default all the same: each location keeps its own items and stock, and
// neither's download writes over the other's.
TEST_F(RoadsInventory9ReportDownloadTest, AnOddDefaultLocationLeavesEachLocationItsOwnStock) {
  for (const char* named : {"", "Nowhere", "harbour street store"}) {
    SCOPED_TRACE(named);
    Script(std::string(R"({"139": {"confPara1": [["CompanyName", "Harbour Shops"], ["defaultCompanyName", ")") +
           named + R"("]], "idlist": ["Harbour Street Store", "Mill Lane Warehouse"]}})");
    ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
    EXPECT_EQ(Str(app_->m_strDefaultCompany), kStore);
    EXPECT_EQ(Str(app_->m_strCurrentCompany), kStore);
    EXPECT_EQ(DownloadInAllLocations(),
              (std::vector<std::u16string>{u"HAMPER-S|6|0", u"MUG-BLU|36|0", u"TEA-EB|80|0"}));
    EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), 36);
    Script("{}");
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
