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
#include <cstdio>
#include <string>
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

namespace {

// A server of the test's own that answers with a reply that never ends, sent
// as fast as it is read, plain or chunked; counts what it could send before
// the client let go.
class EndlessReplyServer {
 public:
  explicit EndlessReplyServer(bool chunked) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, chunked] { Serve(chunked); });
  }
  ~EndlessReplyServer() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  // Bytes sent, once the client has let go.
  size_t Sent() {
    if (thread_.joinable()) thread_.join();
    return sent_;
  }

 private:
  static std::string Chunk(const std::string& text) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", text.size());
    return size + text + "\r\n";
  }

  void Serve(bool chunked) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) != 1) return;
    int connection = ::accept(listener_, nullptr, nullptr);
    const std::string head = std::string("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n") +
                             (chunked ? "Transfer-Encoding: chunked\r\n\r\n" : "Content-Length: 1073741824\r\n\r\n");
    const std::string start =
        "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Body><n:execParaResponse><execParaReturn><strPara1>";
    const std::string text(65536, 'x');
    const std::string piece = chunked ? Chunk(text) : text;
    std::string out = head + (chunked ? Chunk(start) : start);
    timeval timeout{20, 0};
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    while (sent_ < (size_t{1} << 30)) {
      ssize_t n = ::send(connection, out.data(), out.size(), MSG_NOSIGNAL);
      if (n <= 0) break;
      sent_ += static_cast<size_t>(n);
      out = piece;
    }
    ::close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
  size_t sent_ = 0;
  std::thread thread_;
};

TEST_F(CallDeadlineTest, AReplyPastItsBoundIsRefusedWhetherPlainOrChunked) {
  for (bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "plain");
    EndlessReplyServer server(chunked);
    int result = SOAP_OK;
    {
      CServiceProxy proxy;
      CString url;
      url.Format(u"http://127.0.0.1:%d/wsp/services/ProductDB", server.port());
      proxy.SetEndpoint(url);
      ns1__ParaList* request = NewParaList(proxy.soap, -1);
      request->command = 139;
      ns1__ParaList* reply = nullptr;
      result = proxy.ExecPara(request, &reply);
      EXPECT_EQ(reply, nullptr);
    }
    EXPECT_EQ(result, SOAP_LENGTH);
    // What the sockets hold between the two ends besides the bound.
    EXPECT_LT(server.Sent(), kMaxReplyBytes + (16u << 20));
  }
}

}  // namespace
