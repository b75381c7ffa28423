// Winsock calls over loopback: datagrams and select, the test-mode guard,
// the broadcast redirect, time-outs and error codes. Nothing here ever
// leaves the host: refused destinations are refused before any packet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "wince/device.h"
#include "wince/systime.h"
#include "wince/winsock.h"

namespace {

// Sends and receives over loopback sockets to check the Winsock calls, their error codes, the
// guard on destinations and the broadcast redirect. Address takes the port in host order and does
// the byte swapping. The fixture starts Winsock, clears redirects, turns test mode on and binds a
// receiver whose port the tests then send to. Redirects and test mode are shared by the process,
// so the fixture resets them around each test.
sockaddr_in Address(const char* dotted, u_short port) {
  sockaddr_in a;
  std::memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = inet_addr(dotted);
  return a;
}

class Winsock : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    // A redirect can come from the environment or from the call below; both are cleared so that
    // none carries over into a test.
    unsetenv("BQ_BROADCAST_TARGET");
    wince::SetBroadcastTarget("");
    // Remembered so that TearDown can restore whatever mode was in force.
    test_mode_ = wince::TestMode();
    wince::SetTestMode(true);
    receiver_ = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_NE(receiver_, INVALID_SOCKET);
    // Port 0 lets the system pick a free one; getsockname reads it back after the bind.
    sockaddr_in here = Address("127.0.0.1", 0);
    ASSERT_EQ(bind(receiver_, reinterpret_cast<sockaddr*>(&here), sizeof here), 0);
    int length = sizeof here;
    ASSERT_EQ(getsockname(receiver_, reinterpret_cast<sockaddr*>(&here), &length), 0);
    port_ = ntohs(here.sin_port);
    sender_ = socket(AF_INET, SOCK_DGRAM, 0);
  }
  void TearDown() override {
    closesocket(receiver_);
    closesocket(sender_);
    wince::SetBroadcastTarget("");
    wince::SetTestMode(test_mode_);
    WSACleanup();
  }

  // Waits up to a second the way the discovery does, then reads one datagram.
  std::string Receive() {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(receiver_, &readable);
    timeval wait = {1, 0};
    // Winsock ignores the first argument of select, so 0 is passed where POSIX would need the
    // highest descriptor plus one.
    if (select(0, &readable, nullptr, nullptr, &wait) != 1 || !FD_ISSET(receiver_, &readable)) return "<nothing>";
    char buffer[1024];
    sockaddr_in from;
    int from_length = sizeof from;
    int n = recvfrom(receiver_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_length);
    EXPECT_EQ(from.sin_addr.s_addr, inet_addr("127.0.0.1"));
    // A datagram carries no terminator, so the string is built from the received length.
    return n < 0 ? "<error>" : std::string(buffer, n);
  }

  bool test_mode_ = false;
  SOCKET receiver_ = INVALID_SOCKET, sender_ = INVALID_SOCKET;
  u_short port_ = 0;
};

