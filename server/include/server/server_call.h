// The object of one server exchange (or of a batch of them): request and
// reply records, the outcome flags and the proxy that owns the context. A
// call object is always a local object of the routine that runs it.
#pragma once

#include "server/para_list.h"
#include "server/service_proxy.h"

class CServerCall {
 public:
  CServerCall() = default;
  CServerCall(const CServerCall&) = delete;
  CServerCall& operator=(const CServerCall&) = delete;

  // Ready for the next exchange of a batch; the request is not changed.
  void ResetReply();

  ns1__ParaList* replyMessage = nullptr;
  BOOL reached = FALSE;
  // The request left the handheld (it was not stopped before, and the
  // connection was made): the server may have taken it, answered or not.
  BOOL requestLeft = FALSE;
  CParaList request;
  CParaList reply;
  BOOL ok = FALSE;
  BOOL status = FALSE;
  // Declared last so that it is destroyed first: the received message goes
  // with the context before the records.
  CServiceProxy proxy;
};
