#include "connection_limits.h"

#include "raw_reply.h"

#include "soapH.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <list>
#include <mutex>
#include <cstdlib>
#include <strings.h>

namespace {

using Clock = std::chrono::steady_clock;

// The places: connections taken in, those of them giving way, and the
// registered ones that may be asked to.
std::mutex g_placesLock;
int g_connections = 0;
int g_givingWay = 0;
struct ConnectionLimits;
std::list<ConnectionLimits*> g_registered;
// What the requests of all connections cost at the moment.
std::atomic<size_t> g_requestsCost{0};

// Counts the elements of a request and the attributes of each as its bytes
// arrive, whatever way they are cut into reads.
class MarkupCount {
 public:
  void Take(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) Step(data[i]);
  }
  size_t elements() const { return m_elements; }
  int mostAttributes() const { return m_mostAttributes; }

 private:
  enum class Where { kText, kOpening, kTag, kQuoted };
  void Step(char c) {
    switch (m_where) {
      case Where::kText:
        if (c == '<') m_where = Where::kOpening;
        break;
      case Where::kOpening:
        m_counting = std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
        if (m_counting) {
          ++m_elements;
          m_attributes = 0;
        }
        m_where = c == '>' ? Where::kText : Where::kTag;
        break;
      case Where::kTag:
        if (c == '"' || c == '\'') {
          m_quote = c;
          m_where = Where::kQuoted;
        } else if (c == '=' && m_counting) {
          m_mostAttributes = std::max(m_mostAttributes, ++m_attributes);
        } else if (c == '>') {
          m_where = Where::kText;
        }
        break;
      case Where::kQuoted:
        if (c == m_quote) m_where = Where::kTag;
        break;
    }
  }

  Where m_where = Where::kText;
  char m_quote = 0;
  bool m_counting = false;  // a start tag, not an end tag, comment or instruction
  size_t m_elements = 0;
  int m_attributes = 0;
  int m_mostAttributes = 0;
};

// Kept in the context's user pointer, with the runtime's own readers the
// limits wrap.
struct ConnectionLimits {
  size_t (*recv)(struct soap*, char*, size_t) = nullptr;
  int (*parseHeader)(struct soap*, const char*, const char*) = nullptr;
  int (*closeSocket)(struct soap*, SOAP_SOCKET) = nullptr;
  struct soap* soap = nullptr;
  // Where the connection is, kept under g_placesLock: waiting for a request
  // (since when), receiving one (since its first byte), or with one whole.
  bool inRequest = false;  // a byte of the next request has come
  bool serving = false;    // the request is whole and being answered
  Clock::time_point since;
  bool givingWay = false;     // shut to make room for a new connection
  bool socketClosed = false;  // the runtime has let go of its socket
  Clock::time_point deadline;
  size_t received = 0;  // bytes of this request, header and body
  // What the request's header says it will hold, reserved in whole when the
  // header is read, so that many requests at once cannot each take a part
  // of the bound and all be refused before any of them is whole.
  size_t declared = 0;
  MarkupCount markup;
  size_t cost = 0;  // this request's share of g_requestsCost
  bool refused = false;
};

ConnectionLimits& Limits(struct soap* soap) { return *static_cast<ConnectionLimits*>(soap->user); }

// Answers the request with the status at once and ends the connection. What
// the client is still sending is read and dropped until it stops or the
// request's time is up, so that the close does not reset the connection
// before the client has read the answer.
size_t Refuse(struct soap* soap, ConnectionLimits& limits, int status) {
  limits.refused = true;
  WriteRawReply(soap->socket, status);
  ::shutdown(soap->socket, SHUT_WR);
  const auto until = limits.deadline;
  char sink[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd readable{soap->socket, POLLIN, 0};
    if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) != 1) break;
    if (::recv(soap->socket, sink, sizeof sink, 0) <= 0) break;
  }
  soap->keep_alive = 0;
  return 0;
}

// Gives back what the connection's request cost; its memory is freed.
void ReleaseCost(ConnectionLimits& limits) {
  g_requestsCost.fetch_sub(limits.cost);
  limits.cost = 0;
  limits.declared = 0;
  limits.markup = MarkupCount();
}

