// Invoices printed on the handheld through the print bridge, read as the
// bridge is handed them: what the paper says is what is stored.
#include "app/open_amount.h"
#include "sales/invoice_list_dlg.h"
#include "sales/invoice_print.h"
#include "bridged_documents.h"
#include "sales_fixture.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsPrintedTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    if (HasFatalFailure()) return;
    RecordPrinting(*app_);
  }
  // Prints the stored invoice and gives back the one document handed over.
  std::string Print(short localId) {
    Bridged().clear();
    BuildInvoiceHtml(localId, nullptr);
    test_support::ExpectNoBoxes();
    EXPECT_EQ(Bridged().size(), 1u);
    return Bridged().empty() ? std::string() : Bridged()[0];
  }
  void StoreInvoice(short localId, double total, double balance) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, localId);
    invoice.SetShortById(SALES_STATUS, DOC_SENT);
    invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
    invoice.SetStringById(SALES_REF_ID, u"INV-71");
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, total);
    invoice.SetDoubleById(SALES_BALANCE, balance);
    invoice.m_items.Add(Line(u"MUG-BLU", 1, total, u"Non"));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
  }
  void HoldPayment(short localId, short invoiceId, double amount) {
    CReceivePaymentRecord payment;
    payment.SetShortById(PAYMENT_PDAID, localId);
    payment.SetShortById(PAYMENT_STATUS, DOC_LOCAL);
    payment.SetStringById(PAYMENT_CUSTOMER, u"Harbour Cafe");
    payment.SetDoubleById(PAYMENT_AMOUNT, amount);
    payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, invoiceId);
    payment.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&payment));
  }
};

// A name or address the device's code page has no byte for goes as a
// character reference, never as the code page's "?"; what the page holds
// goes as its byte.
TEST_F(RoadsPrintedTest, TextsBeyondTheCodePagePrintAsStored) {
  CCustomerRecord customer;
  customer.SetStringById(CUSTOMER_NAME, u"\u0141\u00f3d\u017a Deli:Kitchen");
  customer.SetStringById(LIST_FULLNAME, u"\u0141\u00f3d\u017a Deli:Kitchen");
  customer.SetStringById(CUSTOMER_ADDRESS, u"ul. Piotrkowska 5\r\n90-001 \u0141\u00f3d\u017a");
  customer.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  app_->m_strCompanyName = u"Caf\u00e9 \u4e2d";

  CSalesRecord invoice;
  invoice.SetShortById(SALES_PDAID, 41);
  invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
  invoice.SetStringById(SALES_CUSTOMER, u"\u0141\u00f3d\u017a Deli:Kitchen");
  invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 12.5);
  CLineItemRecord line = Line(u"TEA", 1, 12.5, u"Non");
  line.SetStringById(LINE_DES, u"\u017bubr\u00f3wka tea \u20ac5 \U0001F375");
  invoice.m_items.Add(line);
  invoice.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));

  const std::string printed = Print(41);
  EXPECT_TRUE(Holds(printed, "ul. Piotrkowska 5<br/>90-001 &#321;\xf3" "d&#378;")) << printed;
  EXPECT_TRUE(Holds(printed, ">&#379;ubr\xf3wka tea \x80" "5 &#127861;<")) << printed;
  EXPECT_TRUE(Holds(printed, "Caf\xe9 &#20013;<br/>")) << printed;
  EXPECT_TRUE(Holds(printed, ">Kitchen<")) << printed;
}

