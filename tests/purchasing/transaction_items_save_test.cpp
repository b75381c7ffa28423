// Saving on the line-item screen: totals, local ids and status by kind,
// the screen emptied for the next document, Close's question, a re-edited
// document saved over its own row, and a save that fails.
#include "transaction_items_fixture.h"

#include "../support/message_boxes.h"

#include <cmath>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

std::u16string Status(HWND dialog) { return gwes::test::WindowText(GetDlgItem(dialog, Dlg::kStatus)); }

TEST_F(TransactionItemsTest, SaveOnAnEmptyScreenStoresNothingButTheContentType) {
  // Starts from the other content type, so that the value found at the end can only come from the
  // change made on the screen.
  app_->SetLastInputInt(u"POcontentType", Dlg::kItemLines);
  RunScreen(TXN_CHECK, [&](Dlg& dlg, HWND dialog) {
    // A header alone is never saved.
    dlg.m_check.SetStringById(BANKING_FROM, u"Acme");
    // Setting the selection from code sends no notification, so OnContentType is called directly,
    // as a user's choice would have it called.
    dlg.m_contentCombo.SetCurSel(Dlg::kExpenseLines);
    dlg.OnContentType();
    gwes::test::Command(dialog, Dlg::kCmdSave);
    EXPECT_EQ(Status(dialog), u"");
    // With no lines there is nothing to ask about, so no answer is queued and the transcript must
    // stay empty.
    gwes::test::Command(dialog, Dlg::kCmdClose);
    ended_ = true;
  });
  EXPECT_EQ(app_->m_checkTable.HasRows(), 0);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  // The fallback of -1 is no content type, so a value that was never stored would show up as a
  // failure.
  EXPECT_EQ(app_->GetLastInputInt(u"POcontentType", -1), Dlg::kExpenseLines);
}

// Two orders are saved in one run of the screen. The first shows what a save clears, the second
// that the emptied screen can be used again and takes the following id.
TEST_F(TransactionItemsTest, APurchaseOrderIsStoredUnderTheNextLocalIdAndTheScreenEmpties) {
  const int first = app_->m_nTransactionId;
  RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
    dlg.m_purchaseOrder.SetStringById(PO_VENDOR, u"Acme");
    dlg.m_purchaseOrder.SetStringById(PO_FOB, u"Dock");
    // Puts the vendor's name on the header button, so that its return to "Vendor" after the save
    // proves the header was emptied too.
    dlg.ShowHeaderSummary();
    // Rows count from 1 below the heading. 2 at 3.00 and 1 at 4.50 make 10.50.
    dlg.StoreLine(1, Line(u"A", 2, 3.00));
    dlg.StoreLine(2, Line(u"B", 1, 4.50));
    gwes::test::Command(dialog, Dlg::kCmdSave);
    EXPECT_EQ(Status(dialog), u"Total: 10.50");
    EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"0.00");
    EXPECT_EQ(ItemText(dialog, Dlg::kHeaderButton), u"Vendor");
    // Only the heading and one blank row are left.
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 2);
    EXPECT_EQ(dlg.m_items.GetSize(), 0);
    EXPECT_FALSE(dlg.m_purchaseOrder.m_bValid);

    dlg.StoreLine(1, Line(u"C", 1, 1.00));
    gwes::test::Command(dialog, Dlg::kCmdSave);
    // Nothing left to save: Close ends the screen at once.
    gwes::test::Command(dialog, Dlg::kCmdClose);
    ended_ = true;
  });
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  CPurchaseOrderRecord stored;
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&stored, PO_PDAID, static_cast<short>(first), TRUE));
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(PO_TOTAL), 10.5);
  EXPECT_EQ(stored.GetShortValue(PO_STATUS), 1);
  EXPECT_EQ(Str(stored.GetStringValue(PO_FOB)), u"Dock");
  ASSERT_EQ(stored.m_items.GetSize(), 2);
  // Each line carries its order's local id, which is how lines in a table of their own find their
  // document.
  EXPECT_EQ(stored.m_items[1].GetShortValue(LINE_DOC_ID), first);
  // The second order lies under the next id with its own total of 1.00, so nothing of the first
  // was carried into it.
  ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&stored, PO_PDAID, static_cast<short>(first + 1), TRUE));
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(PO_TOTAL), 1.0);
}

