// A scripted reply that goes out wrong on the wire: cut off after some bytes
// (the connection dropped part-way through the reply), or sent a byte at a
// time (a reply that trickles in past the client's deadline).
#pragma once

#include <cstddef>

struct soap;

// The rest of this request's reply, headers and body, goes out through the
// pacing: with cutAfterBytes > 0 the connection closes once that many bytes
// are sent; with trickleMs > 0 each byte waits that long. The connection
// ends after the reply either way.
void PaceReply(struct soap* soap, size_t cutAfterBytes, int trickleMs);
