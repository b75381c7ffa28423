// The inventory check against the server's stock: an item on screen while
// another handheld moves its stock, and the check's own download.
#include "../deskserver/deskserver_client.h"
#include "../support/text.h"
#include "inventory/inventory_check_dlg.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"

#include <string>

using namespace inventory_test;

namespace {

class RoadsTransferInventoryTest : public InventoryServerTest {
 protected:
  // The other handheld's transfer out of the store, on a session of its own.
  std::string OtherHandheldMovesOut(int units) {
    const int port = std::stoi(test_support::Utf8(std::u16string(app_->m_strServerPort)));
    const std::string session = SessionOf(PostOnce(port, LogOnBody(kPlainLogOn, "counter")));
    const std::string body =
        "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
        " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Header><n:Token>" +
        session +
        "</n:Token><n:ID>127.0.0.1</n:ID></e:Header><e:Body><n:execPara><in0><command>130</command>"
        "<companyName>Harbour Street Store</companyName><intPara1>7</intPara1>"
        "<confPara1><keylist>absvalue</keylist><valuelist>0</valuelist><size>1</size></confPara1>"
        "<confsPara1><keylist>productID</keylist><keylist>inventory</keylist><valuelist>MUG-BLU</valuelist>"
        "<valuelist>-" +
        std::to_string(units) + "</valuelist><size>2</size></confsPara1></in0></n:execPara></e:Body></e:Envelope>";
    return Element(PostOnce(port, body), "error1");
  }
};

// The mug is on screen when the other handheld gives 4 out; the check's
// download shows the mug again with the stock that came down.
TEST_F(RoadsTransferInventoryTest, TheItemOnScreenShowsTheStockItsDownloadBroughtDown) {
  DemoLocations(kStore);
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  CInventoryCheckDlg check(nullptr);
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"MUG-BLU");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"36");
    EXPECT_EQ(OtherHandheldMovesOut(4), "false");
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdDownload);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kItemBox), u"MUG-BLU");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"32");
    EXPECT_EQ(StockOf(app_->GetCurrentProductTable(), u"MUG-BLU"), 32);
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  EXPECT_EQ(check.DoModal(), IDCANCEL);
}

}  // namespace
