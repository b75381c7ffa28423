/*
 * Listens on loopback and answers one connection at a time with the current reply, then closes it.
 * The constructor listens before it starts the detached thread, so clients can connect as soon as
 * it returns. SetReply and the thread share g_reply under g_lock; it belongs to the whole process,
 * so a second server would send the same bytes.
 */
#include "reply_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace fuzz {
namespace {

std::mutex g_lock;
std::string g_reply;

// Waits at most a second for more of the request.
bool ReadSome(int fd, std::string& request) {
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, 1000) <= 0) return false;
  char buffer[4096];
  ssize_t n = recv(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  request.append(buffer, size_t(n));
  return true;
}

// The whole request is read before answering, so that closing the
// connection sends an orderly end rather than a reset.
void ReadRequest(int fd) {
  std::string request;
  size_t end = std::string::npos;
  while ((end = request.find("\r\n\r\n")) == std::string::npos)
    if (!ReadSome(fd, request)) return;
  size_t length = 0;
  size_t at = request.find("Content-Length:");
  // 15 is the length of "Content-Length:", and strtoul skips the blank after it. A match beyond
  // end lies in the body and is ignored; without the header the length stays 0.
  if (at != std::string::npos && at < end) length = std::strtoul(request.c_str() + at + 15, nullptr, 10);
  // The 4 is the blank line's "\r\n\r\n": with end at 100 and a length of 20, reading goes on
  // until 124 bytes are in.
  while (request.size() < end + 4 + length)
    if (!ReadSome(fd, request)) return;
}

void Serve(int listener) {
  for (;;) {
    int fd = accept(listener, nullptr, nullptr);
    if (fd < 0) continue;
    ReadRequest(fd);
    std::string reply;
    {
      std::lock_guard<std::mutex> lock(g_lock);
      // Copied so that the lock is not held while sending.
      reply = g_reply;
    }
    for (size_t sent = 0; sent < reply.size();) {
      // MSG_NOSIGNAL makes a client that hung up early an error here instead of a SIGPIPE that
      // ends the process.
      ssize_t n = send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += size_t(n);
    }
    shutdown(fd, SHUT_WR);
    close(fd);
  }
}

}  // namespace

ReplyServer::ReplyServer() {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("reply server");
    std::abort();
  }
  // The port was left 0 for bind, so the system chose one and getsockname filled it in.
  port_ = ntohs(address.sin_port);
  std::thread(Serve, listener).detach();
}

void ReplyServer::SetReply(std::string reply) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_reply = std::move(reply);
}

}  // namespace fuzz
