// Invoices whose figures fall on fractions of a cent, taken on the invoice
// screen, sent and brought down to a handheld without them: the total and
// tax the screen shows are the ones stored, the ones the server holds open
// and the ones the other handheld shows.
#include "sales/invoice_list_dlg.h"
#include "sales/invoice_print.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

struct Bought {
  const char* code;
  int quantity;  // 1 to 9, tapped on the keypad
};

class RoadsAmountsTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddTaxCode(u"Tax", 0, TRUE);
    AddTaxCode(u"Non", 0, FALSE);
    AddProduct(u"STATE6", u"State tax", 6.00, u"", u"Sales Tax Item");
    AddProduct(u"MUG", u"Mug", 8.25, u"Tax");
    AddProduct(u"THIRD", u"A third", 0.333, u"Tax");
    AddProduct(u"PEN", u"Pen", 1.25, u"Non");
    AddProduct(u"CLIP", u"Clip", 0.05, u"Tax");
    AddProduct(u"TRAY", u"Tray", 0.30, u"Non");
    AddProduct(u"OFF10", u"Ten off", -0.10, u"Non");
    AddProduct(u"OFF20", u"Twenty off", -0.20, u"Non");
  }
  static void Buy(HWND dialog, const Bought& item) {
    TypeAndEnter(dialog, item.code);
    if (item.quantity == 1) return;
    static const int keys[] = {IDC_INVOICE_KEY1, IDC_INVOICE_KEY2, IDC_INVOICE_KEY3, IDC_INVOICE_KEY4,
                               IDC_INVOICE_KEY5, IDC_INVOICE_KEY6, IDC_INVOICE_KEY7, IDC_INVOICE_KEY8,
                               IDC_INVOICE_KEY9};
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    gwes::test::Tap(dialog, keys[item.quantity - 1]);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
  }
  // Takes the sale on the screen and stores it; the total and tax line shown.
  std::pair<std::u16string, std::u16string> Take(const std::vector<Bought>& items) {
    std::pair<std::u16string, std::u16string> shown;
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      screen.m_taxItemBox.SelectString(-1, u"STATE6");
      screen.OnTaxItemChosen();
      for (const Bought& item : items) Buy(dialog, item);
      EXPECT_EQ(screen.m_lines.GetSize(), static_cast<INT_PTR>(items.size()));
      shown = {ItemText(dialog, CInvoiceDlg::kTotal), ItemText(dialog, CInvoiceDlg::kTaxLine)};
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return shown;
  }
  static std::u16string Money(double value) {
    CString text;
    text.Format(u"%.2f", value);
    return Str(text);
  }
  // The invoice of a server id, read with its lines.
  bool HeldInvoice(const CString& txn, CSalesRecord& held) {
    for (int j = 0; j < app_->m_salesTable.HasRows(); ++j) {
      app_->m_salesTable.Open(0);
      app_->m_salesTable.GetDatabase().SeekToIndex(j);
      if (app_->m_salesTable.ReadCurrent(&held) && held.GetStringValue(SALES_TXN_ID) == txn) return true;
    }
    return false;
  }
};

