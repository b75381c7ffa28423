// The line-item screen's look in each kind, its grid rows and keypad, and
// its hand-off to the header dialogs and lists that the other libraries
// wire (here small fakes).
#include "transaction_items_fixture.h"

#include <vector>

using namespace purchasing_test;

namespace {

// Runs the line-item dialog through RunScreen, whose first callback works on the open dialog and
// whose second one, where given, fills the dialog's document before the screen shows it. The tests
// press buttons as commands or call the dialog's own methods, then compare the grid, the line
// arrays and the stored records. The hand-off tests replace the header dialogs, lists and order
// picker with fakes that share g_handOff: a test sets there what a fake shall answer before it
// presses the button, and reads from it which kinds were asked for.
TEST_F(TransactionItemsTest, EachKindHasItsCaptionColumnsAndHeaderButton) {
  // One row per kind. The columns stand in grid order, combo tells whether the content combo is
  // visible, and a null shot means that no screenshots are taken.
  struct Case {
    int kind;
    const char16_t* caption;
    bool combo;
    std::vector<std::u16string> columns;
    const char16_t* placeholder;
    const char* shot;
  } cases[] = {
      {TXN_PURCHASE_ORDER, u"Purchase Order", false, {u"Name", u"Desc", u"Qty", u"Price", u"Cust"}, u"Vendor",
       "transaction_items_purchase_order"},
      {TXN_BILL, u"Enter Bill", true, {u"Name", u"Desc", u"Qty", u"Price", u"Cust"}, u"Vendor",
       "transaction_items_bill"},
      {TXN_CARD_CHARGE, u"Credit Card Charges", true, {u"Name", u"Desc", u"Qty", u"Price", u"Cust"}, u"From",
       nullptr},
      {TXN_CHECK, u"Check", true, {u"Name", u"Desc", u"Qty", u"Price", u"Cust"}, u"From", nullptr},
      {TXN_INCOMING, u"Incoming", false, {u"Name", u"Desc", u"Qty"}, u"From", "transaction_items_incoming"},
      {TXN_OUTGOING, u"Outgoing", false, {u"Name", u"Desc", u"Qty"}, u"To", "transaction_items_outgoing"},
  };
  for (const Case& c : cases) {
    // The kinds share the same assertion lines, so a failure needs the kind number to be told
    // apart.
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    RunScreen(c.kind, [&](CTransactionItemsDlg& dlg, HWND dialog) {
      EXPECT_EQ(gwes::test::WindowText(dialog), c.caption);
      EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), c.placeholder);
      EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, CTransactionItemsDlg::kContentCombo)) != FALSE, c.combo);
      // Fatal, because the loop below indexes c.columns by grid column and would run past its end
      // if the grid had more. It leaves this callback, not the whole test.
      ASSERT_EQ(dlg.m_grid.GetColumnCount(), static_cast<int>(c.columns.size()));
      int sum = 0;
      for (int col = 0; col < dlg.m_grid.GetColumnCount(); ++col) {
        EXPECT_EQ(Cell(dlg, 0, col), c.columns[col]);
        sum += dlg.m_grid.GetColumnWidth(col);
      }
      CRect client;
      dlg.m_grid.GetClientRect(&client);
      // An exact sum rather than a limit, so pixels lost in dividing the width among three or five
      // columns would show up here.
      EXPECT_EQ(sum, client.Width() - GetSystemMetrics(SM_CXVSCROLL));  // room for the scroll bar
      // One blank row with quantity 1, the focus in its first cell.
      ASSERT_EQ(dlg.m_grid.GetRowCount(), 2);
      // Row 0 holds the column titles, so the count of 2 above is the titles plus the blank row,
      // and the blank row is row 1.
      EXPECT_EQ(Cell(dlg, 1, CTransactionItemsDlg::kColQty), u"1");
      EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 1);
      EXPECT_EQ(dlg.m_grid.GetFocusCell().col, 0);
      if (!c.combo) {
        // The header button reaches to where the hidden combo ends.
        CRect button, combo;
        // Window rectangles are in screen coordinates and exist for hidden windows too, so the two
        // right edges can be compared directly.
        GetWindowRect(GetDlgItem(dialog, CTransactionItemsDlg::kHeaderButton), &button);
        GetWindowRect(GetDlgItem(dialog, CTransactionItemsDlg::kContentCombo), &combo);
        EXPECT_EQ(button.right, combo.right);
      }
      if (c.shot) gwes::test::ScreenshotsInBothOrientations(c.shot);
    });
  }
}

