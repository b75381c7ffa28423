// What one connection may cost the server: how many are served at once, how
// large a request may be, and how long a client may take to send one.
#pragma once

#include <cstddef>

struct soap;

// Connections served at once; one more is answered "503" and closed.
constexpr int kMaxConnections = 100;
// A request's HTTP body, refused before it is read when it says it is larger.
constexpr std::size_t kMaxRequestBytes = 8u << 20;
// What a request parses into is bounded as its bytes arrive: elements in
// all, attributes of one element, and nesting depth; past one it is
// answered "413" and closed.
constexpr std::size_t kMaxRequestElements = 200000;
constexpr int kMaxAttributesPerElement = 32;
constexpr int kMaxNesting = 32;
// All requests being read or answered at once may cost at most this: their
// bytes and kElementCost for each element. One that would pass it is
// answered "503" and closed, so that many large requests at once find the
// server busy instead of out of memory.
constexpr std::size_t kElementCost = 100;
constexpr std::size_t kMaxRequestsCost = 256u << 20;
// A keep-alive connection may wait this long for its next request...
constexpr int kIdleSeconds = 30;
// ...and, from its first byte, a request must arrive whole within this.
constexpr int kRequestSeconds = 10;

// No staff id is longer; a log-on with a longer one is refused at once.
constexpr std::size_t kLongestStaffId = 64;

// Takes a place for a new connection. When all are taken, a connection
// that has sent nothing, or is still sending its request, gives way (it is
// shut); false when every one has a whole request.
bool TakeConnectionPlace();
void LeaveConnectionPlace(bool gaveWay = false);

// Puts the size and time limits on a connection's context; undone by
// UnlimitConnection before the context is freed, which says whether the
// connection was shut to give way.
void LimitConnection(struct soap* soap);
bool UnlimitConnection(struct soap* soap);

// The connection's request has been read whole: it no longer gives way.
void NoteRequestWhole(struct soap* soap);

// After a reply: frees what the request allocated and starts the wait for
// the next one on the same connection.
int EndRequest(struct soap* soap);
