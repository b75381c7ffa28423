// Sales to the cent on paper: a sale of items priced to fractions of a
// cent, with a subtotal line, a discount item and the global discount,
// taxed by a tax group, is one figure on the screen, in the store, on the
// Invoice List, on paper, on the server and on another handheld that
// brings it down; an open invoice the server holds to fractions of a cent
// prints figures that add up.
#include "app/open_amount.h"
#include "bridged_documents.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"
#include "../support/server_sql.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsCents11SaleTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    if (HasFatalFailure()) return;
    // Tea at a third of a cent over 0.33, gift wrapping at a half cent.
    test_support::ExecCompanySql(server_.dataDir(),
                                 "UPDATE list_records SET fields = replace(fields, '[\"unitPrice\",\"4.20\"]', "
                                 "'[\"unitPrice\",\"0.333\"]') WHERE full_name = 'TEA-EB';"
                                 "UPDATE list_records SET fields = replace(fields, '[\"unitPrice\",\"2.00\"]', "
                                 "'[\"unitPrice\",\"1.005\"]') WHERE full_name = 'GIFTWRAP';");
    AddLists();
    RecordPrinting(*app_);
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesWithServerTest::TearDown();
  }
  void AddLists() override {
    Run(SYNC_ITEMS);
    AddCustomer(kCustomer);
    app_->GetDiscountSettings()->SetShortById(DISCOUNT_GLOBAL, 10);
  }
  static void Quantity(HWND dialog, std::vector<int> keys) {
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    for (int key : keys) gwes::test::Tap(dialog, key);
  }
  static std::string Printed() {
    EXPECT_EQ(Bridged().size(), 1u);
    return Bridged().empty() ? std::string() : Bridged().back();
  }

  // The sale's lines typed on the screen, a quantity typed and not yet
  // entered turned with the screen; the total shown, before and after a turn.
  static std::u16string EnterLines(HWND dialog, CInvoiceDlg& screen) {
    screen.m_taxItemBox.SetCurSel(screen.m_taxItemBox.FindStringExact(-1, u"HARBOUR-ALL"));
    screen.OnTaxItemChosen();
    TypeAndEnter(dialog, "TEA-EB");
    Quantity(dialog, {IDC_INVOICE_KEY3});
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    TypeAndEnter(dialog, "GIFTWRAP");
    Quantity(dialog, {IDC_INVOICE_KEY7});
    Rotate(DMDO_90);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    Rotate(DMDO_0);
    TypeAndEnter(dialog, "MUG-BLU");
    Quantity(dialog, {IDC_INVOICE_KEY2});
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    TypeAndEnter(dialog, "SUBTOTAL");
    TypeAndEnter(dialog, "LOYAL10");
    EXPECT_EQ(screen.m_lines.GetSize(), 5);
    if (screen.m_lines.GetSize() > 1) {
      EXPECT_EQ(screen.m_lines[1].GetShortValue(LINE_QUANTITY), 7);
    }
    const std::u16string shown = ItemText(dialog, CInvoiceDlg::kTotal);
    Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), shown);
    Rotate(DMDO_0);
    return shown;
  }
  // A new sale of the customer's, its lines entered, stored and printed.
  static std::u16string TakeAndPrint() {
    std::u16string shown;
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      shown = EnterLines(dialog, screen);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return shown;
  }
  // The paper's rows and figures of the sale below.
  static void ExpectPrintedSale(const std::string& paper) {
    EXPECT_TRUE(Holds(paper, Row("3", "English breakfast tea 250g", "0.33", "1.00"))) << paper;
    EXPECT_TRUE(Holds(paper, Row("7", "Gift wrapping", "1.01", "7.04"))) << paper;
    EXPECT_TRUE(Holds(paper, Row("1", "Loyalty discount 10%", "-10.00", "-10.00"))) << paper;
    // 1.00 + 7.04 + 17.00 + 0.00 - 10.00 = 15.04 of rows, 1.50 of discounts.
    EXPECT_TRUE(Holds(paper, ">Discount</th><th nowrap class=\"ms-grid3-1110-even\" align=\"right\"></th>"
                             "<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">-1.50</th>"))
        << paper;
    EXPECT_EQ(Figure(paper, "Subtotal"), "13.54");
    EXPECT_EQ(Figure(paper, "Tax(7.50%)"), "1.69");
    EXPECT_EQ(Figure(paper, "Total"), "15.23");
    EXPECT_EQ(Figure(paper, "Balance Due"), "15.23");
  }
};

// 3 x 0.333 is 1.00 less 0.10; 7 x 1.005 is 7.04 less 0.70; 2 mugs are
// 17.00 less 1.70; the loyalty line is -10.00 less -1.00. Taxed at 7.50 %:
// 22.54 of taxed lines, 1.69 tax, 13.54 + 1.69 = 15.23.
TEST_F(RoadsCents11SaleTest, ASaleOfFractionsDiscountedAndTaxedIsOneFigureEverywhere) {
  const short id = static_cast<short>(app_->m_nTransactionId);
  EXPECT_EQ(TakeAndPrint(), u"15.23");
  const CSalesRecord stored = Invoice(id);
  EXPECT_EQ(Str(stored.FormatValue(SALES_TOTAL_TO_PAY, 2)), u"15.23");
  EXPECT_EQ(Str(stored.FormatValue(SALES_TAX_TOTAL, 2)), u"1.69");

  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(list, kCustomer);
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kTotal), u"15.23");
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();

  const std::string paper = Printed();
  ExpectPrintedSale(paper);

  Run(SYNC_UPLOAD_ALL_INVOICES);
  const std::vector<std::string> sent = server_.Requests(120);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_BALANCE))), u"15.23") << sent[0];

  // Another handheld of the company brings it down open and prints it alike.
  UseHandheld(1);
  RecordPrinting(*app_);
  Run(SYNC_OPEN_INVOICES);
  short there = -1;
  ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& invoice, DWORD) {
    if (Str(invoice.GetStringValue(SALES_CUSTOMER)) == kCustomer) there = invoice.GetShortValue(SALES_PDAID);
  });
  ASSERT_NE(there, -1);
  const CSalesRecord down = Invoice(there);
  EXPECT_EQ(Str(down.FormatValue(SALES_TOTAL_TO_PAY, 2)), u"15.23");
  EXPECT_EQ(Str(down.FormatValue(SALES_BALANCE, 2)), u"15.23");
  Bridged().clear();
  BuildInvoiceHtml(there, nullptr);
  const std::string again = Printed();
  EXPECT_EQ(Figure(again, "Subtotal"), "13.54") << again;
  EXPECT_EQ(Figure(again, "Tax(7.50%)"), "1.69");
  EXPECT_EQ(Figure(again, "Total"), "15.23");
  EXPECT_EQ(Figure(again, "Balance Due"), "15.23");
  test_support::ExpectNoBoxes();
}

