// Repeated wrong passwords slow a staff id down: after a few failures in a
// row each further try must wait, twice as long each time, up to a limit.
// Ids that do not exist are counted the same way, so the waits tell nothing.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

class LogOnAttempts {
 public:
  // Takes a try for the id before its password is checked, counted as a
  // failure until Succeeded says otherwise, so that tries sent at once are
  // held to the same count as tries sent one by one. Seconds the id must
  // still wait; 0 when the try is taken.
  int Reserve(const std::string& staffId);
  void Succeeded(const std::string& staffId);

 private:
  using Clock = std::chrono::steady_clock;
  struct Record {
    int failures = 0;
    Clock::time_point waitUntil;
  };
  void ForgetUnlocked(Clock::time_point now);

  std::mutex m_lock;
  std::map<std::string, Record> m_records;
};
