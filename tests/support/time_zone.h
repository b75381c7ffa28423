// The process's time zone for one test: the zone it had comes back when
// the guard goes.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace test_support {

class ScopedTimeZone {
 public:
  ScopedTimeZone() {
    if (const char* tz = std::getenv("TZ")) {
      had_ = true;
      saved_ = tz;
    }
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
  ~ScopedTimeZone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

  static void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

}  // namespace test_support
