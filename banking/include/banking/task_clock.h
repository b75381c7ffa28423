// The worked time of a task, read from the device clock rather than counted
// from timer ticks: ticks that the system merges or drops while the device
// sleeps cost no time. A setting of the clock (the server sets it at log-on)
// is no time worked, and time never runs backwards.
#pragma once

class CTaskClock {
 public:
  // Seconds of the device clock with the settings made to it taken out.
  typedef long long (*PFN_NOW)();
  static long long DeviceWorkedSeconds();

  explicit CTaskClock(PFN_NOW now = &DeviceWorkedSeconds) : m_now(now) {}

  // Runs on from a total of seconds.
  void Start(long long totalSeconds);
  // Takes the time up to this moment and stands still.
  void Stop();
  // The total, up to this moment when running.
  long long Seconds();
  bool IsRunning() const { return m_bRunning; }
  // Stands still at a total (Stop's dropped seconds, a cleared task).
  void Set(long long totalSeconds);

 private:
  void TakeElapsed();

  PFN_NOW m_now;
  long long m_total = 0;
  long long m_last = 0;
  bool m_bRunning = false;
};
