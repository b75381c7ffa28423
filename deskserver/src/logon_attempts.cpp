#include "logon_attempts.h"

#include <algorithm>

namespace {

constexpr int kFreeFailures = 5;
constexpr int kLongestWaitSeconds = 300;
// Beyond this many ids on record, those not waiting are forgotten.
constexpr size_t kMostRecords = 10000;
// How long a try waits for the tries of its id being checked before it is
// told to try again; a password check takes well under this.
constexpr auto kLongestQueueWait = std::chrono::seconds(10);

}  // namespace

int LogOnAttempts::SecondsLeft(const Record& record, Clock::time_point now) {
  if (record.waitUntil <= now) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(record.waitUntil - now).count());
}

int LogOnAttempts::Reserve(const std::string& staffId) {
  std::unique_lock<std::mutex> lock(m_lock);
  Clock::time_point giveUp = Clock::now() + kLongestQueueWait;
  for (;;) {
    Clock::time_point now = Clock::now();
    auto found = m_records.find(staffId);
    if (found == m_records.end()) {
      if (m_records.size() >= kMostRecords) ForgetUnlocked(now);
      found = m_records.emplace(staffId, Record{}).first;
    }
    Record& record = found->second;
    if (int left = SecondsLeft(record, now); left > 0) return left;
    // Past the free failures only one try at a time is checked.
    bool free = record.failures + record.checking < kFreeFailures;
    if (free || record.checking == 0) {
      ++record.checking;
      return 0;
    }
    if (m_settled.wait_until(lock, giveUp) == std::cv_status::timeout) return 1;
  }
}

void LogOnAttempts::Failed(const std::string& staffId) {
  std::lock_guard<std::mutex> lock(m_lock);
  Record& record = m_records[staffId];
  if (record.checking > 0) --record.checking;
  ++record.failures;
  if (record.failures >= kFreeFailures) {
    int doublings = std::min(record.failures - kFreeFailures, 9);
    int seconds = std::min(1 << doublings, kLongestWaitSeconds);
    record.waitUntil = Clock::now() + std::chrono::seconds(seconds);
  }
  m_settled.notify_all();
}

void LogOnAttempts::Succeeded(const std::string& staffId) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto found = m_records.find(staffId);
  if (found != m_records.end()) {
    Record& record = found->second;
    if (record.checking > 0) --record.checking;
    record.failures = 0;
    record.waitUntil = {};
    if (record.checking == 0) m_records.erase(found);
  }
  m_settled.notify_all();
}

void LogOnAttempts::ForgetUnlocked(Clock::time_point now) {
  std::erase_if(m_records, [&](const auto& entry) {
    return entry.second.checking == 0 && entry.second.waitUntil <= now;
  });
}
