// The inventory check against the server's stock: an item on screen while
// another handheld moves its stock, and the check's own download.
#include "inventory/inventory_check_dlg.h"
#include "inventory_server_support.h"
#include "server/sync_jobs.h"

using namespace inventory_test;

namespace {

class RoadsTransferInventoryTest : public InventoryServerTest {};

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
