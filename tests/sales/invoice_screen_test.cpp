// The invoice screen driven through its template: totals, tax and
// discounts on both back-end kinds, keypad line entry, storing, leaving,
// printing to the viewer, estimates, the Customer page's invoice road, and
// screenshots of the screens in both orientations.
#include "mfc/cfile.h"
#include "resources/resource.h"
#include "sales/invoice_header_dlg.h"
#include "sales/invoice_print.h"
#include "sales_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace sales_test;

namespace {

// This fixture runs the invoice screen in a given mode, with a test's action called inside the
// modal loop. Two members pass information between a test and RunScreen: supplied_ prepares the
// dialog before it opens, and ended_ says that the action has closed it.
class InvoiceTest : public SalesTest {
 protected:
  // Runs the screen in a mode; the action runs inside its modal loop.
  INT_PTR RunScreen(int mode, const std::function<void(CInvoiceDlg&, HWND)>& action, BOOL supplied = FALSE) {
    CInvoiceDlg dlg(nullptr);
    dlg.m_nTransactionKind = mode;
    if (supplied) {
      // Set before DoModal, so that the screen finds the invoice when it opens. A test that passes
      // TRUE must have assigned supplied_, because calling an empty std::function throws.
      dlg.m_bSupplied = TRUE;
      supplied_(dlg);
    }
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      action(dlg, dialog);
      if (!ended_) dlg.EndDialog(IDCANCEL);
      // Reset so that a second RunScreen in the same test closes its own screen.
      ended_ = false;
    });
    return dlg.DoModal();
  }
  // Selecting by code sends no change notification, so the handler that works out the tax again is
  // called by hand.
  static void ChooseTaxItem(CInvoiceDlg& dlg, const char16_t* code) {
    dlg.m_taxItemBox.SelectString(-1, code);
    dlg.OnTaxItemChosen();
  }
  std::function<void(CInvoiceDlg&)> supplied_;
  bool ended_ = false;  // the action ended the screen itself
};

TEST_F(InvoiceTest, TaxFromTheChosenItemAppliesToActiveLinesAndTheTotalAddsTheStoredTax) {
  AddProduct(u"TAX8", u"State tax", 8.00, u"", u"Sales Tax Item");
  AddProduct(u"GRP", u"Tax group", 1.234, u"", u"Sales Tax Group");
  // Both codes carry a rate of 0: here a code only says whether a line is taxable, and the rate
  // comes from the chosen tax item.
  AddTaxCode(u"T", 0, TRUE);
  AddTaxCode(u"N", 0, FALSE);
  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Invoice");
    // Tax items first, then tax groups.
    ASSERT_EQ(dlg.m_taxItemBox.GetCount(), 2);
    CString first;
    dlg.m_taxItemBox.GetLBText(0, first);
    EXPECT_EQ(Str(first), u"TAX8");
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 2);  // header and entry row
    EXPECT_EQ(Str(dlg.m_grid.GetItemText(1, CInvoiceDlg::kColQty)), u"1");

    dlg.m_lines.Add(Line(u"A", 2, 5.00, u"T"));
    dlg.m_lines.Add(Line(u"B", 1, 3.00, u"N"));
    // Lines added straight to m_lines bypass the entry road, so the totals have to be refreshed by
    // hand.
    dlg.RefreshTotals();
    EXPECT_NEAR(dlg.m_dTotal, 13.00, 1e-9);  // no tax item chosen yet
    ChooseTaxItem(dlg, u"TAX8");
    // 8% applies to the 10.00 of line A only, which gives 0.80 on top of 13.00. Taxing B as well
    // would give 14.04.
    EXPECT_NEAR(dlg.m_dTotal, 13.80, 1e-9);
    EXPECT_EQ(Str(dlg.m_invoice.GetStringValue(SALES_TAX_PER)), u"8.00");
    EXPECT_NEAR(dlg.m_invoice.GetDoubleValue(SALES_TAX_TOTAL), 0.80, 1e-6);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"13.80");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(8.00%) 0.80");

    // A tax of 1.234 is stored as 1.23, and the total adds what is stored,
    // so that subtotal + tax = total on every copy of the document.
    dlg.m_lines.RemoveAll();
    dlg.m_lines.Add(Line(u"A", 1, 100.00, u"T"));
    // Choosing the item also refreshes the totals, so the replaced line needs no separate call.
    ChooseTaxItem(dlg, u"GRP");
    const double tax = dlg.m_invoice.GetDoubleValue(SALES_TAX_TOTAL);
    EXPECT_NEAR(tax, 1.23, 1e-6);
    // The total is 101.23, not 101.234: it is built from the rounded tax.
    EXPECT_NEAR(dlg.m_dTotal - tax, 100.00, 1e-9);
  });
}