// The saved choice is written before the screen opens, as it is read on opening. An order has its
// content combo hidden, so if it followed a saved choice of expenses the user could not switch it
// back to items.
TEST_F(TransactionItemsTest, BillsOpenOnTheLinesLastSavedWithAndOrdersAlwaysOnItems) {
  app_->SetLastInputInt(u"POcontentType", CTransactionItemsDlg::kExpenseLines);
  RunScreen(TXN_BILL, [&](CTransactionItemsDlg& dlg, HWND) {
    EXPECT_EQ(dlg.m_nContentType, CTransactionItemsDlg::kExpenseLines);
    EXPECT_EQ(Cell(dlg, 0, 0), u"Account");
    // Expense lines use four columns where a bill's item lines use five, so changing the content
    // rebuilds the columns and not just the cell texts.
    EXPECT_EQ(dlg.m_grid.GetColumnCount(), 4);
    gwes::test::ScreenshotsInBothOrientations("transaction_items_bill_expenses");
  });
  // The test does not reset the setting between the two runs. The order has to come up with items
  // by its own rule.
  RunScreen(TXN_PURCHASE_ORDER, [&](CTransactionItemsDlg& dlg, HWND) {
    EXPECT_EQ(dlg.m_nContentType, CTransactionItemsDlg::kItemLines);
    EXPECT_EQ(Cell(dlg, 0, 0), u"Name");
  });
}

// The second callback puts two item lines and one expense line into the bill. The first then finds
// them in the dialog's own m_items and m_expenses, the arrays that the grid shows and edits.
TEST_F(TransactionItemsTest, SuppliedLinesAreShownAsStoredAndSwitchingContentKeepsBothArrays) {
  RunScreen(
      TXN_BILL,
      [&](CTransactionItemsDlg& dlg, HWND dialog) {
        ASSERT_EQ(dlg.m_grid.GetRowCount(), 4);  // header, two lines, blank
        EXPECT_EQ(Cell(dlg, 1, CTransactionItemsDlg::kColQty), u"-2");
        EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), -2);  // never rewritten to 1
        EXPECT_EQ(Cell(dlg, 1, CTransactionItemsDlg::kColPrice), u"");  // 0.0001 or less shows empty
        // 0.0002 lies just above the limit for an empty cell, so it is printed, and two decimals
        // round it to 0.00.
        EXPECT_EQ(Cell(dlg, 2, CTransactionItemsDlg::kColPrice), u"0.00");
        EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"Acme");
        // The request to use the given document is cleared once the document has been taken over.
        EXPECT_FALSE(dlg.m_bUseGivenDocument);

        dlg.m_contentCombo.SetCurSel(CTransactionItemsDlg::kExpenseLines);
        // SetCurSel sends no selection-change notice to the parent, so the handler has to be
        // called by hand after it.
        dlg.OnContentType();
        EXPECT_EQ(Cell(dlg, 1, CTransactionItemsDlg::kColAccount), u"Rent");
        // An expense line counts by its amount alone: Rent has quantity 0 and still gives 5.00.
        EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"5.00");
        dlg.m_contentCombo.SetCurSel(CTransactionItemsDlg::kItemLines);
        dlg.OnContentType();
        EXPECT_EQ(Cell(dlg, 2, CTransactionItemsDlg::kColName), u"B");
        // The expense line is out of the grid now but must stay in its array, or saving the bill
        // after a switch would lose it.
        EXPECT_EQ(dlg.m_expenses.GetSize(), 1);
      },
      [](CTransactionItemsDlg& dlg) {
        dlg.m_bill.SetStringById(BILL_VENDOR, u"Acme");
        dlg.m_bill.m_items.Add(Line(u"A", -2, 0.0001));
        dlg.m_bill.m_items.Add(Line(u"B", 1, 0.0002));
        dlg.m_bill.m_expenses.Add(Line(u"Rent", 0, 5.00));
        dlg.m_bill.m_bValid = TRUE;
        // Without this flag the filled bill would not be asked for. It has to be set before the
        // dialog opens, which is why it belongs in this callback.
        dlg.m_bUseGivenDocument = TRUE;
      });
}

