// A desktop server's reply as the program reads it: HTTP, the SOAP
// envelope and the parameter list, copied into the program's records and
// judged, then read by the log-on (staff record, session and the server
// clock). The input is the whole reply, status line first.
#include "fuzz_support.h"
#include "reply_server.h"

#include "app/appdata.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "wince/device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ReplyServer* server = new fuzz::ReplyServer;
  static CAppData* app = [] {
    wince::SetTestMode(true);
    fuzz::OpenRunDevice();
    SetServerTimeouts({1, 1, 2});
    auto* state = new CAppData;
    state->m_strServerAddress = u"127.0.0.1";
    state->m_strServerPort.Format(u"%d", server->port());
    state->m_bSilent = TRUE;
    return state;
  }();
  server->SetReply(std::string(fuzz::Bytes(data, size)));

  CParaList request;
  request.command = 37;
  request.strPara1 = u"after";
  CParaList reply = CallServer(*app, request);
  LogOn(*app, u"1001", u"counter", TRUE, FALSE, FALSE);
  return 0;
}
