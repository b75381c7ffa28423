// Sale lines changed on the invoice screen after they were taken: a price
// that includes its tax, a price typed to a half cent, and the tax line
// with tax per line. What the screen shows is what the invoice stores and
// what goes up to the server.
#include "app/open_amount.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/box_turns.h"
#include "../support/message_boxes.h"
#include "../support/request_lines.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsPrices9LinesTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    // The items download logs on and brings the tax codes (TAX at 7.50 %).
    Run(SYNC_ITEMS);
    AddCustomer(kCustomer);
  }
  void TearDown() override {
    Rotate(DMDO_0);
    SalesWithServerTest::TearDown();
  }
  // Tax rides on each line from now on; the session stays open.
  void CarryTaxPerLine() { app_->m_strBackEndName = u"QuickBook Desk"; }

  // A new invoice of the customer's taken on the screen by `walk` and stored.
  void TakeNew(const Walk& walk) {
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      walk(dialog, screen);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
  }
  // The cell of the first line tapped, cleared, the text typed and entered.
  static void PutIntoCell(HWND dialog, CInvoiceDlg& screen, int col, const char* text) {
    test_support::TapGridCell(screen.m_grid, 1, col);
    gwes::test::Tap(dialog, CInvoiceDlg::kClear);
    gwes::test::Type(text);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
  }
  // The tax code chosen from the first line's tax list.
  static void ChooseTaxCode(HWND dialog, CInvoiceDlg& screen, const char16_t* code) {
    screen.EditGridCell(1, CInvoiceDlg::kColTax);
    HWND list = test_support::DropDownInCell(screen.m_grid);
    ASSERT_NE(list, nullptr);
    const LRESULT option = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(code));
    ASSERT_GE(option, 0);
    test_support::TapOption(list, static_cast<int>(option));
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(Str(screen.m_grid.GetItemText(1, CInvoiceDlg::kColTax)), code);
  }
  CSalesRecord Stored() {
    CSalesRecord invoice;
    EXPECT_TRUE(app_->m_salesTable.FindByString(&invoice, SALES_CUSTOMER, kCustomer, TRUE));
    return invoice;
  }
  // The values of the first line of the last invoice that went up, by name.
  std::map<std::string, std::string> SentLine() {
    const std::vector<std::string> sent = server_.Requests(120);
    if (sent.empty()) {
      ADD_FAILURE() << "no invoice went up";
      return {};
    }
    const auto lines = test_support::RequestLines(sent.back());
    return lines.empty() ? std::map<std::string, std::string>() : lines[0];
  }
};

// A product priced with its tax in: a change of its line's quantity, tax
// code or price, a turn between them, and an opening again from the list
// never add the tax on top; it goes up as the price it is.
TEST_F(RoadsPrices9LinesTest, APriceThatIncludesItsTaxHasNoTaxAddedWhenItsLineChanges) {
  CarryTaxPerLine();
  AddProduct(u"HAMPER-G", u"Gift hamper, tax in", 10.00, u"TAX", u"Inventory Assembly", TRUE);
  TakeNew([&](HWND dialog, CInvoiceDlg& screen) {
    TypeAndEnter(dialog, "HAMPER-G");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"10.00");
    PutIntoCell(dialog, screen, CInvoiceDlg::kColQty, "2");
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), u"10.00");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"20.00");
    Rotate(DMDO_90);
    ChooseTaxCode(dialog, screen, u"NON");
    ChooseTaxCode(dialog, screen, u"TAX");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"20.00");
    Rotate(DMDO_0);
    PutIntoCell(dialog, screen, CInvoiceDlg::kColPrice, "12");
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), u"12.00");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"24.00");
  });
  CSalesRecord stored = Stored();
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_TRUE(stored.m_items[0].GetBoolValue(LINE_INCLUDE_VAT));
  EXPECT_DOUBLE_EQ(stored.m_items[0].GetDoubleValue(LINE_PRICE), 12.00);
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(SALES_TOTAL_TO_PAY), 24.00);

  Reopen(kCustomer, [&](HWND dialog, CInvoiceDlg& screen) {
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"24.00");
    PutIntoCell(dialog, screen, CInvoiceDlg::kColQty, "3");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"36.00");
  });
  stored = Stored();
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_DOUBLE_EQ(stored.m_items[0].GetDoubleValue(LINE_PRICE), 12.00);
  EXPECT_DOUBLE_EQ(stored.GetDoubleValue(SALES_TOTAL_TO_PAY), 36.00);

  Run(SYNC_UPLOAD_ALL_INVOICES);
  EXPECT_EQ(Stored().GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_DOUBLE_EQ(Stored().GetDoubleValue(SALES_BALANCE), 36.00) << "the server holds open";
  std::map<std::string, std::string> line = SentLine();
  EXPECT_EQ(std::stod(line["UnitPrice"]), 12.00);
  EXPECT_EQ(line["Quantity"], "3");
}

