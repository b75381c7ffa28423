// The purchase order list: orders not fully billed, the chosen one's lines,
// delete, the picker, and an order opened and stored again under its id.
#include "purchasing/purchase_order_list_dlg.h"
#include "purchasing/purchase_order_screens.h"
#include "purchasing/transaction_items_dlg.h"
#include "orders_fixture.h"

using namespace purchasing_test;

namespace {

// Runs the purchase order list over stored orders and bills and checks its box, texts and grid. A
// bill points at its order by the order's local id, and the amounts billed against that id decide
// whether the order is still listed. The tests script the list's window first and then open it,
// directly or through the picker service, which hands back the id of the chosen order. Editing
// goes on from the list to the line-item screen, which has to store the order under the same id or
// its bills would lose it.
class PurchaseOrderListTest : public OrdersTest {
 protected:
  // Keeps the box's own order, so comparing the result checks the sequence of the entries as well
  // as their texts.
  static std::vector<std::u16string> Entries(CPurchaseOrderListDlg& list) {
    std::vector<std::u16string> entries;
    for (int i = 0; i < list.m_documentBox.GetCount(); ++i) {
      CString text;
      list.m_documentBox.GetLBText(i, text);
      entries.push_back(Str(text));
    }
    return entries;
  }
  // SetCurSel sends no selection notice, so the list is told to show the order directly.
  static void Choose(CPurchaseOrderListDlg& list, int index) {
    list.m_documentBox.SetCurSel(index);
    list.ShowChosenOrder();
  }
};

TEST_F(PurchaseOrderListTest, ListsOrdersStillOpenAndShowsTheChosenOnesLines) {
  CPurchaseOrderRecord order = AddOrder(11, u"Acme", u"PO11", 100);
  AddBill(31, 11, 60);  // 40 still open
  // The two bills below add up to 20 + 30 = 50, the whole of this order.
  AddOrder(12, u"Bolt", u"PO12", 50);
  AddBill(32, 12, 20);
  AddBill(33, 12, 30);  // billed in full: left out
  // In binary floating point 12.30 + 33.30 need not equal 45.60 exactly. A plain comparison could
  // leave a tiny rest and keep the order listed.
  AddOrder(15, u"Split", u"PO15", 45.60);
  AddBill(34, 15, 12.30);
  AddBill(35, 15, 33.30);  // billed in full to the cent: left out
  // With no vendor and a total of 0 this order is still listed although nothing is left to bill;
  // its entry reads "vend 2".
  AddOrder(13, u"", u"PO13", 0);
  // The last argument is the status: 2 is shown as Open, while the orders added without it are
  // shown as Local.
  AddOrder(14, u"Acme", u"PO14", 10, 2);
  // A line of no quantity, shown as stored, and one received in part.
  order.m_items.Add(Line(u"B2", 0, 1.25, u"Washers, box of 100"));
  order.m_items[0].SetShortById(LINE_RECEIVE, 1);
  ASSERT_TRUE(app_->m_purchaseOrderTable.SaveRecord(&order));

  CPurchaseOrderListDlg list(nullptr);
  // Makes the list open on order 11, which is entry 0.
  list.m_nChosenId = 11;
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"Acme", u"vend 2", u"Acme"}));
    EXPECT_EQ(list.m_documentBox.GetCurSel(), 0);
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kNumber), u"PO11");
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kDate), u"2026-03-04");
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kTotal), u"100.00");
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kStatus), u"Local");
    // The heading row counts too, so two lines make three rows and the first line is row 1.
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    // Column 2 holds the quantity received, set to 1 above.
    EXPECT_EQ(Cell(list.m_grid, 1, 2), u"1");
    EXPECT_EQ(Cell(list.m_grid, 2, 0) + u"|" + Cell(list.m_grid, 2, 1) + u"|" + Cell(list.m_grid, 2, 2) + u"|" +
                  Cell(list.m_grid, 2, 3),
              u"B2|0|0|1.25");
    gwes::test::ScreenshotsInBothOrientations("purchase_order_list");
    Choose(list, 2);
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kStatus), u"Open");
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kNumber), u"PO14");
    // An order the server holds is not opened for editing.
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdEdit);
    // The list is still the window on top, so no line-item screen was opened over it.
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdExit);
  });
  EXPECT_EQ(list.DoModal(), IDCANCEL);
  // The stored quantity of the shown line is not changed.
  CPurchaseOrderRecord stored;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&stored, PO_PDAID, 11, TRUE));
  EXPECT_EQ(stored.m_items[1].GetShortValue(LINE_QUANTITY), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PurchaseOrderListTest, AnEmptyListDoesNothingAndDeletingTheLastOrderMakesTheTableAnew) {
  AddOrder(11, u"Acme", u"PO11", 10);
  CPurchaseOrderListDlg list(nullptr);
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND dialog) {
    // No answer is queued and no box may have appeared by the end of the test: the order is
    // deleted without a question.
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdDelete);
    EXPECT_EQ(list.m_documentBox.GetCount(), 0);
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kTotal), u"");
    EXPECT_EQ(ItemText(dialog, CPurchaseOrderListDlg::kStatus), u"");
    // The heading row is all that remains.
    EXPECT_EQ(list.m_grid.GetRowCount(), 1);
    // With nothing chosen, these commands and the detail button must open no window, show no box
    // and leave the list on top.
    for (UINT command : {CPurchaseOrderListDlg::kCmdDelete, CPurchaseOrderListDlg::kCmdEdit,
                         CPurchaseOrderListDlg::kCmdPrint})
      gwes::test::Command(dialog, command);
    gwes::test::Tap(dialog, CPurchaseOrderListDlg::kDetailButton);
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);
    gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdExit);
  });
  list.DoModal();
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PurchaseOrderListTest, ThePickerOffersChooseAndExitAndAnswersTheChosenOrder) {
  AddOrder(11, u"Acme", u"PO11", 10);
  AddOrder(12, u"Bolt", u"PO12", 10);
  for (bool choose : {true, false}) {
    gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate, [&](HWND dialog) {
      // The picker creates the dialog itself, so the test reaches the object through its window
      // handle.
      auto* list = static_cast<CPurchaseOrderListDlg*>(CWnd::FromHandle(dialog));
      EXPECT_EQ(list->m_documentBox.GetCurSel(), 0);  // the bill's own order first
      std::vector<int> commands;
      CCommandBar* bar = list->GetCommandBar();
      for (int i = 0; i < bar->GetButtonCount(); ++i) {
        TBBUTTON button{};
        // Limits the check to the list's own command ids, from kCmdUpload to kCmdEdit; other
        // buttons on the bar are passed over. Exit's id lies within that range, which is why it is
        // expected too.
        if (bar->GetButton(i, &button) && button.idCommand >= static_cast<int>(CPurchaseOrderListDlg::kCmdUpload) &&
            button.idCommand <= static_cast<int>(CPurchaseOrderListDlg::kCmdEdit))
          commands.push_back(button.idCommand);
      }
      EXPECT_EQ(commands, (std::vector<int>{CPurchaseOrderListDlg::kCmdEdit, CPurchaseOrderListDlg::kCmdExit}));
      if (choose) {
        gwes::test::ScreenshotsInBothOrientations("purchase_order_picker");
        Choose(*list, 1);
      }
      // In the picker the Edit command does the choosing: it closes the list and answers TRUE,
      // where in the plain list it opens the order.
      gwes::test::Command(dialog, choose ? CPurchaseOrderListDlg::kCmdEdit : CPurchaseOrderListDlg::kCmdExit);
    });
    int chosen = 0;
    // The picker starts on order 11. Choosing entry 1 answers 12; on Exit the result is FALSE and
    // the id is not checked.
    EXPECT_EQ(Services().documentScreens.pickPurchaseOrder(*app_, 11, chosen), choose ? TRUE : FALSE);
    if (choose) {
      EXPECT_EQ(chosen, 12);
    }
  }
}

