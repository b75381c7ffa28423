// A document taken with a tax item, opened again after a download took the
// item away or changed its rate: it shows and stores the tax it was taken
// with, until the user chooses another item.
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

enum class Road { kInvoice, kEstimate, kEstimateMadeInvoice };
enum class Change { kNone, kItemGone, kRateRaised };

class RoadsReopen7TaxTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddTaxCode(u"Tax", 0, TRUE);
    AddProduct(u"NV", u"Nevada", 4.00, u"", u"Sales Tax Item");
    AddProduct(u"MUG", u"Mug", 10.00, u"Tax");
  }
  // A mug of the customer's taxed by CA-SF at 8.50 %, as the screen
  // stores it, with CA-SF listed as it was then.
  void TakeDocument(Road road, const char16_t* customer) {
    app_->m_productTable.DeleteWhereString(PRODUCT_CODE, u"CA-SF");
    AddProduct(u"CA-SF", u"San Francisco", 8.50, u"", u"Sales Tax Item");
    AddCustomer(customer);
    if (road == Road::kInvoice) {
      CSalesRecord invoice;
      invoice.SetShortById(SALES_PDAID, static_cast<short>(app_->NextTransactionId()));
      invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
      invoice.SetStringById(SALES_CUSTOMER, customer);
      invoice.SetStringById(SALES_TAX, u"CA-SF");
      invoice.SetStringById(SALES_TAX_PER, u"8.50");
      invoice.SetDoubleById(SALES_TAX_TOTAL, 0.85);
      invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 10.85);
      invoice.SetDoubleById(SALES_BALANCE, 10.85);
      invoice.m_items.Add(Line(u"MUG", 1, 10.00, u"Tax"));
      invoice.m_bValid = TRUE;
      ASSERT_TRUE(app_->m_salesTable.AddRecord(&invoice));
      return;
    }
    CEstimateRecord estimate;
    estimate.SetShortById(ESTIMATE_PDAID, static_cast<short>(app_->NextTransactionId()));
    estimate.SetShortById(ESTIMATE_STATUS, DOC_LOCAL);
    estimate.SetStringById(ESTIMATE_CUSTOMER, customer);
    estimate.SetStringById(ESTIMATE_TAX, u"CA-SF");
    estimate.SetStringById(ESTIMATE_TAX_PER, u"8.50");
    estimate.SetDoubleById(ESTIMATE_TAX_TOTAL, 0.85);
    estimate.SetDoubleById(ESTIMATE_TOTAL_TO_PAY, 10.85);
    estimate.m_items.Add(Line(u"MUG", 1, 10.00, u"Tax"));
    estimate.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_estimateTable.AddRecord(&estimate));
  }
  // What an items download may have done to the tax item since.
  void ChangeTaxItem(Change change) {
    if (change == Change::kItemGone) {
      ASSERT_TRUE(app_->m_productTable.DeleteWhereString(PRODUCT_CODE, u"CA-SF"));
    }
    if (change != Change::kRateRaised) return;
    CProductRecord item;
    ASSERT_TRUE(app_->m_productTable.FindByString(&item, PRODUCT_CODE, u"CA-SF", TRUE));
    item.SetDoubleById(PRODUCT_PRICE, 9.75);
    ASSERT_TRUE(app_->m_productTable.SaveRecord(&item));
  }
  struct Shown {
    std::u16string taxItem, taxLine, total;
    bool operator==(const Shown&) const = default;
  };
  // The document opened from its list by the road; what the screen shows,
  // after `choose` picked a tax item when given, and whether the item the
  // screen listed for the document alone is gone once it is stored.
  Shown Reopen(Road road, const char16_t* customer, const char16_t* choose = nullptr,
               bool* goneAfterStore = nullptr) {
    Shown shown;
    auto onScreen = [&](HWND dialog) {
      auto* screen = static_cast<CInvoiceDlg*>(CWnd::FromHandle(dialog));
      if (choose != nullptr) {
        screen->m_taxItemBox.SetCurSel(screen->m_taxItemBox.FindStringExact(-1, choose));
        screen->OnTaxItemChosen();
      }
      // A turn rebuilds the screen from its own state.
      Rotate(DMDO_90);
      Rotate(DMDO_0);
      shown = {ItemText(dialog, CInvoiceDlg::kTaxItemBox), ItemText(dialog, CInvoiceDlg::kTaxLine),
               ItemText(dialog, CInvoiceDlg::kTotal)};
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      if (goneAfterStore != nullptr)
        *goneAfterStore = screen->m_taxItemBox.FindStringExact(-1, u"CA-SF") == CB_ERR;
      EndDialog(dialog, IDCANCEL);
    };
    if (road == Road::kInvoice) {
      CInvoiceListDlg list(nullptr);
      gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
        list.m_invoiceBox.SelectString(-1, customer);
        list.OnInvoiceChosen();
        gwes::test::Command(dialog, CInvoiceListDlg::kCmdOpen);
      });
      gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, onScreen);
      list.DoModal();
    } else {
      CEstimateListDlg list(nullptr);
      gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
        list.m_estimateBox.SelectString(-1, customer);
        list.OnEstimateChosen();
        if (road == Road::kEstimate)
          gwes::test::Command(dialog, CEstimateListDlg::kCmdOpen);
        else
          gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
      });
      gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, onScreen);
      list.DoModal();
    }
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return shown;
  }
  // The tax item, rate text, tax and total of the document stored last.
  struct Stored {
    std::u16string taxItem, taxRate;
    double tax = 0, total = 0;
  };
  Stored StoredDocument(Road road, const char16_t* customer) {
    if (road == Road::kEstimate) {
      CEstimateRecord estimate;
      EXPECT_TRUE(app_->m_estimateTable.FindByString(&estimate, ESTIMATE_CUSTOMER, customer, TRUE));
      return {Str(estimate.GetStringValue(ESTIMATE_TAX)), Str(estimate.GetStringValue(ESTIMATE_TAX_PER)),
              estimate.GetDoubleValue(ESTIMATE_TAX_TOTAL), estimate.GetDoubleValue(ESTIMATE_TOTAL_TO_PAY)};
    }
    CSalesRecord invoice;
    EXPECT_TRUE(app_->m_salesTable.FindByString(&invoice, SALES_CUSTOMER, customer, TRUE));
    return {Str(invoice.GetStringValue(SALES_TAX)), Str(invoice.GetStringValue(SALES_TAX_PER)),
            invoice.GetDoubleValue(SALES_TAX_TOTAL), invoice.GetDoubleValue(SALES_TOTAL_TO_PAY)};
  }
};

