// Invoices printed by the desktop server ("Use Server Print"), through the
// invoice screen's pay-and-print and the Invoice List's print: the server
// is asked for the invoice under the number the handheld holds, which is
// the server's own once the upload was answered, and never for an invoice
// it does not hold yet. What the server answers changes nothing stored;
// printed on the handheld through the print bridge, the invoice carries the
// same number.
#include "sales/invoice_list_dlg.h"
#include "app/server_commands.h"
#include "bridged_documents.h"
#include "sales_fixture.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <string>
#include <vector>

using namespace sales_test;
using test_support::TakeBoxes;

namespace {

constexpr const char16_t* kCustomer = u"Harbour Cafe";

class RoadsServerPrintTest : public SalesWithServerTest {
 protected:
  void SetUp() override {
    SalesWithServerTest::SetUp();
    AddCustomer(kCustomer);
    AddTaxCode(u"Non", 0, FALSE);
    AddProduct(u"MUG", u"Mug", 8.50, u"Non");
    app_->m_bPrintToServer = TRUE;
  }
  // Takes one mug on the invoice screen under `number` and pays and prints it.
  short PayAndPrint(const char16_t* number) {
    const short id = static_cast<short>(app_->m_nTransactionId);
    CInvoiceDlg screen(nullptr);
    screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
      screen.m_invoice.SetStringById(SALES_CUSTOMER, kCustomer);
      screen.m_invoice.SetStringById(SALES_REF_ID, number);
      TypeAndEnter(dialog, "MUG");
      gwes::test::Command(dialog, CInvoiceDlg::kCmdStoreAndPrint);
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    gwes::test::ClearScripts();
    return id;
  }
  // Runs one command of the Invoice List on the customer's invoice.
  static void FromTheList(UINT command) {
    LetProgressRun(3);
    OnInvoiceInList(kCustomer, command);
  }
  // The invoice numbers the server was asked to print, in order.
  std::vector<std::string> Printed() const {
    std::vector<std::string> numbers;
    for (const std::string& line : server_.Requests(CMD_PRINT_INVOICE)) {
      const std::string key = "\"strPara1\":\"";
      const size_t at = line.find(key);
      numbers.push_back(at == std::string::npos ? "" : line.substr(at + key.size(), line.find('"', at + key.size()) - at - key.size()));
    }
    return numbers;
  }
};

TEST_F(RoadsServerPrintTest, PayAndPrintAsksTheServerForTheNumberItGaveTheInvoice) {
  // Another handheld sent INV-5000 first.
  CSalesRecord other;
  other.SetShortById(SALES_PDAID, 900);
  other.SetShortById(SALES_STATUS, DOC_LOCAL);
  other.SetStringById(SALES_CUSTOMER, kCustomer);
  other.SetStringById(SALES_REF_ID, u"INV-5000");
  other.m_items.Add(Line(u"MUG", 1, 8.5, u"Non"));
  other.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.AddRecord(&other));
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
  BecomeAnotherHandheld();

  const short id = PayAndPrint(u"INV-5000");
  CSalesRecord sent = Invoice(id);
  ASSERT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(Str(sent.GetStringValue(SALES_REF_ID)), u"INV-5000-2");
  EXPECT_EQ(Printed(), std::vector<std::string>{"INV-5000-2"});
  test_support::ExpectNoBoxes();

  // Printed again from the list: the same invoice, nothing stored changes.
  FromTheList(CInvoiceListDlg::kCmdPrint);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"INV-5000-2", "INV-5000-2"}));
  EXPECT_EQ(Str(Invoice(id).GetStringValue(SALES_REF_ID)), u"INV-5000-2");
  EXPECT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  test_support::ExpectNoBoxes();

  // Printed on the handheld, through the bridge: under the same number.
  app_->m_bPrintToServer = FALSE;
  app_->m_bPrintPreview = FALSE;
  Bridged().clear();
  app_->m_printBridge.m_pfnPrintBuffer = &RecordingPrintBuffer;
  FromTheList(CInvoiceListDlg::kCmdPrint);
  ASSERT_EQ(Bridged().size(), 1u);
  EXPECT_NE(Bridged()[0].find("INV-5000-2"), std::string::npos);
  EXPECT_EQ(Printed().size(), 2u);
}

