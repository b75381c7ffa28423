// The desktop server moved or stopped while documents wait on the handheld:
// moved to another port with an answer lost on the way, found again through
// the failure's offer to configure the network, stopped between two runs and
// restarted on a new store. Each document reaches the server now set once.
#include "sync_test_fixture.h"

#include "resources/resource.h"
#include "server/logon.h"
#include "server/netconfig.h"
#include "server/wiring.h"
#include "store/answer_wait.h"
#include "wince/winsock.h"

#include "../support/message_boxes.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

const std::u16string kConnectingFailed = u"Connecting to server failed[";

class RoadsNetwork9ServerMovesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    WireServerLink(Services());
    StartUploadOnly();
  }
  void TearDown() override {
    wince::SetBroadcastTarget("");
    SyncTest::TearDown();
  }
  // An invoice and a check waiting under the ids.
  void PutWaiting(short invoiceId, short checkId) {
    Put(app_->m_salesTable, WithLine(CSalesRecord()), invoiceId, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    PutWaitingCheck(checkId);
  }
  void ExpectSentOnce(short invoiceId, short checkId) {
    ExpectEachSentOnce({{SYNC_UPLOAD_ALL_INVOICES, invoiceId}, {SYNC_UPLOAD_CHECKS, checkId}});
  }
  // The port typed into Config Server, OK pressed.
  void TypePort(int port) {
    gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
      CString typed;
      typed.Format(u"%d", port);
      ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_PORT), typed);
      gwes::test::Command(dlg, IDOK);
    });
    ASSERT_EQ(CConfigServerDlg().DoModal(), IDOK);
  }
  static bool StartsWith(const std::u16string& text, const std::u16string& start) {
    return text.compare(0, start.size(), start) == 0;
  }
};

// The invoice's answer is lost, then the server moves to another port: the
// invoice is sent again to the port now set, which settles it once.
TEST_F(RoadsNetwork9ServerMovesTest, AnAnswerLostBeforeTheServerMovedIsSettledOnceAtItsNewPort) {
  PutWaiting(41, 42);
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_INVOICE) + "\": [{\"cutAfterBytes\": 150}]}");
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  server_->Script("{}");
  EXPECT_EQ(ShownDocumentStatus(app_->m_salesTable, 41, DOC_LOCAL), DOC_ANSWER_LOST);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
  TakeBoxes();

  const int oldPort = server_->port();
  server_->MoveToAnotherPort();
  TypePort(server_->port());
  EXPECT_TRUE(ActiveSyncRun(*app_));
  test_support::ExpectNoBoxes();
  ExpectSentOnce(41, 42);
  EXPECT_EQ(ShownDocumentStatus(app_->m_salesTable, 41, DOC_LOCAL), DOC_LOCAL);
  EXPECT_EQ(Str(app_->m_strServerPort), std::u16string(CString(std::to_string(server_->port()).c_str())));
  EXPECT_NE(server_->port(), oldPort);
}

// The server moved between runs: the run meets no server and offers to
// configure the network; the broadcast finds the server at its new port,
// where the rest of the run goes, and the next run sends what failed.
TEST_F(RoadsNetwork9ServerMovesTest, AServerMovedIsFoundThroughTheFailuresOffer) {
  const int detectPort = 10000 + static_cast<int>(getpid() % 20000);
  wince::SetBroadcastTarget("127.255.255.255");
  app_->m_nServerDetectPort = detectPort;
  server_ = std::make_unique<DeskServer>(std::vector<std::string>{
      "--discovery", "127.255.255.255:" + std::to_string(detectPort), "--server-name", "Desk"});
  ASSERT_NE(server_->port(), 0);
  UsePort(server_->port());
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  PutWaiting(43, 44);

  server_->MoveToAnotherPort();
  wince::ScriptMessageBoxAnswer(IDYES);  // configure the network now
  wince::ScriptMessageBoxAnswer(IDNO);   // over the wireless network
  ActiveSyncRun(*app_);
  const std::vector<std::u16string> said = TakeBoxes();
  ASSERT_EQ(said.size(), 3u);
  EXPECT_TRUE(StartsWith(said[0], kConnectingFailed)) << test_support::Utf8(said[0]);
  EXPECT_EQ(said[2], u"Auto config connection succeed!\r\nPlease submit last request again!");
  EXPECT_EQ(Str(app_->m_strServerPort), std::u16string(CString(std::to_string(server_->port()).c_str())));
  EXPECT_NE(StatusOf(SYNC_UPLOAD_ALL_INVOICES, 43), DOC_SENT);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);

  EXPECT_TRUE(ActiveSyncRun(*app_));
  test_support::ExpectNoBoxes();
  ExpectEachSentOnce({{SYNC_UPLOAD_ALL_INVOICES, 41},
                      {SYNC_UPLOAD_CHECKS, 42},
                      {SYNC_UPLOAD_ALL_INVOICES, 43},
                      {SYNC_UPLOAD_CHECKS, 44}});
}

