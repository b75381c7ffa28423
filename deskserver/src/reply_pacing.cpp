#include "reply_pacing.h"

#include "soapH.h"

#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace {

// Each connection is served on a thread of its own, so the pacing of the
// reply being sent lives with that thread.
struct Pacing {
  int (*send)(struct soap*, const char*, size_t) = nullptr;
  size_t bytesLeft = 0;  // 0: no cut
  int trickleMs = 0;
};

thread_local Pacing t_pacing;

int PacedSend(struct soap* soap, const char* data, size_t size) {
  Pacing& pacing = t_pacing;
  if (pacing.trickleMs > 0) {
    for (size_t i = 0; i < size; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pacing.trickleMs));
      if (::send(soap->socket, data + i, 1, MSG_NOSIGNAL) != 1) return SOAP_EOF;
    }
    return SOAP_OK;
  }
  if (size < pacing.bytesLeft) {
    pacing.bytesLeft -= size;
    return pacing.send(soap, data, size);
  }
  if (pacing.bytesLeft > 0) pacing.send(soap, data, pacing.bytesLeft);
  pacing.bytesLeft = 0;
  ::shutdown(soap->socket, SHUT_RDWR);
  return SOAP_EOF;
}

}  // namespace

void PaceReply(struct soap* soap, size_t cutAfterBytes, int trickleMs) {
  if (cutAfterBytes == 0 && trickleMs <= 0) return;
  if (soap->fsend != PacedSend) t_pacing.send = soap->fsend;
  t_pacing.bytesLeft = cutAfterBytes;
  t_pacing.trickleMs = trickleMs;
  soap->fsend = PacedSend;
  soap->keep_alive = 0;
}
