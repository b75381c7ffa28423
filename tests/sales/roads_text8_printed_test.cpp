// Invoices printed for customers whose names and addresses hold marks of
// markup, quotes and letters beyond ASCII, read as the print bridge is
// handed them: each text shows as stored, escaped, and the address is the
// invoice's own customer's.
#include "sales/invoice_print.h"
#include "bridged_documents.h"
#include "sales_fixture.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>

using namespace sales_test;

namespace {

class RoadsText8PrintedTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    if (HasFatalFailure()) return;
    RecordPrinting(*app_);
  }
  void AddCustomerAt(const char16_t* name, const char16_t* address) {
    CCustomerRecord customer;
    customer.SetStringById(CUSTOMER_NAME, name);
    customer.SetStringById(LIST_FULLNAME, name);
    customer.SetStringById(CUSTOMER_ADDRESS, address);
    customer.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  // Prints a stored invoice of the customer with one line; the document
  // handed over.
  std::string Print(short id, const char16_t* customer, const char16_t* description) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, customer);
    invoice.SetDoubleById(SALES_TOTAL_TO_PAY, 4.5);
    CLineItemRecord line = Line(u"TEA", 1, 4.5, u"Non");
    line.SetStringById(LINE_DES, description);
    invoice.m_items.Add(line);
    invoice.m_bValid = TRUE;
    EXPECT_TRUE(app_->m_salesTable.AddRecord(&invoice));
    Bridged().clear();
    BuildInvoiceHtml(id, nullptr);
    test_support::ExpectNoBoxes();
    EXPECT_EQ(Bridged().size(), 1u);
    return Bridged().empty() ? std::string() : Bridged()[0];
  }
};

TEST_F(RoadsText8PrintedTest, NamesAndAddressesPrintEscapedAndAsTheirOwn) {
  AddCustomerAt(u"Tide & Co:<Kitchen> \"2\"", u"O'Brien's Yard; 4 \u00c9cluse\r\nDock & Quay <North>");
  // Two customers differing only in case, each with its own address.
  AddCustomerAt(u"Harbour Cafe", u"1 Quay Road");
  AddCustomerAt(u"HARBOUR CAFE", u"9 Mill Lane");
  app_->m_strCompanyName = u"M\u00fcller & S\u00f6hne";

  const std::string odd = Print(41, u"Tide & Co:<Kitchen> \"2\"", u"Tea <green> & \"jasmine\"\t\u4e2d");
  EXPECT_TRUE(Holds(odd, "O&#39;Brien&#39;s Yard; 4 \xc9" "cluse<br/>Dock &amp; Quay &lt;North&gt;")) << odd;
  EXPECT_TRUE(Holds(odd, ">Tea &lt;green&gt; &amp; &quot;jasmine&quot;\t&#20013;<")) << odd;
  EXPECT_TRUE(Holds(odd, ">&lt;Kitchen&gt; &quot;2&quot;<")) << odd;
  EXPECT_TRUE(Holds(odd, "M\xfcller &amp; S\xf6hne<br/>")) << odd;

  for (const auto& [id, customer, address, other] :
       {std::tuple{short{42}, u"Harbour Cafe", "1 Quay Road", "9 Mill Lane"},
        std::tuple{short{43}, u"HARBOUR CAFE", "9 Mill Lane", "1 Quay Road"}}) {
    SCOPED_TRACE(test_support::Utf8(customer));
    const std::string printed = Print(id, customer, u"Tea");
    EXPECT_TRUE(Holds(printed, address));
    EXPECT_FALSE(Holds(printed, other));
  }
}

}  // namespace
