#include "banking/task_clock.h"

#include "wince/systime.h"

long long CTaskClock::DeviceWorkedSeconds() {
  return static_cast<long long>(wince::DeviceNow()) - wince::DeviceClockOffsetMs() / 1000;
}

void CTaskClock::Start(long long totalSeconds) {
  m_total = totalSeconds < 0 ? 0 : totalSeconds;
  m_last = m_now();
  m_bRunning = true;
}

void CTaskClock::Stop() {
  TakeElapsed();
  m_bRunning = false;
}

long long CTaskClock::Seconds() {
  TakeElapsed();
  return m_total;
}

void CTaskClock::Set(long long totalSeconds) {
  m_total = totalSeconds < 0 ? 0 : totalSeconds;
  m_bRunning = false;
}

void CTaskClock::TakeElapsed() {
  if (!m_bRunning) return;
  const long long now = m_now();
  // A clock that went back counts nothing and runs on from where it is now.
  if (now > m_last) m_total += now - m_last;
  m_last = now;
}
