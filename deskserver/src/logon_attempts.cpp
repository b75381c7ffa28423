#include "logon_attempts.h"

#include <algorithm>

namespace {

constexpr int kFreeFailures = 5;
constexpr int kLongestWaitSeconds = 300;
// Beyond this many ids on record, those not waiting are forgotten.
constexpr size_t kMostRecords = 10000;

}  // namespace

int LogOnAttempts::Reserve(const std::string& staffId) {
  std::lock_guard<std::mutex> lock(m_lock);
  Clock::time_point now = Clock::now();
  auto found = m_records.find(staffId);
  if (found != m_records.end() && found->second.waitUntil > now)
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(found->second.waitUntil - now).count());
  if (found == m_records.end() && m_records.size() >= kMostRecords) ForgetUnlocked(now);
  Record& record = m_records[staffId];
  ++record.failures;
  if (record.failures < kFreeFailures) return 0;
  int doublings = std::min(record.failures - kFreeFailures, 9);
  int seconds = std::min(1 << doublings, kLongestWaitSeconds);
  record.waitUntil = now + std::chrono::seconds(seconds);
  return 0;
}

void LogOnAttempts::Succeeded(const std::string& staffId) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_records.erase(staffId);
}

void LogOnAttempts::ForgetUnlocked(Clock::time_point now) {
  std::erase_if(m_records, [&](const auto& entry) { return entry.second.waitUntil <= now; });
}
