// The stand-in server serves the handheld's installer at the address the
// program builds for it, and nothing else by GET.
#include "server_test_support.h"

#include "server/logon.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Returns the raw reply: status line, headers and body in one string. A failed connect gives an
// empty string, so the caller's checks on the reply fail by themselves.
std::string HttpGet(int port, const std::string& path) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // The read loop below parses no length and stops only when recv returns 0 or an error, so the
    // request asks the server to close the connection after its reply.
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    ssize_t n;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return reply;
}

TEST_F(ServerLinkTest, InstallerIsServedAtTheClientDownloadAddress) {
  DeskServer server;
  ASSERT_NE(server.port(), 0);
  UsePort(server.port());
  const std::u16string url = Str(GetClientDownloadUrl(*app_));
  const std::u16string prefix = u"http://127.0.0.1:" + Str(app_->m_strServerPort);
  // Must stop the test on a mismatch: the next line skips prefix.size() characters and would run
  // past the end of a shorter address.
  ASSERT_EQ(url.rfind(prefix, 0), 0u);
  // Narrows each UTF-16 unit to one char, which keeps the path intact only while it is ASCII.
  std::string path(url.begin() + static_cast<long>(prefix.size()), url.end());
  std::string reply = HttpGet(server.port(), path);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
  EXPECT_NE(reply.find("installer stand-in"), std::string::npos);
  EXPECT_EQ(HttpGet(server.port(), "/wsp/other.exe").rfind("HTTP/1.1 404", 0), 0u);
}

}  // namespace
