// An open invoice brought down from the server and printed on the
// handheld: the paper carries the server's lines and figures, and names
// nothing a discount that the server's subtotal holds over its lines.
#include "app/open_amount.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

using RoadsPrinting8OpenTest = SalesWithServerTest;

TEST_F(RoadsPrinting8OpenTest, AnOpenInvoiceBroughtDownPrintsItsServerFigures) {
  app_->m_bPrintToServer = FALSE;
  app_->m_bPrintPreview = TRUE;
  app_->m_salesTable.Delete();
  Run(SYNC_OPEN_INVOICES);
  CSalesRecord open;
  ASSERT_TRUE(app_->m_salesTable.FindByString(&open, SALES_REF_ID, u"INV-2210", TRUE));
  EXPECT_EQ(Str(AmountText(open.GetDoubleValue(SALES_TOTAL_TO_PAY))), u"120.50");
  const std::string printed = PrintedInvoiceHtml(open.GetShortValue(SALES_PDAID));
  test_support::ExpectNoBoxes();
  EXPECT_TRUE(Holds(printed, Row("12", "Blue stoneware mug", "8.50", "102.00") + "</tr>")) << printed;
  EXPECT_TRUE(Holds(printed, Row("2", "English breakfast tea 250g", "4.20", "8.40") + "</tr>")) << printed;
  // Its lines come to 110.40 and its subtotal to 112.10: what the server
  // holds besides them is not a discount of 1.70 more.
  EXPECT_EQ(printed.find(">Discount<"), std::string::npos) << printed;
  EXPECT_EQ(Figure(printed, "Subtotal"), "112.10");
  EXPECT_EQ(Figure(printed, "Total"), "120.50");
  EXPECT_EQ(Figure(printed, "Payments/Credits"), "0");
  EXPECT_EQ(Figure(printed, "Balance Due</font>"), "120.50");
}

}  // namespace