// An invoice whose upload answer was cut is not yet known to be held: it
// prints only once a resend was answered, and then under the server's number.
TEST_F(RoadsServerPrintTest, AnInvoiceWhoseUploadAnswerWasCutPrintsOnlyAfterTheResend) {
  server_.Script(R"({"120": [{"cutAfterBytes": 150}]})");
  const short id = PayAndPrint(u"INV-7100");
  server_.Script("{}");
  EXPECT_NE(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_TRUE(Printed().empty());
  TakeBoxes();

  FromTheList(CInvoiceListDlg::kCmdPrint);
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Please upload transaction to server first!"});

  FromTheList(CInvoiceListDlg::kCmdUpload);
  ASSERT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  FromTheList(CInvoiceListDlg::kCmdPrint);
  EXPECT_EQ(Printed(), std::vector<std::string>{"INV-7100"});
  EXPECT_EQ(server_.Requests(120).size(), 2u);
  test_support::ExpectNoBoxes();
}

// A print request answered with no usable reply: the user is told, the
// invoice stays as stored, and the next print goes through.
TEST_F(RoadsServerPrintTest, APrintWhoseReplyIsMalformedSaysSoAndLeavesTheInvoiceAsStored) {
  const short id = PayAndPrint(u"INV-7200");
  ASSERT_EQ(Invoice(id).GetShortValue(SALES_STATUS), DOC_SENT);
  TakeBoxes();
  // An answer that came but does not read is no fault of the network.
  const std::u16string unread = u"The server's answer could not be read[";
  const std::u16string connecting = u"Connecting to server failed[";
  const struct {
    const char* reply;
    std::u16string said;  // how the box begins
  } cases[] = {
      {R"({"21": [{"rawBody": "<soap:Envelope><broken"}]})", unread},
      {R"({"21": [{"rawBody": "<?xml version=\"1.0\"?><<<>>>"}]})", unread},
      {R"({"21": [{"rawBody": "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><a/></e:Body></e:Envelope>"}]})",
       unread},
      {R"({"21": [{"httpStatus": 500}]})", connecting},
      // Cut inside the answer's head: the server took the request.
      {R"({"21": [{"cutAfterBytes": 60}]})", unread},
      {R"({"21": [{"drop": true}]})", connecting},
      {R"({"21": [{"error1": true, "errorCode1": 10, "status1": "The printer is out of paper"}]})",
       u"The printer is out of paper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    server_.Script(c.reply);
    FromTheList(CInvoiceListDlg::kCmdPrint);
    const std::vector<std::u16string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(c.said, 0), 0u) << test_support::Utf8(boxes[0]);
    CSalesRecord held = Invoice(id);
    EXPECT_EQ(held.GetShortValue(SALES_STATUS), DOC_SENT);
    EXPECT_EQ(Str(held.GetStringValue(SALES_REF_ID)), u"INV-7200");
    EXPECT_EQ(Str(held.GetStringValue(SALES_ERROR)), u"");
  }
  server_.Script("{}");
  const size_t before = Printed().size();
  FromTheList(CInvoiceListDlg::kCmdPrint);
  EXPECT_EQ(Printed().size(), before + 1);
  test_support::ExpectNoBoxes();
}

// An open invoice brought down from the server is one the server holds.
TEST_F(RoadsServerPrintTest, AnOpenInvoiceBroughtDownPrintsOnTheServer) {
  app_->m_salesTable.Delete();
  RunSyncJob(*app_, SYNC_OPEN_INVOICES, nullptr, 0, 0, nullptr);
  test_support::ExpectNoBoxes();
  CSalesRecord open;
  ASSERT_TRUE(app_->m_salesTable.FindByString(&open, SALES_REF_ID, u"INV-2210", TRUE));
  ASSERT_EQ(open.GetShortValue(SALES_STATUS), DOC_SENT);
  RunSyncJob(*app_, SYNC_PRINT_INVOICE, nullptr, open.GetShortValue(SALES_PDAID), 0, nullptr);
  EXPECT_EQ(Printed(), std::vector<std::string>{"INV-2210"});
  test_support::ExpectNoBoxes();
}

}  // namespace
