// Invoices printed on the handheld through the print bridge, read as the
// bridge is handed them: what the paper says is what is stored.
#include "sales/invoice_print.h"
#include "sales_fixture.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;

namespace {

// The documents handed to the print bridge, as its 8-bit text.
std::vector<std::string>& Bridged() {
  static std::vector<std::string> documents;
  return documents;
}
int RecordingPrintBuffer(const char* text, LPCTSTR) {
  Bridged().push_back(text != nullptr ? text : "");
  return 1;
}

class RoadsPrintedTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    if (HasFatalFailure()) return;
    Bridged().clear();
    app_->m_bPrintToServer = FALSE;
    app_->m_bPrintPreview = FALSE;
    app_->m_printBridge.m_pfnPrintBuffer = &RecordingPrintBuffer;
  }
  // Prints the stored invoice and gives back the one document handed over.
  std::string Print(short localId) {
    Bridged().clear();
    BuildInvoiceHtml(localId, nullptr);
    test_support::ExpectNoBoxes();
    EXPECT_EQ(Bridged().size(), 1u);
    return Bridged().empty() ? std::string() : Bridged()[0];
  }
  static bool Holds(const std::string& document, const std::string& part) {
    return document.find(part) != std::string::npos;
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

}  // namespace