TEST_F(Winsock, DatagramOverLoopbackWithSelect) {
  sockaddr_in to = Address("127.0.0.1", port_);
  const char text[] = "Brookmere Lookfor pcServer.\r\n";
  // The length 29 leaves out the terminator of the array.
  EXPECT_EQ(sendto(sender_, text, 29, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 29);
  EXPECT_EQ(Receive(), std::string(text, 29));
  EXPECT_EQ(Receive(), "<nothing>");  // the wait runs out after one second
}

TEST_F(Winsock, TestModeRefusesEveryDestinationOutsideLoopback) {
  const struct {
    // The whole 127 block counts as loopback, while private, broadcast and unspecified addresses
    // are all refused.
    const char* address;
    bool allowed;
  } cases[] = {{"127.0.0.1", true}, {"127.1.2.3", true},       {"10.0.0.1", false},
               {"192.168.55.100", false}, {"255.255.255.255", false}, {"0.0.0.0", false}};
  for (const auto& c : cases) {
    sockaddr_in a = Address(c.address, 9);
    EXPECT_EQ(wince::CheckDestinationAllowed(reinterpret_cast<sockaddr*>(&a)), c.allowed) << c.address;
  }
  sockaddr_in far = Address("10.0.0.1", 9);
  EXPECT_EQ(sendto(sender_, "x", 1, 0, reinterpret_cast<sockaddr*>(&far), sizeof far), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEACCES);
  SOCKET tcp = socket(AF_INET, SOCK_STREAM, 0);
  // The guard covers connect as well as sendto, and gives the same error for a stream socket.
  EXPECT_EQ(connect(tcp, reinterpret_cast<sockaddr*>(&far), sizeof far), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEACCES);
  closesocket(tcp);

  sockaddr_in6 v6 = {};
  v6.sin6_family = AF_INET6;
  // The guard reads IPv6 addresses too: its loopback passes and a global address does not.
  v6.sin6_addr = in6addr_loopback;
  EXPECT_TRUE(wince::CheckDestinationAllowed(reinterpret_cast<sockaddr*>(&v6)));
  inet_pton(AF_INET6, "2001:db8::1", &v6.sin6_addr);
  EXPECT_FALSE(wince::CheckDestinationAllowed(reinterpret_cast<sockaddr*>(&v6)));
}

TEST_F(Winsock, BroadcastGoesToTheRedirectTarget) {
  BOOL on = TRUE;
  // Sockets may not send to the broadcast address until this option is set.
  ASSERT_EQ(setsockopt(sender_, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on), 0);
  sockaddr_in all = Address("255.255.255.255", port_);
  // Not redirected: in test mode the broadcast itself is refused.
  EXPECT_EQ(sendto(sender_, "hello", 5, 0, reinterpret_cast<sockaddr*>(&all), sizeof all), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEACCES);

  // The variable is set after the socket was made, so the redirect takes effect at send time. The
  // port is kept, which is how the datagram reaches the receiver.
  setenv("BQ_BROADCAST_TARGET", "127.0.0.1", 1);
  EXPECT_EQ(sendto(sender_, "hello", 5, 0, reinterpret_cast<sockaddr*>(&all), sizeof all), 5);
  EXPECT_EQ(Receive(), "hello");
  unsetenv("BQ_BROADCAST_TARGET");
  // The variable is gone by now, so this shows the call working on its own.
  wince::SetBroadcastTarget("127.0.0.1");
  EXPECT_EQ(sendto(sender_, "again", 5, 0, reinterpret_cast<sockaddr*>(&all), sizeof all), 5);
  EXPECT_EQ(Receive(), "again");
}

TEST_F(Winsock, ReceiveTimeoutAndNonBlockingErrors) {
  // Winsock takes this option as a DWORD of milliseconds where POSIX takes a timeval, and it must
  // read back in the same form.
  DWORD timeout_ms = 100;
  ASSERT_EQ(setsockopt(receiver_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout_ms),
                       sizeof timeout_ms),
            0);
  DWORD read_back = 0;
  int length = sizeof read_back;
  ASSERT_EQ(getsockopt(receiver_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&read_back), &length), 0);
  EXPECT_EQ(read_back, 100u);
  char buffer[16];
  DWORD start = GetTickCount();
  EXPECT_EQ(recv(receiver_, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAETIMEDOUT);
  // Less than the full 100 ms is accepted, to allow for coarse timers and ticks.
  EXPECT_GE(GetTickCount() - start, 80u);

  u_long nonblocking = 1;
  ASSERT_EQ(ioctlsocket(receiver_, FIONBIO, &nonblocking), 0);
  // The time-out is still set, but a non-blocking socket reports would-block instead of timing
  // out.
  EXPECT_EQ(recv(receiver_, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(closesocket(INVALID_SOCKET), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(Winsock, StreamToAClosedPeerFailsWithoutSignal) {
  SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in here = Address("127.0.0.1", 0);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&here), sizeof here), 0);
  int length = sizeof here;
  // Replaces port 0 with the one the system chose; the client could not connect without it.
  getsockname(listener, reinterpret_cast<sockaddr*>(&here), &length);
  ASSERT_EQ(listen(listener, 1), 0);
  SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&here), sizeof here), 0);
  SOCKET served = accept(listener, nullptr, nullptr);
  ASSERT_NE(served, INVALID_SOCKET);
  EXPECT_EQ(send(client, "ping", 4, 0), 4);
  char buffer[8];
  EXPECT_EQ(recv(served, buffer, sizeof buffer, 0), 4);
  closesocket(served);
  // Writing on until the host notices the peer is gone: an error, not SIGPIPE.
  int result = 0;
  // The first sends may succeed because the data is merely queued; the failure shows once the
  // peer's reset has arrived. The limit of 50 keeps the loop from running on if it never does.
  for (int i = 0; i < 50 && result != SOCKET_ERROR; ++i) result = send(client, "more", 4, 0);
  EXPECT_EQ(result, SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
  sockaddr_in refused = here;
  SOCKET again = socket(AF_INET, SOCK_STREAM, 0);
  // Closed before the connect, so that nobody is listening on that port and the attempt is
  // refused.
  closesocket(listener);
  EXPECT_EQ(connect(again, reinterpret_cast<sockaddr*>(&refused), sizeof refused), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
  closesocket(again);
  closesocket(client);
}

TEST_F(Winsock, HostNamesResolveLocallyInTestMode) {
  // The name is looked up in other letter case below, so matching must ignore case. Both addresses
  // come back in the order given, followed by a null that ends the list.
  wince::SetHostAddresses("DeskServer", {"127.0.0.2", "127.0.0.3"});
  hostent* host = gethostbyname("deskserver");
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->h_length, 4);
  ASSERT_NE(host->h_addr_list[0], nullptr);
  ASSERT_NE(host->h_addr_list[1], nullptr);
  EXPECT_EQ(host->h_addr_list[2], nullptr);
  // List entries point to raw addresses in network order, not to text.
  EXPECT_STREQ(inet_ntoa(*reinterpret_cast<in_addr*>(host->h_addr_list[1])), "127.0.0.3");
  wince::ClearHostAddresses();

  host = gethostbyname("192.168.55.100");  // parsed, not looked up
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(*reinterpret_cast<in_addr_t*>(host->h_addr_list[0]), inet_addr("192.168.55.100"));
  char own[128];
  ASSERT_EQ(gethostname(own, sizeof own), 0);
  // The machine's own name yields loopback here, an address the guard lets through.
  host = gethostbyname(own);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(*reinterpret_cast<in_addr_t*>(host->h_addr_list[0]), htonl(INADDR_LOOPBACK));
  // A name that was never registered fails with an error code.
  EXPECT_EQ(gethostbyname("server.example.com"), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
}

}  // namespace
