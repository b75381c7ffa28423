// Stock transfers in and out, and a stock count, entered as a person
// enters them, the screen turned at each moment of it (a location picked as
// the party, a date changed, a cell or a count being keyed): the screen
// shows what it showed, and what is stored is what a walk without a turn
// stores.
#include "app/table_walk.h"
#include "inventory/stock_check_dlg.h"
#include "inventory/stock_transfer_dlg.h"
#include "inventory_screen_support.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/list_records.h"
#include "../support/turn_walk.h"

using namespace inventory_test;
using test_support::TurnWalk;
using test_support::TypeInto;

namespace {

using Lines = CTransactionItemsDlg;

const std::set<int> kTotals = {Lines::kTotal, Lines::kStatus};

class InventoryTurnsTest : public InventoryScreenTest {
 protected:
  // The base class goes first, because the records are added to the tables of app_. A failed
  // ASSERT_TRUE in SetUp keeps the test body from running on half the data.
  void SetUp() override {
    InventoryScreenTest::SetUp();
    CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Beacon");
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    CVendorRecord vendor = test_support::NamedRecord<CVendorRecord>(VENDOR_NAME, u"Hollis");
    vendor.SetStringById(VENDOR_DATA_TYPE, u"Vendor");
    ASSERT_TRUE(app_->m_vendorTable.AddRecord(&vendor));
    AddItem(u"Mug", 4);
    CTermRecord term = test_support::NamedRecord<CTermRecord>(TERM_NAME, u"Net 30");
    ASSERT_TRUE(app_->m_termTable.AddRecord(&term));
    CAccountRecord account = test_support::NamedRecord<CAccountRecord>(ACCOUNT_NAME, u"Stock");
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
    CStaffRecord staff;
    staff.SetStringById(STAFF_ID, u"1001");
    staff.SetStringById(LIST_FULLNAME, u"Ada");
    staff.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_staffTable.AddRecord(&staff));
    TwoLocations();
  }
  // Turns the screen back first, so a walk that ended sideways does not hand its rotation to the
  // next test.
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    InventoryScreenTest::TearDown();
  }
  // Holds only the window handle and looks the screen up at each reading, so the grid read is the
  // current one. The handle must belong to an open transaction items screen, since the cast does
  // not check it.
  static test_support::ShownReader GridOf(HWND dialog) {
    return [dialog] { return test_support::GridShown(static_cast<Lines*>(CWnd::FromHandle(dialog))->m_grid); };
  }

  // The header with the other location as the party, then a line whose
  // quantity is keyed in and left in its editor until Save.
  static void WriteTransfer(TurnWalk& walk, CenterZone zone, int nameBox) {
    // Both scripts are set before the page is asked for the zone at the end, because the dialogs
    // they drive open inside that call.
    gwes::test::OnModal(CStockTransferDlg::kPortraitTemplate, [&](HWND dialog) {
      walk.Moment(dialog, "the header opens");
      // nameBox is the box for the other party: From for a transfer in, To for a transfer out.
      Pick(dialog, nameBox, u"South");
      walk.Moment(dialog, "a location is picked as the party");
      // The fields are year, month, day of the week, day: Monday 4 July 2005, which Stored expects
      // as 2005-07-04.
      SYSTEMTIME day{2005, 7, 1, 4, 0, 0, 0, 0};
      SendDlgItemMessageW(dialog, CStockTransferDlg::kDatePicker, DTM_SETSYSTEMTIME, GDT_VALID,
                          reinterpret_cast<LPARAM>(&day));
      TypeInto(dialog, CStockTransferDlg::kRefBox, "R1");
      walk.Moment(dialog, "the date is changed and a number typed");
      TypeInto(dialog, CStockTransferDlg::kMemoBox, "Shelf");
      walk.Moment(dialog, "a memo is being typed");
      gwes::test::Command(dialog, CStockTransferDlg::kCmdNext);
    });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
      screen.FocusAndEditCell(1, Lines::kColName);
      gwes::test::Type("Mug");
      walk.Moment(dialog, "an item name is being typed", GridOf(dialog), kTotals);
      gwes::test::Command(dialog, Lines::kEnter);
      gwes::test::Tap(dialog, Lines::kQty);
      // The one key pressed for the quantity; Stored expects a 3 on the line.
      gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
      walk.Moment(dialog, "a quantity is being keyed", GridOf(dialog), kTotals);
      // Has to come before Save and EndDialog, while the screen still shows what was entered.
      walk.End(dialog, GridOf(dialog), kTotals);
      gwes::test::Command(dialog, Lines::kCmdSave);
      // Ends the dialog's modal loop, so that the call which opened it can return.
      EndDialog(dialog, IDCANCEL);
    });
    CInventoryCenterDlg page(nullptr);
    // The page itself is never shown; choosing the zone is enough to start the entry.
    page.OnZoneSelected(ZoneNumber(zone));
  }

  // Returns the transfer's fields first, then one map for each line, for comparison between walks.
  // The fixed values are checked here as well, since a comparison alone would accept walks that
  // are all wrong in the same way.
  template <typename Record, typename Table>
  static std::vector<std::map<std::string, std::string>> Stored(Table& table, int id) {
    Record transfer;
    // With no such transfer the result is empty, and none of the checks below run.
    if (!table.FindByShort(&transfer, TRANSFER_PDAID, static_cast<short>(id), TRUE)) return {};
    EXPECT_EQ(Str(transfer.GetStringValue(TRANSFER_DATE)), u"2005-07-04");
    EXPECT_EQ(Str(transfer.GetStringValue(TRANSFER_NOTES)), u"Shelf");
    EXPECT_EQ(transfer.GetShortValue(TRANSFER_TYPE), PARTY_LOCATION);
    // Each walk writes its own document, so the number is named here to be kept out of the
    // comparison, as LINE_DOC_ID is for the lines.
    std::vector<std::map<std::string, std::string>> fields{test_support::StoredFields(transfer, {TRANSFER_PDAID})};
    for (INT_PTR i = 0; i < transfer.m_items.GetSize(); ++i) {
      EXPECT_EQ(transfer.m_items[i].GetShortValue(LINE_QUANTITY), 3);
      fields.push_back(test_support::StoredFields(transfer.m_items[i], {LINE_DOC_ID}));
    }
    // The transfer itself and its single line.
    EXPECT_EQ(fields.size(), 2u);
    return fields;
  }
};