// More lines than the grid shows: the columns leave the vertical scroll
// bar its room and the row being entered stays whole in view after each
// turn of the screen.
TEST_F(TransactionItemsTest, MoreLinesThanFitLeaveTheScrollBarItsRoomAndTheEnteredRowInView) {
  RunScreen(
      TXN_PURCHASE_ORDER,
      [&](CTransactionItemsDlg& dlg, HWND) {
        CGridCtrl& grid = dlg.m_grid;
        // With twelve lines this is row 13: the titles in row 0, the lines in rows 1 to 12 and the
        // blank row last.
        const int entered = grid.GetRowCount() - 1;
        grid.SetFocusCell(entered, CTransactionItemsDlg::kColQty);
        // Focus and scroll position are set once, before the turns. The loop does not repeat this,
        // so what it measures is the screen's own layout after a turn.
        grid.EnsureVisible(entered, CTransactionItemsDlg::kColQty);
        // Portrait comes last, so the display is back in its usual orientation when the loop ends.
        for (DWORD orientation : {DMDO_90, DMDO_0}) {
          SCOPED_TRACE(orientation == DMDO_90 ? "landscape" : "portrait");
          test_support::Rotate(orientation);
          // Lets the messages caused by the turn be handled before anything is measured.
          gwes::test::Pump();
          CRect client, row;
          grid.GetClientRect(&client);
          const CRect area = grid.GetDataArea();
          EXPECT_LT(area.Width(), client.Width());    // the vertical bar is shown
          EXPECT_EQ(area.Height(), client.Height());  // and no sideways one
          int columns = 0;
          for (int col = 0; col < grid.GetColumnCount(); ++col) columns += grid.GetColumnWidth(col);
          EXPECT_LE(columns, area.Width());
          ASSERT_TRUE(grid.GetCellRect(entered, CTransactionItemsDlg::kColQty, &row));
          // A negative top would mean a row cut off at the upper edge, and a bottom beyond the
          // data area one cut off at the lower edge.
          EXPECT_GE(row.top, 0);
          EXPECT_LE(row.bottom, area.bottom);
        }
        gwes::test::ScreenshotsInBothOrientations("transaction_items_many_lines");
      },
      [](CTransactionItemsDlg& dlg) {
        dlg.m_purchaseOrder.SetStringById(PO_VENDOR, u"Mill Lane Wholesale");
        // Quantities run from 1 to 12, so the rows can be told apart in the screenshots.
        short qty = 1;
        for (const char16_t* code : {u"Apples", u"Bread", u"Cheese", u"Dates", u"Eggs", u"Flour", u"Grapes",
                                     u"Honey", u"Icing", u"Jam", u"Kale", u"Leeks"})
          dlg.m_purchaseOrder.m_items.Add(Line(code, qty++, 2.25));
        dlg.m_purchaseOrder.m_bValid = TRUE;
        dlg.m_bUseGivenDocument = TRUE;
      });
}

