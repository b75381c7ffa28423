// Staff log-on, the session and log-off on the roads a "Synchronize with
// server" run takes: what the user is told when the log-on or the session
// fails, and that every document waiting reaches the server once on the
// next run.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "server/upload_time_records.h"
#include "wince/msgbox.h"
#include "../support/list_records.h"

namespace {

const char16_t kInvalidSession[] = u"clear invalid session, please resubmit last request!";

class RoadsSessionsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartUploadOnly();
  }
  // An estimate, an invoice, two purchase orders and a check, each waiting
  // for upload; the full run sends them in this order.
  std::vector<Waiting> PutWaiting() {
    Put(app_->m_estimateTable, AddOneLine(*std::make_unique<CEstimateRecord>()), 41, DOC_LOCAL,
        {{u"CustomerID", u"C-1"}});
    CSalesRecord invoice;
    Put(app_->m_salesTable, AddOneLine(invoice), 42, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    CPurchaseOrderRecord order;
    Put(app_->m_purchaseOrderTable, AddOneLine(order), 43, DOC_LOCAL, {{u"VenderName", u"Acme"}});
    CPurchaseOrderRecord second;
    Put(app_->m_purchaseOrderTable, AddOneLine(second), 44, DOC_LOCAL, {{u"VenderName", u"Acme"}});
    PutWaitingCheck(45);
    return {{SYNC_UPLOAD_ESTIMATES, 41},
            {SYNC_UPLOAD_ALL_INVOICES, 42},
            {SYNC_UPLOAD_PURCHASE_ORDERS, 43},
            {SYNC_UPLOAD_PURCHASE_ORDERS, 44},
            {SYNC_UPLOAD_CHECKS, 45}};
  }
  void ExpectNothingStored(const std::vector<Waiting>& waiting) {
    for (const Waiting& w : waiting) EXPECT_EQ(Stored(FindDocumentUpload(w.kind)->command), 0);
  }
};

TEST_F(RoadsSessionsTest, ALogOnWhoseReplyIsCutSendsNothingUntilTheNextRun) {
  const std::vector<Waiting> waiting = PutWaiting();
  server_->Script("{\"" + std::to_string(CMD_LOG_ON) + "\": [{\"cutAfterBytes\": 150}]}");
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_FALSE(ActiveSyncRun(*app_));
  EXPECT_FALSE(app_->m_bLoggedOn);
  const std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"Connecting to server failed[", 0), 0u) << test_support::Utf8(boxes[0]);
  ExpectNothingStored(waiting);
  for (const Waiting& w : waiting) EXPECT_EQ(StatusOf(w), DOC_LOCAL);

  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectEachSentOnce(waiting);
}

TEST_F(RoadsSessionsTest, AWrongPasswordIsSaidOnceAndSendsNothing) {
  const std::vector<Waiting> waiting = PutWaiting();
  SetLogOnIdentity(u"1001", u"wrong");
  EXPECT_FALSE(ActiveSyncRun(*app_));
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Invalid staff ID or password"});
  ExpectNothingStored(waiting);

  SetLogOnIdentity(u"1001", u"counter");
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectEachSentOnce(waiting);
}

// The server ends the session at the first purchase order: the user is
// told once, that order waits as refused, the run goes on under a new
// session, and the next run sends the order; nothing goes up twice.
TEST_F(RoadsSessionsTest, ASessionEndedPartWayIsOpenedAgainForTheRest) {
  const std::vector<Waiting> waiting = PutWaiting();
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_PURCHASE_ORDER) +
                  "\": [{\"error1\": true, \"errorCode1\": 1, \"status1\": \"Invalid session\"}]}");
  ActiveSyncRun(*app_);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kInvalidSession});
  EXPECT_EQ(Requests(CMD_LOG_ON), 2);
  for (const Waiting& w : waiting) EXPECT_EQ(StatusOf(w), w.id == 43 ? DOC_UPLOAD_FAILED : DOC_SENT) << w.id;
  EXPECT_EQ(Stored(CMD_UPLOAD_PURCHASE_ORDER), 1);

  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectEachSentOnce(waiting);
}

// The time tracking list's upload, whose records go one by one outside a
// run: an ended session is said once and costs only the record it ended on.
TEST_F(RoadsSessionsTest, ASessionEndedAtATimeRecordCostsOnlyThatRecord) {
  for (const char16_t* customer : {u"Smith", u"Jones", u"Grey"}) {
    CTimeTrackingRecord record = test_support::HalfHourRecord(static_cast<short>(app_->NextTransactionId()), customer);
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_TIME_RECORD) +
                  "\": [{\"error1\": true, \"errorCode1\": 1, \"status1\": \"Invalid session\"}]}");
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  UploadFinishedTimeRecords(*app_);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kInvalidSession});
  EXPECT_EQ(Stored(CMD_UPLOAD_TIME_RECORD), 2);

  UploadFinishedTimeRecords(*app_);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Stored(CMD_UPLOAD_TIME_RECORD), 3);
}

// Customers made on the handheld go up after the log-on: a session the
// server ends on the first is said once, and all go with the next session.
TEST_F(RoadsSessionsTest, ASessionEndedAtANewCustomerIsSaidOnce) {
  Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
  for (const char16_t* name : {u"Corner Shop", u"Mill Cafe", u"Quay Bakery"}) AddNewCustomer(name);
  server_->Script("{\"" + std::to_string(CMD_NEW_CUSTOMER) +
                  "\": [{\"error1\": true, \"errorCode1\": 1, \"status1\": \"Invalid session\"}]}");
  EXPECT_FALSE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kInvalidSession});
  EXPECT_EQ(Requests(CMD_NEW_CUSTOMER), 1);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 3);

  EXPECT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(Requests(CMD_NEW_CUSTOMER), 4);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
}

// The log-off at exit loses its reply after the server closed the session:
// nothing is said, and the next start opens a new session that sends all.
TEST_F(RoadsSessionsTest, ALogOffWhoseReplyIsLostSaysNothing) {
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  const CString old = app_->m_strSession;
  for (const char* lost : {"cutAfterBytes\": 150", "drop\": true"}) {
    server_->Script("{\"" + std::to_string(CMD_LOG_OFF) + "\": [{\"" + lost + "}]}");
    EXPECT_FALSE(LogOff(*app_, u"", u"", u""));
    EXPECT_TRUE(TakeBoxes().empty()) << lost;
  }
  server_->Script("{}");
  // The next start of the program holds no session.
  app_->m_bLoggedOn = FALSE;
  app_->m_strSession.Empty();

  const std::vector<Waiting> waiting = PutWaiting();
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_NE(Str(app_->m_strSession), Str(old));
  ExpectEachSentOnce(waiting);
}

}  // namespace