TEST_F(InvoiceTest, DiscountRulesAndTheGlobalDiscountPerLine) {
  // One line and one discount rule for each row. An amountType of 0 makes amount a percentage, and
  // 1 makes it a sum off each unit. The rule reaches only the units that fill whole groups, while
  // global is a percentage of the whole line.
  struct Case {
    short q;
    double p;
    short group;
    double amount;
    short amountType;
    short total;
    short global;
    bool brand;  // the rule is the brand's (the product's own rule is a decoy)
    double net;
  } cases[] = {
      {7, 2.00, 3, 10, 0, 1, 0, false, 12.80},  // two whole groups: 6 units at 10 %
      {7, 2.00, 3, 0.5, 1, 1, 0, false, 11.00},  // an amount per unit
      {5, 2.00, 3, 10, 0, 1, 0, false, 9.40},    // one group
      {2, 2.00, 3, 10, 0, 1, 0, false, 4.00},    // smaller than one group
      {7, 2.00, 3, 0.5, 1, 2, 5, false, 11.00},  // total 2: the rule only
      {7, 2.00, 3, 0.5, 1, 5, 5, false, 13.30},  // total 5: the global only
      {7, 2.00, 3, 0.5, 1, 1, 0, true, 11.00},   // the brand's rule wins
      {-2, 2.00, 3, 0.5, 1, 1, 5, false, -3.80}, // negative: global with its sign
  };
  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND) {
    // One screen serves every row, so the cache, the global discount and the lines are set afresh
    // in each round.
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
      // Each row uses the same product code, so an entry left in the cache could be found in place
      // of the new rule.
      app_->m_discountCache.RemoveAll();
      CDiscountInfoRecord info;
      info.m_product.SetStringById(PRODUCT_CODE, u"R");
      info.m_product.SetStringById(LIST_FULLNAME, u"R");
      info.m_product.m_bValid = TRUE;
      info.m_bValid = TRUE;
      CProductDiscountRecord rule;
      rule.SetDoubleById(RULE_AMOUNT, c.amount);
      rule.SetShortById(RULE_TYPE, c.amountType);
      rule.SetShortById(RULE_GROUP, c.group);
      rule.SetShortById(RULE_TOTAL, c.total);
      rule.m_bValid = TRUE;
      CProductDiscountRecord decoy;
      // Half off every unit would make 14.00 into 7.00, far from the 11.00 expected, so the wrong
      // rule cannot pass unnoticed.
      decoy.SetDoubleById(RULE_AMOUNT, 50);
      decoy.SetShortById(RULE_TYPE, 0);
      decoy.SetShortById(RULE_GROUP, 1);
      decoy.m_bValid = TRUE;
      info.m_productRule = c.brand ? decoy : rule;
      // The product's rule stays valid in the brand row too, so the brand's rule has to win over
      // it and not merely fill a gap.
      info.SetBoolById(INFO_VALID_PRODUCT, TRUE);
      if (c.brand) {
        info.m_brandRule = rule;
        info.SetBoolById(INFO_VALID_BRAND, TRUE);
      }
      app_->m_discountCache.Add(info);
      app_->m_discountSettings.SetShortById(DISCOUNT_GLOBAL, c.global);
      dlg.m_lines.RemoveAll();
      dlg.m_lines.Add(Line(u"R", c.q, c.p, u""));
      dlg.RefreshTotals();
      // For the first row: 7 x 2.00 = 14.00, and 6 units at 10% take off 1.20, leaving 12.80. For
      // the last: 2 units do not fill a group of 3, so only the global 5% applies, bringing -4.00
      // to -3.80.
      EXPECT_NEAR(dlg.m_dTotal, c.net, 1e-5) << "q " << c.q << " total " << c.total;
    }
    // Both discounts switched off: the net is q x p.
    app_->m_discountSettings.SetBoolById(DISCOUNT_DISABLE_GLOBAL, TRUE);
    app_->m_discountSettings.SetBoolById(DISCOUNT_DISABLE_INDIVIDUAL, TRUE);
    // The last row's line, -2 x 2.00, is still on the screen. The switches are set only after the
    // loop because they would cancel the discounts it checks.
    dlg.RefreshTotals();
    EXPECT_NEAR(dlg.m_dTotal, -4.00, 1e-9);
  });
}

