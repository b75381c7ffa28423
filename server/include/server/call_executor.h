// Running an exchange with the desktop server and judging its outcome.
// These are the state object's server operations; they take the state
// object as their first argument.
#pragma once

#include "server/server_call.h"

#include <atomic>
#include <functional>

class CAppData;

// "http://" + address + ":" + port + "/wsp/services/ProductDB".
CString GetServiceUrl(CAppData& app);

// Sends the call's request, copies the reply back (its lists too when
// copyLists is set) and judges it. Returns the call's ok.
BOOL ExecuteCall(CAppData& app, CServerCall& call, BOOL copyLists);
// A synchronisation worker hands in its run's stop request: once it is set,
// this thread's calls fail at once, without reaching the server and without
// a report. nullptr: none.
void SetCallStopFlag(const std::atomic<bool>* stop);
// One exchange for a caller that has only a request; the reply by value.
CParaList CallServer(CAppData& app, const CParaList& request);

// The runtime's result: nonzero when the exchange succeeded; a failure is
// reported (unless silent) with the offer to configure the network.
BOOL HandleCallError(CAppData& app, int command, int result);
// The reply's error flags: sets the call's ok and status.
BOOL CheckReplyStatus(CAppData& app, CServerCall& call);
// The server address is the docking cradle's.
BOOL IsCableAddress(CAppData& app);

// The fixed text of a runtime error code, keyed by the runtime's own codes.
CString SoapErrorText(int code);

