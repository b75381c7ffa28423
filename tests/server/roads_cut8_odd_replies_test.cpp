// Odd answers to an upload: a reply that names the server id another
// document here holds already. The other document stays; only a copy that
// a lost answer brought down gives way to the document it copies.
#include "sync_test_fixture.h"

#include "../support/list_records.h"
#include "server/upload_kinds.h"
#include "server/upload_time_records.h"

#include <functional>
#include <string>

namespace {

class RoadsCut8OddRepliesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  // A kind whose sent copies give way to an uploaded document: puts its
  // document under the local id with the status and the server id.
  struct Case {
    int kind;
    std::function<void(short id, short status, LPCTSTR txnId)> put;
  };
  std::vector<Case> Cases() {
    return {
        {SYNC_UPLOAD_ESTIMATES,
         [&](short id, short status, LPCTSTR txn) {
           Put(app_->m_estimateTable, WithLine(CEstimateRecord()), id, status,
               {{u"CustomerID", u"C-1"}, {u"TxnID", txn}});
         }},
        {SYNC_UPLOAD_ALL_INVOICES,
         [&](short id, short status, LPCTSTR txn) {
           Put(app_->m_salesTable, WithLine(CSalesRecord()), id, status, {{u"CustomerID", u"C-1"}, {u"TxnID", txn}});
         }},
        {SYNC_UPLOAD_PURCHASE_ORDERS,
         [&](short id, short status, LPCTSTR txn) {
           Put(app_->m_purchaseOrderTable, WithLine(CPurchaseOrderRecord()), id, status,
               {{u"VenderName", u"Acme"}, {u"TxnID", txn}});
         }},
        {SYNC_UPLOAD_BILLS,
         [&](short id, short status, LPCTSTR txn) {
           Put(app_->m_billTable, CBillRecord(), id, status,
               {{u"VenderName", u"Acme"}, {u"Amount", u"10"}, {u"TxnID", txn}});
         }},
        {SYNC_UPLOAD_RECEIVED_PAYMENTS,
         [&](short id, short status, LPCTSTR txn) {
           Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), id, status,
               {{u"CustomerID", u"C-1"}, {u"Amount", u"5"}, {u"TxnID", txn}});
         }},
    };
  }
  // The script whose next reply to the kind's upload names the server id.
  static std::string ReplyNaming(int command, const std::string& txnId) {
    return "{\"" + std::to_string(command) + "\": [{\"confPara1\": [[\"TxnID\", \"" + txnId + "\"]]}]}";
  }
};

// A document sent long ago holds TX-77; the server answers a new one with
// that very id. Both stay, the new one shown as sent.
TEST_F(RoadsCut8OddRepliesTest, AReplyNamingAnotherDocumentsIdLeavesThatDocument) {
  for (const Case& c : Cases()) {
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    ASSERT_NE(upload, nullptr);
    SCOPED_TRACE(upload->command);
    c.put(61, DOC_SENT, u"TX-77");
    c.put(62, DOC_LOCAL, u"");
    server_->Script(ReplyNaming(upload->command, "TX-77"));
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    TakeBoxes();
    EXPECT_EQ(StatusOf(c.kind, 61), DOC_SENT);
    EXPECT_EQ(Str(Held(c.kind, 61)->GetStringValue(upload->txnIdProp)), u"TX-77");
    EXPECT_EQ(StatusOf(c.kind, 62), DOC_SENT);
  }
}

// The resend of a document whose answer was lost, its copy brought down
// meanwhile under TX-78: the answer names the copy's id and the copy goes.
TEST_F(RoadsCut8OddRepliesTest, AResendAnsweredWithItsCopysIdTakesThatCopysPlace) {
  for (const Case& c : Cases()) {
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    SCOPED_TRACE(upload->command);
    c.put(63, DOC_LOCAL, u"");
    server_->Script("{\"" + std::to_string(upload->command) + "\": [{\"cutAfterBytes\": 150}]}");
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    ASSERT_EQ(StatusOf(c.kind, 63), DOC_LOCAL);
    c.put(64, DOC_SENT, u"TX-78");
    server_->Script(ReplyNaming(upload->command, "TX-78"));
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    TakeBoxes();
    EXPECT_EQ(StatusOf(c.kind, 63), DOC_SENT);
    EXPECT_EQ(StatusOf(c.kind, 64), -1);
  }
}