// Charges what the bytes just read add to the request's cost: false when
// that would take all requests past their bound.
bool Charge(ConnectionLimits& limits) {
  const size_t cost = std::max(limits.received, limits.declared) + limits.markup.elements() * kElementCost;
  const size_t more = cost - limits.cost;
  if (g_requestsCost.fetch_add(more) + more > kMaxRequestsCost) {
    g_requestsCost.fetch_sub(more);
    return false;
  }
  limits.cost = cost;
  return true;
}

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
    std::lock_guard<std::mutex> lock(g_placesLock);
    limits.inRequest = true;
    limits.since = Clock::now();
    limits.deadline = limits.since + std::chrono::seconds(kRequestSeconds);
  }
  limits.received += n;
  if (limits.received > kMaxRequestBytes + 65536) {  // a body sent without its length
    limits.refused = true;
    soap->keep_alive = 0;
    return 0;
  }
  limits.markup.Take(buffer, n);
  if (limits.markup.elements() > kMaxRequestElements || limits.markup.mostAttributes() > kMaxAttributesPerElement)
    return Refuse(soap, limits, 413);
  if (!Charge(limits)) return Refuse(soap, limits, 503);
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
    // What is read already may hold some of the body: reserving it twice
    // only errs on the safe side.
    limits.declared = limits.received + static_cast<size_t>(length);
    if (!Charge(limits)) {
      Refuse(soap, limits, 503);
      return soap->error = SOAP_STOP;
    }
  }
  return limits.parseHeader(soap, key, value);
}

// Once the runtime closes the socket, its number may be another's.
int ClosedSocket(struct soap* soap, SOAP_SOCKET socket) {
  ConnectionLimits& limits = Limits(soap);
  {
    std::lock_guard<std::mutex> lock(g_placesLock);
    limits.socketClosed = true;
  }
  return limits.closeSocket(soap, socket);
}

// The connection that gives way to a new one when all places are taken:
// the one that has waited longest without sending a byte, else the one
// that has been sending its request longest. One whose request is whole is
// never taken.
ConnectionLimits* ConnectionToGiveWay() {
  ConnectionLimits* chosen = nullptr;
  for (ConnectionLimits* limits : g_registered) {
    if (limits->serving || limits->givingWay || limits->socketClosed) continue;
    if (chosen == nullptr || (chosen->inRequest && !limits->inRequest) ||
        (chosen->inRequest == limits->inRequest && limits->since < chosen->since))
      chosen = limits;
  }
  return chosen;
}

}  // namespace

bool TakeConnectionPlace() {
  std::lock_guard<std::mutex> lock(g_placesLock);
  if (g_connections - g_givingWay >= kMaxConnections) {
    ConnectionLimits* yielding = ConnectionToGiveWay();
    if (yielding == nullptr) return false;
    yielding->givingWay = true;
    ++g_givingWay;
    ::shutdown(yielding->soap->socket, SHUT_RDWR);
  }
  ++g_connections;
  return true;
}

void LeaveConnectionPlace(bool gaveWay) {
  std::lock_guard<std::mutex> lock(g_placesLock);
  --g_connections;
  if (gaveWay) --g_givingWay;
}

void LimitConnection(struct soap* soap) {
  auto* limits = new ConnectionLimits;
  limits->recv = soap->frecv;
  limits->parseHeader = soap->fparsehdr;
  limits->closeSocket = soap->fclosesocket;
  limits->soap = soap;
  soap->user = limits;
  soap->frecv = LimitedRecv;
  soap->fparsehdr = LimitedParseHeader;
  soap->fclosesocket = ClosedSocket;
  soap->fserveloop = EndRequest;
  soap->maxlevel = kMaxNesting;
  std::lock_guard<std::mutex> lock(g_placesLock);
  limits->since = Clock::now();
  g_registered.push_back(limits);
}

bool UnlimitConnection(struct soap* soap) {
  ConnectionLimits* limits = &Limits(soap);
  bool gaveWay = false;
  {
    std::lock_guard<std::mutex> lock(g_placesLock);
    g_registered.remove(limits);
    gaveWay = limits->givingWay;
  }
  ReleaseCost(*limits);
  soap->frecv = limits->recv;
  soap->fparsehdr = limits->parseHeader;
  soap->fclosesocket = limits->closeSocket;
  soap->user = nullptr;
  delete limits;
  return gaveWay;
}

void NoteRequestWhole(struct soap* soap) {
  if (soap->user == nullptr) return;
  std::lock_guard<std::mutex> lock(g_placesLock);
  Limits(soap).serving = true;
}

int EndRequest(struct soap* soap) {
  soap_destroy(soap);
  soap_end(soap);
  ConnectionLimits& limits = Limits(soap);
  {
    std::lock_guard<std::mutex> lock(g_placesLock);
    limits.inRequest = false;
    limits.serving = false;
    limits.since = Clock::now();
  }
  limits.received = 0;
  ReleaseCost(limits);
  return SOAP_OK;
}
