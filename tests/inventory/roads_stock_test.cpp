// Roads of stock through two handhelds: this one counts a location, the
// other moves stock out of it, and what both see after they synchronise is
// what the server holds.
#include "../deskserver/deskserver_client.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"
#include "../support/text.h"

#include <string>

using namespace inventory_test;

namespace {

class RoadsStockTest : public InventoryServerTest {
 protected:
  void UploadCounts() {
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, BST_CHECKED);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdUpload);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
  }
  // The other handheld's transfer out of the store, sent on a session of
  // its own; the server's verdict.
  std::string OtherHandheldMovesOut(int units) {
    const int port = std::stoi(test_support::Utf8(std::u16string(app_->m_strServerPort)));
    const std::string session = SessionOf(PostOnce(port, LogOnBody(kPlainLogOn, "counter")));
    const std::string body =
        "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
        " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Header><n:Token>" + session +
        "</n:Token><n:ID>127.0.0.1</n:ID></e:Header><e:Body><n:execPara><in0><command>130</command>"
        "<companyName>Harbour Street Store</companyName><intPara1>7</intPara1>"
        "<confPara1><keylist>absvalue</keylist><valuelist>0</valuelist><size>1</size></confPara1>"
        "<confsPara1><keylist>productID</keylist><keylist>inventory</keylist><valuelist>MUG-BLU</valuelist>"
        "<valuelist>-" + std::to_string(units) + "</valuelist><size>2</size></confsPara1>"
        "</in0></n:execPara></e:Body></e:Envelope>";
    return Element(PostOnce(port, body), "error1");
  }
  short StoreStock() {
    app_->ResetProductData();
    EXPECT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
    return StockOf(app_->GetCompanyProductTable(kStore), u"MUG-BLU");
  }
};

// The count's answer is cut after the server applied it; the resend comes
// after the other handheld's move. The count stands for the moment it was
// taken, so the move since stays in the stock.
TEST_F(RoadsStockTest, ACountSentAgainForItsLostAnswerKeepsTheOtherHandheldsMove) {
  const struct {
    int movedMeanwhile;
    short stock;
  } cases[] = {{4, 30 - 4}, {0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movedMeanwhile);
    DemoLocations(kStore);
    StoreStock();
    StoreStockCount(*app_, u"MUG-BLU", 30);
    Script(R"({"130": [{"cutAfterBytes": 150}]})");
    UploadCounts();
    Script("{}");
    CStockCheckRecord kept;
    EXPECT_TRUE(FindStockCount(*app_, u"MUG-BLU", kept));  // not known to be sent: kept for the resend
    if (c.movedMeanwhile > 0) {
      EXPECT_EQ(OtherHandheldMovesOut(c.movedMeanwhile), "false");
    }
    UploadCounts();
    EXPECT_FALSE(FindStockCount(*app_, u"MUG-BLU", kept));
    EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), 30);  // what this handheld counted
    EXPECT_EQ(StoreStock(), c.stock);
  }
}

}  // namespace