// The same for a time record: the one sent before keeps its row in the
// week, while the resend takes the place of the copy of itself.
TEST_F(RoadsCut8OddRepliesTest, ATimeRecordAnsweredWithAnotherRecordsIdLeavesThatRecord) {
  const auto put = [&](short id, BOOL uploaded, LPCTSTR txnId) {
    CTimeTrackingRecord record = test_support::HalfHourRecord(id, u"Smith");
    record.SetBoolById(TIME_UPLOADED, uploaded);
    record.SetStringById(TIME_TXN_ID, txnId);
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  };
  const auto held = [&](short id) {
    CTimeTrackingRecord record;
    return app_->m_timeTrackingTable.FindByShort(&record, TIME_ID, id, TRUE) != 0;
  };
  put(71, TRUE, u"TX-77");
  put(72, FALSE, u"");
  server_->Script(ReplyNaming(CMD_UPLOAD_TIME_RECORD, "TX-77"));
  UploadFinishedTimeRecords(*app_);
  EXPECT_TRUE(held(71));
  EXPECT_TRUE(held(72));

  put(73, FALSE, u"");
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_TIME_RECORD) + "\": [{\"cutAfterBytes\": 150}]}");
  UploadFinishedTimeRecords(*app_);
  put(74, TRUE, u"TX-78");
  server_->Script(ReplyNaming(CMD_UPLOAD_TIME_RECORD, "TX-78"));
  UploadFinishedTimeRecords(*app_);
  server_->Script("{}");
  TakeBoxes();
  EXPECT_TRUE(held(73));
  EXPECT_FALSE(held(74));
}

}  // namespace

namespace {

using RoadsCut8CutPointsTest = RoadsCut8OddRepliesTest;

// The server stored the invoice; its reply was cut in its headers, in its
// envelope or among its values. Nothing of a part read is taken: the
// invoice waits for its answer and its resend is stored once.
TEST_F(RoadsCut8CutPointsTest, AReplyCutAnywhereLeavesTheInvoiceWaitingForItsAnswer) {
  short id = 80;
  for (int cut : {150, 300, 500, 700, 900, 1100}) {
    SCOPED_TRACE(cut);
    ++id;
    Put(app_->m_salesTable, WithLine(CSalesRecord()), id, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    const int stored = Stored(CMD_UPLOAD_INVOICE);
    server_->Script("{\"120\": [{\"cutAfterBytes\": " + std::to_string(cut) + "}]}");
    RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    TakeBoxes();
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), stored + 1);
    EXPECT_EQ(ShownDocumentStatus(app_->m_salesTable, id, DOC_LOCAL), DOC_ANSWER_LOST);
    EXPECT_EQ(Str(Held(SYNC_UPLOAD_ALL_INVOICES, id)->GetStringValue(SALES_TXN_ID)), u"");

    RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), stored + 1);
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, id), DOC_SENT);
  }
}

}  // namespace

