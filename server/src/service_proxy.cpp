// The SOAP context of a call object: keep-alive, the time-outs, the wire
// form of the service (no multi-reference ids, floats with six decimals),
// and a connect hook that lets the socket layer refuse a destination.
#include "server/service_proxy.h"

#include "app/appdata.h"
#include "server/call_executor.h"
#include "soap_trace.h"
#include "wince/codepage.h"

#include "soapH.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "ProductDB.nsmap"

namespace wince {
bool CheckDestinationAllowed(const struct sockaddr* address);
}

namespace {

std::mutex g_timeoutsLock;
ServerTimeouts g_timeouts;

// The runtime's own connect and HTTP header writers, taken from the first
// context; every context starts with the same ones.
SOAP_SOCKET (*g_runtimeConnect)(struct soap*, const char*, const char*, int) = nullptr;
int (*g_runtimePostHeader)(struct soap*, const char*, const char*) = nullptr;

// Resolves the host through the socket layer (which answers from its own
// table and, in test mode, never asks outside) and refuses it when the
// layer forbids the address; the runtime then connects to the dotted form.
SOAP_SOCKET GuardedConnect(struct soap* soap, const char* endpoint, const char* host, int port) {
  struct hostent* entry = host != nullptr ? gethostbyname(host) : nullptr;
  if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr) {
    soap_set_receiver_error(soap, "Host not found", "The server's address could not be resolved", SOAP_TCP_ERROR);
    return SOAP_INVALID_SOCKET;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::memcpy(&address.sin_addr, entry->h_addr_list[0], sizeof address.sin_addr);
  if (!wince::CheckDestinationAllowed(reinterpret_cast<const sockaddr*>(&address))) {
    soap_set_receiver_error(soap, "Destination refused", "Only loopback may be contacted", SOAP_TCP_ERROR);
    return SOAP_INVALID_SOCKET;
  }
  char dotted[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted);
  return g_runtimeConnect(soap, endpoint, dotted, port);
}

// The client names itself as the device's runtime did.
int PostHeader(struct soap* soap, const char* key, const char* value) {
  if (key != nullptr && std::strcmp(key, "User-Agent") == 0) value = "gSOAP/2.6";
  return g_runtimePostHeader(soap, key, value);
}

}  // namespace

void SetServerTimeouts(const ServerTimeouts& timeouts) {
  std::lock_guard<std::mutex> lock(g_timeoutsLock);
  g_timeouts = timeouts;
}

ServerTimeouts GetServerTimeouts() {
  std::lock_guard<std::mutex> lock(g_timeoutsLock);
  return g_timeouts;
}

int CallExecPara(struct soap* soap, const char* endpoint, const char* action, ns1__ParaList* request,
                 ns1__execParaResponse& response) {
  return soap_call_ns1__execPara(soap, endpoint, action != nullptr ? action : "", request, response);
}

ns1__ParaList* NewParaList(struct soap* soap, int count) { return soap_new_ns1__ParaList(soap, count); }
ns1__ConfigList* NewConfigList(struct soap* soap, int count) { return soap_new_ns1__ConfigList(soap, count); }
ns1__KeyList* NewKeyList(struct soap* soap, int count) { return soap_new_ns1__KeyList(soap, count); }

char* SoapWireText(struct soap* soap, LPCTSTR text, bool emptyIsNull) {
  std::u16string_view view = text != nullptr ? std::u16string_view(text) : std::u16string_view();
  if (view.empty() && emptyIsNull) return nullptr;
  return soap_strdup(soap, wince::ToWireText(view).c_str());
}

size_t CServiceProxy::ReceiveWithinDeadline(struct soap* soap, char* buffer, size_t size) {
  auto* proxy = static_cast<CServiceProxy*>(soap->user);
  auto left =
      std::chrono::duration_cast<std::chrono::microseconds>(proxy->m_deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) {
    soap->keep_alive = 0;
    return 0;  // read as the end of the connection: the exchange fails
  }
  if (proxy->m_received >= kMaxReplyBytes) {
    proxy->m_tooLong = true;
    soap->keep_alive = 0;
    return 0;
  }
  // Negative time-outs are in microseconds.
  soap->recv_timeout = -static_cast<int>(std::min<long long>(left.count(), 2000000000LL));
  const size_t n = proxy->m_runtimeReceive(soap, buffer, std::min(size, kMaxReplyBytes - proxy->m_received));
  proxy->m_received += n;
  return n;
}

