// A process's memory as the kernel counts it, for the load benchmarks'
// figures.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

// A field of /proc/PID/status in kB ("VmRSS", "VmHWM"); 0 when the process
// is gone.
inline long StatusKilobytes(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return 0;
}

inline long ResidentKilobytes(pid_t pid) { return StatusKilobytes(pid, "VmRSS"); }
