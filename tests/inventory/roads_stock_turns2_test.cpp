// Turns of the screen with a value typed but not yet taken, on the screens
// the earlier walks left out: the transfer chosen in its list, a name typed
// into the inventory check before it is asked (also after a change of
// location), the count report's filter and typed account, and a refused
// transfer taken from its list into the line screen, its quantity being
// keyed. The screen shows what it showed; what is asked or stored is what
// a walk without a turn asks or stores.
#include "inventory/inventory_check_dlg.h"
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory/stock_transfer_list_dlg.h"
#include "inventory_screen_support.h"
#include "purchasing/transaction_items_dlg.h"
#include "store/document_status.h"

#include "../support/list_records.h"
#include "../support/turn_walk.h"

using namespace inventory_test;
using test_support::TurnWalk;
using test_support::TypeInto;

namespace {

using Lines = CTransactionItemsDlg;

class RoadsStockTurns2Test : public InventoryScreenTest {
 protected:
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    InventoryScreenTest::TearDown();
  }
  void PutTransfer(short id, short status, const char16_t* from, const char16_t* ref, short quantity) {
    CIncomingRecord transfer;
    transfer.SetShortById(TRANSFER_PDAID, id);
    transfer.SetShortById(TRANSFER_STATUS, status);
    transfer.SetStringById(TRANSFER_FROM, from);
    transfer.SetStringById(TRANSFER_REF_NO, ref);
    if (status == DOC_UPLOAD_FAILED) {
      transfer.SetStringById(TRANSFER_ERROR, u"Shop closed");
      transfer.SetBoolById(TRANSFER_HAS_ERROR, TRUE);
    }
    transfer.m_items.Add(test_support::ItemLine(u"Mug", quantity, 0, u"About Mug"));
    transfer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_incomingTable.AddRecord(&transfer));
  }
};

// The first of two transfers chosen in the list: a turn keeps it chosen,
// with its status, reference and lines.
TEST_F(RoadsStockTurns2Test, TheTransferChosenInTheListStaysShownThroughATurn) {
  PutTransfer(11, DOC_UPLOAD_FAILED, u"Hollis", u"R1", 2);
  PutTransfer(12, DOC_LOCAL, u"Beacon", u"R2", 5);
  TurnWalk walk(1);
  CStockTransferListDlg list(nullptr);
  gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
    const auto lines = [&list] { return test_support::GridShown(list.m_grid); };
    list.m_chooser.SetCurSel(0);
    list.OnTransferChosen();
    walk.Moment(dialog, "the first transfer is chosen", lines);
    walk.End(dialog, lines);
    EXPECT_EQ(ItemText(dialog, CStockTransferListDlg::kStatus), u"Upload Fail");
    EXPECT_EQ(ItemText(dialog, CStockTransferListDlg::kRefBox), u"R1");
    EXPECT_EQ(Rows(list.m_grid), std::vector<std::u16string>{u"Mug|2|About Mug"});
    gwes::test::Command(dialog, CStockTransferListDlg::kCmdExit);
  });
  list.DoModal();
}

// What the check shows after each walk: the item asked last, at South.
TEST_F(RoadsStockTurns2Test, ANameTypedIntoTheInventoryCheckIsAskedAsTypedThroughATurn) {
  TwoLocations();
  AddItem(u"Mug", 5);
  AddItem(u"Jug", 2);
  AddItem(app_->GetCompanyProductTable(u"South"), u"Mug", -2);
  AddItem(app_->GetCompanyProductTable(u"South"), u"Jug", 9);
  int moments = 0;
  for (int turnAt = 0; turnAt == 0 || turnAt <= moments; ++turnAt) {
    SCOPED_TRACE(turnAt == 0 ? std::string("no turn") : "a turn at moment " + std::to_string(turnAt));
    app_->m_strCurrentCompany = u"North";
    TurnWalk walk(turnAt);
    CInventoryCheckDlg check(nullptr);
    gwes::test::OnModal(CInventoryCheckDlg::kPortraitTemplate, [&](HWND dialog) {
      TypeInto(dialog, CInventoryCheckDlg::kItemBox, "Mug");
      walk.Moment(dialog, "a name is typed, not yet asked");
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"5");
      walk.Moment(dialog, "the item is shown");
      ChooseLocationWillPick(u"South");
      gwes::test::Command(dialog, ID_CHANGE_LOCATION);
      EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"-2");
      walk.Moment(dialog, "the location is changed");
      SetDlgItemTextW(dialog, CInventoryCheckDlg::kItemBox, u"");
      TypeInto(dialog, CInventoryCheckDlg::kItemBox, "Jug");
      walk.Moment(dialog, "another name is typed, not yet asked");
      walk.End(dialog);
      gwes::test::Command(dialog, IDOK);
      EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kItemBox), u"Jug");
      EXPECT_EQ(ItemText(dialog, CInventoryCheckDlg::kStockBox), u"9");
      gwes::test::Command(dialog, CInventoryCheckDlg::kCmdExit);
    });
    check.DoModal();
    if (turnAt == 0) moments = walk.Moments();
  }
  EXPECT_GT(moments, 0);
}