// A price typed to a fraction of a cent shows to the cent, and the line
// holds the price it shows: its quantity, the total, the stored line and
// the one that goes up all go by it. With tax per line the cent typed is
// the price before the tax.
TEST_F(RoadsPrices9LinesTest, APriceTypedToAFractionOfACentIsTheCentItShows) {
  struct Case {
    const char* typed;
    const char* quantity;
    bool taxPerLine;
    const char16_t* shown;
    const char16_t* total;
    double sentPrice;
  };
  const Case cases[] = {
      {"1.005", "3", false, u"1.01", u"3.03", 1.01},
      {"0.125", "4", false, u"0.13", u"0.52", 0.13},
      {"-2.345", "2", false, u"-2.35", u"-4.70", -2.35},
      // 9.995 is 10.00 before the tax; 10.75 with it.
      {"9.995", "3", true, u"10.75", u"32.25", 10.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.taxPerLine) CarryTaxPerLine();
    const short id = static_cast<short>(app_->m_nTransactionId);
    TakeNew([&](HWND dialog, CInvoiceDlg& screen) {
      TypeAndEnter(dialog, "MUG-BLU");
      PutIntoCell(dialog, screen, CInvoiceDlg::kColQty, c.quantity);
      PutIntoCell(dialog, screen, CInvoiceDlg::kColPrice, c.typed);
      EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), c.shown);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), c.total);
      Rotate(DMDO_90);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), c.total);
      Rotate(DMDO_0);
    });
    const CSalesRecord stored = Invoice(id);
    ASSERT_EQ(stored.m_items.GetSize(), 1);
    EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_TOTAL_TO_PAY))), c.total);

    Run(SYNC_UPLOAD_ALL_INVOICES);
    EXPECT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
    EXPECT_EQ(Str(AmountText(Invoice(id).GetDoubleValue(SALES_BALANCE))), c.total) << "the server holds open";
    std::map<std::string, std::string> line = SentLine();
    EXPECT_NEAR(std::stod(line["UnitPrice"]), c.sentPrice, 1e-9);
    EXPECT_EQ(line["Quantity"], c.quantity);
  }
}

// With tax per line, the tax line of a line says the cent its amount
// takes: 4 x 12.50 at 8.25 % is 4.125, and the line of 54.125 is 54.13.
// So says it when the line is entered and when its row is tapped again.
TEST_F(RoadsPrices9LinesTest, TheTaxLineSaysTheCentTheLineTakes) {
  CarryTaxPerLine();
  AddTaxCode(u"TAX825", 8.25, TRUE);
  AddProduct(u"LAMP", u"Desk lamp", 12.50, u"TAX825");
  struct Case {
    const char* quantity;
    const char16_t* taxLine;
    const char16_t* total;
  };
  const Case cases[] = {
      {"4", u"Tax: 4.13(8.25%)", u"54.13"},
      {"-4", u"Tax: -4.13(8.25%)", u"-54.13"},
      {"3", u"Tax: 3.09(8.25%)", u"40.59"},
  };
  TakeNew([&](HWND dialog, CInvoiceDlg& screen) {
    TypeAndEnter(dialog, "LAMP");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"Tax: 1.03(8.25%)");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.quantity);
      PutIntoCell(dialog, screen, CInvoiceDlg::kColQty, c.quantity);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), c.taxLine);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), c.total);
      test_support::SelectGridCell(dialog, CInvoiceDlg::kGrid, 1, CInvoiceDlg::kColQty);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), c.taxLine);
    }
  });
  EXPECT_NEAR(Stored().GetDoubleValue(SALES_TOTAL_TO_PAY), 40.59, 1e-9);
}