// Stopped between two runs: the run that meets no server sends nothing,
// and declined, the setting stays; started again, each goes once.
TEST_F(RoadsNetwork9ServerMovesTest, AServerStoppedBetweenRunsLosesNothing) {
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  PutWaiting(43, 44);
  const std::u16string port = Str(app_->m_strServerPort);

  server_->Stop();
  // Each document the run tries asks again; each time the user declines.
  for (int i = 0; i < 4; ++i) wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_FALSE(ActiveSyncRun(*app_));
  const std::vector<std::u16string> said = TakeBoxes();
  ASSERT_FALSE(said.empty());
  for (const std::u16string& box : said) EXPECT_TRUE(StartsWith(box, kConnectingFailed)) << test_support::Utf8(box);
  EXPECT_NE(StatusOf(SYNC_UPLOAD_ALL_INVOICES, 43), DOC_SENT);
  EXPECT_NE(StatusOf(SYNC_UPLOAD_CHECKS, 44), DOC_SENT);
  EXPECT_EQ(Str(app_->m_strServerPort), port);

  // Started again, it knows no session: the first request refused for it
  // is said once and goes with the run after.
  server_->Restart();
  ActiveSyncRun(*app_);
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"clear invalid session, please resubmit last request!"});
  ExpectEachSentOnce({{SYNC_UPLOAD_ALL_INVOICES, 41},
                      {SYNC_UPLOAD_CHECKS, 42},
                      {SYNC_UPLOAD_ALL_INVOICES, 43},
                      {SYNC_UPLOAD_CHECKS, 44}});
}

// Stopped during a run, while the check's request is with it: the invoice
// before it is sent, the check waits, and with the server back the runs
// after it bring the check up once.
TEST_F(RoadsNetwork9ServerMovesTest, AServerStoppedDuringARunTakesTheRestOnceWhenBack) {
  PutWaiting(41, 42);
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_CHECK) + "\": [{\"delayMs\": 3000}]}");
  std::thread stopper([&] {
    for (int i = 0; i < 300 && server_->Requests(CMD_UPLOAD_CHECK) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server_->Stop();
  });
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  stopper.join();
  EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, 41), DOC_SENT);
  EXPECT_NE(ShownDocumentStatus(app_->m_checkTable, 42, StatusOf(SYNC_UPLOAD_CHECKS, 42)), DOC_SENT);
  TakeBoxes();

  server_->Script("{}");
  server_->Restart();
  for (int run = 0; run < 2; ++run) ActiveSyncRun(*app_);
  for (const std::u16string& box : TakeBoxes())
    EXPECT_EQ(box, u"clear invalid session, please resubmit last request!");
  ExpectSentOnce(41, 42);
  EXPECT_EQ(ShownDocumentStatus(app_->m_checkTable, 42, DOC_LOCAL), DOC_LOCAL);
}

// The desktop starts again on a new store while an invoice's answer is lost
// and a check waits: the old session is said once as any ended one, and the
// runs after it log on again and bring each to the new store once.
TEST_F(RoadsNetwork9ServerMovesTest, AServerRestartedOnANewStoreTakesWhatWaitsOnce) {
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  PutWaiting(43, 44);
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_INVOICE) + "\": [{\"cutAfterBytes\": 150}]}");
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  server_->Script("{}");
  ASSERT_EQ(ShownDocumentStatus(app_->m_salesTable, 43, DOC_LOCAL), DOC_ANSWER_LOST);
  TakeBoxes();

  server_->Stop();
  for (const auto& entry : std::filesystem::directory_iterator(server_->dataDir()))
    std::filesystem::remove_all(entry.path());
  server_->Restart();
  PutWaitingCheck(45);
  std::vector<std::u16string> said;
  for (int run = 0; run < 3; ++run) {
    ActiveSyncRun(*app_);
    for (const std::u16string& box : TakeBoxes()) said.push_back(box);
  }
  EXPECT_LE(said.size(), 1u);
  for (const std::u16string& box : said)
    EXPECT_EQ(box, u"clear invalid session, please resubmit last request!");
  EXPECT_EQ(ShownDocumentStatus(app_->m_salesTable, 43, DOC_LOCAL), DOC_LOCAL);
  EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, 43), DOC_SENT);
  // The check 44 went to the old store with the run whose answer was lost.
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
  for (short id : {44, 45}) EXPECT_EQ(StatusOf(SYNC_UPLOAD_CHECKS, id), DOC_SENT) << id;
  // What went to the old store is not sent again.
  EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, 41), DOC_SENT);
  EXPECT_EQ(StatusOf(SYNC_UPLOAD_CHECKS, 42), DOC_SENT);
}

}  // namespace
