/*
 * Returns a call's outcome flags to FALSE and resets its reply.
 */
#include "server/server_call.h"

void CServerCall::ResetReply() {
  reached = FALSE;
  reply.Reset();
  ok = FALSE;
  status = FALSE;
}
