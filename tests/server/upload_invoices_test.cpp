// Invoice uploads against the stand-in desktop server: sent with the
// server's ids, refused with the server's text, retried once by the next run.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_documents.h"
#include "wince/codepage.h"

namespace {

// Sets a field found by its server name from text, in any field list.
void SetByServerName(CRecord& record, const char16_t* name, LPCTSTR text) {
  for (CFieldArray* list : {&record.m_fields, &record.m_extraFields})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      if ((*list)[i].m_strServerName == name) (*list)[i].SetValueFromText(text);
}

class UploadInvoiceTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  // An invoice of one line; an empty customer makes the server refuse it.
  void PutInvoice(short id, short status, LPCTSTR customer, LPCTSTR error = u"") {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, status);
    if (CField* field = invoice.FindField(SALES_REF_ID)) {
      CString number;
      number.Format(u"H-%d", id);
      invoice.SetStringValue(field, number);
    }
    SetByServerName(invoice, u"CustomerID", customer);
    invoice.SetStringById(SALES_BILLING_ADD, u"1 Local Street");
    invoice.SetStringById(SALES_ERROR, error);
    CLineItemRecord line;
    SetByServerName(line, u"ProductID", u"P-1");
    SetByServerName(line, u"UnitPrice", u"12.5");
    SetByServerName(line, u"Quantity", u"2");
    line.m_bValid = TRUE;
    invoice.m_items.Add(line);
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_salesTable.Open(0));
    ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  }
  CSalesRecord Stored(short id) {
    CSalesRecord invoice;
    app_->m_salesTable.FindByShort(&invoice, SALES_PDAID, id, TRUE);
    return invoice;
  }
};

TEST_F(UploadInvoiceTest, AllInvoicesEndSentOrFailedAndFailuresRetryOnce) {
  PutInvoice(1, DOC_LOCAL, u"C-1");
  PutInvoice(2, DOC_LOCAL, u"");
  PutInvoice(3, DOC_UPLOAD_FAILED, u"C-3", u"earlier failure");
  PutInvoice(4, DOC_HELD, u"C-4");

  // One refused invoice waits for the next run; the run goes on.
  EXPECT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  EXPECT_EQ(Requests(120), 3);
  for (short id : {1, 3}) {
    CSalesRecord sent = Stored(id);
    EXPECT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT) << id;
    EXPECT_EQ(Str(sent.GetStringValue(SALES_TXN_ID)).rfind(u"TX-", 0), 0u) << id;
    EXPECT_EQ(Str(sent.GetStringValue(SALES_ERROR)), u"") << id;
    EXPECT_DOUBLE_EQ(sent.GetDoubleValue(SALES_SUBTOTAL), 25.0) << id;
    // The reply carries no billing address: the local one stays.
    EXPECT_EQ(Str(sent.GetStringValue(SALES_BILLING_ADD)), u"1 Local Street") << id;
    EXPECT_EQ(sent.m_items.GetSize(), 1) << id;
  }
  CSalesRecord refused = Stored(2);
  EXPECT_EQ(refused.GetShortValue(SALES_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_EQ(Str(refused.GetStringValue(SALES_ERROR)), u"The invoice has no customer");
  EXPECT_TRUE(refused.GetBoolValue(SALES_HAS_ERROR));
  EXPECT_EQ(Stored(4).GetShortValue(SALES_STATUS), DOC_HELD);

  // The next run sends only the failed one, once.
  SetByServerName(refused, u"CustomerID", u"C-2");
  refused.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.SaveRecord(&refused));
  EXPECT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  EXPECT_EQ(Requests(120), 4);
  EXPECT_EQ(Stored(2).GetShortValue(SALES_STATUS), DOC_SENT);
  EXPECT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
  EXPECT_EQ(Requests(120), 4);
}

// Each invoice is told by its number as the handheld knows it before the
// reply and by the server's after it; one whose answer was lost says so.
TEST_F(UploadInvoiceTest, TheRunSaysWhatBecameOfEachInvoice) {
  PutInvoice(1, DOC_LOCAL, u"C-1");
  PutInvoice(2, DOC_LOCAL, u"");
  PutInvoice(3, DOC_LOCAL, u"C-3");
  server_->Script(R"({"120": [{"confPara1": [["OrderID", "S-1"], ["TxnID", "TX-1"]]}, {}, {"cutAfterBytes": 150}]})");
  CRecordingProgressDlg dlg;
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, &dlg, 0, 0, nullptr);
  EXPECT_EQ(dlg.Run(), 1);
  TakeBoxes();
  for (const char16_t* text :
       {u"Uploading all local invoice...", u"Uploading invoice [H-1] 1/3", u"Uploading invoice [S-1] succeed!",
        u"Uploading invoice [H-2] 2/3", u"Uploading invoice [H-2] failed: The invoice has no customer",
        u"Uploading invoice [H-3] 3/3", u"Uploading invoice [H-3]: No answer yet"})
    EXPECT_TRUE(dlg.Saw(text)) << wince::ToUtf8(text);
  EXPECT_EQ(Stored(3).GetShortValue(SALES_STATUS), DOC_LOCAL);
}

TEST_F(UploadInvoiceTest, OneInvoiceByItsLocalId) {
  PutInvoice(7, DOC_LOCAL, u"C-7");
  EXPECT_EQ(SyncUploadInvoice(*app_, 7, nullptr), 1);
  EXPECT_EQ(Stored(7).GetShortValue(SALES_STATUS), DOC_SENT);
  // Sent before: nothing is sent again; a missing id fails the run.
  EXPECT_EQ(SyncUploadInvoice(*app_, 7, nullptr), 1);
  EXPECT_EQ(SyncUploadInvoice(*app_, 99, nullptr), 0);
  EXPECT_EQ(Requests(120), 1);
}

}  // namespace

namespace {

TEST_F(UploadInvoiceTest, AutoPrintRunsOnTheSameRunForAcceptedInvoicesOnly) {
  app_->m_bInvoiceAutoPrint = TRUE;
  app_->m_bPrintToServer = TRUE;
  PutInvoice(1, DOC_LOCAL, u"C-1");
  PutInvoice(2, DOC_LOCAL, u"");
  // Exactly one progress dialog: a second one would be an unscripted modal.
  gwes::test::ClearScripts();
  gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
  EXPECT_EQ(Requests(120), 2);
  EXPECT_EQ(Requests(21), 1);
  EXPECT_NE(server_->LogText().find("\"strPara1\":\"H-1\""), std::string::npos);
}

TEST_F(UploadInvoiceTest, PrintingAnInvoiceNotSentAsksForTheUploadFirst) {
  PutInvoice(3, DOC_LOCAL, u"C-3");
  EXPECT_EQ(RunSyncJob(*app_, SYNC_PRINT_INVOICE, nullptr, 3, 0, nullptr), 0);
  EXPECT_EQ(Requests(21), 0);
  bool asked = false;
  for (const auto& box : wince::MessageBoxTranscript())
    if (box.text == u"Please upload transaction to server first!") asked = true;
  EXPECT_TRUE(asked);
}

}  // namespace
