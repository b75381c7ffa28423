// The stand-in server's memory over many log-ons: clients (each a process
// with a device of its own, through the program's log-on) log on and off
// again and again, then log on and leave their sessions open, since the
// server keeps a session until its log-off. The server's resident size is
// read as the log-ons go.
//
//   bench_logons [--logons N] [--open M] [--clients C]
//
// The figures are the last lines: the resident size at the start, after
// the first tenth of the log-ons (the warm-up) and at the end of each phase,
// the high-water mark, and the growth per log-on and per open session. The
// exit status is 0 when every log-on succeeded and the log-ons that were
// logged off again left the server's memory flat.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/appdata.h"
#include "server/logon.h"

#include "../../tests/support/deskserver_process.h"
#include "../bench_folder.h"
#include "../child_runs.h"
#include "bench_handheld.h"
#include "process_memory.h"

namespace {

// What the clients count together, in memory shared with the driver.
struct Progress {
  std::atomic<int> done;
  std::atomic<int> failed;
};

// One client's share of a phase: `count` log-ons, each logged off again
// unless `leaveOpen`.
void RunClient(int port, int count, bool leaveOpen, Progress& progress) {
  BenchHandheld device("bq-logons-device-", port);
  if (!device.IsOpen()) {
    progress.failed += count;
    return;
  }
  CAppData& app = device.App();
  app.m_bSilent = TRUE;
  for (int i = 0; i < count; ++i) {
    CStaffRecord staff = LogOn(app, u"1001", u"counter", FALSE, FALSE, FALSE);
    const CString session = staff.GetStringValue(STAFF_SESSION);
    if (!staff.m_bValid || session.IsEmpty()) {
      ++progress.failed;
    } else if (!leaveOpen && !LogOff(app, session, session, u"1001")) {
      ++progress.failed;
    }
    ++progress.done;
  }
}

struct PhaseFigures {
  // The resident size as each tenth of the log-ons was done.
  std::vector<std::pair<int, long>> samples;
  long startKilobytes = 0;
  long warmKilobytes = 0;  // after the first tenth
  long endKilobytes = 0;
  int warmDone = 0;
  int hungClients = 0;
};

// Runs `total` log-ons over the clients and reads the server's resident
// size as they go.
PhaseFigures RunPhase(pid_t server, int port, int total, int clients, bool leaveOpen, Progress& progress) {
  PhaseFigures figures;
  progress.done = 0;
  figures.startKilobytes = ResidentKilobytes(server);
  std::vector<pid_t> children;
  for (int c = 0; c < clients; ++c) {
    const int share = total / clients + (c < total % clients ? 1 : 0);
    const pid_t pid = fork();
    if (pid == 0) {
      EndChildrenWithBenchmark("bench_logons: a client");
      RunClient(port, share, leaveOpen, progress);
      _exit(0);
    }
    if (pid > 0) {
      HoldChild(pid);
      children.push_back(pid);
    }
  }
  const int warmAt = std::max(1, total / 10);
  // A client is given a second a log-on at the most, then ended.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60 + total / clients);
  for (pid_t child : children) {
    while (!test_support::WaitForProcessEnd(child, 250) && std::chrono::steady_clock::now() < deadline) {
      const int done = progress.done;
      if (done < warmAt * static_cast<int>(figures.samples.size() + 1)) continue;
      figures.samples.emplace_back(done, ResidentKilobytes(server));
      if (figures.warmKilobytes == 0) {
        figures.warmKilobytes = figures.samples.back().second;
        figures.warmDone = done;
      }
    }
    if (test_support::WaitForChild(child, 0) != 0) ++figures.hungClients;
    ReleaseChild(child);
  }
  figures.endKilobytes = ResidentKilobytes(server);
  if (figures.warmKilobytes == 0) {
    figures.warmKilobytes = figures.startKilobytes;
    figures.warmDone = 0;
  }
  return figures;
}

void PrintSamples(const char* phase, const PhaseFigures& figures) {
  std::printf("%s:", phase);
  for (const auto& [done, kilobytes] : figures.samples) std::printf(" %d: %ld kB,", done, kilobytes);
  std::printf(" end %ld kB\n", figures.endKilobytes);
}

double BytesPer(long fromKilobytes, long toKilobytes, int count) {
  return count > 0 ? (toKilobytes - fromKilobytes) * 1024.0 / count : 0.0;
}

int Usage(FILE* out, int status) {
  std::fprintf(out, "usage: bench_logons [--logons N] [--open M] [--clients C]\n");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  EndChildrenWithBenchmark("bench_logons");
  int logons = 5000, open = 2000, clients = 8;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return Usage(stdout, 0);
    if (i + 1 >= argc) return Usage(stderr, 2);
    const int value = std::atoi(argv[++i]);
    if (value <= 0) return Usage(stderr, 2);
    if (arg == "--logons") {
      logons = value;
    } else if (arg == "--open") {
      open = value;
    } else if (arg == "--clients") {
      clients = value;
    } else {
      return Usage(stderr, 2);
    }
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("BQ_TEST_MODE", "1", 1);
  signal(SIGPIPE, SIG_IGN);

  auto* progress = static_cast<Progress*>(
      mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (progress == MAP_FAILED) return 1;
  new (progress) Progress{};

  const std::string serverFolder = NewBenchFolder("bq-logons-server-");
  HoldFolder(serverFolder);
  int port = 0;
  const pid_t server = test_support::StartDeskServer(BQ_DESKSERVER, serverFolder + "/data", {}, port);
  if (server <= 0 || port == 0) {
    std::fprintf(stderr, "bench_logons: the stand-in server did not start\n");
    return 1;
  }
  HoldChild(server);
  const auto started = std::chrono::steady_clock::now();
  const PhaseFigures closed = RunPhase(server, port, logons, clients, false, *progress);
  const PhaseFigures kept = RunPhase(server, port, open, clients, true, *progress);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const long highWater = StatusKilobytes(server, "VmHWM");
  test_support::StopDeskServer(server);
  ReleaseChild(server);
  std::error_code ignored;
  std::filesystem::remove_all(serverFolder, ignored);
  ReleaseFolder(serverFolder);

  // Flat: past the warm-up the logged-off sessions leave nothing behind
  // beyond the allocator's own slack.
  const bool flat = closed.endKilobytes <= closed.warmKilobytes + closed.warmKilobytes / 4 + 8 * 1024;
  PrintSamples("server resident size by log-ons logged off again", closed);
  PrintSamples("server resident size by log-ons left open", kept);
  std::printf("log-ons logged off again: %d over %d clients, server resident kB: start %ld, after %d %ld, end %ld\n",
              logons, clients, closed.startKilobytes, closed.warmDone, closed.warmKilobytes, closed.endKilobytes);
  std::printf("log-ons left open: %d, server resident kB: before %ld, after %ld\n", open, kept.startKilobytes,
              kept.endKilobytes);
  std::printf("growth: %.0f bytes per logged-off log-on after the warm-up, %.0f bytes per open session\n",
              BytesPer(closed.warmKilobytes, closed.endKilobytes, logons - closed.warmDone),
              BytesPer(kept.startKilobytes, kept.endKilobytes, open));
  const int hung = closed.hungClients + kept.hungClients;
  std::printf("high-water mark %ld kB, failed log-ons %d, clients hung %d, %.0f s: %s\n", highWater,
              progress->failed.load(), hung, seconds, flat ? "flat" : "GROWING");
  return flat && progress->failed == 0 && hung == 0 ? 0 : 1;
}