TEST_F(InvoiceTest, KeypadRoadWithTaxPerLineGrossesUpOnceAndDeletes) {
  // Set before the screen opens: with this back end tax belongs to each line, and the tax item box
  // is hidden.
  app_->m_strBackEndName = u"QuickBook Desk";
  AddTaxCode(u"TX", 8.00, TRUE);
  AddProduct(u"P100", u"Widget", 12.50, u"TX");
  AddProduct(u"Q200", u"Gadget", 4.00, u"");
  // The type is in lower case here, so the refusal below cannot depend on capitals.
  AddProduct(u"TG1", u"County tax", 2.00, u"", u"sales tax group");
  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND dialog) {
    EXPECT_FALSE(::IsWindowVisible(GetDlgItem(dialog, CInvoiceDlg::kTaxItemBox)));
    TypeAndEnter(dialog, "P100");
    ASSERT_EQ(dlg.m_lines.GetSize(), 1);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"P100 12.50");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"Tax: 1.00(8.00%)");
    // The grid shows the price with tax, 12.50 + 8% = 13.50, while the status line shows it
    // without.
    EXPECT_EQ(Str(dlg.m_grid.GetItemText(1, CInvoiceDlg::kColPrice)), u"13.50");
    EXPECT_NEAR(dlg.m_dTotal, 13.50, 1e-9);
    EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 2);  // the cursor is in the new entry row

    // A tax item is refused.
    TypeAndEnter(dialog, "TG1");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"TG1 is a tax Item");
    EXPECT_EQ(dlg.m_lines.GetSize(), 1);
    // The refused code stays in the entry cell; it is cleared before the next keys are pressed.
    gwes::test::Command(dialog, CInvoiceDlg::kClear);

    // Qty on the entry row hands the key to the last line; digits collect
    // in the cell and the line changes only when it is entered.
    gwes::test::Command(dialog, CInvoiceDlg::kQty);
    for (int key : {IDC_INVOICE_KEY1, IDC_INVOICE_KEY2, CInvoiceDlg::kPoint, IDC_INVOICE_KEY5})
      gwes::test::Command(dialog, key);
    EXPECT_EQ(Shown(dlg, 1, CInvoiceDlg::kColQty), u"12.5");
    EXPECT_EQ(dlg.m_lines[0].GetShortValue(LINE_QUANTITY), 1);
    // Without this the 2 would be added to the 12.5 still in the cell.
    gwes::test::Command(dialog, CInvoiceDlg::kClear);
    gwes::test::Command(dialog, IDC_INVOICE_KEY2);  // "2"
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(dlg.m_lines[0].GetShortValue(LINE_QUANTITY), 2);
    // Rebuilt from its cells, the line keeps its price: tax is added once.
    EXPECT_NEAR(dlg.m_lines[0].GetDoubleValue(LINE_PRICE), 13.50, 1e-9);
    // 2 x 13.50. Had the tax been added again, the price would be 14.58 and the total 29.16.
    EXPECT_NEAR(dlg.m_dTotal, 27.00, 1e-9);

    // Same code twice makes two lines; Delete on the first removes it.
    TypeAndEnter(dialog, "Q200");
    TypeAndEnter(dialog, "Q200");
    ASSERT_EQ(dlg.m_lines.GetSize(), 3);
    // 27.00 and twice 4.00; Q200 has no tax code, so its price is unchanged.
    EXPECT_NEAR(dlg.m_dTotal, 35.00, 1e-9);
    // Row 0 is the header, so grid row 1 is m_lines[0].
    dlg.m_grid.SetFocusCell(1, 0);
    gwes::test::Command(dialog, CInvoiceDlg::kDelete);
    ASSERT_EQ(dlg.m_lines.GetSize(), 2);
    EXPECT_EQ(Str(dlg.m_lines[0].GetStringValue(LINE_CODE)), u"Q200");
    EXPECT_NEAR(dlg.m_dTotal, 8.00, 1e-9);
    // The header, two lines and the entry row.
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 4);
  });
}

