// Reading one HTTP message off a loopback socket, for the tests' own
// clients and servers.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <string>

namespace test_support {

enum class HttpMessageKind { kRequest, kReply };

// The headers and the body their Content-Length gives. Without one, a
// request has no body and a reply runs until the other side closes.
inline std::string ReadHttpMessage(int fd, HttpMessageKind kind) {
  std::string message;
  char buffer[4096];
  size_t expected = std::string::npos;
  while (expected == std::string::npos || message.size() < expected) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    message.append(buffer, static_cast<size_t>(n));
    const size_t end = message.find("\r\n\r\n");
    if (end != std::string::npos && expected == std::string::npos) {
      const size_t at = message.find("Content-Length: ");
      if (at != std::string::npos && at < end) expected = end + 4 + std::stoul(message.substr(at + 16));
      else if (kind == HttpMessageKind::kRequest) expected = end + 4;
    }
  }
  return message;
}

}  // namespace test_support
