// The session on the roads of the stock transfer upload and of the log-off
// at exit: an ended session is said once and opened again, and a server that
// stopped answering holds the exit only briefly.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/upload_chains.h"
#include "server/service_proxy.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

const char16_t kInvalidSession[] = u"clear invalid session, please resubmit last request!";

class RoadsSessions2Test : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  short StatusOf(short id) {
    CIncomingRecord transfer;
    app_->m_incomingTable.FindByShort(&transfer, TRANSFER_PDAID, id, TRUE);
    return transfer.GetShortValue(TRANSFER_STATUS);
  }
};

// The server ends the session at the first transfer: the user is told once,
// that transfer waits as refused, and the rest, both halves of the one
// between locations among them, go under a new session.
TEST_F(RoadsSessions2Test, ASessionEndedAtATransferIsOpenedAgainForTheRest) {
  PutIncoming(61, DOC_LOCAL, 1);
  PutIncoming(62, DOC_LOCAL, 0);
  PutIncoming(63, DOC_LOCAL, 1);
  server_->Script("{\"" + std::to_string(CMD_STOCK_ADJUSTMENT) +
                  "\": [{\"error1\": true, \"errorCode1\": 1, \"status1\": \"Invalid session\"}]}");
  UploadPendingIncomingStock(*app_, nullptr);
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kInvalidSession});
  EXPECT_EQ(Requests(CMD_LOG_ON), 2);
  EXPECT_EQ(StatusOf(61), DOC_UPLOAD_FAILED);
  EXPECT_EQ(StatusOf(62), DOC_SENT);
  EXPECT_EQ(StatusOf(63), DOC_SENT);
  EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT), 4);

  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(StatusOf(61), DOC_SENT);
  EXPECT_EQ(Requests(CMD_STOCK_ADJUSTMENT), 5);
}

// A server that takes the connection and never answers: the log-off gives up
// within a few seconds though other calls wait the full receive limit, and
// says nothing.
TEST_F(RoadsSessions2Test, ALogOffToAServerThatNeverAnswersEndsSoon) {
  SetServerTimeouts(ServerTimeouts());
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  UsePort(ntohs(address.sin_port));
  app_->m_strSession = u"S-held";
  app_->m_strStaffId = u"1001";

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(LogOff(*app_, u"", u"", u""));
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(listener);
  EXPECT_LT(waited, std::chrono::seconds(ServerTimeouts().receive / 10));
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
