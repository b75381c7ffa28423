// An invoice opened again, changed with a turn of the screen in the middle
// of the edit, then changed under it by a download, and printed from its
// list: the paper shows what was stored, to the cent.
#include "app/open_amount.h"
#include "bridged_documents.h"
#include "sales/invoice_list_dlg.h"
#include "sales/receive_payment_dlg.h"
#include "sales_fixture.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

// A print bridge whose printer is away: it says so, the screen is turned
// there and back while its box is up, and the job is refused.
std::vector<std::string>& Refused() {
  static std::vector<std::string> documents;
  return documents;
}
int RefusingPrintBuffer(const char* text, LPCTSTR) {
  Refused().push_back(text != nullptr ? text : "");
  test_support::Rotate(DMDO_90);
  MessageBoxW(nullptr, u"The print job was not submitted due to an unknown error.", u"HP Print",
              MB_OK | MB_ICONINFORMATION);
  test_support::Rotate(DMDO_0);
  return 0;
}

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

  OnInvoiceInList(u"Harbour Cafe", CInvoiceListDlg::kCmdPrint);
  test_support::ExpectNoBoxes();

  const std::string printed = InvoiceHtmlFile(id);
  const std::string storedDes = test_support::Utf8(Str(stored.m_items[0].GetStringValue(LINE_DES)));
  EXPECT_TRUE(Holds(printed, Row("3", storedDes, "10.00", "30.00"))) << printed;
  EXPECT_TRUE(Holds(printed, "Tax(8.50%)"));
  EXPECT_EQ(Figure(printed, "Subtotal"), "30.00");
  EXPECT_TRUE(Holds(printed, ">" + Cents(stored.GetDoubleValue(SALES_TAX_TOTAL)) + "<"));
  EXPECT_EQ(Cents(stored.GetDoubleValue(SALES_TAX_TOTAL)), "2.55");
  EXPECT_EQ(Figure(printed, "Total"), "32.55");
  EXPECT_EQ(Figure(printed, "Balance Due</font>"), "32.55");
  EXPECT_TRUE(Holds(printed, "INV-8100"));
}

// Printed at the sale while the printer is away: the sale stays stored
// as the screen took it, the screen is ready for the next, and the same
// paper comes once the printer is back.
TEST_F(RoadsPrinting8Test, ASalePrintedWhileThePrinterIsAwayStaysStoredAndPrintsLater) {
  app_->m_bPrintPreview = FALSE;
  app_->m_printBridge.m_pfnPrintBuffer = &RefusingPrintBuffer;
  Refused().clear();
  const short id = static_cast<short>(app_->m_nTransactionId);
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
    screen->m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
    screen->m_taxItemBox.SelectString(-1, u"CA-SF");
    screen->OnTaxItemChosen();
    TypeAndEnter(dialog, "MUG");
    gwes::test::Tap(dialog, CInvoiceDlg::kQty);
    TypeAndEnter(dialog, "2");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"21.70");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"0.00");
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kStatus), u"Amount: 21.70");
    EXPECT_EQ(screen->m_grid.GetRowCount(), 2);
    EndDialog(dialog, IDCANCEL);
  });
  CInvoiceDlg sale(nullptr);
  sale.m_nTransactionKind = CInvoiceDlg::kInvoice;
  sale.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(test_support::TakeBoxes(),
            std::vector<std::u16string>{u"The print job was not submitted due to an unknown error."});
  ASSERT_EQ(Refused().size(), 1u);

  CSalesRecord stored = Invoice(id);
  EXPECT_EQ(stored.GetShortValue(SALES_STATUS), DOC_LOCAL);
  EXPECT_EQ(Cents(stored.GetDoubleValue(SALES_TOTAL_TO_PAY)), "21.70");
  EXPECT_EQ(Cents(stored.GetDoubleValue(SALES_TAX_TOTAL)), "1.70");
  ASSERT_EQ(stored.m_items.GetSize(), 1);
  EXPECT_EQ(stored.m_items[0].GetShortValue(LINE_QUANTITY), 2);
  CSalesArray sales;
  EXPECT_EQ(LoadSalesByField(app_->m_salesTable, sales, SALES_CUSTOMER, u"Harbour Cafe"), 1);

  // The printer back, the list prints the very document refused.
  app_->m_printBridge.m_pfnPrintBuffer = &RecordingPrintBuffer;
  Bridged().clear();
  OnInvoiceInList(u"Harbour Cafe", CInvoiceListDlg::kCmdPrint);
  test_support::ExpectNoBoxes();
  ASSERT_EQ(Bridged().size(), 1u);
  EXPECT_EQ(Bridged()[0], Refused()[0]);
  EXPECT_EQ(Figure(Bridged()[0], "Total"), "21.70");
  EXPECT_EQ(Figure(Bridged()[0], "Subtotal"), "20.00");
}

// A sale and a return taken on the screen and printed: nothing is paid on
// either yet, so each owes its own total, the return what it gives back.
TEST_F(RoadsPrinting8Test, ASaleAndAReturnPrintNothingPaidAndTheirTotalDue) {
  const struct {
    const char* quantity;
    const char* total;
  } cases[] = {{"2", "21.70"}, {"-2", "-21.70"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    const short id = static_cast<short>(app_->m_nTransactionId);
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      auto* screen = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
      screen->m_invoice.SetStringById(SALES_CUSTOMER, u"Harbour Cafe");
      screen->m_taxItemBox.SelectString(-1, u"CA-SF");
      screen->OnTaxItemChosen();
      TypeAndEnter(dialog, "MUG");
      gwes::test::Tap(dialog, CInvoiceDlg::kQty);
      TypeAndEnter(dialog, c.quantity);
      EXPECT_EQ(test_support::Utf8(ItemText(dialog, CInvoiceDlg::kTotal)), c.total);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    CInvoiceDlg sale(nullptr);
    sale.m_nTransactionKind = CInvoiceDlg::kInvoice;
    sale.DoModal();
    gwes::test::ClearScripts();
    EXPECT_EQ(Cents(Invoice(id).GetDoubleValue(SALES_TOTAL_TO_PAY)), c.total);
    const std::string printed = PrintedInvoiceHtml(id);
    test_support::ExpectNoBoxes();
    EXPECT_EQ(Figure(printed, "Total"), c.total);
    EXPECT_EQ(Figure(printed, "Payments/Credits"), "0");
    EXPECT_EQ(Figure(printed, "Balance Due</font>"), c.total);
  }
}

}  // namespace
