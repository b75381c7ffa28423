// Where the handheld finds its server: a discovery answered by replies that
// name none. The user is told, and the stored server stays as it was.
#include "sync_test_fixture.h"

#include "server/discovery.h"
#include "server/netconfig.h"
#include "resources/resource.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// Answers the discovery datagrams on a loopback detection port of this test
// run with the given replies, each once, until it is destroyed.
class DiscoveryAnswers {
 public:
  DiscoveryAnswers(int port, std::vector<std::string> replies) : m_replies(std::move(replies)) {
    m_socket = socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.255.255.255", &address.sin_addr);
    m_bound = bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (m_bound) m_thread = std::thread([this] { Serve(); });
  }
  ~DiscoveryAnswers() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    close(m_socket);
  }
  bool bound() const { return m_bound; }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd readable{m_socket, POLLIN, 0};
      if (poll(&readable, 1, 50) <= 0) continue;
      char buffer[256];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      if (recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length) <= 0) continue;
      // Connected to the asker, so that the plain write sends to it.
      const int replier = socket(AF_INET, SOCK_DGRAM, 0);
      if (connect(replier, reinterpret_cast<sockaddr*>(&from), length) == 0) {
        for (const std::string& reply : m_replies)
          EXPECT_EQ(write(replier, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
      }
      close(replier);
    }
  }
  std::vector<std::string> m_replies;
  int m_socket = -1;
  bool m_bound = false;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

int TestDetectPort() { return 40000 + static_cast<int>(getpid() % 20000); }

class RoadsSessionsNetworkTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    wince::SetBroadcastTarget("127.255.255.255");
    app_->m_nServerDetectPort = TestDetectPort();
    app_->m_strServerAddress = u"127.0.0.7";
    app_->m_strServerPort = u"3005";
  }
  void TearDown() override {
    wince::SetBroadcastTarget("");
    SyncTest::TearDown();
  }
  void ExpectStoredServerKept() {
    EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.7");
    EXPECT_EQ(Str(app_->m_strServerPort), u"3005");
  }
};

// Replies that name no server to reach are left out: alone they are no
// server found; beside a good one, the good one is taken without a list.
TEST_F(RoadsSessionsNetworkTest, ADiscoveryReplyThatNamesNoServerIsLeftOut) {
  const std::vector<std::string> malformed = {"hello", "[:3001][Desk][false]", "[127.0.0.9:][Desk][false]",
                                              "[127.0.0.9:port][Desk][false]", "[127.0.0.9:99999][Desk]"};
  {
    DiscoveryAnswers answers(TestDetectPort(), malformed);
    ASSERT_TRUE(answers.bound());
    wince::ScriptMessageBoxAnswer(IDNO);  // wireless network
    EXPECT_EQ(AutoConfigNetwork(*app_), 0);
    const std::vector<std::u16string> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], u"cannot detect any wireless server!");
    ExpectStoredServerKept();
  }
  std::vector<std::string> mixed = malformed;
  mixed.insert(mixed.begin() + 2, "[127.0.0.9:3011][Desk][false]");
  DiscoveryAnswers answers(TestDetectPort(), mixed);
  ASSERT_TRUE(answers.bound());
  EXPECT_TRUE(DiscoverServers(*app_));
  EXPECT_EQ(Str(app_->m_strServerAddress), u"127.0.0.9");
  EXPECT_EQ(Str(app_->m_strServerPort), u"3011");
}

}  // namespace
