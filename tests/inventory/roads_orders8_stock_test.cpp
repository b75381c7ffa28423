// Roads of stock moved between the two locations and counted at each, with
// the uploads between: the inventory check and the inventory report show
// what the server holds once the items come down again.
#include "inventory/inventory_check_dlg.h"
#include "inventory/inventory_report_dlg.h"
#include "inventory/stock_check_dlg.h"
#include "resources/resource.h"
#include "transfer_road_support.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

class RoadsOrders8StockTest : public TransferRoadTest {
 protected:
  // The mug counted on the stock check at a location picked there, the
  // count keyed and the screen turned before Add; what the screen showed
  // as the location's stock and as the count taken.
  std::pair<std::u16string, std::u16string> CountMugs(const char16_t* location, const char* keys) {
    std::pair<std::u16string, std::u16string> shown;
    CStockCheckDlg screen(nullptr);
    gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      ChooseLocationWillPick(location);
      gwes::test::Command(dialog, ID_CHANGE_LOCATION);
      Choose(screen.m_itemBox, u"MUG-BLU");
      for (const char* k = keys; *k; ++k) gwes::test::Command(dialog, CStockCheckDlg::kDigitKeys[*k - '0']);
      test_support::Rotate(DMDO_90);
      gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
      test_support::Rotate(DMDO_0);
      shown = {ItemText(dialog, CStockCheckDlg::kStockBox), ItemText(dialog, CStockCheckDlg::kCountBox)};
      gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
    });
    screen.DoModal();
    return shown;
  }
  // The mug's row of the inventory report over all locations, after its
  // download: "store|warehouse".
  std::u16string ReportedMugs() {
    std::u16string row = u"no row";
    CInventoryReportDlg report(nullptr);
    gwes::test::OnModal(CInventoryReportDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CInventoryReportDlg::kLocationBox, CInventoryReportDlg::kAllLocations);
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdDownload);
      for (const std::u16string& r : Rows(report.m_grid))
        if (r.rfind(u"MUG-BLU|", 0) == 0) row = r.substr(8);
      gwes::test::Command(dialog, CInventoryReportDlg::kCmdExit);
    });
    report.DoModal();
    return row;
  }
  // The mug's stock on the inventory check at the current location.
  std::u16string CheckedMugs() {
    std::u16string stock;
    CInventoryCheckDlg check(nullptr);
    gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"MUG-BLU");
      gwes::test::Command(dialog, IDOK);
      stock = ItemText(dialog, CInventoryCheckDlg::kStockBox);
      gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
    });
    check.DoModal();
    return stock;
  }
};

// 40 mugs moved from the store, which holds 36, to the warehouse; the
// warehouse then counts 38 and the store 0.
TEST_F(RoadsOrders8StockTest, MoreThanTheStockMovedAndCountedAtEachEndShowsTheServersStock) {
  ASSERT_EQ(StockAfterRefresh(kWarehouse), 0);
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  EnterTransfer(TXN_OUTGOING, kWarehouse, {u"40"});
  test_support::TakeBoxes();  // the page's offer of the lists the transfer names
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  EXPECT_EQ(ReportedMugs(), u"-4|40");

  // The count at the warehouse: its stock as it came down, then the count.
  EXPECT_EQ(CountMugs(kWarehouse, "38"), std::make_pair(std::u16string(u"40"), std::u16string(u"38")));
  ASSERT_EQ(app_->m_strCurrentCompany, kWarehouse);
  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(CheckedMugs(), u"38");

  EXPECT_EQ(CountMugs(kStore, "0"), std::make_pair(std::u16string(u"-4"), std::u16string(u"0")));
  RunReport(CStockCountReportDlg::kCmdUpload);
  EXPECT_EQ(CheckedMugs(), u"0");
  EXPECT_EQ(ReportedMugs(), u"0|38");
  test_support::ExpectNoBoxes();
}

// The warehouse's half of a move from the store is taken by the server and
// its answer cut. The move stays half sent; the next upload sends that half
// again as it was, and the server counts it once.
TEST_F(RoadsOrders8StockTest, AMovesOtherHalfWhoseAnswerIsCutArrivesOnce) {
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  EnterTransfer(TXN_OUTGOING, kWarehouse, {u"4"});
  test_support::TakeBoxes();
  Script(R"({"130": [{}, {"cutAfterBytes": 150}]})");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Partial Sent");
  Script("{}");
  test_support::TakeBoxes();
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(ReportedMugs(), u"32|4");
  test_support::ExpectNoBoxes();
}

}  // namespace
