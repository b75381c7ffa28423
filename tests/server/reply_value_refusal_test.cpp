// A reply value that does not fit its field (a number out of range, a price
// of "inf") is refused where the reply is read: the log-on opens no
// session on such a staff record, and the document downloads leave such a
// document out, store the others, let the rest of the run go on and end it
// saying which one they left.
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

}  // namespace
