// What the service shares across connections: the company, the sessions,
// the request log and the reply script.
#pragma once

#include "demo_company.h"
#include "logon_attempts.h"
#include "reply_script.h"
#include "request_log.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class Sessions {
 public:
  // A new random session text for the staff member on the device.
  std::string Open(const std::string& staffId, const std::string& deviceId);
  // The staff id of an open session.
  std::optional<std::string> Find(const std::string& session);
  // The device that opened the session; empty when unknown.
  std::string DeviceOf(const std::string& session);
  bool Close(const std::string& session);

 private:
  struct Session {
    std::string staffId;
    std::string deviceId;
  };
  std::mutex m_lock;
  std::map<std::string, Session> m_open;
};

struct ServerState {
  DemoCompany company;
  Sessions sessions;
  LogOnAttempts logOnAttempts;
  std::unique_ptr<RequestLog> log;
  std::unique_ptr<ReplyScript> script;
  std::string backendName = "Brookmere Ledger";
};

ServerState& State();

// The service path of the handheld's requests.
constexpr const char* kServicePath = "/wsp/services/ProductDB";