// The expense line goes into its array directly and the item line through StoreLine, so both
// arrays hold something when Save adds them up. A totalProp of 0 marks the kind that has no total,
// for which the status stays empty.
TEST_F(TransactionItemsTest, TotalsByKindAddBothArraysWhicheverIsShown) {
  struct Case {
    int kind;
    WORD totalProp;
    const char16_t* status;
  } cases[] = {
      {TXN_BILL, BILL_AMOUNT, u"Total: 15.00"},
      {TXN_CARD_CHARGE, BANKING_TOTAL, u"Total: 15.00"},
      {TXN_INCOMING, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    const short id = static_cast<short>(app_->m_nTransactionId);
    RunScreen(c.kind, [&](Dlg& dlg, HWND dialog) {
      // An expense's amount is its price alone: a quantity of 0 does not make it nothing. 5.00 and
      // 4 at 2.50 give 15.00.
      dlg.m_expenses.Add(Line(u"Rent", 0, 5.00));
      dlg.StoreLine(1, Line(u"A", 4, 2.50));
      gwes::test::Command(dialog, Dlg::kCmdSave);
      EXPECT_EQ(Status(dialog), c.status);
    });
    CTable* table = c.kind == TXN_BILL ? static_cast<CTable*>(&app_->m_billTable)
                    : c.kind == TXN_CARD_CHARGE ? static_cast<CTable*>(&app_->m_cardChargeTable)
                                                : static_cast<CTable*>(&app_->m_incomingTable);
    ASSERT_EQ(table->HasRows(), 1);
    if (c.totalProp == 0) continue;
    CCardChargeRecord charge;
    CBillRecord bill;
    CRecord& stored = c.kind == TXN_BILL ? static_cast<CRecord&>(bill) : static_cast<CRecord&>(charge);
    // The id field differs by kind, so it is taken from the record's own key field.
    ASSERT_TRUE(table->FindByShort(&stored, stored.m_keyField.m_wPropId, id, TRUE));
    EXPECT_DOUBLE_EQ(stored.GetDoubleValue(c.totalProp), 15.0);
  }
  // Expense lines go to their own table.
  CExpenseLineTable expenses;
  // Three runs each had one expense line on the screen, yet two rows are expected: not every kind
  // stores its expenses.
  EXPECT_EQ(expenses.HasRows(), 2);
}

// 0.30 - 0.10 - 0.20 is a trace below zero as doubles: it shows and stores
// as nothing, never as -0.00.
TEST_F(TransactionItemsTest, LinesThatCancelTotalNothing) {
  const short id = static_cast<short>(app_->m_nTransactionId);
  app_->SetLastInputInt(u"POcontentType", Dlg::kExpenseLines);
  RunScreen(TXN_CHECK, [&](Dlg& dlg, HWND dialog) {
    dlg.m_expenses.Add(Line(u"Rent", 0, 0.30));
    dlg.m_expenses.Add(Line(u"Rent", 0, -0.10));
    // The first two lines were added behind the screen's back; storing the third at row 3 is what
    // brings the shown total up to date with all of them.
    dlg.StoreLine(3, Line(u"Rent", 0, -0.20));
    EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"0.00");
    gwes::test::Command(dialog, Dlg::kCmdSave);
    EXPECT_EQ(Status(dialog), u"Total: 0.00");
  });
  CCheckRecord stored;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&stored, stored.m_keyField.m_wPropId, id, TRUE));
  // Minus zero compares equal to zero, so only the sign bit tells whether the trace was really
  // cleared.
  EXPECT_FALSE(std::signbit(stored.GetDoubleValue(BANKING_TOTAL)));
}

TEST_F(TransactionItemsTest, CloseAsksWithLinesOnTheScreen) {
  RunScreen(TXN_OUTGOING, [&](Dlg& dlg, HWND dialog) {
    dlg.StoreLine(1, Line(u"A", 1, 0));
    // Cancel keeps the screen and its line; No, given next, closes it and drops the line without
    // storing it. Each answer is queued before the Close that asks for it.
    wince::ScriptMessageBoxAnswer(IDCANCEL);
    gwes::test::Command(dialog, Dlg::kCmdClose);
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);
    EXPECT_EQ(dlg.m_items.GetSize(), 1);
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(dialog, Dlg::kCmdClose);
    ended_ = true;
  });
  const auto boxes = test_support::TakeBoxes();
  // One box for each Close: the question is asked again after a Cancel.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], u"Save record?");
  EXPECT_EQ(app_->m_outgoingTable.HasRows(), 0);
}

// A stored check opened for editing, as its list hands it over.
void SupplyStoredCheck(CAppData& app, Dlg& dlg, short id) {
  // The check is read straight into the dialog's own record. A failed ASSERT leaves only this
  // helper, not the test that called it, and the flag below then stays unset.
  ASSERT_TRUE(app.m_checkTable.FindByShort(&dlg.m_check, BANKING_PDAID, id, TRUE));
  dlg.m_bUseGivenDocument = TRUE;
}