namespace {

using RoadsCut8UnknownStatusTest = RoadsCut8OddRepliesTest;

// Answers the handheld has no meaning for: an error code or kind of its
// own, an HTTP status without a body. None makes the invoice sent or loses
// it; the next run with a plain answer sends it, and the server holds it once.
TEST_F(RoadsCut8UnknownStatusTest, AnAnswerOfAnUnknownStatusLeavesTheInvoiceToGoAgain) {
  struct Answer {
    const char* entry;
    short status;  // as the list shows it after the answer
  };
  const Answer answers[] = {
      {R"("error1": true, "errorCode1": 42, "status1": "Forty-two")", DOC_UPLOAD_FAILED},
      {R"("error1": true, "errorCode1": -1)", DOC_UPLOAD_FAILED},
      {R"("error2": true, "status2": "Ledger", "status3": "odd")", DOC_UPLOAD_FAILED},
      {R"("httpStatus": 202)", DOC_ANSWER_LOST},
      {R"("httpStatus": 302)", DOC_ANSWER_LOST},
      {R"("httpStatus": 418)", DOC_ANSWER_LOST},
  };
  short id = 90;
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.entry);
    ++id;
    Put(app_->m_salesTable, WithLine(CSalesRecord()), id, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    const int stored = Stored(CMD_UPLOAD_INVOICE);
    server_->Script(std::string("{\"120\": [{") + answer.entry + "}]}");
    RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    TakeBoxes();
    EXPECT_EQ(ShownDocumentStatus(app_->m_salesTable, id, StatusOf(SYNC_UPLOAD_ALL_INVOICES, id)), answer.status);

    RunSyncJob(*app_, SYNC_UPLOAD_ALL_INVOICES, nullptr, 0, 0, nullptr);
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), stored + 1);
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, id), DOC_SENT);
  }
}

}  // namespace

namespace {

class RoadsCut8EmptyNumberTest : public RoadsCut8OddRepliesTest {
 protected:
  // The server's id of the document it stored last under the command.
  std::string LastTxnId(int command) const {
    std::string txn;
    ForEachServerRow("uploads.db", "SELECT txn_id FROM uploads WHERE command = ? ORDER BY rowid DESC LIMIT 1",
                     BindCommand(command),
                     [&](sqlite3_stmt* stmt) { txn = "TX-" + std::to_string(sqlite3_column_int64(stmt, 0)); });
    return txn;
  }
};

// An invoice or order the server stored, whose resend is answered with its
// id and an empty number: it keeps its own number, so the open documents'
// download knows it and brings no copy of it beside it.
TEST_F(RoadsCut8EmptyNumberTest, AnAnswerWithAnEmptyNumberLeavesTheDocumentItsOwn) {
  struct Case {
    int kind;
    WORD numberProp;
    const char* numberName;
    int (*download)(CAppData&, CDownloadProgressDlg*);
    std::function<void()> put;
  };
  const Case cases[] = {
      {SYNC_UPLOAD_ALL_INVOICES, SALES_REF_ID, "OrderID", &SyncDownloadOpenInvoices,
       [&] {
         Put(app_->m_salesTable, WithLine(CSalesRecord()), 97, DOC_LOCAL,
             {{u"CustomerID", u"C-1"}, {u"RefID", u"H-97"}});
       }},
      {SYNC_UPLOAD_PURCHASE_ORDERS, PO_NUMBER, "PONo", &SyncDownloadOpenPurchaseOrders,
       [&] {
         Put(app_->m_purchaseOrderTable, WithLine(CPurchaseOrderRecord()), 97, DOC_LOCAL,
             {{u"VenderName", u"Acme"}, {u"PO No", u"H-97"}});
       }},
  };
  for (const Case& c : cases) {
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    SCOPED_TRACE(upload->command);
    c.put();
    const std::string command = std::to_string(upload->command);
    server_->Script("{\"" + command + "\": [{\"cutAfterBytes\": 150}]}");
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    const std::string txn = LastTxnId(upload->command);
    server_->Script("{\"" + command + "\": [{\"confPara1\": [[\"" + c.numberName + "\", \"\"], [\"TxnID\", \"" + txn +
                    "\"]]}]}");
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    c.download(*app_, nullptr);
    TakeBoxes();
    EXPECT_EQ(StatusOf(c.kind, 97), DOC_SENT);
    EXPECT_EQ(Str(Held(c.kind, 97)->GetStringValue(c.numberProp)), u"H-97");
    EXPECT_EQ(RowsHolding(upload->table(*app_), upload->txnIdProp, CString(wince::FromUtf8(txn).c_str())), 1);
  }
}

}  // namespace
