#include "connection_limits.h"

#include "raw_reply.h"

#include "soapH.h"

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <strings.h>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_connections{0};

// Kept in the context's user pointer, with the runtime's own readers the
// limits wrap.
struct ConnectionLimits {
  size_t (*recv)(struct soap*, char*, size_t) = nullptr;
  int (*parseHeader)(struct soap*, const char*, const char*) = nullptr;
  bool inRequest = false;  // a byte of the next request has come
  Clock::time_point deadline;
  size_t received = 0;  // bytes of this request, header and body
  bool refused = false;
};

ConnectionLimits& Limits(struct soap* soap) { return *static_cast<ConnectionLimits*>(soap->user); }

// Each read waits only for what is left of the request's time, so a client
// sending a byte now and then cannot stretch it.
size_t LimitedRecv(struct soap* soap, char* buffer, size_t size) {
  ConnectionLimits& limits = Limits(soap);
  if (limits.refused) return 0;
  if (!limits.inRequest) {
    soap->recv_timeout = kIdleSeconds;
  } else {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(limits.deadline - Clock::now()).count();
    if (left <= 0) {
      limits.refused = true;
      soap->keep_alive = 0;
      return 0;
    }
    soap->recv_timeout = -static_cast<int>(left);  // negative: microseconds
  }
  size_t n = limits.recv(soap, buffer, size);
  if (n > 0 && !limits.inRequest) {
    limits.inRequest = true;
    limits.deadline = Clock::now() + std::chrono::seconds(kRequestSeconds);
  }
  limits.received += n;
  if (limits.received > kMaxRequestBytes + 65536) {  // a body sent without its length
    limits.refused = true;
    soap->keep_alive = 0;
    return 0;
  }
  return n;
}

// A body that says it is too large is refused before any of it is read.
int LimitedParseHeader(struct soap* soap, const char* key, const char* value) {
  ConnectionLimits& limits = Limits(soap);
  if (key != nullptr && value != nullptr && strcasecmp(key, "Content-Length") == 0) {
    errno = 0;
    unsigned long long length = std::strtoull(value, nullptr, 10);
    if (errno == ERANGE || length > kMaxRequestBytes) {
      limits.refused = true;
      WriteRawReply(soap->socket, 413);
      ::shutdown(soap->socket, SHUT_WR);
      soap->keep_alive = 0;
      return soap->error = SOAP_STOP;
    }
  }
  return limits.parseHeader(soap, key, value);
}

}  // namespace

bool TakeConnectionPlace() {
  if (g_connections.fetch_add(1) < kMaxConnections) return true;
  g_connections.fetch_sub(1);
  return false;
}

void LeaveConnectionPlace() { g_connections.fetch_sub(1); }

void LimitConnection(struct soap* soap) {
  auto* limits = new ConnectionLimits;
  limits->recv = soap->frecv;
  limits->parseHeader = soap->fparsehdr;
  soap->user = limits;
  soap->frecv = LimitedRecv;
  soap->fparsehdr = LimitedParseHeader;
  soap->fserveloop = EndRequest;
}

void UnlimitConnection(struct soap* soap) {
  ConnectionLimits* limits = &Limits(soap);
  soap->frecv = limits->recv;
  soap->fparsehdr = limits->parseHeader;
  soap->user = nullptr;
  delete limits;
}

int EndRequest(struct soap* soap) {
  soap_destroy(soap);
  soap_end(soap);
  ConnectionLimits& limits = Limits(soap);
  limits.inRequest = false;
  limits.received = 0;
  return SOAP_OK;
}
