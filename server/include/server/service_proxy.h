// The service proxy: owns the SOAP context of one call object, with the
// endpoint and the SOAP header (session token and staff id) that every
// exchange of that call object carries.
#pragma once

#include "mfc/cstring.h"

#include <chrono>
#include <cstddef>

struct soap;
struct SOAP_ENV__Header;
struct ns1__execParaResponse;
class ns1__ParaList;

// Time-outs of an exchange, in seconds: connecting, each write, and the
// whole exchange from sending the request to the end of the reply. Tests
// may shorten them; a proxy takes the values of the moment it is built.
struct ServerTimeouts {
  int connect = 4;
  int send = 60;
  int receive = 300;
};
void SetServerTimeouts(const ServerTimeouts& timeouts);
ServerTimeouts GetServerTimeouts();

// One execPara exchange: the generated client call with the empty SOAPAction
// when none is given. Returns 0 or the runtime's error code.
int CallExecPara(struct soap* soap, const char* endpoint, const char* action, ns1__ParaList* request,
                 ns1__execParaResponse& response);

// New records in the context, defaults set. A negative count makes one.
ns1__ParaList* NewParaList(struct soap* soap, int count);
class ns1__ConfigList* NewConfigList(struct soap* soap, int count);
class ns1__KeyList* NewKeyList(struct soap* soap, int count);

// Text of the program's 16-bit string in its wire form (wince::ToWireText),
// allocated in the context; null for an empty text when emptyIsNull is set.
char* SoapWireText(struct soap* soap, LPCTSTR text, bool emptyIsNull);

// A reply longer than this is cut off and the exchange fails (SOAP_LENGTH),
// plain or chunked, so that a server cannot make the handheld read without end.
constexpr size_t kMaxReplyBytes = 16u << 20;

class CServiceProxy {
 public:
  // Endpoint, staff id and session text come from the state object.
  CServiceProxy();
  virtual ~CServiceProxy();
  CServiceProxy(const CServiceProxy&) = delete;
  CServiceProxy& operator=(const CServiceProxy&) = delete;

  void SetEndpoint(LPCTSTR pszUrl);
  void SetHeaderToken(LPCTSTR pszToken);
  void SetHeaderId(LPCTSTR pszId);
  // Shortens every limit of this proxy's exchanges to at most the seconds.
  void LimitExchangeTime(int seconds);

  // 15 (out of memory) without a context; else the exchange's result.
  virtual int ExecPara(ns1__ParaList* request, ns1__ParaList** reply);

  struct soap* soap = nullptr;
  char* endpoint = nullptr;

 private:
  // Every read of an exchange waits only for what is left of the whole
  // exchange's time, so a server sending its reply a byte at a time cannot
  // hold the call past it; nor can one send more than kMaxReplyBytes.
  static size_t ReceiveWithinDeadline(struct soap* soap, char* buffer, size_t size);

  size_t (*m_runtimeReceive)(struct soap*, char*, size_t) = nullptr;
  std::chrono::seconds m_exchangeTime{0};
  std::chrono::steady_clock::time_point m_deadline;
  size_t m_received = 0;  // bytes of this exchange's reply so far
  bool m_tooLong = false;
  SOAP_ENV__Header* m_header = nullptr;
  char* m_token = nullptr;
  char* m_id = nullptr;
};