TEST_F(RoadsAmountsTest, AnInvoiceOfHalfCentsAndThirdsShowsTheSameTotalOnBothHandhelds) {
  struct Case {
    const char* name;
    std::vector<Bought> items;
    const char16_t* total;
    const char16_t* taxLine;
    short globalDiscount = 0;  // percent
  };
  const Case cases[] = {
      // 8.25 and 0.25 at 6 % are taxed 0.495 and 0.015: half cents go up,
      // though their doubles lie just below.
      {"a half-cent tax", {{"MUG", 1}}, u"8.75", u"(6.00%) 0.50"},
      {"a half-cent tax on clips", {{"CLIP", 5}}, u"0.27", u"(6.00%) 0.02"},
      // A product at 0.333 keeps its price when its quantity goes to 3:
      // a line of 0.999, which is 1.00; three lines of it are 0.33 each, as
      // they print.
      {"thirds", {{"THIRD", 3}, {"PEN", 1}}, u"2.31", u"(6.00%) 0.06"},
      {"thirds on three lines", {{"THIRD", 1}, {"THIRD", 1}, {"THIRD", 1}, {"PEN", 1}}, u"2.30", u"(6.00%) 0.06"},
      // The lines go with their prices before the discount.
      {"a global discount", {{"PEN", 4}}, u"4.50", u"(6.00%) 0.00", 10},
      // 10 % off 8.25 is 0.83 off: the line is 7.42, taxed 0.45.
      {"a discount below the cent", {{"MUG", 1}}, u"7.87", u"(6.00%) 0.45", 10},
      {"a discount below the cent on three", {{"MUG", 3}, {"PEN", 1}}, u"24.73", u"(6.00%) 1.34", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->GetDiscountSettings()->SetShortById(DISCOUNT_GLOBAL, c.globalDiscount);
    const short id = static_cast<short>(app_->m_nTransactionId);
    const auto [total, taxLine] = Take(c.items);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(taxLine, c.taxLine);
    CSalesRecord stored;
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, id, TRUE));
    EXPECT_EQ(Money(stored.GetDoubleValue(SALES_TOTAL_TO_PAY)), c.total);
    EXPECT_EQ(Money(stored.GetDoubleValue(SALES_BALANCE)), c.total);

    Run(SYNC_UPLOAD_ALL_INVOICES);
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&stored, SALES_PDAID, id, TRUE));
    ASSERT_EQ(stored.GetShortValue(SALES_STATUS), DOC_SENT);
    EXPECT_EQ(Money(stored.GetDoubleValue(SALES_TOTAL_TO_PAY)), c.total);
    EXPECT_EQ(Money(stored.GetDoubleValue(SALES_BALANCE)), c.total) << "the server holds open";
    const CString txn = stored.GetStringValue(SALES_TXN_ID);

    // The other handheld.
    app_->m_salesTable.Delete();
    CLineItemTable().DeleteWhereShort(LINE_DOC_ID, id);
    Run(SYNC_OPEN_INVOICES);
    CSalesRecord held;
    ASSERT_TRUE(HeldInvoice(txn, held));
    EXPECT_EQ(Money(held.GetDoubleValue(SALES_TOTAL_TO_PAY)), c.total);
    EXPECT_EQ(Money(held.GetDoubleValue(SALES_BALANCE)), c.total);
    app_->m_salesTable.Delete();
  }
}

// The printed invoice: its rows, the discount's row among them, add up to
// the subtotal, and subtotal and tax to the total the screen showed.
TEST_F(RoadsAmountsTest, ThePrintedInvoiceAddsUpToTheCentItsDiscountsShown) {
  struct Case {
    const char* name;
    std::vector<Bought> items;
    short globalDiscount;
    const char* subtotal;
    const char* discountRow;  // nullptr: none
    const char16_t* total;
  };
  const Case cases[] = {
      {"10 % off a mug", {{"MUG", 1}}, 10, ">7.42<", ">-0.83<", u"7.87"},
      {"10 % off three mugs and a pen", {{"MUG", 3}, {"PEN", 1}}, 10, ">23.39<", ">-2.61<", u"24.73"},
      {"no discount", {{"MUG", 1}}, 0, ">8.25<", nullptr, u"8.75"},
      // Three rows of 0.33 over a subtotal of 0.99, not of 1.00.
      {"thirds on three lines", {{"THIRD", 1}, {"THIRD", 1}, {"THIRD", 1}}, 0, ">0.99<", nullptr, u"1.05"},
      // 0.30 - 0.10 - 0.20 is a trace below zero, never -0.00.
      {"lines that cancel", {{"TRAY", 1}, {"OFF10", 1}, {"OFF20", 1}}, 0, ">0.00<", nullptr, u"0.00"},
  };
  app_->m_bPrintToServer = FALSE;
  app_->m_bPrintPreview = TRUE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->GetDiscountSettings()->SetShortById(DISCOUNT_GLOBAL, c.globalDiscount);
    const short id = static_cast<short>(app_->m_nTransactionId);
    EXPECT_EQ(Take(c.items).first, c.total);
    const std::string html = PrintedInvoiceHtml(id);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find(c.subtotal), std::string::npos);
    EXPECT_NE(html.find(">" + test_support::Utf8(c.total) + "<"), std::string::npos);
    EXPECT_EQ(html.find(">-0.00<"), std::string::npos);
    const size_t discount = html.find("Discount</th>");
    if (c.discountRow) {
      ASSERT_NE(discount, std::string::npos);
      EXPECT_EQ(html.find(c.discountRow, discount), html.find("</th></tr>", discount) - strlen(c.discountRow) + 1);
    } else {
      EXPECT_EQ(discount, std::string::npos);
    }
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