TEST_F(InvoiceTest, LettersInAQuantityOrPriceLeaveTheLineAndAskForANumber) {
  AddProduct(u"A1", u"Apple box", 10.00, u"");
  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND dialog) {
    TypeAndEnter(dialog, "A1");
    ASSERT_EQ(dlg.m_lines.GetSize(), 1);
    for (int col : {CInvoiceDlg::kColQty, CInvoiceDlg::kColPrice}) {
      SCOPED_TRACE(col);
      // Kept so that the good text can be put back; otherwise the quantity's "abc" would still be
      // in the row when the price is tried.
      const CString kept = dlg.m_grid.GetItemText(1, col);
      // Written straight into the cell, so that only the check made on Enter is tested and not the
      // way letters get there.
      dlg.m_grid.SetItemText(1, col, u"abc");
      dlg.m_grid.SetFocusCell(1, col);
      gwes::test::Command(dialog, CInvoiceDlg::kEnter);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Please enter a number.");
      EXPECT_EQ(dlg.m_lines[0].GetShortValue(LINE_QUANTITY), 1);
      EXPECT_NEAR(dlg.m_lines[0].GetDoubleValue(LINE_PRICE), 10.00, 1e-9);
      EXPECT_NEAR(dlg.m_dTotal, 10.00, 1e-9);
      dlg.m_grid.SetItemText(1, col, kept);
    }
  });
}

TEST_F(InvoiceTest, StoreWritesThePaidInvoiceAndClearsTheScreen) {
  AddProduct(u"A1", u"Apple box", 10.00, u"");
  AddProduct(u"B1", u"Bread", 1.40, u"");
  app_->m_strStaffId = u"S7";
  app_->m_strStaffName = u"Pat";
  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND dialog) {
    const int before = app_->m_nTransactionId;
    // Storing an empty invoice has to be a plain no-op: no number is used and no amount is
    // reported.
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);  // nothing on the screen yet
    EXPECT_EQ(app_->m_nTransactionId, before);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"");

    TypeAndEnter(dialog, "A1");
    gwes::test::Command(dialog, CInvoiceDlg::kQty);
    // Qty moves to the last line's quantity; Clear empties it so that the 2 is the whole value.
    gwes::test::Command(dialog, CInvoiceDlg::kClear);
    gwes::test::Command(dialog, IDC_INVOICE_KEY2);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    TypeAndEnter(dialog, "B1");
    // 2 x 10.00 + 1.40. An ASSERT, since the stored amounts checked below depend on it.
    ASSERT_NEAR(dlg.m_dTotal, 21.40, 1e-9);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EXPECT_EQ(app_->m_nTransactionId, before + 1);
    // The amount stays on the status line after the screen has been cleared, while the total is
    // already back to 0.00.
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Amount: 21.40");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"0.00");
    EXPECT_EQ(dlg.m_lines.GetSize(), 0);
    EXPECT_EQ(dlg.m_grid.GetRowCount(), 2);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Customer");
    // The next invoice carries the staff member again.
    EXPECT_EQ(Str(dlg.m_invoice.GetStringValue(SALES_STAFF_ID)), u"S7");

    CSalesRecord stored;
    // The sale took the number the counter held before Store.
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, static_cast<short>(before), TRUE));
    EXPECT_EQ(stored.GetShortValue(SALES_STATUS), 1);
    // Store records the sale as paid in full: the same 21.40 stands in each of these fields.
    for (WORD field : {SALES_TOTAL_TO_PAY, SALES_CASH, SALES_NET_BOX, SALES_BALANCE})
      EXPECT_NEAR(stored.GetDoubleValue(field), 21.40, 1e-9) << field;
    EXPECT_EQ(stored.GetDoubleValue(SALES_CASH_BOX), 0);
    EXPECT_EQ(stored.GetDoubleValue(SALES_VISA_BOX), 0);
    EXPECT_EQ(Str(stored.GetStringValue(SALES_STAFF_ID)), u"S7");
    ASSERT_EQ(stored.m_items.GetSize(), 2);
    // Lines are tied to their invoice by its number.
    EXPECT_EQ(stored.m_items[0].GetShortValue(LINE_DOC_ID), before);
  });
}

