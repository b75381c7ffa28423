// Two handhelds numbering invoices on their own both send INV-5000: through
// the real sync path each ends up holding both invoices, each under one
// number, since the server gives the second a number of its own.
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsServerInvoiceNumbersTest : public SalesWithServerTest {
 protected:
  void Run(int kind) { RunSyncJob(*app_, kind, nullptr, 0, 0, nullptr); }
  // Every invoice held: "number|server id|customer", in order.
  std::vector<std::string> Held() {
    std::vector<std::string> held;
    for (int j = 0; j < app_->m_salesTable.HasRows(); ++j) {
      app_->m_salesTable.Open(0);
      app_->m_salesTable.GetDatabase().SeekToIndex(j);
      CSalesRecord invoice;
      if (!app_->m_salesTable.ReadCurrent(&invoice)) continue;
      held.push_back(test_support::Utf8(Str(invoice.GetStringValue(SALES_REF_ID))) + "|" +
                     test_support::Utf8(Str(invoice.GetStringValue(SALES_TXN_ID))) + "|" +
                     test_support::Utf8(Str(invoice.GetStringValue(SALES_CUSTOMER))));
    }
    std::sort(held.begin(), held.end());
    return held;
  }
};

TEST_F(RoadsServerInvoiceNumbersTest, TwoHandheldsSendingOneNumberEachHoldBothInvoicesUnderOneNumberEach) {
  // The first handheld's INV-5000.
  Take(40, u"Harbour Cafe", 1);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  CSalesRecord first = Invoice(40);
  ASSERT_EQ(first.GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Str(first.GetStringValue(SALES_REF_ID)), u"INV-5000");
  const std::string firstTxn = test_support::Utf8(Str(first.GetStringValue(SALES_TXN_ID)));

  // The second's, whose first answer is cut: the resend gets the same answer.
  BecomeAnotherHandheld();
  Take(40, u"Pippa's Flower Cart", 2);
  server_.Script(R"({"120": [{"cutAfterBytes": 150}]})");
  Run(SYNC_UPLOAD_ALL_INVOICES);
  server_.Script("{}");
  test_support::TakeBoxes();
  Run(SYNC_UPLOAD_ALL_INVOICES);
  ASSERT_EQ(server_.Requests(120).size(), 3u);
  CSalesRecord second = Invoice(40);
  ASSERT_EQ(second.GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Str(second.GetStringValue(SALES_REF_ID)), u"INV-5000-2");
  const std::string secondTxn = test_support::Utf8(Str(second.GetStringValue(SALES_TXN_ID)));
  ASSERT_NE(secondTxn, firstTxn);
  // Its next number is the one that follows its own INV-5000.
  EXPECT_EQ(Str(app_->NextInvoiceNumber()), u"INV-05001");

  // With the demo company's open invoice.
  const std::vector<std::string> both = {"INV-2210|IN-T1|Beacon Bakery", "INV-5000-2|" + secondTxn + "|Pippa's Flower Cart",
                                         "INV-5000|" + firstTxn + "|Harbour Cafe"};
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Held(), both) << "on the second handheld";

  // The first, holding its own as it was sent.
  BecomeAnotherHandheld();
  first.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&first));
  Run(SYNC_OPEN_INVOICES);
  EXPECT_EQ(Held(), both) << "on the first handheld";
  test_support::ExpectNoBoxes();
}

}  // namespace
