// Repeated wrong passwords slow a staff id down: after a few failures in a
// row each further try must wait, twice as long each time, up to a limit.
// Ids that do not exist are counted the same way, so the waits tell nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

class LogOnAttempts {
 public:
  // Takes a try for the id before its password is checked. Tries still
  // being checked count against the free failures as if they had failed, so
  // tries sent at once are held to the same count as tries sent one by one;
  // a try beyond them waits (a bounded time) for those to be settled.
  // Seconds the id must still wait; 0 when the try is taken, and then
  // exactly one of Failed or Succeeded must follow.
  int Reserve(const std::string& staffId);
  void Failed(const std::string& staffId);
  void Succeeded(const std::string& staffId);

 private:
  using Clock = std::chrono::steady_clock;
  struct Record {
    int failures = 0;
    int checking = 0;  // tries taken and not yet settled
    Clock::time_point waitUntil;
  };
  static int SecondsLeft(const Record& record, Clock::time_point now);
  void ForgetUnlocked(Clock::time_point now);

  std::mutex m_lock;
  std::condition_variable m_settled;
  std::map<std::string, Record> m_records;
};
