// Line entry on the line-item screen: products and accounts typed, the
// rules that refuse tax items and unstocked items on transfers, edits of a
// line's cells, amounts and totals.
#include "app/dialogs/search_dlg.h"
#include "transaction_items_fixture.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

std::u16string Status(HWND dialog) { return gwes::test::WindowText(GetDlgItem(dialog, Dlg::kStatus)); }

// Each case types one name into the blank first row of a fresh screen. An accepted product gives a
// line and a status of description and price; a refused or unknown one gives no line and leaves
// the focus where it was.
TEST_F(TransactionItemsTest, ATypedProductBecomesALineUnlessTheKindRefusesIt) {
  AddProduct(u"Labour", u"Hour of work", 40.00, u"Service");
  AddProduct(u"Bolt", u"Steel bolt", 0.25, u"Inventory Part");
  // The type is in small letters here and in capitals in the search test, and both must count as
  // tax items.
  AddProduct(u"VAT", u"State tax", 8.00, u"sales tax group");
  // VAT on an incoming transfer is reported as a tax item and not as "not allowed", so of the two
  // refusals the tax one is the one shown.
  struct Case {
    int kind;
    const char* typed;
    int lines;
    const char16_t* status;
  } cases[] = {
      {TXN_PURCHASE_ORDER, "Labour", 1, u"Hour of work 40.00"},
      {TXN_INCOMING, "Labour", 0, u"Hour of work is not allowed"},
      {TXN_OUTGOING, "Bolt", 1, u"Steel bolt 0.25"},
      {TXN_BILL, "VAT", 0, u"State tax is a tax Item"},
      {TXN_INCOMING, "VAT", 0, u"State tax is a tax Item"},
      {TXN_CHECK, "Nothing", 0, u""},  // no such product: the text stays in the cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.typed);
    RunScreen(c.kind, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, c.typed);
      ASSERT_EQ(dlg.m_items.GetSize(), c.lines);
      EXPECT_EQ(Status(dialog), c.status);
      if (c.lines == 0) {
        EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 1);
        EXPECT_EQ(dlg.m_grid.GetFocusCell().col, Dlg::kColName);
        return;
      }
      const CLineItemRecord& line = dlg.m_items[0];
      // A typed product starts with quantity 1 and nothing received, and takes its tax code from
      // the product record.
      EXPECT_EQ(line.GetShortValue(LINE_QUANTITY), 1);
      EXPECT_EQ(line.GetShortValue(LINE_RECEIVE), 0);
      EXPECT_EQ(Str(line.GetStringValue(LINE_TAX)), u"T");
      // Row 0 is the heading, so three rows are the heading, the line and the blank row, where the
      // focus waits for the next product.
      EXPECT_EQ(dlg.m_grid.GetRowCount(), 3);  // the line and a new blank row
      EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 2);
    });
  }
}

