// The session between two "Synchronize with server" runs: a desktop
// restarted on the same data, another staff identity configured, another
// server chosen in Config Server. The documents waiting go once, to the
// server and under the staff configured, and nothing is said of a session
// the handheld should have known was gone.
#include "sync_test_fixture.h"

#include "server/discovery.h"
#include "server/logon.h"
#include "server/netconfig.h"
#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "resources/resource.h"
#include "wince/winsock.h"

#include <unistd.h>

namespace {

class RoadsLink7SessionsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    StartUploadOnly();
  }
  void TearDown() override {
    wince::SetBroadcastTarget("");
    SyncTest::TearDown();
  }
  // An invoice and a check waiting under the ids.
  void PutWaiting(short invoiceId, short checkId) {
    CSalesRecord invoice;
    Put(app_->m_salesTable, AddOneLine(invoice), invoiceId, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    PutWaitingCheck(checkId);
  }
  void ExpectSent(short invoiceId, short checkId) {
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, invoiceId), DOC_SENT) << invoiceId;
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_CHECKS, checkId), DOC_SENT) << checkId;
  }
  // The next run, after a change from the first server to the current one:
  // the documents waiting (43 and 44) go to the current server, no box says
  // anything, and each server holds one invoice and one check.
  void RunAndExpectEachServerHoldsItsOwn(std::unique_ptr<DeskServer>& first) {
    EXPECT_TRUE(ActiveSyncRun(*app_));
    EXPECT_TRUE(TakeBoxes().empty());
    ExpectSent(43, 44);
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
    EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
    std::swap(first, server_);
    EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 1);
    EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
  }
  // The staff ids in the header of the server's requests of the command.
  std::vector<std::string> StaffOf(int command) const {
    std::vector<std::string> staff;
    const std::string key = "\"command\":" + std::to_string(command) + ",";
    for (const std::string& line : server_->LogLines()) {
      if (line.find(key) == std::string::npos) continue;
      const size_t at = line.find("\"ID\":\"");
      staff.push_back(at == std::string::npos ? "" : line.substr(at + 6, line.find('"', at + 6) - at - 6));
    }
    return staff;
  }
};

TEST_F(RoadsLink7SessionsTest, ARestartedServerTakesTheNextRunWhole) {
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  ExpectSent(41, 42);

  // The desktop is restarted on the same data: it knows no session.
  server_->Restart();
  PutWaiting(43, 44);
  ActiveSyncRun(*app_);
  const std::vector<std::u16string> said = TakeBoxes();
  // What is refused for the lost session waits and goes with the next run.
  ActiveSyncRun(*app_);
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectSent(43, 44);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 2);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 2);
  // The restart is not the handheld's to know: the lost session is said
  // once, as any session the server ended.
  EXPECT_EQ(said, std::vector<std::u16string>{u"clear invalid session, please resubmit last request!"});
}

TEST_F(RoadsLink7SessionsTest, AnotherStaffConfiguredBetweenRunsSendsUnderThatStaff) {
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(Str(app_->m_strStaffId), u"1001");

  SetLogOnIdentity(u"1002", u"stockroom");
  PutWaiting(43, 44);
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_TRUE(TakeBoxes().empty());
  ExpectSent(43, 44);
  EXPECT_EQ(Str(app_->m_strStaffId), u"1002");
  EXPECT_EQ(Str(app_->m_strOutletName), u"Mill Lane Warehouse");
  EXPECT_EQ(StaffOf(CMD_UPLOAD_INVOICE), (std::vector<std::string>{"1001", "1002"}));
  EXPECT_EQ(StaffOf(CMD_UPLOAD_CHECK), (std::vector<std::string>{"1001", "1002"}));

  // A wrong password for the new staff opens no session, old or new.
  SetLogOnIdentity(u"1001", u"wrong");
  PutWaiting(45, 46);
  EXPECT_FALSE(ActiveSyncRun(*app_));
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Invalid staff ID or password"});
  EXPECT_EQ(StatusOf(SYNC_UPLOAD_ALL_INVOICES, 45), DOC_LOCAL);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 2);
}

TEST_F(RoadsLink7SessionsTest, DocumentsWaitingGoOnceToTheServerChosenInConfigServer) {
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  // The same server again, as the dialog shows it: the session stays.
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) { gwes::test::Command(dlg, IDOK); });
  ASSERT_EQ(CConfigServerDlg().DoModal(), IDOK);
  EXPECT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(Requests(CMD_LOG_ON), 1);

  std::unique_ptr<DeskServer> first = std::move(server_);
  StartServer();
  const int port = server_->port();
  UsePort(first->port());

  PutWaiting(43, 44);
  gwes::test::OnModal(kConfigServerTemplate, [&](HWND dlg) {
    CString typed;
    typed.Format(u"%d", port);
    ::SetWindowText(gwes::test::FindControl(dlg, IDC_NET_PORT), typed);
    gwes::test::Command(dlg, IDOK);
  });
  CConfigServerDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  RunAndExpectEachServerHoldsItsOwn(first);
}

TEST_F(RoadsLink7SessionsTest, DocumentsWaitingGoOnceToTheServerTheDiscoveryFound) {
  PutWaiting(41, 42);
  ASSERT_TRUE(ActiveSyncRun(*app_));
  // A detection port of this test run, so that parallel runs do not meet.
  const int detectPort = 40000 + static_cast<int>(getpid() % 20000);
  wince::SetBroadcastTarget("127.255.255.255");
  app_->m_nServerDetectPort = detectPort;
  std::unique_ptr<DeskServer> first = std::move(server_);
  server_ = std::make_unique<DeskServer>(std::vector<std::string>{
      "--discovery", "127.255.255.255:" + std::to_string(detectPort), "--server-name", "Desk two"});

  PutWaiting(43, 44);
  ASSERT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(test_support::Utf8(Str(app_->m_strServerPort)), std::to_string(server_->port()));
  RunAndExpectEachServerHoldsItsOwn(first);
}

}  // namespace