// The buttons work on whichever cell has the grid's focus. The screen opens with it in row 1,
// column 0, and later steps move it with FocusAndEditCell before they press a button.
TEST_F(TransactionItemsTest, KeypadClearQtyAndDeleteActOnTheFocusedCell) {
  RunScreen(TXN_PURCHASE_ORDER, [&](CTransactionItemsDlg& dlg, HWND dialog) {
    // Keys append to the cell's text, and the name column takes the point as it comes: 1, 2 and
    // the point give "12." with nothing tidied away.
    for (int id : {IDC_TXN_ITEMS_KEY1, IDC_TXN_ITEMS_KEY2, IDC_TXN_ITEMS_POINT}) gwes::test::Command(dialog, id);
    EXPECT_EQ(Shown(dlg, 1, 0), u"12.");
    gwes::test::Command(dialog, CTransactionItemsDlg::kClear);
    EXPECT_EQ(Shown(dlg, 1, 0), u"");

    // StoreLine counts rows from 1, so size + 1 is the blank row and storing there appends. The
    // sizes 0, 1 and 2 give rows 1, 2 and 3, and row 1 is m_items[0].
    for (const char16_t* name : {u"A", u"B", u"C"}) dlg.StoreLine(dlg.m_items.GetSize() + 1, Line(name, 1, 2.0));
    // Titles, three lines and the blank row make 5, which puts the blank row at 4 for the steps
    // below.
    ASSERT_EQ(dlg.m_grid.GetRowCount(), 5);
    // From the blank row Qty goes to the last line; on row 1 it stays there.
    dlg.FocusAndEditCell(4, 0);
    gwes::test::Command(dialog, CTransactionItemsDlg::kQty);
    EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 3);
    EXPECT_EQ(dlg.m_grid.GetFocusCell().col, CTransactionItemsDlg::kColQty);
    dlg.FocusAndEditCell(1, 0);
    gwes::test::Command(dialog, CTransactionItemsDlg::kQty);
    EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 1);

    // Delete on the blank row changes nothing; on a line removes exactly it.
    dlg.FocusAndEditCell(4, 0);
    gwes::test::Command(dialog, CTransactionItemsDlg::kDelete);
    EXPECT_EQ(dlg.m_items.GetSize(), 3);
    dlg.FocusAndEditCell(2, 0);
    gwes::test::Command(dialog, CTransactionItemsDlg::kDelete);
    // Row 2 was B, at index 1. C moves down into that index, which the next check relies on.
    ASSERT_EQ(dlg.m_items.GetSize(), 2);
    EXPECT_EQ(Str(dlg.m_items[1].GetStringValue(LINE_CODE)), u"C");
    // A and C remain, with 1 x 2.00 each.
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"4.00");
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 4);
  });
}

// Fakes of the header dialogs and lists that the other libraries wire.
struct HandOffLog {
  // The kinds whose header was asked for, in call order, including calls that ended in a cancel.
  std::vector<int> headers;
  std::vector<int> lists;
  // FALSE makes the fake header behave as if the user had cancelled it.
  BOOL headerTakenBack = TRUE;
  // The id the fake picker returns; 0 stands for a cancelled pick.
  int pickedOrder = 0;
  short billOrder = 0;  // the order a bill's header hands back
} g_handOff;

// Logs the call before it looks at the scripted answer, so a cancelled header is counted too.
// FALSE leaves the document untouched, while TRUE tells the screen that the header's fields have
// changed.
BOOL FakeEditHeader(CTransactionItemsDlg& screen) {
  g_handOff.headers.push_back(screen.m_nKind);
  if (!g_handOff.headerTakenBack) return FALSE;
  if (screen.m_nKind == TXN_BILL) {
    // As the bill header does: the bill anew from the dialog's fields.
    screen.m_bill.ClearValues();
    CPurchaseOrderRecord order;
    // With billOrder left at 0 and no such order stored, the lookup fails and the bill gets
    // nothing but the vendor below.
    if (GetAppData()->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, g_handOff.billOrder, TRUE))
      screen.TakeOrderIntoBill(order);
    // Set after the order is taken, so that "Taken" stands whatever vendor the order brought
    // along.
    screen.m_bill.SetStringById(BILL_VENDOR, u"Taken");
    return TRUE;
  }
  // An outgoing transfer names its other party in TRANSFER_TO; the remaining kinds are written
  // through PO_VENDOR. The casts give both arms of the choice one type.
  screen.Document().SetStringById(screen.m_nKind == TXN_OUTGOING ? static_cast<WORD>(TRANSFER_TO) : static_cast<WORD>(PO_VENDOR), u"Taken");
  return TRUE;
}

