// Waiting for a program the test started, or one started for it by another
// program, to end: on the process's own end, never on a fixed pause.
#pragma once

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// True once the process has ended, false when it still runs after
// timeoutMs (or cannot be watched). Works for processes that are not the
// test's children too.
inline bool WaitForProcessEnd(pid_t pid, int timeoutMs) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return kill(pid, 0) != 0;  // gone already
  pollfd watch = {fd, POLLIN, 0};
  const int ready = poll(&watch, 1, timeoutMs);
  close(fd);
  return ready == 1;
}

// Waits for a child of the test; its exit status, -2 when it ended by a
// signal, or -1 when it had to be killed after timeoutMs.
inline int WaitForChild(pid_t pid, int timeoutMs) {
  const bool ended = WaitForProcessEnd(pid, timeoutMs);
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!ended) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The processes whose environment holds the entry ("NAME=value").
inline std::vector<pid_t> ProcessesWithEnvironment(const std::string& entry) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return found;
  while (dirent* e = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    if (pid <= 0 || pid == getpid()) continue;
    std::ifstream in(std::string("/proc/") + e->d_name + "/environ", std::ios::binary);
    const std::string environ((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    while (at < environ.size()) {
      const size_t end = environ.find('\0', at);
      if (environ.compare(at, (end == std::string::npos ? environ.size() : end) - at, entry) == 0) {
        found.push_back(pid);
        break;
      }
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace test_support