CServiceProxy::CServiceProxy() {
  // Texts are UTF-8 in the runtime, so that every character travels.
  soap = soap_new2(SOAP_IO_KEEPALIVE | SOAP_C_UTFSTRING, SOAP_IO_KEEPALIVE | SOAP_XML_TREE | SOAP_C_UTFSTRING);
  if (soap == nullptr) return;
  soap_set_namespaces(soap, namespaces);
  ServerTimeouts timeouts = GetServerTimeouts();
  soap->recv_timeout = timeouts.receive;
  soap->send_timeout = timeouts.send;
  soap->connect_timeout = timeouts.connect;
  m_exchangeTime = std::chrono::seconds(timeouts.receive);
  m_runtimeReceive = soap->frecv;
  soap->frecv = ReceiveWithinDeadline;
  soap->user = this;
  soap->float_format = "%f";
  if (g_runtimeConnect == nullptr) g_runtimeConnect = soap->fopen;
  if (g_runtimePostHeader == nullptr) g_runtimePostHeader = soap->fposthdr;
  soap->fopen = GuardedConnect;
  soap->fposthdr = PostHeader;

  m_header = soap_new_SOAP_ENV__Header(soap, -1);
  soap->header = m_header;

  CAppData* app = GetAppData();
  SetEndpoint(app != nullptr ? GetServiceUrl(*app) : CString());
  SetHeaderId(app != nullptr ? app->m_strStaffId : CString());
  SetHeaderToken(app != nullptr ? app->m_strSession : CString());
}

CServiceProxy::~CServiceProxy() {
  if (soap == nullptr) return;
  soap_destroy(soap);
  soap_end(soap);
  soap_done(soap);
  soap_free(soap);
  soap = nullptr;
}

void CServiceProxy::SetEndpoint(LPCTSTR pszUrl) {
  if (soap != nullptr) endpoint = SoapWireText(soap, pszUrl, true);
}

void CServiceProxy::SetHeaderToken(LPCTSTR pszToken) {
  if (soap != nullptr) m_token = SoapWireText(soap, pszToken, true);
}

void CServiceProxy::SetHeaderId(LPCTSTR pszId) {
  if (soap != nullptr) m_id = SoapWireText(soap, pszId, true);
}

void CServiceProxy::LimitExchangeTime(int seconds) {
  if (soap == nullptr) return;
  // The runtime reads 0 as no limit at all.
  auto shorten = [seconds](int& limit) {
    if (limit <= 0 || limit > seconds) limit = seconds;
  };
  shorten(soap->connect_timeout);
  shorten(soap->send_timeout);
  shorten(soap->recv_timeout);
  m_exchangeTime = std::min(m_exchangeTime, std::chrono::seconds(seconds));
}

int CServiceProxy::ExecPara(ns1__ParaList* request, ns1__ParaList** reply) {
  if (soap == nullptr || m_header == nullptr) return SOAP_EOM;
  // Reading a reply's header reuses the context's header record, so ours is
  // filled again before every exchange.
  soap_default_SOAP_ENV__Header(soap, m_header);
  m_header->ns1__Token = m_token;
  m_header->ns1__ID = m_id;
  soap->header = m_header;
  m_deadline = std::chrono::steady_clock::now() + m_exchangeTime;
  m_received = 0;
  m_tooLong = false;
  ns1__execParaResponse response;
  response._execParaReturn = reply != nullptr ? *reply : nullptr;
  TraceSoapRequest(endpoint, request);
  int result = CallExecPara(soap, endpoint, nullptr, request, response);
  TraceSoapReply(result, response._execParaReturn);
  if (reply != nullptr) *reply = response._execParaReturn;
  // The installed runtime lets a Body pass that holds no reply at all;
  // that is a reply the client cannot read.
  if (result == SOAP_OK && response._execParaReturn == nullptr) result = SOAP_TAG_MISMATCH;
  if (m_tooLong) {
    result = SOAP_LENGTH;
    if (reply != nullptr) *reply = nullptr;
  }
  return result;
}