TEST_F(InvoiceTest, LeaveAsksOnlyWithASaleAndNoStoresNothing) {
  AddProduct(u"A1", u"Apple box", 10.00, u"");
  // With no lines, Leave closes the screen with IDOK and asks nothing.
  EXPECT_EQ(RunScreen(CInvoiceDlg::kInvoice,
                      [&](CInvoiceDlg&, HWND dialog) {
                        gwes::test::Command(dialog, CInvoiceDlg::kCmdLeave);
                        // The action has closed the screen itself, so RunScreen must not end it a
                        // second time.
                        ended_ = true;
                      }),
            IDOK);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());

  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND dialog) {
    TypeAndEnter(dialog, "A1");
    // Cancel keeps both the screen and its line, so the same sale can then be left with No.
    wince::ScriptMessageBoxAnswer(IDCANCEL);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdLeave);
    EXPECT_EQ(gwes::test::ActiveModal(), dialog);
    EXPECT_EQ(dlg.m_lines.GetSize(), 1);
    wince::ScriptMessageBoxAnswer(IDNO);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdLeave);
    ended_ = true;
  });
  // One question for each Leave of the second screen, none from the empty first one.
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 2u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"Save record?");
  EXPECT_EQ(app_->m_salesTable.HasRows(), 0);
}

TEST_F(InvoiceTest, PrintStoresAndFillsTheTemplateForTheViewer) {
  AddProduct(u"A1", u"Apple <box>", 2.50, u"");
  // Printing to the server is switched off and preview on, so the document ends up in a local HTML
  // file the test can read.
  app_->m_bPrintToServer = FALSE;
  app_->m_bPrintPreview = TRUE;
  app_->m_strCompanyName = u"Shop";
  // The blank line in the middle is there to show that the printed address drops it.
  app_->m_strCompanyAddress = u"1 Road\r\n\r\nTown";
  int id = 0;
  RunScreen(CInvoiceDlg::kInvoice, [&](CInvoiceDlg& dlg, HWND dialog) {
    // Read before the sale is stored, as it names both the record and the HTML file looked up
    // afterwards.
    id = app_->m_nTransactionId;
    dlg.m_invoice.SetStringById(SALES_CUSTOMER, u"Smith:Kitchen");
    TypeAndEnter(dialog, "A1");
    gwes::test::Command(dialog, CInvoiceDlg::kQty);
    gwes::test::Command(dialog, CInvoiceDlg::kClear);
    gwes::test::Command(dialog, IDC_INVOICE_KEY3);  // "3"
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
  });
  CSalesRecord stored;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, static_cast<short>(id), TRUE));
  EXPECT_EQ(stored.GetDoubleValue(SALES_NET_BOX), 0);  // the print button leaves the boxes
  EXPECT_NEAR(stored.GetDoubleValue(SALES_CASH), 7.50, 1e-9);

  const std::string bytes = InvoiceHtmlFile(static_cast<short>(id));
  ASSERT_FALSE(bytes.empty());
  const std::string pid = "Invoice #PID:" + std::to_string(id);
  EXPECT_NE(bytes.find(pid), std::string::npos) << bytes.substr(0, 400);
  EXPECT_NE(bytes.find("align=\"right\">3</th>"), std::string::npos);
  EXPECT_NE(bytes.find(">2.50</th>"), std::string::npos);
  EXPECT_NE(bytes.find(">7.50</th>"), std::string::npos);
  EXPECT_NE(bytes.find("Apple &lt;box&gt;"), std::string::npos);  // stored text is not markup
  EXPECT_NE(bytes.find("Shop<br/>1 Road<br/>Town"), std::string::npos);
  // Of "Smith:Kitchen", the job has to appear as a text of its own.
  EXPECT_NE(bytes.find(">Kitchen<"), std::string::npos);
  // No tax item was chosen, so the rate is printed as zero and not left out.
  EXPECT_NE(bytes.find("Tax(0.00%)"), std::string::npos);
  // A #BQ left in the text would be a template field that was not filled in.
  EXPECT_EQ(bytes.find("#BQ"), std::string::npos);
}