TEST_F(PurchaseOrderListTest, AnEditedOrderIsStoredAgainUnderItsOwnIdSoItsBillsStayLinked) {
  AddOrder(11, u"Acme", u"PO11", 100);
  AddBill(31, 11, 60, u"Acme");
  CPurchaseOrderListDlg list(nullptr);
  // Edit opens the line-item screen from inside the list, so the actions for both windows are
  // registered before the one DoModal.
  gwes::test::OnModal(CPurchaseOrderListDlg::kPortraitTemplate,
                      [&](HWND dialog) { gwes::test::Command(dialog, CPurchaseOrderListDlg::kCmdEdit); });
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
    EXPECT_EQ(screen->m_nKind, TXN_PURCHASE_ORDER);
    EXPECT_EQ(screen->m_items.GetSize(), 1);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    // Closing with IDCANCEL comes after the save and must not undo it.
    EndDialog(dialog, IDCANCEL);
  });
  EXPECT_EQ(list.DoModal(), IDOK);
  EXPECT_EQ(list.m_nChosenId, 11);
  // Still one row under id 11: the order was replaced, not added a second time. A new id would
  // leave bill 31 pointing at an order that is gone.
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 1);
  CPurchaseOrderRecord stored;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&stored, PO_PDAID, 11, TRUE));
  CBillArray bills;
  EXPECT_EQ(app_->m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, 11), 1);
}

}  // namespace