// The count report with a filter ticked and an account typed but not yet
// used by an upload: a turn keeps the rows, the ticks and the account.
TEST_F(RoadsStockTurns2Test, TheCountReportKeepsItsFilterAndATypedAccountThroughATurn) {
  AddItem(u"Apple", 5);
  AddItem(u"Bread", 3);
  StoreStockCount(*app_, u"Apple", 7);
  CAccountRecord account = test_support::NamedRecord<CAccountRecord>(ACCOUNT_NAME, u"Stock");
  ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  for (int turnAt = 1; turnAt <= 3; ++turnAt) {
    SCOPED_TRACE("a turn at moment " + std::to_string(turnAt));
    TurnWalk walk(turnAt);
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      const auto rows = [&report] { return test_support::GridShown(report.m_grid); };
      walk.Moment(dialog, "the report opens", rows);
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, BST_CHECKED);
      gwes::test::Command(dialog, CStockCountReportDlg::kOnlyCounted);
      walk.Moment(dialog, "only the counted items are shown", rows);
      TypeInto(dialog, CStockCountReportDlg::kAccountBox, "Sto");
      walk.Moment(dialog, "an account is being typed", rows);
      walk.End(dialog, rows);
      EXPECT_EQ(Rows(report.m_grid), std::vector<std::u16string>{u"Apple|5|7"});
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    report.DoModal();
  }
}

// A transfer refused once, taken into the line screen from its list and its
// quantity keyed over: saved, it holds the keyed quantity whatever turned.
TEST_F(RoadsStockTurns2Test, ARefusedTransferEditedFromItsListStoresTheKeyedQuantityThroughATurn) {
  AddItem(u"Mug", 4);
  test_support::WalkEveryMoment(
      [&](TurnWalk& walk) {
        app_->RecreateTable(app_->m_incomingTable);
        PutTransfer(11, DOC_UPLOAD_FAILED, u"Hollis", u"R1", 2);
        CStockTransferListDlg list(nullptr);
        gwes::test::OnModal(CStockTransferListDlg::kPortraitTemplate, [&](HWND dialog) {
          walk.Moment(dialog, "the list shows the refused transfer");
          gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND screen) {
            Lines& lines = *static_cast<Lines*>(CWnd::FromHandle(screen));
            const auto grid = [&lines] { return test_support::GridShown(lines.m_grid); };
            walk.Moment(screen, "the transfer is on the line screen", grid, {Lines::kTotal, Lines::kStatus});
            lines.m_grid.SetFocusCell(1, Lines::kColName);
            gwes::test::Tap(screen, Lines::kQty);
            gwes::test::Tap(screen, IDC_TXN_ITEMS_KEY7);
            walk.Moment(screen, "a quantity is being keyed", grid, {Lines::kTotal, Lines::kStatus});
            walk.End(screen, grid, {Lines::kTotal, Lines::kStatus});
            gwes::test::Command(screen, Lines::kCmdSave);
            EndDialog(screen, IDCANCEL);
          });
          gwes::test::Command(dialog, CStockTransferListDlg::kCmdEdit);
        });
        list.DoModal();
      },
      [&] {
        // Saved over its own row, waiting to go again.
        EXPECT_EQ(app_->m_incomingTable.HasRows(), 1);
        CIncomingRecord saved;
        EXPECT_TRUE(app_->m_incomingTable.FindByShort(&saved, TRANSFER_PDAID, 11, TRUE));
        EXPECT_EQ(saved.GetShortValue(TRANSFER_STATUS), DOC_LOCAL);
        EXPECT_EQ(saved.GetStringValue(TRANSFER_ERROR), CString());
        if (saved.m_items.GetSize() == 1) {
          EXPECT_EQ(saved.m_items[0].GetShortValue(LINE_QUANTITY), 7);
        } else {
          ADD_FAILURE() << saved.m_items.GetSize() << " lines";
        }
        return test_support::StoredDocument<CIncomingRecord>(app_->m_incomingTable, TRANSFER_PDAID, 11);
      });
}

}  // namespace