TEST_F(InvoiceTest, EstimateModeStoresAnEstimateOnly) {
  AddProduct(u"A1", u"Apple box", 10.00, u"");
  RunScreen(CInvoiceDlg::kEstimate, [&](CInvoiceDlg& dlg, HWND dialog) {
    EXPECT_EQ(gwes::test::WindowText(dialog), u"Estimate");
    TypeAndEnter(dialog, "A1");
    test_support::ScreenshotsWithPanelDown("invoice_estimate");
    // In this mode the print button stores an estimate and clears the screen; the sales table
    // stays empty.
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Amount: 10.00");
    EXPECT_EQ(dlg.m_lines.GetSize(), 0);
  });
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 1);
  EXPECT_EQ(app_->m_salesTable.HasRows(), 0);
}

TEST_F(InvoiceTest, ASuppliedInvoiceShowsItsLinesCustomerAndTotal) {
  supplied_ = [](CInvoiceDlg& dlg) {
    dlg.m_invoice.SetStringById(SALES_CUSTOMER_IC, u"C42");
    dlg.m_invoice.m_items.Add(Line(u"A", 1, 1.00, u""));
    dlg.m_invoice.m_items.Add(Line(u"B", 2, 0.00005, u""));
    dlg.m_invoice.m_items.Add(Line(u"C", 1, 12.5, u""));
    dlg.m_invoice.m_bValid = TRUE;
  };
  RunScreen(
      CInvoiceDlg::kInvoice,
      [&](CInvoiceDlg& dlg, HWND dialog) {
        // The header, three supplied lines and the entry row.
        EXPECT_EQ(dlg.m_grid.GetRowCount(), 5);
        // With no customer name set, the button shows the customer code.
        EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"C42");
        // A price this small is shown as an empty cell, not as 0.00.
        EXPECT_EQ(Str(dlg.m_grid.GetItemText(2, CInvoiceDlg::kColPrice)), u"");
        EXPECT_EQ(Str(dlg.m_grid.GetItemText(3, CInvoiceDlg::kColPrice)), u"12.50");
        // 1.00 + 2 x 0.00005 + 12.50 = 13.5001, shown to the cent.
        EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"13.50");
      },
      TRUE);
}

TEST_F(InvoiceTest, CustomerPageOpensTheHeaderThenTheScreenWithItsValues) {
  AddProduct(u"A1", u"Apple box", 1234.56, u"");
  AddTaxCode(u"T", 0, TRUE);
  AddCustomer(u"Smith");
  app_->m_bAutoInvoiceNo = TRUE;
  // Both scripts are queued before ChooseCustomerZone, which opens the header and then, on Next,
  // the invoice screen.
  gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CDocHeaderDlg::kNumber), u"00001");
    SetWindowTextW(GetDlgItem(GetDlgItem(dialog, CDocHeaderDlg::kCustomer), 1001), u"Smith");
    SetDlgItemTextW(dialog, CDocHeaderDlg::kCustomer, u"Smith");
    gwes::test::ScreenshotsInBothOrientations("invoice_header");
    gwes::test::Command(dialog, CInvoiceHeaderDlg::kIds.cmdNext);
  });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kCustomerButton), u"Smith");
    TypeAndEnter(dialog, "A1");
    // A four-figure price shows whole in either orientation.
    auto* screen = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
    for (DWORD orientation : {DMDO_0, DMDO_90}) {
      Rotate(orientation);
      CGridCellBase* price = screen->m_grid.GetCell(1, CInvoiceDlg::kColPrice);
      ASSERT_NE(price, nullptr);
      EXPECT_EQ(Str(price->GetText()), u"1234.56");
      // Compares the width the text needs with the column's width, which may change with the turn.
      EXPECT_LE(price->GetCellExtent(nullptr).cx, screen->m_grid.GetColumnWidth(CInvoiceDlg::kColPrice));
    }
    gwes::test::ScreenshotsInBothOrientations("invoice");
    EndDialog(dialog, IDCANCEL);
  });
  ChooseCustomerZone(CenterZone::CustomerInvoices);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