// The second function passed to RunScreen runs first: it fills the bill before the dialog opens,
// and the first then edits its only line.
TEST_F(TransactionItemsTest, EditingACellKeepsWhatTheCellsDoNotShow) {
  RunScreen(
      TXN_BILL,
      [&](Dlg& dlg, HWND dialog) {
        // The quantity goes from 2 to 4, and 4 at 0.25 gives the total of 1.00 checked below. The
        // other fields must come through the edit unchanged, the customer, both tax codes and the
        // received count among them.
        EnterCell(dlg, 1, Dlg::kColQty, u"4");
        ASSERT_EQ(dlg.m_items.GetSize(), 1);
        const CLineItemRecord& line = dlg.m_items[0];
        EXPECT_EQ(line.GetShortValue(LINE_QUANTITY), 4);
        EXPECT_EQ(Str(line.GetStringValue(LINE_DES)), u"Bolt");
        EXPECT_DOUBLE_EQ(line.GetDoubleValue(LINE_PRICE), 0.25);
        EXPECT_EQ(Str(line.GetStringValue(LINE_CUSTOMER)), u"Smith");
        EXPECT_EQ(Str(line.GetStringValue(LINE_TAX)), u"T");
        EXPECT_EQ(Str(line.GetStringValue(LINE_TAX2)), u"T2");
        EXPECT_TRUE(line.GetBoolValue(LINE_INCLUDE_VAT));
        EXPECT_EQ(line.GetShortValue(LINE_RECEIVE), 3);
        EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"1.00");

        // Letters, a part or more than the line holds leave it as it was.
        for (const char16_t* typed : {u"four", u"2.5", u"40000"}) {
          SCOPED_TRACE(test_support::Utf8(typed));
          // A quantity is a short, whose highest value is 32767, so 40000 must be refused and not
          // wrapped round to a negative number.
          EnterCell(dlg, 1, Dlg::kColQty, typed);
          EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), 4);
          EXPECT_EQ(dlg.m_grid.GetFocusCell().col, Dlg::kColQty);
          EXPECT_NE(Status(dialog), u"");
        }
        // The lowest value a short can hold is still accepted; the 4 is put back afterwards for
        // the steps that follow.
        EnterCell(dlg, 1, Dlg::kColQty, u"-32768");
        EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), -32768);
        EnterCell(dlg, 1, Dlg::kColQty, u"4");

        // A price emptied and entered sends the focus back to it and stores nothing.
        EnterCell(dlg, 1, Dlg::kColPrice, u"");
        EXPECT_EQ(dlg.m_grid.GetFocusCell().col, Dlg::kColPrice);
        EXPECT_DOUBLE_EQ(dlg.m_items[0].GetDoubleValue(LINE_PRICE), 0.25);

        // Another product typed over the name is a line of its own.
        EnterCell(dlg, 1, Dlg::kColName, u"Other");
        // "Other" is no product set up in this test, so nothing is looked up for it. The tax code
        // T and the received count of 3 belonged to Bolt and must not pass to the new name.
        EnterCell(dlg, 1, Dlg::kColPrice, u"2");
        EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_TAX)), u"");
        EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_RECEIVE), 0);
      },
      [](Dlg& dlg) {
        CLineItemRecord line = Line(u"Bolt", 2, 0.25);
        line.SetStringById(LINE_CUSTOMER, u"Smith");
        line.SetStringById(LINE_TAX, u"T");
        line.SetStringById(LINE_TAX2, u"T2");
        line.SetBoolById(LINE_INCLUDE_VAT, TRUE);
        line.SetShortById(LINE_RECEIVE, 3);
        dlg.m_bill.m_items.Add(line);
        // Together with the flag below, this makes the screen open on the supplied bill instead of
        // an empty one.
        dlg.m_bill.m_bValid = TRUE;
        dlg.m_bUseGivenDocument = TRUE;
      });
}

TEST_F(TransactionItemsTest, PricesAndAmountsKeepEveryDigitTypedAndTotalsAddUp) {
  AddAccount(u"Rent");
  // The screen opens on the content type remembered under this key, so it must be set before
  // RunScreen.
  app_->SetLastInputInt(u"POcontentType", Dlg::kExpenseLines);
  RunScreen(TXN_BILL, [&](Dlg& dlg, HWND dialog) {
    // An account found moves on to the amount; an unknown one makes no line.
    TypeAndEnter(dialog, "Rent");
    EXPECT_EQ(Status(dialog), u"Rent");
    EXPECT_EQ(dlg.m_grid.GetFocusCell().col, Dlg::kColAmount);
    // Finding the account only fills the cell and moves the focus on; the line comes into being
    // when the amount is entered.
    EXPECT_EQ(dlg.m_expenses.GetSize(), 0);
    EnterCell(dlg, 1, Dlg::kColAmount, u"12345.67");
    ASSERT_EQ(dlg.m_expenses.GetSize(), 1);
    // Compared exactly, not within a tolerance, because the amount must be the very double that
    // the typed digits stand for.
    EXPECT_EQ(dlg.m_expenses[0].GetDoubleValue(LINE_PRICE), 12345.67);
    EXPECT_EQ(Cell(dlg, 1, Dlg::kColAmount), u"12345.67");

    // Letters are no amount: the line stays as it was and the cell waits.
    EnterCell(dlg, 1, Dlg::kColAmount, u"12x");
    EXPECT_EQ(Status(dialog), u"Please enter a number.");
    EXPECT_EQ(dlg.m_grid.GetFocusCell().col, Dlg::kColAmount);
    EXPECT_EQ(dlg.m_expenses[0].GetDoubleValue(LINE_PRICE), 12345.67);
    // A valid amount ends the refused edit before the test goes on to row 2.
    EnterCell(dlg, 1, Dlg::kColAmount, u"12345.67");

    // An amount typed in a row whose account was never found keeps that text.
    EnterCell(dlg, 2, Dlg::kColAccount, u"Nowhere");
    EXPECT_EQ(dlg.m_expenses.GetSize(), 1);
    EnterCell(dlg, 2, Dlg::kColAmount, u"0.33");
    ASSERT_EQ(dlg.m_expenses.GetSize(), 2);
    EXPECT_EQ(Str(dlg.m_expenses[1].GetStringValue(LINE_CODE)), u"Nowhere");
    // 12345.67 and 0.33 add up to 12346.00, so the line without a known account counts in full.
    EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"12346.00");

    // Selecting an entry from code sends no change notification, so the handler is called by hand.
    dlg.m_contentCombo.SetCurSel(Dlg::kItemLines);
    dlg.OnContentType();
    for (const char16_t* qty : {u"3", u"2"}) {
      // Grid rows count from 1 below the heading, so the number of lines plus one is the blank
      // row.
      const int row = dlg.m_items.GetSize() + 1;
      EnterCell(dlg, row, Dlg::kColName, u"Part");
      EnterCell(dlg, row, Dlg::kColQty, qty);
      EnterCell(dlg, row, Dlg::kColPrice, qty[0] == u'3' ? u"2.50" : u"1.25");
    }
    ASSERT_EQ(dlg.m_items.GetSize(), 2);
    EXPECT_EQ(dlg.m_items[1].GetShortValue(LINE_QUANTITY), 2);
    EXPECT_EQ(dlg.m_nContentType, Dlg::kItemLines);
    // 3 at 2.50 and 2 at 1.25 make 10.00. The expenses are kept but left out of the total shown
    // while item lines are on display; a save adds both.
    EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"10.00");
    EXPECT_EQ(dlg.m_expenses.GetSize(), 2);
  });
}

