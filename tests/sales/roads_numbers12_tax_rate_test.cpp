// A sale taxed by a tax item on the back end without tax per line, stored at
// the item's rate; a download then raises the rate and the invoice goes up
// without being opened again: the screen, the store, the paper and the
// server all hold the figures it was stored with, to the cent.
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "../support/message_boxes.h"
#include "../support/request_lines.h"
#include "../support/server_sql.h"

#include <map>
#include <string>

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsNumbers12TaxRateTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    // The items, the tax group HARBOUR-ALL at 7.50 % and the tax codes.
    Run(SYNC_ITEMS);
    AddCustomer(kCustomer);
    ASSERT_FALSE(app_->IsQuickBookBackEnd());
  }
  // The header of the last invoice that went up, by name.
  std::map<std::string, std::string> SentHeader() {
    const std::vector<std::string> sent = server_.Requests(120);
    if (sent.empty()) return {};
    return test_support::RequestHeader(sent.back());
  }
};

TEST_F(RoadsNumbers12TaxRateTest, AnInvoiceStoredAtARateGoesUpAtItAfterARateRise) {
  std::u16string shownTotal, shownTax;
  CInvoiceDlg screen(nullptr);
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
    TypeAndEnter(dialog, "MUG-BLU");
    screen.m_taxItemBox.SetCurSel(screen.m_taxItemBox.FindStringExact(-1, u"HARBOUR-ALL"));
    screen.OnTaxItemChosen();
    Rotate(DMDO_90);
    Rotate(DMDO_0);
    shownTotal = ItemText(dialog, CInvoiceDlg::kTotal);
    shownTax = ItemText(dialog, CInvoiceDlg::kTaxLine);
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  gwes::test::ClearScripts();
  ASSERT_EQ(shownTotal, u"9.14");  // 8.50 and 7.50 % of it, 0.6375
  EXPECT_EQ(shownTax, u"(7.50%) 0.64");
  short id = 0;
  ForEachInKeyOrder(app_->m_salesTable, SALES_PDAID, [&](const CRecord& row, DWORD) { id = row.GetShortValue(SALES_PDAID); });

  test_support::ExecCompanySql(server_.dataDir(),
                               "UPDATE list_records SET fields = replace(fields, '[\"unitPrice\",\"7.50\"]', "
                               "'[\"unitPrice\",\"8.00\"]') WHERE full_name = 'HARBOUR-ALL';");
  Run(SYNC_ITEMS);
  CProductRecord group;
  ASSERT_TRUE(app_->m_productTable.FindByString(&group, PRODUCT_CODE, u"HARBOUR-ALL", TRUE));
  ASSERT_EQ(Str(group.FormatValue(PRODUCT_PRICE, 2)), u"8.00");

  const std::string printed = PrintedInvoiceHtml(id);
  EXPECT_EQ(Figure(printed, "Tax(7.50%)"), "0.64");
  EXPECT_EQ(Figure(printed, "Total"), "9.14");

  Run(SYNC_UPLOAD_ALL_INVOICES);
  const CSalesRecord sent = Invoice(id);
  ASSERT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT);
  std::map<std::string, std::string> header = SentHeader();
  EXPECT_EQ(header["TaxPer"], "7.50");
  EXPECT_EQ(header["TaxTotal"], "0.64");
  EXPECT_EQ(header["Totaltopay"], "9.14");
  // The server's answer, taken over by the handheld, says the same.
  EXPECT_EQ(std::lround(sent.GetDoubleValue(SALES_TAX_TOTAL) * 100), 64);
  EXPECT_EQ(std::lround(sent.GetDoubleValue(SALES_BALANCE) * 100), 914);
  EXPECT_EQ(Figure(PrintedInvoiceHtml(id), "Total"), "9.14");
  test_support::ExpectNoBoxes();
}

}  // namespace