void FakeRunList(CAppData&, int kind) { g_handOff.lists.push_back(kind); }

// Writes the id even when it is 0; the return value is what tells a pick from a cancel.
BOOL FakePickOrder(CAppData&, int, int& chosen) {
  chosen = g_handOff.pickedOrder;
  return chosen != 0;
}

// Wires the fakes after the base fixture's SetUp and before a test opens a screen, so the buttons
// find them in place.
class HandOffTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    // The log is a file-wide object that outlives a test, so scripted answers and logged kinds
    // would otherwise leak into the next one.
    g_handOff = HandOffLog();
    // The six kinds share one pair of fakes, which tell them apart by the screen's m_nKind or by
    // the kind argument.
    for (int kind : {TXN_PURCHASE_ORDER, TXN_BILL, TXN_CARD_CHARGE, TXN_CHECK, TXN_INCOMING, TXN_OUTGOING})
      Services().documentScreens.Wire(kind, &FakeEditHeader, &FakeRunList);
    Services().documentScreens.pickPurchaseOrder.Wire(&FakePickOrder);
  }
};

// Cancels first, while the button still shows its placeholder "To", then accepts. In this order an
// unchanged caption proves that the cancel wrote nothing. Both presses reach the log.
TEST_F(HandOffTest, HeaderButtonReopensTheKindsHeaderAndShowsWhatCameBack) {
  RunScreen(TXN_OUTGOING, [&](CTransactionItemsDlg&, HWND dialog) {
    g_handOff.headerTakenBack = FALSE;
    gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"To");
    g_handOff.headerTakenBack = TRUE;
    gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"Taken");
  });
  EXPECT_EQ(g_handOff.headers, (std::vector<int>{TXN_OUTGOING, TXN_OUTGOING}));
}

// The stored line gives the screen something to save, which is what brings up the question.
// Answering No must still go on to the list, but without writing a record.
TEST_F(HandOffTest, ListAsksOnlyYesOrNoThenOpensTheKindsList) {
  EXPECT_EQ(RunScreen(TXN_INCOMING,
                      [&](CTransactionItemsDlg& dlg, HWND dialog) {
                        dlg.StoreLine(1, Line(u"A", 1, 0));
                        // Queued beforehand, because the box comes up and is answered while the
                        // command below is still running.
                        wince::ScriptMessageBoxAnswer(IDNO);
                        gwes::test::Command(dialog, CTransactionItemsDlg::kCmdList);
                        // The List command has closed the dialog by itself, so this marks the
                        // screen as ended.
                        ended_ = true;
                      }),
            IDOK);
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"Save record?");
  // The mask drops the icon and default-button bits and leaves the button set: Yes and No, with no
  // Cancel.
  EXPECT_EQ(wince::MessageBoxTranscript()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(g_handOff.lists, std::vector<int>{TXN_INCOMING});
  EXPECT_EQ(app_->m_incomingTable.HasRows(), 0);
}

// Stores an order with one line of 1 x 1.00. An ASSERT here ends the helper and not the calling
// test, which would go on without the order.
void AddOrder(CAppData& app, short id, const char16_t* lineName) {
  CPurchaseOrderRecord order;
  order.SetShortById(PO_PDAID, id);
  order.SetStringById(PO_VENDOR, u"Acme");
  order.m_items.Add(Line(lineName, 1, 1.0));
  order.m_bValid = TRUE;
  ASSERT_TRUE(app.m_purchaseOrderTable.AddRecord(&order));
}