// More lines than the grid shows: the columns leave the vertical scroll
// bar its room (no sideways bar costs another row) and the row being
// entered stays whole in view after each turn of the screen.
TEST_F(InvoiceTest, MoreLinesThanFitLeaveTheScrollBarItsRoomAndTheEnteredRowInView) {
  supplied_ = [](CInvoiceDlg& dlg) {
    dlg.m_invoice.SetStringById(SALES_CUSTOMER_IC, u"Harbour Street Provisions");
    const char16_t* codes[] = {u"Apples", u"Bread", u"Cheese", u"Dates", u"Eggs", u"Flour",
                               u"Grapes", u"Honey", u"Icing", u"Jam", u"Kale", u"Leeks"};
    short qty = 1;
    // Quantities run from 1 to 12, so each row can be told apart in the screenshots.
    for (const char16_t* code : codes) dlg.m_invoice.m_items.Add(Line(code, qty++, 2.25, u"Tax"));
    dlg.m_invoice.m_bValid = TRUE;
  };
  RunScreen(
      CInvoiceDlg::kInvoice,
      [&](CInvoiceDlg& dlg, HWND) {
        CGridCtrl& grid = dlg.m_grid;
        // With the header and twelve lines above it, the entry row is row 13.
        const int entered = grid.GetRowCount() - 1;
        grid.SetFocusCell(entered, CInvoiceDlg::kColQty);
        grid.EnsureVisible(entered, CInvoiceDlg::kColQty);
        // Landscape comes first because the screen opens upright; that way both passes are real
        // turns.
        for (DWORD orientation : {DMDO_90, DMDO_0}) {
          SCOPED_TRACE(orientation == DMDO_90 ? "landscape" : "portrait");
          Rotate(orientation);
          gwes::test::Pump();
          CRect client, area, row;
          grid.GetClientRect(&client);
          area = grid.GetDataArea();
          EXPECT_LT(area.Width(), client.Width());     // the vertical bar is shown
          EXPECT_EQ(area.Height(), client.Height());   // and no sideways one
          int columns = 0;
          for (int col = 0; col < grid.GetColumnCount(); ++col) columns += grid.GetColumnWidth(col);
          EXPECT_LE(columns, area.Width());
          // The rectangle can be used only if the call succeeds, so the test stops here when the
          // cell has none.
          ASSERT_TRUE(grid.GetCellRect(entered, CInvoiceDlg::kColQty, &row));
          EXPECT_GE(row.top, 0);
          // Together with the check on the top edge, this means that the row is neither cut off
          // nor scrolled out of view.
          EXPECT_LE(row.bottom, area.bottom);
        }
        gwes::test::ScreenshotsInBothOrientations("invoice_many_lines");
      },
      TRUE);
}

TEST_F(InvoiceTest, EstimateHeaderScreenshots) {
  CEstimateDlg header(nullptr);
  header.m_strCustomer = u"Jones";
  // A fixed date keeps the screenshots the same from run to run.
  header.m_strDate = u"2026-12-18";
  gwes::test::OnModal(CEstimateDlg::kIds.portrait, [](HWND dialog) {
    gwes::test::ScreenshotsInBothOrientations("estimate_header");
    EndDialog(dialog, IDCANCEL);
  });
  header.DoModal();
}

}  // namespace
