// A call has one deadline for the whole exchange: a server that sends its
// reply a byte at a time, each byte well within a read's time-out, cannot
// hold it past that.
#include "server_test_support.h"

#include "server/service_proxy.h"

#include "soapH.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

class CallDeadlineTest : public ServerLinkTest {};

TEST_F(CallDeadlineTest, AReplyTrickledPastTheDeadlineEndsTheCall) {
  ServerTimeouts quick;
  quick.connect = 2;
  quick.send = 2;
  quick.receive = 2;
  SetServerTimeouts(quick);

  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::listen(listener, 1);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::atomic<int> trickled{0};
  // Sends a byte each time 100 ms pass without the client closing, 600 at most.
  std::thread server([&] {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) != 1) return;
    int connection = ::accept(listener, nullptr, nullptr);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100000\r\n\r\n";
    ::send(connection, head.data(), head.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 600; ++i) {
      pollfd closed{connection, POLLIN | POLLRDHUP, 0};
      if (::poll(&closed, 1, 100) == 1) {
        char sink[4096];
        if (::recv(connection, sink, sizeof sink, MSG_DONTWAIT) <= 0) break;  // the client gave up
        continue;
      }
      if (::send(connection, " ", 1, MSG_NOSIGNAL) != 1) break;
      ++trickled;
    }
    ::close(connection);
  });

  {
    CServiceProxy proxy;
    CString url;
    url.Format(u"http://127.0.0.1:%d/wsp/services/ProductDB", ntohs(address.sin_port));
    proxy.SetEndpoint(url);
    ns1__ParaList* request = NewParaList(proxy.soap, -1);
    request->command = 139;
    ns1__ParaList* reply = nullptr;
    EXPECT_NE(proxy.ExecPara(request, &reply), SOAP_OK);
  }
  server.join();
  ::close(listener);
  // About 20 bytes fit in two seconds; a deadline per read would have taken all.
  EXPECT_LT(trickled.load(), 100);
}

}  // namespace
