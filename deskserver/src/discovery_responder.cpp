/*
 * Answers UDP discovery datagrams from a detached thread. StartDiscoveryResponder binds one socket
 * to the detection address and one to the service host, builds the reply text once and hands all
 * three to Serve, which loops until the process ends. The options are one shared object and must
 * be filled before the start, since later changes do not reach the reply.
 */
#include "discovery_responder.h"

#include "loopback_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr char kRequest[] = "Brookmere Lookfor pcServer.\r\n";

void Serve(int listener, int replier, std::string reply) {
  char buffer[1024];
  for (;;) {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // A datagram longer than the buffer is cut to 1024 bytes, which still fails the length test
    // below.
    ssize_t n = recvfrom(listener, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) continue;
    // Only the discovery datagram is answered, and only to loopback.
    if (static_cast<size_t>(n) != std::strlen(kRequest) || std::memcmp(buffer, kRequest, n) != 0) continue;
    if ((ntohl(from.sin_addr.s_addr) >> 24) != 127) continue;
    // Sent through the replier, so the datagram's source address is the service host rather than
    // the detection address.
    sendto(replier, reply.data(), reply.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&from), length);
  }
}

}  // namespace

DiscoveryOptions& Discovery() {
  static DiscoveryOptions options;
  return options;
}

std::string DiscoveryReplyText(const std::string& host, int port) {
  return "[" + host + ":" + std::to_string(port) + "][" + Discovery().name + "][" +
         (Discovery().warehouse ? "true" : "false") + "]";
}

bool StartDiscoveryResponder(const std::string& serviceHost, int servicePort) {
  if (Discovery().listen.empty()) return true;
  sockaddr_in address{};
  if (!ParseLoopbackAddress(Discovery().listen, false, address)) {
    std::fprintf(stderr, "deskserver: --discovery takes a loopback ADDRESS:PORT\n");
    return false;
  }
  // Several stand-in servers may share the detection port, as desktops on
  // one network do; a loopback broadcast reaches each of them.
  int listener = socket(AF_INET, SOCK_DGRAM, 0);
  int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::fprintf(stderr, "deskserver: cannot listen for discovery on %s\n", Discovery().listen.c_str());
    return false;
  }
  int replier = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in source{};
  // The port stays 0, so the system picks a free one for the replier.
  source.sin_family = AF_INET;
  inet_pton(AF_INET, serviceHost.c_str(), &source.sin_addr);
  if (replier < 0 || bind(replier, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
    std::fprintf(stderr, "deskserver: cannot answer discovery from %s\n", serviceHost.c_str());
    return false;
  }
  std::thread(Serve, listener, replier, DiscoveryReplyText(serviceHost, servicePort)).detach();
  return true;
}
