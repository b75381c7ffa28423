// The server's estimate, downloaded into the Estimate List, turned into an
// invoice and sent with its reply cut, then sent again by the next run: the
// list shows the estimate's total, the invoice screen the same, and the
// server holds one invoice while the estimate stays.
#include "sales/estimate_list_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

using namespace sales_test;

namespace {

constexpr const char16_t* kCustomer = u"Greystone Tea Rooms";

class RoadsEstimateToInvoiceTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
  }
  static std::u16string Money(double value) {
    CString text;
    text.Format(u"%.2f", value);
    return Str(text);
  }
};

TEST_F(RoadsEstimateToInvoiceTest, TheServersEstimateBecomesOneInvoiceThroughACutReply) {
  Run(SYNC_ESTIMATES);
  CEstimateListDlg list(nullptr);
  gwes::test::OnModal(CEstimateListDlg::kPortraitTemplate, [&](HWND dialog) {
    list.m_estimateBox.SelectString(-1, kCustomer);
    list.OnEstimateChosen();
    EXPECT_EQ(ItemText(dialog, CEstimateListDlg::kTotal), u"240.00");
    gwes::test::Tap(dialog, CEstimateListDlg::kInvoiceButton);
  });
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CInvoiceDlg::kTotal), u"240.00");
    gwes::test::Command(dialog, CInvoiceDlg::kCmdStore);
    EndDialog(dialog, IDCANCEL);
  });
  list.DoModal();
  gwes::test::ClearScripts();
  const short id = static_cast<short>(app_->m_nTransactionId - 1);

  server_.Script(R"({"120": [{"cutAfterBytes": 150}]})");
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
  server_.Script("{}");
  test_support::TakeBoxes();
  EXPECT_EQ(ShownDocumentStatus(app_->m_salesTable, id, DOC_LOCAL), DOC_ANSWER_LOST);
  // The next run's refreshes, then its upload.
  Run(SYNC_ESTIMATES);
  Run(SYNC_OPEN_INVOICES);
  Run(SYNC_UPLOAD_ALL_INVOICES);
  CSalesRecord invoice;
  ASSERT_TRUE(app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, id, TRUE));
  EXPECT_EQ(invoice.GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Money(invoice.GetDoubleValue(SALES_BALANCE)), u"240.00");
  EXPECT_EQ(app_->m_estimateTable.HasRows(), 1);

  // What the server holds open for the customer: that one invoice.
  app_->m_salesTable.Delete();
  Run(SYNC_OPEN_INVOICES);
  int held = 0;
  for (int j = 0; j < app_->m_salesTable.HasRows(); ++j) {
    app_->m_salesTable.Open(0);
    app_->m_salesTable.GetDatabase().SeekToIndex(j);
    if (app_->m_salesTable.ReadCurrent(&invoice) && Str(invoice.GetStringValue(SALES_CUSTOMER)) == kCustomer) ++held;
  }
  EXPECT_EQ(held, 1);
}

// The server's own open invoice shows in the Invoice List at its total.
TEST_F(RoadsEstimateToInvoiceTest, TheServersOpenInvoiceShowsItsTotalInTheList) {
  Run(SYNC_OPEN_INVOICES);
  CInvoiceListDlg list(nullptr);
  gwes::test::OnModal(CInvoiceListDlg::kPortraitTemplate, [&](HWND dialog) {
    list.m_invoiceBox.SelectString(-1, u"Beacon Bakery");
    list.OnInvoiceChosen();
    EXPECT_EQ(ItemText(dialog, CInvoiceListDlg::kTotal), u"120.50");
    gwes::test::Command(dialog, CInvoiceListDlg::kCmdExit);
  });
  list.DoModal();
}

}  // namespace
