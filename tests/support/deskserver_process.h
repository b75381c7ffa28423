// Starting and stopping a stand-in desktop server process for the tests
// that talk to it over loopback.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "process_wait.h"
#include "program_run.h"

namespace test_support {

// Starts the server program on the data folder, listening on a loopback
// port of the system's choosing. Returns the process id (-1 when it could
// not start) and sets `port` to the port the server reports on its first
// output line ("listening on 127.0.0.1:PORT"); 0 when it reported none.
// The server ends with the thread that started it.
inline pid_t StartDeskServer(const std::string& program, const std::string& data,
                             const std::vector<std::string>& extraArgs, int& port) {
  port = 0;
  int out[2];
  if (pipe(out) != 0) return -1;
  std::vector<std::string> args{program, "--listen", "127.0.0.1:0", "--data", data};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // A test that ends without stopping it (an abort under the sanitizer)
    // takes the server with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    ExecProgram(std::move(args));
  }
  close(out[1]);
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  const size_t colon = line.rfind(':');
  if (colon != std::string::npos) port = std::atoi(line.c_str() + colon + 1);
  return pid;
}

// Stops a server started above and waits for it to end; one that does not
// end within seconds is killed.
inline void StopDeskServer(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  WaitForChild(pid, 10000);
}

}  // namespace test_support