// ChooseInCell writes the name straight into the cell, so no customer record is needed. A customer
// alone is enough for a line, with no code, a quantity of 1 and a price of zero, and it marks the
// document as modified.
TEST_F(TransactionItemsTest, ACustomerChosenInTheBlankRowIsALine) {
  RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND) {
    ChooseInCell(dlg, 1, Dlg::kColItemCust, u"Smith");
    ASSERT_EQ(dlg.m_items.GetSize(), 1);
    EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_CODE)), u"");
    EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), 1);
    EXPECT_EQ(dlg.m_items[0].GetDoubleValue(LINE_PRICE), 0.0);
    EXPECT_TRUE(dlg.IsModified());
  });
}

// The grid's focus moved to a cell, as a tap reports it.
void MoveFocus(Dlg& dlg, int row, int col) {
  // The notification goes straight to the handler with a null result pointer, so this works only
  // as long as OnCellChanged does not write through it.
  NM_GRIDVIEW moved{};
  moved.hdr.code = GVN_SELCHANGED;
  moved.iRow = row;
  moved.iColumn = col;
  dlg.OnCellChanged(&moved.hdr, nullptr);
}

// The entries are numbered from 0: Bolt, Labour, VAT. The kinds' rules match those for typed
// names, but a tax item is worded "Tax Item" here and "tax Item" there, and the status is compared
// letter by letter.
TEST_F(TransactionItemsTest, AProductPickedInTheSearchObeysTheKindsRules) {
  AddProduct(u"Bolt", u"Steel bolt", 0.25, u"Inventory Assembly");
  AddProduct(u"Labour", u"Hour of work", 40.00, u"Service");
  AddProduct(u"VAT", u"State tax", 8.00, u"SALES TAX ITEM");
  struct Case {
    int kind;
    int entry;  // the search list's entry chosen
    int lines;
    const char16_t* status;
  } cases[] = {
      {TXN_INCOMING, 1, 0, u"Hour of work is not allowed"},
      {TXN_INCOMING, 0, 1, u"Steel bolt 0.25"},
      {TXN_PURCHASE_ORDER, 2, 0, u"State tax is a Tax Item"},
      {TXN_PURCHASE_ORDER, 1, 1, u"Hour of work 40.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " entry " << c.entry);
    RunScreen(c.kind, [&](Dlg& dlg, HWND dialog) {
      // The search has to be scripted before the focus moves: entering the description column
      // opens it, and MoveFocus returns only once it has closed.
      gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [&](HWND search) {
        SendMessageW(GetDlgItem(search, CSearchDlg::kList), LB_SETCURSEL, c.entry, 0);
        gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
      });
      MoveFocus(dlg, 1, Dlg::kColDesc);
      EXPECT_EQ(dlg.m_items.GetSize(), c.lines);
      EXPECT_EQ(Status(dialog), c.status);
    });
  }
}

}  // namespace
