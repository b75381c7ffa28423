// Sales taken on the invoice screen with the global discount and printed on
// the handheld: the paper's rows add up to its subtotal, and subtotal and
// tax to the total the screen showed, also for a sale that gives money back.
#include "sales_fixture.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

struct Bought {
  const char* code;
  const char* quantity;  // typed into the qty cell
};

class RoadsSales7PrintedTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Harbour Cafe");
    AddTaxCode(u"Tax", 0, TRUE);
    AddTaxCode(u"Non", 0, FALSE);
    AddProduct(u"STATE6", u"State tax", 6.00, u"", u"Sales Tax Item");
    AddProduct(u"MUG", u"Mug", 8.25, u"Tax");
    AddProduct(u"PEN", u"Pen", 1.25, u"Non");
    app_->m_bPrintToServer = FALSE;
    app_->m_bPrintPreview = TRUE;
  }
  // Takes the sale on the screen at 6 % tax and stores it; the total shown.
  std::u16string Take(const std::vector<Bought>& items) {
    std::u16string total;
    CInvoiceDlg screen(nullptr);
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
      screen.m_taxItemBox.SelectString(-1, u"STATE6");
      screen.OnTaxItemChosen();
      for (const Bought& item : items) {
        TypeAndEnter(dialog, item.code);
        gwes::test::Tap(dialog, CInvoiceDlg::kQty);
        TypeAndEnter(dialog, item.quantity);
      }
      EXPECT_EQ(screen.m_lines.GetSize(), static_cast<INT_PTR>(items.size()));
      total = ItemText(dialog, CInvoiceDlg::kTotal);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return total;
  }
  // The amount cell of the row whose description is `what`, or "" for none.
  static std::string RowAmount(const std::string& html, const std::string& what) {
    const size_t row = html.find(">" + what + "</th>");
    if (row == std::string::npos) return "";
    const size_t end = html.find("</th></tr>", row);
    const size_t start = html.rfind('>', end) + 1;
    return html.substr(start, end - start);
  }
};

// A return gets the global discount with its sign: what it gives back is
// less by the discount, and the paper shows that as its discount row.
TEST_F(RoadsSales7PrintedTest, ThePrintedRowsAddUpForASaleAndForAReturn) {
  struct Case {
    const char* name;
    std::vector<Bought> items;
    const char16_t* total;
    const char* subtotal;
    const char* discountRow;
  };
  const Case cases[] = {
      // 16.50 less 1.65, and 6 % of 14.85 is 0.89.
      {"two mugs", {{"MUG", "2"}}, u"15.74", ">14.85<", "-1.65"},
      {"two mugs back", {{"MUG", "-2"}}, u"-15.74", ">-14.85<", "1.65"},
      // Rows of 1.25 and -16.50, discounts of 0.13 and -1.65, tax -0.89.
      {"a pen sold, two mugs back", {{"PEN", "1"}, {"MUG", "-2"}}, u"-14.62", ">-13.73<", "1.52"},
  };
  app_->GetDiscountSettings()->SetShortById(DISCOUNT_GLOBAL, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const short id = static_cast<short>(app_->m_nTransactionId);
    EXPECT_EQ(Take(c.items), c.total);
    const std::string html = PrintedInvoiceHtml(id);
    EXPECT_NE(html.find(c.subtotal), std::string::npos);
    EXPECT_NE(html.find(">" + test_support::Utf8(c.total) + "<"), std::string::npos);
    EXPECT_EQ(RowAmount(html, "Discount"), c.discountRow);
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