// An open invoice whose figures the server holds to fractions of a cent:
// the paper shows each to the cent, and its subtotal, tax and payments add
// up to the total and balance it shows.
TEST_F(RoadsCents11SaleTest, AnOpenInvoiceOfFractionsFromTheServerPrintsFiguresThatAddUp) {
  struct Case {
    const char* total;
    const char* tax;
    const char* balance;
    const char* subtotal;  // printed
    const char* taxShown;
    const char* totalShown;
    const char* paid;
    const char* due;
  };
  const Case cases[] = {
      {"120.495", "8.395", "120.495", "112.10", "8.40", "120.50", "0", "120.50"},
      {"120.50", "8.395", "120.50", "112.10", "8.40", "120.50", "0", "120.50"},
      {"120.50", "8.40", "60.255", "112.10", "8.40", "120.50", "60.24", "60.26"},
  };
  test_support::ExecCompanySql(server_.dataDir(),
                               "CREATE TABLE held AS SELECT header FROM documents WHERE txn_id = 'IN-T1';");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total + std::string(" ") + c.tax + " " + c.balance);
    auto figure = [](const char* name, const char* from, const char* to) {
      return std::string("'[\"") + name + "\",\"" + from + "\"]', '[\"" + name + "\",\"" + to + "\"]'";
    };
    test_support::ExecCompanySql(server_.dataDir(),
                                 "UPDATE documents SET header = (SELECT replace(replace(replace(header, " +
                                     figure("TaxTotal", "8.40", c.tax) + "), " +
                                     figure("Totaltopay", "120.50", c.total) + "), " +
                                     figure("Balance", "120.50", c.balance) + ") FROM held) WHERE txn_id = 'IN-T1';");
    app_->m_salesTable.Delete();
    Run(SYNC_OPEN_INVOICES);
    CSalesRecord open;
    ASSERT_TRUE(app_->m_salesTable.FindByString(&open, SALES_REF_ID, u"INV-2210", TRUE));
    Bridged().clear();
    BuildInvoiceHtml(open.GetShortValue(SALES_PDAID), nullptr);
    const std::string paper = Printed();
    EXPECT_EQ(Figure(paper, "Subtotal"), c.subtotal);
    EXPECT_EQ(Figure(paper, "Tax(0.00%)"), c.taxShown) << paper;
    EXPECT_EQ(Figure(paper, "Total"), c.totalShown);
    EXPECT_EQ(Figure(paper, "Payments/Credits"), c.paid);
    EXPECT_EQ(Figure(paper, "Balance Due</font>"), c.due);
  }
  test_support::ExpectNoBoxes();
}

}  // namespace
