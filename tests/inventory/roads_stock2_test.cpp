// Stock transfers and the inventory check as a user walks them: what the
// transfer list shows of the lines typed and of a refused transfer edited
// again, and what the check shows after a change of location.
#include "app/table_walk.h"
#include "app/typed_number.h"
#include "inventory/inventory_check_dlg.h"
#include "transfer_road_support.h"

#include <string>
#include <vector>

using namespace inventory_test;

namespace {

using Lines = CTransactionItemsDlg;

class RoadsStock2Test : public TransferRoadTest {
 protected:
  // The one outgoing transfer the handheld holds, as stored.
  COutgoingRecord StoredTransfer() {
    COutgoingRecord transfer;
    EXPECT_EQ(app_->m_outgoingTable.HasRows(), 1);
    ForEachInKeyOrder(app_->m_outgoingTable, TRANSFER_PDAID, [&](const CRecord& row, DWORD) {
      EXPECT_TRUE(app_->m_outgoingTable.FindByShort(&transfer, TRANSFER_PDAID, row.GetShortValue(TRANSFER_PDAID), TRUE));
    });
    return transfer;
  }
};

// The "Qty" cells of the chosen transfer in the list.
std::vector<std::u16string> ListedQuantities(CStockTransferListDlg& list) {
  std::vector<std::u16string> quantities;
  for (int row = 1; row < list.m_grid.GetRowCount(); ++row) quantities.push_back(Str(list.m_grid.GetItemText(row, 1)));
  return quantities;
}

// A part of a unit is refused where it is typed; none and a return are
// stored, listed and sent as they are, not as 1.
TEST_F(RoadsStock2Test, TheListShowsEachQuantityAsStoredAndSent) {
  const std::vector<std::u16string> said =
      EnterTransfer(TXN_INCOMING, u"Coastal Fresh Produce", {u"0.5", u"0", u"-2", u"4"});
  EXPECT_EQ(said[0], std::u16string(kEnterAWholeQuantity));
  std::vector<std::u16string> listed;
  RunList(TXN_INCOMING, [&](HWND, CStockTransferListDlg& list) { listed = ListedQuantities(list); });
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"1", u"0", u"-2", u"4"}));
  EXPECT_EQ(UploadFromList(TXN_INCOMING), u"Sent");
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 1u);
  for (const char* line : {R"(["MUG-BLU","1"])", R"(["MUG-BLU","0"])", R"(["MUG-BLU","-2"])", R"(["MUG-BLU","4"])"})
    EXPECT_TRUE(Holds(sent[0], line)) << line << " in " << sent[0];
}

// Refused once, its quantity mended and saved: the transfer waits to go
// as a local one, with no word left of the refusal, and then goes.
TEST_F(RoadsStock2Test, ARefusedTransferSavedAgainWaitsToGoWithoutItsOldError) {
  EnterTransfer(TXN_OUTGOING, u"Beacon Bakery", {u"5"});
  Script(R"({"130": [{"error1": true, "errorCode1": 3, "status1": "Shop closed"}]})");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Upload Fail");
  Script("{}");
  EXPECT_EQ(StoredTransfer().GetStringValue(TRANSFER_ERROR), CString(u"Shop closed"));
  RunList(TXN_OUTGOING, [](HWND dialog, CStockTransferListDlg&) {
    gwes::test::OnModal(Lines::kPortraitTemplate, [](HWND screen) {
      Lines& lines = *static_cast<Lines*>(CWnd::FromHandle(screen));
      lines.m_grid.SetItemText(1, Lines::kColQty, u"3");
      lines.AddLine(1, Lines::kColQty);
      gwes::test::Command(screen, Lines::kCmdSave);
      EndDialog(screen, IDCANCEL);
    });
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
  });
  const COutgoingRecord saved = StoredTransfer();
  EXPECT_EQ(saved.GetShortValue(TRANSFER_STATUS), DOC_LOCAL);
  EXPECT_EQ(saved.GetStringValue(TRANSFER_ERROR), CString());
  EXPECT_FALSE(saved.GetBoolValue(TRANSFER_HAS_ERROR));
  EXPECT_EQ(RunList(TXN_OUTGOING), u"Local");
  EXPECT_EQ(UploadFromList(TXN_OUTGOING), u"Sent");
  EXPECT_TRUE(Holds(Requests(130).back(), R"(["MUG-BLU","-3"])")) << Requests(130).back();
}

class RoadsInventoryCheck2Test : public InventoryScreenTest {};

// The mug on screen at North, then South, then a location without it: each
// time the stock shown is the chosen location's. A name typed but not yet
// asked stays in the box through the change.
TEST_F(RoadsInventoryCheck2Test, AChangeOfLocationShowsTheItemAsTheChosenLocationHoldsIt) {
  TwoLocations();
  app_->m_companyList.Add(u"East");
  AddItem(u"Mug", 5);
  AddItem(app_->GetCompanyProductTable(u"South"), u"Mug", -2);
  AddItem(app_->GetCompanyProductTable(u"South"), u"Jug", 1);
  CInventoryCheckDlg check(nullptr);
  gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"Mug");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"5");
    ChooseLocationWillPick(u"South");
    gwes::test::Command(dialog, ID_CHANGE_LOCATION);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kItemBox), u"Mug");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kHeading), u"Item Info");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"-2");
    ChooseLocationWillPick(u"East");
    gwes::test::Command(dialog, ID_CHANGE_LOCATION);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kHeading), u"Mug does not exist!");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"0");
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kDescription), u"");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CInventoryCheckDlg::kDetailButton)));
    SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"Jug");
    ChooseLocationWillPick(u"South");
    gwes::test::Command(dialog, ID_CHANGE_LOCATION);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kItemBox), u"Jug");
    gwes::test::Command(dialog, IDOK);
    EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"1");
    gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
  });
  EXPECT_EQ(check.DoModal(), IDCANCEL);
}

}  // namespace
