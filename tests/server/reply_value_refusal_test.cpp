// A reply value that does not fit its field (a number out of range, a price
// of "inf", a text longer than the store holds) is refused where the reply
// is read: the log-on opens no session on such a staff record, and the
// downloads leave such a document out (or hold a time record's text at its
// limit), store the others, let the rest of the run go on and end it saying
// which one they left.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "wince/codepage.h"

namespace {

class ReplyValueRefusalTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  bool SawStart(const CRecordingProgressDlg& dlg, const std::u16string& start) const {
    for (const auto& text : dlg.texts)
      if (text.rfind(start, 0) == 0) return true;
    return false;
  }
};

TEST_F(ReplyValueRefusalTest, LogOnOpensNoSessionOnAStaffRecordThatDoesNotFit) {
  struct Case {
    const char* userType;
    bool loggedOn;
  };
  for (const Case& c : {Case{"2", true}, Case{"99999", false}}) {
    SCOPED_TRACE(c.userType);
    server_->Script(std::string(R"({"128": {"boolPara1": true, "confPara1": [["staffID", "1001"], )") +
                    R"(["staffName", "Counter"], ["userType", ")" + c.userType +
                    R"("], ["session", "S-1"], ["currentDateTime", "$now"]]}, "139": {"strPara1": "info"}})");
    app_->m_bLoggedOn = FALSE;
    TakeBoxes();
    EXPECT_EQ(EnsureLoggedOn(*app_, TRUE) != FALSE, c.loggedOn);
    EXPECT_EQ(app_->m_bLoggedOn != FALSE, c.loggedOn);
    const std::vector<std::u16string> boxes = TakeBoxes();
    const bool told = std::find(boxes.begin(), boxes.end(),
                                u"The server's log-on reply has a value that does not fit its field.") != boxes.end();
    EXPECT_EQ(told, !c.loggedOn);
  }
}

TEST_F(ReplyValueRefusalTest, UndepositedPaymentThatDoesNotFitIsLeftOut) {
  server_->Script(R"({"172": {"confsPara1": [[["TxnID", "P-OK"], ["Amount", "12.5"], ["CustomerID", "C-1"]],
                                              [["TxnID", "P-BAD"], ["Amount", "nan"], ["CustomerID", "C-2"]]]}})");
  CRecordingProgressDlg dlg;
  SyncDownloadUndepositedPayments(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.texts.back(),
            u"Values that did not fit: held at a field's limit 0, left out 1; the first: payment [P-BAD]");
  CTable& payments = app_->m_receivePaymentTable;
  ASSERT_EQ(payments.HasRows(), 1);
  CReceivePaymentRecord payment;
  payments.Open(0);
  payments.GetDatabase().SeekFirst();
  ASSERT_TRUE(payments.ReadCurrent(&payment));
  EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_TXN_ID)), u"P-OK");
  EXPECT_DOUBLE_EQ(payment.GetDoubleValue(PAYMENT_AMOUNT), 12.5);
}

// A bill line of 40,000 units (a 16-bit quantity) costs that bill alone,
// run after run: the estimates queued behind it still come.
TEST_F(ReplyValueRefusalTest, UnpaidBillWhoseHeaderOrLineDoesNotFitIsLeftOut) {
  const char* details[] = {
      R"({"163": {"confPara1": [["TxnID", "B-1"], ["Amount", "inf"]]}})",
      R"({"163": {"confPara1": [["TxnID", "B-1"], ["Amount", "5"]],
                  "confsPara1": [[["ProductID", "P-1"], ["Quantity", "40000"]]]}})",
  };
  int estimateLists = 0;
  for (const char* detail : details) {
    SCOPED_TRACE(detail);
    for (int run = 0; run < 2; ++run) {
      server_->Script(detail);
      CRecordingProgressDlg dlg;
      SyncDownloadUnpaidBills(*app_, &dlg);
      SyncDownloadEstimates(*app_, &dlg);
      EXPECT_EQ(dlg.Run(), 1);
      EXPECT_EQ(Requests(176), ++estimateLists);
      EXPECT_TRUE(SawStart(dlg, u"Values that did not fit: held at a field's limit 0, left out 1; the first: bill ["));
      EXPECT_EQ(app_->m_billTable.HasRows(), 0);
    }
  }
}

// Each of these downloads keeps going past its unfit entry, the task after
// it still runs, and the closing message counts the entry.
TEST_F(ReplyValueRefusalTest, OpenDocumentsAndTimeSheetsCountWhatDidNotFit) {
  const std::string longNotes(32735, 'n');
  struct Case {
    const char* name;
    std::string script;
    int (*download)(CAppData&, CDownloadProgressDlg*);
    const char16_t* closing;
  };
  const Case cases[] = {
      {"open PO line", R"({"153": {"confPara1": [["PONo", "PO-1041"]],
                                   "confsPara1": [[["ProductID", "P-1"], ["Quantity", "40000"]]]}})",
       SyncDownloadOpenPurchaseOrders,
       u"Values that did not fit: held at a field's limit 0, left out 1; the first: PO [PO-1041]"},
      {"open invoice header", R"({"141": {"confPara1": [["OrderID", "INV-2210"], ["Totaltopay", "inf"]]}})",
       SyncDownloadOpenInvoices,
       u"Values that did not fit: held at a field's limit 0, left out 1; the first: Invoice [INV-2210]"},
      {"time record text", R"({"151": [{"confsPara1": [[["TxnID", "TS-LONG"], ["Notes", ")" + longNotes +
                                R"("]], [["TxnID", "TS-OK"], ["Notes", "fine"]]]}]})",
       SyncDownloadTimeSheets,
       u"Values that did not fit: held at a field's limit 1, left out 0; the first: time record [TS-LONG]"},
  };
  int estimateLists = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->Script(c.script);
    CRecordingProgressDlg dlg;
    c.download(*app_, &dlg);
    SyncDownloadEstimates(*app_, &dlg);
    EXPECT_EQ(dlg.Run(), 1);
    EXPECT_EQ(Requests(176), ++estimateLists);
    EXPECT_EQ(dlg.texts.back(), c.closing);
  }
  EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 0);
  EXPECT_EQ(app_->m_salesTable.HasRows(), 0);
  // The held record is kept with its text at the limit; the window is done.
  CTable& times = app_->m_timeTrackingTable;
  CTimeTrackingRecord held, fine;
  ASSERT_TRUE(times.FindByString(&held, TIME_TXN_ID, u"TS-LONG", TRUE));
  ASSERT_TRUE(times.FindByString(&fine, TIME_TXN_ID, u"TS-OK", TRUE));
  EXPECT_EQ(held.GetStringValue(TIME_NOTES).GetLength(), 32734);
  EXPECT_EQ(Str(fine.GetStringValue(TIME_NOTES)), u"fine");
  const CString minuteAgo = app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(60));
  EXPECT_GE(CSettingsStore::GetString(u"download", u"TimeTrackingTo", u""), minuteAgo);
}

}  // namespace
