/*
 * Holds the state shared across the process and the sessions kept in memory, which end with the
 * process. State builds its single object on the first call. The Sessions methods work on one map
 * keyed by session text, and each takes the lock for its own step.
 */
#include "server_state.h"

#include <QRandomGenerator>

#include <cstdio>

ServerState& State() {
  static ServerState state;
  return state;
}

std::string Sessions::Open(const std::string& staffId, const std::string& deviceId) {
  std::string session;
  // Four 32-bit numbers at eight hex digits each give a text of 32 characters; part has a ninth
  // place for the end mark.
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08X", QRandomGenerator::system()->generate());
    session += part;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  m_open[session] = Session{staffId, deviceId};
  return session;
}

std::optional<std::string> Sessions::Find(const std::string& session) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto found = m_open.find(session);
  if (found == m_open.end()) return std::nullopt;
  return found->second.staffId;
}

std::string Sessions::DeviceOf(const std::string& session) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto found = m_open.find(session);
  return found == m_open.end() ? std::string() : found->second.deviceId;
}

bool Sessions::Close(const std::string& session) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_open.erase(session) > 0;
}