TEST_F(InventoryTurnsTest, ATransferInTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // Read before anything is entered, while the counter still holds the number this transfer
        // will get. The second function shares id by reference and so looks up the walk just made.
        id = app_->m_nTransactionId;
        WriteTransfer(walk, CenterZone::InventoryIncomingItems, CStockTransferDlg::kFromBox);
      },
      [&] { return Stored<CIncomingRecord>(app_->m_incomingTable, id); });
}

TEST_F(InventoryTurnsTest, ATransferOutTurnedAtAnyMomentStoresWhatItShowed) {
  int id = 0;
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        // Taken anew in each walk, as for a transfer in, but looked up in the outgoing table.
        id = app_->m_nTransactionId;
        WriteTransfer(walk, CenterZone::InventoryOutgoingItems, CStockTransferDlg::kToBox);
      },
      [&] { return Stored<COutgoingRecord>(app_->m_outgoingTable, id); });
}

// A count keyed in on the stock check: the keys build the New number
// across a turn, and Add counts what the box showed.
TEST_F(InventoryTurnsTest, AStockCountTurnedAtAnyMomentStoresWhatItShowed) {
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        CStockCheckDlg screen(nullptr);
        // Set before DoModal below, which does not return until the script presses Exit.
        gwes::test::OnModal(CStockCheckDlg::kPortraitTemplate, [&](HWND dialog) {
          const auto key = [dialog](int digit) { gwes::test::Command(dialog, CStockCheckDlg::kDigitKeys[digit]); };
          Choose(screen.m_itemBox, u"Mug");
          walk.Moment(dialog, "an item is chosen");
          key(1);
          walk.Moment(dialog, "a count is being keyed");
          key(2);
          // The second key adds a digit to the number: 1, then 2, reads 12. A turn between the
          // keys must not start it afresh.
          EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kNewBox), u"12");
          gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
          walk.Moment(dialog, "the count is added");
          Choose(screen.m_itemBox, u"Mug");
          key(3);
          walk.Moment(dialog, "a second count is keyed");
          gwes::test::Command(dialog, CStockCheckDlg::kCmdAdd);
          // Adding the same item again sums the counts: 12 + 3 = 15.
          EXPECT_EQ(ItemText(dialog, CStockCheckDlg::kCountBox), u"15");
          walk.End(dialog);
          gwes::test::Command(dialog, CStockCheckDlg::kCmdExit);
        });
        screen.DoModal();
      },
      [&] {
        std::vector<std::map<std::string, std::string>> stored;
        // The names are gathered first and the rows deleted after the pass, so the table does not
        // change while it is being walked.
        std::vector<CString> keys;
        ForEachInKeyOrder(app_->m_stockCheckTable, STOCKCHECK_NAME, [&](const CRecord& row, DWORD) {
          stored.push_back(test_support::StoredFields(row));
          keys.push_back(row.GetStringValue(STOCKCHECK_NAME));
        });
        // Each walk counts from nothing.
        for (const CString& name : keys) app_->m_stockCheckTable.DeleteWhereString(STOCKCHECK_NAME, name);
        return stored;
      });
}

}  // namespace