// The status line names the price of the line taken as its cell and the
// total show it, for a product's price of a fraction of a cent (0.125 and
// 2.675, whose doubles lie on and just below the half) and for one typed.
TEST_F(RoadsPrices9LinesTest, TheStatusLineSaysThePriceTheCellShows) {
  AddProduct(u"CLIP8", u"Clip", 0.125, u"NON");
  AddProduct(u"TAG", u"Gift tag", 2.675, u"NON");
  AddProduct(u"CREDIT", u"Credit", -0.125, u"NON");
  struct Case {
    const char* code;
    const char* typedPrice;  // nullptr: the product's own
    const char16_t* status;
    const char16_t* cell;
  };
  const Case cases[] = {
      {"CLIP8", nullptr, u"CLIP8 0.13", u"0.13"},
      {"TAG", nullptr, u"TAG 2.68", u"2.68"},
      {"CREDIT", nullptr, u"CREDIT -0.13", u"-0.13"},
      {"MUG-BLU", "1.005", u"Blue stoneware mug 1.01", u"1.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TakeNew([&](HWND dialog, CInvoiceDlg& screen) {
      TypeAndEnter(dialog, c.code);
      if (c.typedPrice != nullptr) PutIntoCell(dialog, screen, CInvoiceDlg::kColPrice, c.typedPrice);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), c.status);
      EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColPrice), c.cell);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), c.cell);
    });
  }
}

// A tax item's rate of three decimals shows on the tax line as the
// document keeps it and the paper prints it.
TEST_F(RoadsPrices9LinesTest, TheTaxLineShowsTheRateTheDocumentKeeps) {
  AddProduct(u"STATE-NJ", u"State tax", 6.625, u"", u"Sales Tax Item");
  app_->m_bPrintToServer = FALSE;
  app_->m_bPrintPreview = TRUE;
  const short id = static_cast<short>(app_->m_nTransactionId);
  TakeNew([&](HWND dialog, CInvoiceDlg& screen) {
    screen.m_taxItemBox.SelectString(-1, u"STATE-NJ");
    screen.OnTaxItemChosen();
    TypeAndEnter(dialog, "MUG-BLU");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(6.63%) 0.56");
    Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(6.63%) 0.56");
    Rotate(DMDO_0);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"9.06");
  });
  EXPECT_EQ(Str(Invoice(id).GetStringValue(SALES_TAX_PER)), u"6.63");
  EXPECT_TRUE(Holds(PrintedInvoiceHtml(id), "(6.63%)"));
  test_support::ExpectNoBoxes();
}

// A product without a tax code takes the one chosen last, whether its
// line is added or typed over another: the tax cell shows the code the
// line is taxed by and stored with.
TEST_F(RoadsPrices9LinesTest, ALineTypedOverAnotherIsTaxedByTheCodeItsCellShows) {
  AddProduct(u"BARE", u"Product without a tax code", 10.00, u"");
  const short id = static_cast<short>(app_->m_nTransactionId);
  TakeNew([&](HWND dialog, CInvoiceDlg& screen) {
    screen.m_taxItemBox.SelectString(-1, u"COUNTY");
    screen.OnTaxItemChosen();
    TypeAndEnter(dialog, "DELIVERY");  // 5.00, not taxed
    ChooseTaxCode(dialog, screen, u"TAX");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"5.30");
    // Typed over the line.
    test_support::TapGridCell(screen.m_grid, 1, CInvoiceDlg::kColName);
    gwes::test::Tap(dialog, CInvoiceDlg::kClear);
    TypeAndEnter(dialog, "BARE");
    ASSERT_EQ(screen.m_lines.GetSize(), 1);
    EXPECT_EQ(Shown(screen, 1, CInvoiceDlg::kColTax), u"TAX");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"10.60");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxLine), u"(6.00%) 0.60");
  });
  const CSalesRecord stored = Invoice(id);
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_EQ(Str(stored.m_items[0].GetStringValue(LINE_TAX)), u"TAX");
  EXPECT_NEAR(stored.GetDoubleValue(SALES_TOTAL_TO_PAY), 10.60, 1e-9);
  EXPECT_NEAR(stored.GetDoubleValue(SALES_TAX_TOTAL), 0.60, 1e-6);
}

}  // namespace