TEST_F(TransactionItemsTest, AReEditedDocumentKeepsItsLocalIdAndLeavesNoOldLines) {
  CCheckRecord check;
  // An id set by hand, away from the counter, with a status of 3, so that both the kept id and the
  // status going back to 1 can be seen after the save.
  check.SetShortById(BANKING_PDAID, 21);
  check.SetShortById(BANKING_STATUS, 3);
  check.SetStringById(BANKING_FROM, u"Acme");
  check.SetStringById(BANKING_TXN_ID, u"TX-9");
  check.m_items.Add(Line(u"A", 1, 2.0));
  check.m_expenses.Add(Line(u"Rent", 0, 5.0));
  check.m_expenses.Add(Line(u"Fuel", 0, 1.0));
  check.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_checkTable.AddRecord(&check));
  // Saving a stored document again must reuse its id, so the counter is compared with this value
  // at the end.
  const int counter = app_->m_nTransactionId;

  // Left without saving: the stored check stays as it was.
  RunScreen(
      TXN_CHECK, [&](Dlg& dlg, HWND) { dlg.m_expenses.RemoveAll(); },
      [&](Dlg& dlg) { SupplyStoredCheck(*app_, dlg, 21); });
  CExpenseLineTable expenses;
  // Emptying the array on the screen changes only the dialog's copy; both stored expense lines are
  // still there after the cancel.
  EXPECT_EQ(expenses.HasRows(), 2);

  RunScreen(
      TXN_CHECK,
      [&](Dlg& dlg, HWND dialog) {
        EXPECT_EQ(ItemText(dialog, Dlg::kHeaderButton), u"Acme");
        // Takes out Fuel, which leaves one item at 2.00 and Rent at 5.00: the 7.00 checked below.
        dlg.m_expenses.RemoveAt(1);
        gwes::test::Command(dialog, Dlg::kCmdSave);
      },
      [&](Dlg& dlg) { SupplyStoredCheck(*app_, dlg, 21); });
  EXPECT_EQ(app_->m_checkTable.HasRows(), 1);
  CCheckRecord stored;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 21, TRUE));
  EXPECT_EQ(stored.GetShortValue(BANKING_STATUS), 1);
  EXPECT_EQ(Str(stored.GetStringValue(BANKING_TXN_ID)), u"TX-9");
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(BANKING_TOTAL), 7.0);
  ASSERT_EQ(stored.m_expenses.GetSize(), 1);
  // Counted over the whole table, since lines left from before would not show in the record's own
  // array: 3 rows instead of 1 here, and 2 instead of 1 for the items.
  EXPECT_EQ(expenses.HasRows(), 1);
  CLineItemTable items;
  EXPECT_EQ(items.HasRows(), 1);
  EXPECT_EQ(app_->m_nTransactionId, counter);
}

// The add is made to fail twice, from Save and from Close, and then allowed to succeed. The
// document must stay whole on the screen between tries, and all the tries together must use one id
// and store one row.
TEST_F(TransactionItemsTest, AFailedSaveKeepsTheDocumentOnTheScreenAndSaysSo) {
  const int first = app_->m_nTransactionId;
  RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
    dlg.m_purchaseOrder.SetStringById(PO_VENDOR, u"Acme");
    dlg.StoreLine(1, Line(u"A", 2, 3.00));
    // A database name the object store refuses makes the add fail.
    app_->m_purchaseOrderTable.Close();
    app_->m_purchaseOrderTable.SetDbName(CString(u'x', 200));
    gwes::test::Command(dialog, Dlg::kCmdSave);
    EXPECT_EQ(Status(dialog), u"Not saved: the document is still on the screen");
    // A successful save empties the lines, the header and the total; after a failed one all three
    // must still be there.
    EXPECT_EQ(dlg.m_items.GetSize(), 1);
    EXPECT_EQ(Cell(dlg, 1, Dlg::kColName), u"A");
    EXPECT_EQ(ItemText(dialog, Dlg::kHeaderButton), u"Acme");
    EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"6.00");
    // Close's Yes that fails again keeps the screen open too.
    wince::ScriptMessageBoxAnswer(IDYES);
    // Yes makes Close save first, and as that fails the dialog must remain the active one, or the
    // order would be lost.
    gwes::test::Command(dialog, Dlg::kCmdClose);
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);

    // Once the store takes it, it is stored under the id its first try took.
    app_->m_purchaseOrderTable.SetDbName(u"BrookmerePOTransaction");
    gwes::test::Command(dialog, Dlg::kCmdSave);
    EXPECT_EQ(Status(dialog), u"Total: 6.00");
  });
  const auto boxes = test_support::TakeBoxes();
  // Searched for among the boxes and not compared as a whole, since Close's question is in the
  // transcript too.
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), u"add error!"), boxes.end());
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 1);
  CPurchaseOrderRecord stored;
  // The id is the one the counter held before the first try, so the failed saves did not move the
  // order to a later one.
  EXPECT_TRUE(app_->m_purchaseOrderTable.FindByShort(&stored, PO_PDAID, static_cast<short>(first), TRUE));
}

}  // namespace