// The fake header clears the bill and fills it anew from an order, so the id, the server id and
// the lines are gone when it returns. The screen has to put them back: ids in any case, edited
// lines as long as the order is still the one the bill had.
TEST_F(HandOffTest, ABillHeaderReEditKeepsItsIdServerIdAndEditedLines) {
  AddOrder(*app_, 15, u"Ordered");
  AddOrder(*app_, 16, u"Other order");
  CBillRecord bill;
  bill.SetShortById(BILL_PDAID, 30);
  bill.SetShortById(BILL_STATUS, 3);
  bill.SetStringById(BILL_TXN_ID, u"TX-30");
  // Ties the bill to order 15. Whether the header hands back this same id decides between keeping
  // the edited lines and taking the order's.
  bill.SetShortById(BILL_PO_LOCAL_ID, 15);
  bill.m_items.Add(Line(u"Ordered", 1, 1.0));
  bill.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&bill));

  RunScreen(
      TXN_BILL,
      [&](CTransactionItemsDlg& dlg, HWND dialog) {
        // The order's own line still has quantity 1, so a 4 after the header shows that the edited
        // line survived.
        dlg.StoreLine(1, Line(u"Ordered", 4, 1.0));  // edited on the screen
        g_handOff.billOrder = 15;
        gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
        EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"Taken");
        ASSERT_EQ(dlg.m_items.GetSize(), 1);
        EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), 4);
        // ClearValues in the fake has wiped this field, so finding TX-30 again means that the
        // screen restored it.
        EXPECT_EQ(Str(dlg.m_bill.GetStringValue(BILL_TXN_ID)), u"TX-30");
        gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
      },
      [&](CTransactionItemsDlg& dlg) {
        // Loads the stored bill into the dialog's document, id included, so that the save later
        // meets the same record.
        ASSERT_TRUE(app_->m_billTable.FindByShort(&dlg.m_bill, BILL_PDAID, 30, TRUE));
        dlg.m_bUseGivenDocument = TRUE;
      });
  CBillRecord stored;
  ASSERT_TRUE(app_->m_billTable.FindByShort(&stored, BILL_PDAID, 30, TRUE));
  EXPECT_EQ(Str(stored.GetStringValue(BILL_TXN_ID)), u"TX-30");
  // 4 x 1.00, the amount of the edited line and not the 1.00 of the order's line.
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(BILL_AMOUNT), 4.0);
  // Still one row: the bill kept id 30 through the header, so saving replaced the record. With the
  // id lost, a second bill would appear.
  EXPECT_EQ(app_->m_billTable.HasRows(), 1);

  // Received against another order, the bill takes that order's lines.
  RunScreen(
      TXN_BILL,
      [&](CTransactionItemsDlg& dlg, HWND dialog) {
        // The stored bill belongs to order 15, so 16 counts as a change of order.
        g_handOff.billOrder = 16;
        gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
        ASSERT_EQ(dlg.m_items.GetSize(), 1);
        EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_CODE)), u"Other order");
        EXPECT_EQ(dlg.m_bill.GetShortValue(BILL_PO_LOCAL_ID), 16);
      },
      [&](CTransactionItemsDlg& dlg) {
        ASSERT_TRUE(app_->m_billTable.FindByShort(&dlg.m_bill, BILL_PDAID, 30, TRUE));
        dlg.m_bUseGivenDocument = TRUE;
      });
}

