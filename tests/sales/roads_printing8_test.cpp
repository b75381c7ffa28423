// An invoice opened again, changed with a turn of the screen in the middle
// of the edit, then changed under it by a download, and printed from its
// list: the paper shows what was stored, to the cent.
#include "app/open_amount.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

class RoadsPrinting8Test : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    if (HasFatalFailure()) return;
    app_->m_bPrintToServer = FALSE;
    app_->m_bPrintPreview = TRUE;
    AddTaxCode(u"Tax", 0, TRUE);
    AddProduct(u"CA-SF", u"San Francisco", 8.50, u"", u"Sales Tax Item");
    AddProduct(u"MUG", u"Mug", 10.00, u"Tax");
    AddCustomer(u"Harbour Cafe");
  }
  static bool Holds(const std::string& document, const std::string& part) {
    return document.find(part) != std::string::npos;
  }
  // The figure printed beside a label of the totals box.
  static std::string Figure(const std::string& document, const std::string& label) {
    const size_t at = document.find(label + "</");
    if (at == std::string::npos) return "(no " + label + ")";
    const size_t value = document.find("class=\"ms-color1-1010-even\">", at);
    const size_t start = document.find('>', value) + 1;
    return document.substr(start, document.find("</td>", start) - start);
  }
  static std::string Cents(double amount) { return test_support::Utf8(Str(AmountText(amount))); }
};

TEST_F(RoadsPrinting8Test, AnInvoiceChangedAfterItsTurnPrintsWhatWasStored) {
  const short first = static_cast<short>(app_->NextTransactionId());
  CSalesRecord invoice;
  invoice.SetShortById(SALES_PDAID, first);
  invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
  invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
  invoice.SetStringById(SALES_REF_ID, u"INV-8100");
  invoice.SetStringById(SALES_TAX, u"CA-SF");
  invoice.SetStringById(SALES_TAX_PER, u"8.50");
  invoice.SetDoubleById(SALES_TAX_TOTAL, 0.85);
  invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 10.85);
  invoice.SetDoubleById(SALES_BALANCE, 10.85);
  CLineItemRecord mug = Line(u"MUG", 1, 10.00, u"Tax");
  mug.SetStringById(LINE_DES, u"Mug");
  invoice.m_items.Add(mug);
  invoice.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));

  // Opened again, the quantity made 3 with the screen turned while the
  // keypad holds the typed digit.
  std::u16string shownTotal;
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    list.m_invoiceBox.SelectString(-1, u"Harbour Cafe");
    list.OnInvoiceChosen();
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen);
  });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
    test_support::SelectGridCell(dialog, CInvoiceDlg::kGrid, 1, CInvoiceDlg::kColName);
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    gwes::test::Tap(dialog, IDC_INVOICE_KEY3);
    Rotate(DMDO_90);
    Rotate(DMDO_0);
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    EXPECT_EQ(Shown(*screen, 1, CInvoiceDlg::kColQty), u"3");
    shownTotal = ItemText(dialog, CInvoiceDlg::kTotal);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  test_support::TakeBoxes();
  EXPECT_EQ(shownTotal, u"32.55");

  CSalesRecord stored;
  ASSERT_TRUE(app_->m_salesTable.FindByString(&stored, SALES_CUSTOMER, u"Harbour Cafe", TRUE));
  const short id = stored.GetShortValue(SALES_PDAID);
  EXPECT_NE(id, first);
  EXPECT_FALSE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, first, TRUE));
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_EQ(stored.m_items[0].GetShortValue(LINE_QUANTITY), 3);
  EXPECT_EQ(Cents(stored.GetDoubleValue(SALES_TOTAL_TO_PAY)), "32.55");

  // A download since renames the item and raises the tax item's rate.
  CProductRecord item;
  ASSERT_TRUE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"MUG", TRUE));
  item.SetStringById(PRODUCT_DES, u"Mug, blue");
  ASSERT_TRUE(app_->m_productTable.SaveRecord(&item));
  ASSERT_TRUE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"CA-SF", TRUE));
  item.SetDoubleById(PRODUCT_PRICE, 9.75);
  ASSERT_TRUE(app_->m_productTable.SaveRecord(&item));

  CInvoiceListDlg again(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    again.m_invoiceBox.SelectString(-1, u"Harbour Cafe");
    again.OnInvoiceChosen();
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdPrint);
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  again.DoModal();
  gwes::test::ClearScripts();
  test_support::ExpectNoBoxes();

  const std::string printed = InvoiceHtmlFile(id);
  const std::string storedDes = test_support::Utf8(Str(stored.m_items[0].GetStringValue(LINE_DES)));
  EXPECT_TRUE(Holds(printed, "\">3</th><th nowrap class=\"ms-grid3-1110-even\" align=\"left\">" + storedDes +
                                 "</th><th nowrap class=\"ms-grid3-1110-even\" align=\"right\">10.00</th>"
                                 "<th nowrap class=\"ms-grid3-1110-even\" align=\"right\">30.00</th>"))
      << printed;
  EXPECT_TRUE(Holds(printed, "Tax(8.50%)"));
  EXPECT_EQ(Figure(printed, "Subtotal"), "30.00");
  EXPECT_TRUE(Holds(printed, ">" + Cents(stored.GetDoubleValue(SALES_TAX_TOTAL)) + "<"));
  EXPECT_EQ(Cents(stored.GetDoubleValue(SALES_TAX_TOTAL)), "2.55");
  EXPECT_EQ(Figure(printed, "Total"), "32.55");
  EXPECT_EQ(Figure(printed, "Balance Due</font>"), "32.55");
  EXPECT_TRUE(Holds(printed, "INV-8100"));
}

}  // namespace
