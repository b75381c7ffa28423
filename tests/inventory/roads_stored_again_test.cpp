// A stock transfer opened from its list on the line-item screen and saved
// again after it went to the server while it was there: the stock moves
// once, by what went.
#include "server/upload_chains.h"
#include "transfer_road_support.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

using RoadsStoredAgainTest = TransferRoadTest;
using Lines = CTransactionItemsDlg;

TEST_F(RoadsStoredAgainTest, ATransferSentWhileOnTheLineScreenIsNotSavedAgain) {
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  EnterTransfer(TXN_INCOMING, u"Coastal Fresh Produce", {u"5"});
  std::vector<std::u16string> said;
  RunList(TXN_INCOMING, [&](HWND dialog, CStockTransferListDlg& list) {
    list.m_chooser.SetCurSel(0);
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND screen) {
      // The Tool menu's run, while the transfer is on the screen.
      EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
      test_support::TakeBoxes();
      Lines& lines = *static_cast<Lines*>(CWnd::FromHandle(screen));
      lines.m_grid.SetItemText(1, Lines::kColQty, u"3");
      lines.AddLine(1, Lines::kColQty);
      gwes::test::Command(screen, Lines::kCmdSave);
      said = test_support::TakeBoxes();
      EndDialog(screen, IDCANCEL);
    });
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
  });
  EXPECT_EQ(said,
            std::vector<std::u16string>{u"This stock transfer is on the server already; it cannot be stored again."});
  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Sent");
  EXPECT_EQ(Requests(130).size(), 1u);
  EXPECT_EQ(StockAfterRefresh(kStore), 36 + 5);
}

}  // namespace
