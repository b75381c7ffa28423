// The processes and folders a benchmark makes, ended with it. A SIGTERM,
// SIGINT or SIGHUP (a `timeout`, a Ctrl-C) is taken by a thread of its own,
// whatever the other threads are waiting on: it stops every child still
// running (SIGTERM, then SIGKILL after a grace), removes the folders and
// ends the benchmark with 128 + the signal.
//
// EndChildrenWithBenchmark must be the first thing main does, before any
// thread starts: the signals are blocked in every thread of the benchmark
// (and unblocked again in each forked child) so that only that thread
// takes them. A forked child that holds folders of its own calls it again.
#pragma once

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace bench_children {

struct Held {
  std::mutex lock;
  std::set<pid_t> children;
  std::set<std::string> folders;
  std::string name = "benchmark";
};

// Replaced, not shared, in a forked child: what the parent holds is the
// parent's to end.
inline Held*& HeldOfThisProcess() {
  static Held* held = new Held;
  return held;
}
inline Held& TheHeld() { return *HeldOfThisProcess(); }

inline sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

// True once the child has ended (and was reaped), waiting at most ms.
inline bool ReapWithin(pid_t pid, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    const pid_t got = waitpid(pid, nullptr, WNOHANG);
    if (got == pid || got < 0) return true;
    usleep(20 * 1000);
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

[[noreturn]] inline void EndEverything(int signal) {
  Held& held = TheHeld();
  std::lock_guard<std::mutex> guard(held.lock);
  std::fprintf(stderr, "\n%s: ended by signal %d; stopping %zu child process(es)\n", held.name.c_str(), signal,
               held.children.size());
  for (pid_t pid : held.children) kill(pid, SIGTERM);
  for (pid_t pid : held.children)
    if (!ReapWithin(pid, 5000)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  for (const std::string& folder : held.folders) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::fflush(stdout);
  _exit(128 + signal);
}

}  // namespace bench_children

// Blocks the ending signals in this thread and every thread started after,
// and starts the thread that takes them. name: how the benchmark calls
// itself in its messages.
inline void EndChildrenWithBenchmark(const char* name) {
  bench_children::TheHeld().name = name;
  const sigset_t set = bench_children::EndingSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // A forked child starts with the signals as a program expects them, and
  // holds nothing of its parent's.
  static const bool registered = pthread_atfork(nullptr, nullptr, [] {
    bench_children::HeldOfThisProcess() = new bench_children::Held;
    const sigset_t ending = bench_children::EndingSignals();
    pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
  }) == 0;
  (void)registered;
  std::thread([set] {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    bench_children::EndEverything(signal);
  }).detach();
}

// A child process or a folder that the benchmark's end takes with it; each
// is let go once the benchmark has ended or removed it itself.
inline void HoldChild(pid_t pid) {
  if (pid <= 0) return;
  std::lock_guard<std::mutex> guard(bench_children::TheHeld().lock);
  bench_children::TheHeld().children.insert(pid);
}
inline void ReleaseChild(pid_t pid) {
  std::lock_guard<std::mutex> guard(bench_children::TheHeld().lock);
  bench_children::TheHeld().children.erase(pid);
}
inline void HoldFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::lock_guard<std::mutex> guard(bench_children::TheHeld().lock);
  bench_children::TheHeld().folders.insert(folder);
}
inline void ReleaseFolder(const std::string& folder) {
  std::lock_guard<std::mutex> guard(bench_children::TheHeld().lock);
  bench_children::TheHeld().folders.erase(folder);
}
