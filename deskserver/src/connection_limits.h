// What one connection may cost the server: how many are served at once, how
// large a request may be, and how long a client may take to send one.
#pragma once

#include <cstddef>

struct soap;

// Connections served at once; one more is answered "503" and closed.
constexpr int kMaxConnections = 100;
// A request's HTTP body, refused before it is read when it says it is larger.
constexpr std::size_t kMaxRequestBytes = 8u << 20;
// A keep-alive connection may wait this long for its next request...
constexpr int kIdleSeconds = 30;
// ...and, from its first byte, a request must arrive whole within this.
constexpr int kRequestSeconds = 10;

// No staff id is longer; a log-on with a longer one is refused at once.
constexpr std::size_t kLongestStaffId = 64;

// Takes a place for a new connection; false when all are taken.
bool TakeConnectionPlace();
void LeaveConnectionPlace();

// Puts the size and time limits on a connection's context; undone by
// UnlimitConnection before the context is freed.
void LimitConnection(struct soap* soap);
void UnlimitConnection(struct soap* soap);

// After a reply: frees what the request allocated and starts the wait for
// the next one on the same connection.
int EndRequest(struct soap* soap);
