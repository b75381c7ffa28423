#include "loopback_address.h"

#include <arpa/inet.h>

bool ParseLoopbackAddress(const std::string& text, bool portZeroAllowed, sockaddr_in& out) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  std::string port = text.substr(colon + 1);
  // Five digits at most reach std::stoi, so it cannot throw or overflow.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  int number = std::stoi(port);
  if (number > 65535 || (number == 0 && !portZeroAllowed)) return false;
  // From here on out is overwritten even when the result is false.
  out = {};
  out.sin_family = AF_INET;
  out.sin_port = htons(static_cast<uint16_t>(number));
  if (inet_pton(AF_INET, text.substr(0, colon).c_str(), &out.sin_addr) != 1) return false;
  return (ntohl(out.sin_addr.s_addr) >> 24) == 127;
}