TEST_F(RoadsReopen7TaxTest, ADocumentOpenedAgainKeepsTheTaxItWasTakenWith) {
  const Shown taken = {u"CA-SF", u"(8.50%) 0.85", u"10.85"};
  int n = 0;
  for (Road road : {Road::kInvoice, Road::kEstimate, Road::kEstimateMadeInvoice}) {
    for (Change change : {Change::kNone, Change::kItemGone, Change::kRateRaised}) {
      SCOPED_TRACE(testing::Message() << "road " << static_cast<int>(road) << ", change " << static_cast<int>(change));
      const std::u16string name = u"Cafe " + std::u16string(1, static_cast<char16_t>(u'A' + n++));
      const char16_t* customer = name.c_str();
      TakeDocument(road, customer);
      ChangeTaxItem(change);
      bool goneAfterStore = false;
      EXPECT_EQ(Reopen(road, customer, nullptr, &goneAfterStore), taken);
      // A gone item is not offered to the next document on the screen.
      EXPECT_EQ(goneAfterStore, change == Change::kItemGone);
      const Stored stored = StoredDocument(road, customer);
      EXPECT_EQ(stored.taxItem, u"CA-SF");
      EXPECT_EQ(stored.taxRate, u"8.50");
      EXPECT_NEAR(stored.tax, 0.85, 1e-6);
      EXPECT_NEAR(stored.total, 10.85, 1e-9);
    }
  }
}

TEST_F(RoadsReopen7TaxTest, AnotherItemChosenTaxesAtItsOwnRate) {
  TakeDocument(Road::kInvoice, u"Harbour Cafe");
  ChangeTaxItem(Change::kItemGone);
  EXPECT_EQ(Reopen(Road::kInvoice, u"Harbour Cafe", u"NV"), (Shown{u"NV", u"(4.00%) 0.40", u"10.40"}));
  const Stored stored = StoredDocument(Road::kInvoice, u"Harbour Cafe");
  EXPECT_EQ(stored.taxItem, u"NV");
  EXPECT_EQ(stored.taxRate, u"4.00");
  EXPECT_NEAR(stored.total, 10.40, 1e-9);
}

}  // namespace
