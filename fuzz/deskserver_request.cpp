// A request as the stand-in desktop server reads it from a connection:
// HTTP, the SOAP envelope and the parameter list, then the command it
// names against the demo company, with the request log written and the
// connection's limits in force. The input is everything the client sends;
// "$session" in it stands for the text of an open session of staff 1001
// on device "DEV".
#include "fuzz_support.h"

#include "connection_limits.h"
#include "server_state.h"
#include "uploads_client_download.h"
#include "uploads_store.h"

#include "soapH.h"

#include "ProductDB.nsmap"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Input {
  std::string bytes;
  size_t read = 0;
};
// The connection's limits take the context's user pointer.
Input* g_input = nullptr;

size_t ReceiveInput(struct soap*, char* buffer, size_t size) {
  Input* input = g_input;
  size_t n = std::min(size, input->bytes.size() - input->read);
  std::memcpy(buffer, input->bytes.data() + input->read, n);
  input->read += n;
  return n;
}

int SendNowhere(struct soap*, const char*, size_t) { return SOAP_OK; }

const std::string& OpenServer() {
  static const std::string session = [] {
    std::string data = fuzz::NewRunFolder("fuzz-deskserver");
    std::string error;
    if (!State().company.Open(data, error) || !OpenUploadStore(data, error)) {
      std::fprintf(stderr, "cannot open the server's data: %s\n", error.c_str());
      std::abort();
    }
    // The log's lines are made and written, but kept nowhere.
    State().log = std::make_unique<RequestLog>("/dev/null");
    State().script = std::make_unique<ReplyScript>(data + "/script.json");
    return State().sessions.Open("1001", "DEV");
  }();
  return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& session = OpenServer();
  Input input{std::string(fuzz::Bytes(data, size))};
  for (size_t at = 0; (at = input.bytes.find("$session", at)) != std::string::npos; at += session.size())
    input.bytes.replace(at, 8, session);

  struct soap* soap =
      soap_new2(SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING, SOAP_IO_KEEPALIVE | SOAP_XML_TREE | SOAP_C_UTFSTRING);
  soap_set_namespaces(soap, namespaces);
  soap->fget = ServeClientDownload;
  soap->frecv = ReceiveInput;
  soap->fsend = SendNowhere;
  g_input = &input;
  LimitConnection(soap);
  soap_serve(soap);
  soap_destroy(soap);
  soap_end(soap);
  UnlimitConnection(soap);
  soap_free(soap);
  return 0;
}