TEST_F(HandOffTest, ReceiveAgainstAPartlyBilledOrderTakesItsOpenPart) {
  CPurchaseOrderRecord order;
  order.SetShortById(PO_PDAID, 15);
  order.SetStringById(PO_VENDOR, u"Acme");
  order.SetDoubleById(PO_TOTAL, 7.5);
  order.m_items.Add(Line(u"A", 3, 2.5));
  order.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));
  CBillRecord first;
  first.SetShortById(BILL_PDAID, 40);
  // This link is what makes the first bill count against the order.
  first.SetShortById(BILL_PO_LOCAL_ID, 15);
  first.SetDoubleById(BILL_AMOUNT, 2.5);
  first.m_items.Add(Line(u"A", 1, 2.5));
  first.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_billTable.AddRecord(&first));

  RunScreen(TXN_BILL, [&](CTransactionItemsDlg& dlg, HWND dialog) {
    g_handOff.pickedOrder = 15;
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdReceive);
    EXPECT_DOUBLE_EQ(dlg.m_bill.GetDoubleValue(BILL_AMOUNT), 5.0);
    ASSERT_EQ(dlg.m_items.GetSize(), 1);
    // 3 ordered less 1 billed.
    EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), 2);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"5.00");
  });
}

// No earlier bill exists for this order, so its line comes over in full: 3 x 2.50 = 7.50. The
// steps go from cancel to same order to new order, so the bill is still untouched when the last
// one starts.
TEST_F(HandOffTest, ReceiveTakesTheChosenOrderIntoTheBill) {
  CPurchaseOrderRecord order;
  order.SetShortById(PO_PDAID, 15);
  order.SetStringById(PO_VENDOR, u"Acme");
  order.SetDoubleById(PO_TOTAL, 7.5);
  order.SetStringById(PO_TXN_ID, u"TX-15");
  order.SetStringById(PO_SEQUENCE, u"3");
  CLineItemRecord line = Line(u"A", 3, 2.5);
  // The receive mark and the tax code are set so that the checks below can tell a fully copied
  // line from one rebuilt from name, quantity and price.
  line.SetShortById(LINE_RECEIVE, 1);
  line.SetStringById(LINE_TAX, u"T");
  order.m_items.Add(line);
  order.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_purchaseOrderTable.AddRecord(&order));

  RunScreen(TXN_BILL, [&](CTransactionItemsDlg& dlg, HWND dialog) {
    // R1 serves as a marker: it stays while no order is taken and goes blank once one is, since
    // taking an order starts the bill afresh.
    dlg.m_bill.SetStringById(BILL_REF_NO, u"R1");
    // No order 14 is stored here. The bill merely refers to it, and picking the same id must leave
    // the bill alone.
    dlg.m_bill.SetShortById(BILL_PO_LOCAL_ID, 14);
    // Cancelled, and the order the bill already has: nothing changes.
    g_handOff.pickedOrder = 0;
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdReceive);
    g_handOff.pickedOrder = 14;
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdReceive);
    EXPECT_EQ(Str(dlg.m_bill.GetStringValue(BILL_REF_NO)), u"R1");

    g_handOff.pickedOrder = 15;
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdReceive);
    EXPECT_EQ(Str(dlg.m_bill.GetStringValue(BILL_REF_NO)), u"");
    EXPECT_EQ(Str(dlg.m_bill.GetStringValue(BILL_VENDOR)), u"Acme");
    EXPECT_EQ(dlg.m_bill.GetShortValue(BILL_PO_LOCAL_ID), 15);
    EXPECT_EQ(Str(dlg.m_bill.GetStringValue(BILL_PO_TXN_ID)), u"TX-15");
    EXPECT_EQ(Str(dlg.m_bill.GetStringValue(BILL_PO_SEQUENCE)), u"3");
    // The order's total is kept on the bill in a field of its own, apart from the bill's amount.
    EXPECT_DOUBLE_EQ(dlg.m_bill.GetDoubleValue(BILL_PO_AMOUNT), 7.5);
    ASSERT_EQ(dlg.m_items.GetSize(), 1);
    EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_RECEIVE), 1);
    EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_TAX)), u"T");
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kTotal), u"7.50");
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"Acme");
  });
}

}  // namespace
