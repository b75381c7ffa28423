// Roads of stock transfers from the Inventory page's screens to the server
// and back: a transfer entered on the header and line screens, uploaded
// from its list, its answer lost on the way, edited or deleted before it
// went; what the server's stock and the next item download then show.
#include "transfer_road_support.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

using RoadsTransferTest = TransferRoadTest;
using Lines = CTransactionItemsDlg;

// At the warehouse, stock taken in from a vendor and given out to a
// customer moves the warehouse's stock; the store's stays as it was.
TEST_F(RoadsTransferTest, ATransferWithANameMovesTheStockOfThisHandheldsLocation) {
  app_->m_strCurrentCompany = kWarehouse;
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  const struct {
    int kind;
    const char16_t* party;
    const char16_t* units;
    short warehouse;
  } cases[] = {{TXN_INCOMING, u"Coastal Fresh Produce", u"7", 7}, {TXN_OUTGOING, u"Beacon Bakery", u"3", 7 - 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EnterTransfer(c.kind, c.party, {c.units});
    EXPECT_EQ(UploadFromList(c.kind), u"Sent");
    EXPECT_EQ(StockAfterRefresh(kWarehouse), c.warehouse);
    EXPECT_EQ(StockAfterRefresh(kStore), 36);
  }
}

// Both refused once; one deleted, the other's quantity changed from 5 to
// 3. Only the changed one goes, and the stock moves by its 3.
TEST_F(RoadsTransferTest, ATransferEditedOrDeletedBeforeItWentMovesTheStockByWhatItNowHolds) {
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  EnterTransfer(TXN_INCOMING, u"Coastal Fresh Produce", {u"5"});
  EnterTransfer(TXN_INCOMING, u"Beacon Bakery", {u"2"});
  Script(R"({"130": [{"error1": true, "errorCode1": 3, "status1": "Shop closed"},
                     {"error1": true, "errorCode1": 3, "status1": "Shop closed"}]})");
  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Upload Fail,Upload Fail");
  Script("{}");
  RunList(TXN_INCOMING, [](HWND dialog, CStockTransferListDlg& list) {
    list.m_chooser.SetCurSel(1);
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdDelete);
    list.m_chooser.SetCurSel(0);
    gwes::test::OnModal(Lines::kPortraitTemplate, [](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      EXPECT_EQ(Str(screen.m_grid.GetItemText(1, Lines::kColQty)), u"5");
      screen.m_grid.SetItemText(1, Lines::kColQty, u"3");
      screen.AddLine(1, Lines::kColQty);
      gwes::test::Command(dialog, Lines::kCmdSave);
      EndDialog(dialog, IDCANCEL);
    });
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
  });
  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Sent");
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(Holds(sent[2], R"(["MUG-BLU","3"])"));
  EXPECT_EQ(StockAfterRefresh(kStore), 36 + 3);
}

// The least quantity a line holds, given out, is stock coming in: turned
// round it is one beyond the line's field, and it still goes whole.
TEST_F(RoadsTransferTest, TheLeastQuantityGivenOutComesInWhole) {
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  EnterTransfer(TXN_OUTGOING, u"Beacon Bakery", {u"-32768"});
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Holds(sent[0], R"(["MUG-BLU","32768"])"));
  wince::ClearMessageBoxTranscript();
  EXPECT_EQ(StockAfterRefresh(kStore), 32767);  // 36 + 32768, held at what the item's field holds
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_NE(std::u16string(wince::MessageBoxTranscript()[0].text).find(u"held at a field's limit 1"),
            std::u16string::npos);
}

// From the store to the warehouse: the store's half is taken, the
// warehouse's refused. The half-sent move is not deleted; the next upload
// sends the warehouse's half and the stock has moved at both.
TEST_F(RoadsTransferTest, AMoveSentInPartStaysUntilItsOtherHalfGoes) {
  ASSERT_EQ(StockAfterRefresh(kStore), 36);
  EnterTransfer(TXN_OUTGOING, kWarehouse, {u"4"});
  Script(R"({"130": [{}, {"error1": true, "errorCode1": 3, "status1": "Warehouse closed"}]})");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Partial Sent");
  Script("{}");
  wince::ClearMessageBoxTranscript();
  EXPECT_EQ(RunList(TXN_OUTGOING, [](HWND dialog, CStockTransferListDlg&) {
              gwes::test::Command(dialog, CStockTransferListDlg::kCmdDelete);
            }),
            u"Partial Sent");
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(std::u16string(wince::MessageBoxTranscript()[0].text),
            u"Only one location of this transfer has been sent; upload it first.");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  EXPECT_EQ(StockAfterRefresh(kStore), 32);
  EXPECT_EQ(StockAfterRefresh(kWarehouse), 4);
  // Sent whole, it is the handheld's to clear.
  EXPECT_EQ(RunList(TXN_OUTGOING, [](HWND dialog, CStockTransferListDlg&) {
              gwes::test::Command(dialog, CStockTransferListDlg::kCmdDelete);
            }),
            u"");
}

}  // namespace
