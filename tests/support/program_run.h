// Starting a built program from a test: in a forked child, or run to its
// end with its output kept.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// In a forked child: becomes the program args[0] with the other arguments;
// a program that cannot start ends the child with 127.
[[noreturn]] inline void ExecProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not end by itself
  std::string out;
  std::string err;
};

// Runs the program args[0] to its end, its standard output and error kept.
inline ProgramRun RunProgram(std::vector<std::string> args) {
  int out[2], err[2];
  ProgramRun run;
  if (pipe(out) != 0 || pipe(err) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    ExecProgram(std::move(args));
  }
  close(out[1]);
  close(err[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<size_t>(n));
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) run.err.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace test_support