// The tax rate printed beside the tax amount is the one the invoice was
// taken at, whatever the tax item says since: changed by an items
// download, or gone with the product data cleared. An invoice that holds
// no rate of its own prints the tax item's.
TEST_F(RoadsPrintedTest, TheTaxRatePrintedIsTheOneTheInvoiceWasTakenAt) {
  struct Case {
    const char* name;
    const char16_t* storedRate;
    double itemRate;  // 0: no tax item
    const char* printed;
  } cases[] = {
      {"the item's rate as taken", u"6.00", 6, "Tax(6.00%)"},
      {"the item's rate changed since", u"6.00", 7, "Tax(6.00%)"},
      {"the product data cleared", u"6.00", 0, "Tax(6.00%)"},
      {"an invoice without a rate of its own", u"", 6, "Tax(6.00%)"},
  };
  short id = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->ResetProductData();
    if (c.itemRate != 0) AddProduct(u"STATE6", u"State tax", c.itemRate, u"", u"Sales Tax Item");
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, ++id);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
    invoice.SetStringById(SALES_TAX, u"STATE6");
    invoice.SetStringById(SALES_TAX_PER, c.storedRate);
    invoice.SetDoubleById(SALES_TAX_TOTAL, 0.51);
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 9.01);
    invoice.m_items.Add(Line(u"MUG", 1, 8.5, u"Tax"));
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
    const std::string printed = Print(id);
    EXPECT_TRUE(Holds(printed, c.printed)) << printed.substr(printed.find("Tax("), 20);
    EXPECT_TRUE(Holds(printed, ">0.51<"));
  }
}

// An invoice paid in parts prints what was paid and what is still due, as
// Receive Payment proposes it: the balance the server left, less the
// payments held here against it.
TEST_F(RoadsPrintedTest, AnInvoicePaidInPartsPrintsWhatIsPaidAndWhatIsDue) {
  struct Case {
    const char* name;
    double serverBalance;
    std::vector<double> heldHere;
    const char* payments;
    const char* due;
  } cases[] = {
      {"nothing paid", 45.60, {}, "0", "45.60"},
      {"a part paid here", 45.60, {12.30}, "12.30", "33.30"},
      {"a part paid elsewhere", 33.30, {}, "12.30", "33.30"},
      {"parts paid here and elsewhere", 33.30, {10.00, 0.10}, "22.40", "23.20"},
  };
  short id = 70;
  short paymentId = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreInvoice(++id, 45.60, c.serverBalance);
    for (double amount : c.heldHere) HoldPayment(++paymentId, id, amount);
    const std::string printed = Print(id);
    EXPECT_EQ(Figure(printed, "Total"), "45.60");
    EXPECT_EQ(Figure(printed, "Payments/Credits"), c.payments);
    EXPECT_EQ(Figure(printed, "Balance Due</font>"), c.due);
  }
}

// A discount item's line (a negative price) shows its price on the screen
// and in the list, so a change of its quantity counts at that price: the
// screen, the stored invoice, the list and the paper agree.
TEST_F(RoadsPrintedTest, ADiscountLineShowsItsPriceAndCountsItsQuantityEverywhere) {
  AddCustomer(u"Harbour Cafe");
  AddTaxCode(u"Non", 0, FALSE);
  AddProduct(u"MUG", u"Mug", 8.25, u"Non");
  AddProduct(u"OFF10", u"Ten off", -0.10, u"Non");
  const short id = static_cast<short>(app_->m_nTransactionId);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
    TypeAndEnter(dialog, "MUG");
    TypeAndEnter(dialog, "OFF10");
    EXPECT_EQ(Shown(screen, 2, CInvoiceDlg::kColPrice), u"-0.10");
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    gwes::test::Tap(dialog, IDC_INVOICE_KEY2);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(Shown(screen, 2, CInvoiceDlg::kColQty), u"2");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"8.05");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  const CSalesRecord stored = Invoice(id);
  ASSERT_EQ(stored.m_items.GetSize(), 2);
  EXPECT_EQ(stored.m_items[1].GetShortValue(LINE_QUANTITY), 2);
  EXPECT_EQ(Str(AmountText(stored.GetDoubleValue(SALES_TOTAL_TO_PAY))), u"8.05");

  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 3);
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 2)) + u"|" + Str(list.m_grid.GetItemText(2, 3)), u"2|-0.10");
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();

  const std::string printed = Print(id);
  EXPECT_TRUE(Holds(printed, Row("2", "Ten off", "-0.10", "-0.20"))) << printed;
  EXPECT_EQ(Figure(printed, "Total"), "8.05");
}

}  // namespace
