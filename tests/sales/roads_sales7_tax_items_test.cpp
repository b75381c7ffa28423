// A document taken with a tax item whose code begins another's: opened
// again or turned into an invoice, it is taxed by its own item.
#include "sales/estimate_list_dlg.h"
#include "sales_fixture.h"
#include "../support/message_boxes.h"

#include <cmath>
#include <string>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsSales7TaxItemsTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(kCustomer);
    AddTaxCode(u"Tax", 0, TRUE);
    // Items are listed before groups: the longer code comes first.
    AddProduct(u"CA-SF", u"San Francisco", 8.50, u"", u"Sales Tax Item");
    AddProduct(u"CA", u"California", 7.25, u"", u"Sales Tax Group");
    AddProduct(u"MUG", u"Mug", 10.00, u"Tax");
  }
  // An estimate of a mug taxed by CA, stored on the screen after a turn;
  // the total shown.
  std::u16string TakeEstimate() {
    std::u16string total;
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kEstimate;
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_estimate.SetStringById(ESTIMATE_CUSTOMER, kCustomer);
      EXPECT_EQ(screen.m_taxItemBox.FindStringExact(-1, u"CA-SF"), 0);
      screen.m_taxItemBox.SetCurSel(screen.m_taxItemBox.FindStringExact(-1, u"CA"));
      screen.OnTaxItemChosen();
      TypeAndEnter(dialog, "MUG");
      Rotate(DMDO_90);
      EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTaxItemBox), u"CA");
      Rotate(DMDO_0);
      total = ItemText(dialog, CInvoiceDlg::kTotal);
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return total;
  }
  // The estimate chosen on the list and the button given; what the screen
  // that opens shows as its total and tax line, once stored.
  std::pair<std::u16string, std::u16string> FromList(int button, bool command) {
    std::pair<std::u16string, std::u16string> shown;
    CEstimateListDlg list(nullptr);
    gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
      list.m_estimateBox.SelectString(-1, kCustomer);
      list.OnEstimateChosen();
      if (command)
        gwes::test::Command(dialog, button);
      else
        gwes::test::Tap(dialog, button);
    });
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      shown = {ItemText(dialog, CInvoiceDlg::kTotal), ItemText(dialog, CInvoiceDlg::kTaxLine)};
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
      EndDialog(dialog, IDCANCEL);
    });
    list.DoModal();
    gwes::test::ClearScripts();
    test_support::TakeBoxes();
    return shown;
  }
};

TEST_F(RoadsSales7TaxItemsTest, ADocumentOpenedAgainIsTaxedByItsOwnItem) {
  using Shown = std::pair<std::u16string, std::u16string>;
  const Shown taxedByCa = {u"10.73", u"(7.25%) 0.73"};
  EXPECT_EQ(TakeEstimate(), u"10.73");
  EXPECT_EQ(FromList(CEstimateListDlg::kInvoiceButton, false), taxedByCa);
  EXPECT_EQ(FromList(CEstimateListDlg::kCmdOpen, true), taxedByCa);

  CSalesRecord invoice;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_STATUS, DOC_LOCAL, TRUE));
  EXPECT_EQ(Str(invoice.GetStringValue(SALES_TAX)), u"CA");
  EXPECT_NEAR(invoice.GetDoubleValue(SALES_TAX_TOTAL), 0.73, 1e-6);
  EXPECT_NEAR(invoice.GetDoubleValue(SALES_TOTAL_TO_PAY), 10.73, 1e-9);
  CEstimateRecord estimate;
  ASSERT_TRUE(app_->m_estimateTable.FindByShort(&estimate, ESTIMATE_STATUS, DOC_LOCAL, TRUE));
  EXPECT_EQ(Str(estimate.GetStringValue(ESTIMATE_TAX)), u"CA");
  EXPECT_NEAR(estimate.GetDoubleValue(ESTIMATE_TOTAL_TO_PAY), 10.73, 1e-9);
}

}  // namespace
