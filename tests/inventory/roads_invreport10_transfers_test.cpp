// A stock transfer with a name on its other side begun at one location
// while the user changes location from its header's Tool menu: the stock
// moves at the location the handheld is at when it goes on, the one its
// header shows.
#include "transfer_road_support.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

using namespace inventory_test;

namespace {

class RoadsInvreport10TransfersTest : public TransferRoadTest {
 protected:
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsInvreport10TransfersTest, ANameTransferMovesTheStockOfTheLocationChangedToOnItsHeader) {
  const struct {
    int kind;
    const char16_t* party;
    int ownBox;
    short moved;
  } cases[] = {{TXN_INCOMING, u"Coastal Fresh Produce", CStockTransferDlg::kToBox, 7},
               {TXN_OUTGOING, u"Beacon Bakery", CStockTransferDlg::kFromBox, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    app_->m_strCurrentCompany = kStore;
    const short store = StockAfterRefresh(kStore);
    const short warehouse = StockAfterRefresh(kWarehouse);
    const char16_t* units = c.moved > 0 ? u"7" : u"3";
    EnterTransfer(c.kind, c.party, {units}, [&](HWND header) {
      ASSERT_EQ(ItemText(header, c.ownBox), kStore);
      ChooseLocationWillPick(kWarehouse);
      gwes::test::Command(header, ID_CHANGE_LOCATION);
      EXPECT_EQ(ItemText(header, c.ownBox), kWarehouse);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(header, c.ownBox)));
    });
    test_support::TakeBoxes();
    EXPECT_EQ(UploadFromList(c.kind), u"Sent");
    EXPECT_EQ(StockAfterRefresh(kWarehouse), warehouse + c.moved);
    EXPECT_EQ(StockAfterRefresh(kStore), store);
  }
}

}  // namespace
