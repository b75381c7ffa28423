// The load campaign: many handhelds at once against one stand-in desktop
// server, each a process of its own with its own device folder, speaking
// through the program's own server link. Each handheld, round after round,
// logs on, stores a document of every kind it uploads (handheld_round.h),
// sends them with the refreshes of the open documents they change, downloads
// the customer, vendor and item lists with the stock of each location, sends
// its time record and logs off. At the end every document a handheld saw
// sent must be stored by the server once, each kind counted on its own, no
// request may have been refused for load, and the server's memory must not
// have grown with the rounds.
// A spare staff id is then tried with wrong passwords: the server must
// still hold it back.
//
//   bench_load [--handhelds N] [--seconds S]
//
// The figures are the last lines; the exit status is 0 when nothing failed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/appdata.h"
#include "app/server_commands.h"
#include "app/services.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/service_proxy.h"
#include "server/sync_progress_dlg.h"
#include "server/upload_time_records.h"
#include "server/wiring.h"
#include "wince/device.h"
#include "wince/msgbox.h"

#include "../../tests/support/deskserver_process.h"
#include "../bench_folder.h"
#include "../child_runs.h"
#include "bench_handheld.h"
#include "handheld_round.h"
#include "process_memory.h"
#include "server_holdings.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGeneratedCustomers = 300;
// A handheld still running this long after the end hung.
constexpr int kGraceSeconds = 120;
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The rounds are also counted by the minute they ended in, up to an hour.
constexpr int kCountedMinutes = 60;

// What one handheld reports to the driver at its end.
struct HandheldReport {
  int rounds = 0;
  int roundsByMinute[kCountedMinutes] = {};
  int sent[KIND_COUNT] = {};
  int failures = 0;
  int refusedForLoad = 0;
  int closedMeanwhile = 0;
  char firstFailure[200] = {};
};

bool LooksRefusedForLoad(const std::u16string& text) {
  for (const char16_t* sign : {u"[503]", u"Too many", u"Service Unavailable"})
    if (text.find(sign) != std::u16string::npos) return true;
  return false;
}

// The open documents are the company's, not one handheld's: one that
// another handheld closed between the list and its detail request is
// refused by name, and the download goes on without it.
bool ClosedMeanwhile(const std::u16string& text) {
  for (const char16_t* sign : {u"No unpaid bill ", u"No open purchase order ", u"No open invoice "})
    if (text.rfind(sign, 0) == 0) return true;
  return false;
}

void NoteFailure(HandheldReport& report, const std::u16string& text) {
  if (ClosedMeanwhile(text)) {
    ++report.closedMeanwhile;
    return;
  }
  if (report.failures++ == 0) {
    std::string ascii;
    for (char16_t c : text) ascii += c < 128 && c >= 32 ? static_cast<char>(c) : ' ';
    std::snprintf(report.firstFailure, sizeof report.firstFailure, "%s", ascii.c_str());
  }
  if (LooksRefusedForLoad(text)) ++report.refusedForLoad;
}

// One handheld's rounds until the end; runs in a child process.
HandheldReport RunHandheld(int handheld, int port, Clock::time_point start, Clock::time_point end) {
  HandheldReport report;
  BenchHandheld device("bq-load-device-", port);
  if (!device.IsOpen()) {
    NoteFailure(report, u"no device folder");
    return report;
  }
  gwes::EnsureApplication();
  gwes::test::SetModalTimeout(10 * 60 * 1000);
  CAppData& app = device.App();
  SetLogOnIdentity(u"1001", u"counter");
  short leftOpen = 0;
  while (Clock::now() < end) {
    ++report.rounds;
    wince::ClearMessageBoxTranscript();
    app.m_strSession.Empty();
    app.m_bLoggedOn = FALSE;
    const RoundDocuments documents = SaveRoundDocuments(app, handheld, leftOpen);
    leftOpen = documents.leftOpen;
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    CDownloadProgressDlg dlg;
    QueueRound(app, dlg);
    if (dlg.Run() != 1) NoteFailure(report, u"a run did not finish");
    if (app.m_bLoggedOn) UploadFinishedTimeRecords(app);
    for (const auto& box : wince::MessageBoxTranscript()) NoteFailure(report, box.text);
    CountSent(app, documents, report.sent);
    if (app.m_bLoggedOn) LogOff(app, nullptr, nullptr, nullptr);
    const auto minute = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - start).count();
    ++report.roundsByMinute[std::min<long>(minute, kCountedMinutes - 1)];
  }
  return report;
}

// A staff id that no handheld uses, tried with wrong passwords through the
// program's own log-on: past the free tries the server must make it wait.
bool LogOnAttemptsStillLimited(int port) {
  BenchHandheld device("bq-load-intruder-", port);
  if (!device.IsOpen()) return false;
  device.App().m_bSilent = TRUE;
  bool held = false;
  for (int i = 0; i < 7 && !held; ++i) {
    CServerCall call;
    call.request.command = CMD_LOG_ON;
    call.request.strPara2 = u"1002";
    call.request.strPara3 = u"not the password";
    ExecuteCall(device.App(), call, FALSE);
    held = call.reply.error1 && call.reply.status1.Find(u"Too many failed log-ons") >= 0;
  }
  return held;
}

int Usage() {
  std::fprintf(stderr, "usage: bench_load [--handhelds N] [--seconds S]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  EndChildrenWithBenchmark("bench_load");
  int handhelds = 50;
  int seconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::printf("usage: bench_load [--handhelds N] [--seconds S]\n");
      return 0;
    }
    if (i + 1 >= argc) return Usage();
    const int value = std::atoi(argv[++i]);
    if (value <= 0) return Usage();
    if (arg == "--handhelds") {
      handhelds = value;
    } else if (arg == "--seconds") {
      seconds = value;
    } else {
      return Usage();
    }
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("BQ_TEST_MODE", "1", 1);
  signal(SIGPIPE, SIG_IGN);

  const std::string serverFolder = NewBenchFolder("bq-load-server-");
  HoldFolder(serverFolder);
  const std::string data = serverFolder + "/data";
  int port = 0;
  const pid_t server = test_support::StartDeskServer(
      BQ_DESKSERVER, data, {"--generate-list", "customer:" + std::to_string(kGeneratedCustomers)}, port);
  if (server <= 0 || port == 0) {
    std::fprintf(stderr, "bench_load: the stand-in server did not start\n");
    return 1;
  }
  HoldChild(server);
  const long startKilobytes = ResidentKilobytes(server);

  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  struct Child {
    pid_t pid;
    int report;
  };
  std::vector<Child> children;
  for (int h = 0; h < handhelds; ++h) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      EndChildrenWithBenchmark("bench_load: a handheld");
      close(pipeFds[0]);
      const HandheldReport report = RunHandheld(h, port, start, end);
      const bool written = write(pipeFds[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
      _exit(written ? 0 : 1);
    }
    close(pipeFds[1]);
    HoldChild(pid);
    children.push_back({pid, pipeFds[0]});
  }

  // The server's memory once every handheld has had its first rounds, and
  // at the end.
  const Clock::time_point warm = Clock::now() + std::chrono::seconds(std::max(1, seconds / 10));
  long warmKilobytes = 0, peakKilobytes = 0, lastKilobytes = 0;
  while (Clock::now() < end) {
    const long now = ResidentKilobytes(server);
    peakKilobytes = std::max(peakKilobytes, now);
    if (warmKilobytes == 0 && Clock::now() >= warm) warmKilobytes = now;
    lastKilobytes = now;
    // Paced by the server's own end, which would end the campaign.
    if (test_support::WaitForProcessEnd(server, 1000)) break;
  }

  HandheldReport total;
  int hangs = 0, lostHandhelds = 0;
  std::string firstFailure;
  const int graceMs =
      kGraceSeconds * 1000 + static_cast<int>(std::max<long>(
                                 0, std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
  const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(graceMs);
  for (const Child& child : children) {
    const int left = static_cast<int>(
        std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count()));
    const int status = test_support::WaitForChild(child.pid, left);
    ReleaseChild(child.pid);
    HandheldReport report;
    const bool read = ::read(child.report, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    close(child.report);
    if (status == -1) ++hangs;
    if (!read) {
      ++lostHandhelds;
      continue;
    }
    total.rounds += report.rounds;
    for (int minute = 0; minute < kCountedMinutes; ++minute) total.roundsByMinute[minute] += report.roundsByMinute[minute];
    for (int kind = 0; kind < KIND_COUNT; ++kind) total.sent[kind] += report.sent[kind];
    total.failures += report.failures;
    total.refusedForLoad += report.refusedForLoad;
    total.closedMeanwhile += report.closedMeanwhile;
    if (firstFailure.empty() && report.firstFailure[0] != 0) firstFailure = report.firstFailure;
  }
  lastKilobytes = std::max(lastKilobytes, ResidentKilobytes(server));

  const bool protectedStill = LogOnAttemptsStillLimited(port);
  test_support::StopDeskServer(server);
  ReleaseChild(server);
  const ServerHolds held = ReadServerHolds(data);
  std::error_code ignored;
  std::filesystem::remove_all(serverFolder, ignored);
  ReleaseFolder(serverFolder);

  int sent = 0, stored = 0, rowsLost = 0, storedTwice = 0;
  for (int kind = 0; kind < KIND_COUNT; ++kind) {
    const KindHeld& kindHeld = held.kinds[kind];
    sent += total.sent[kind];
    stored += kindHeld.documents;
    rowsLost += std::max(0, total.sent[kind] - kindHeld.documents);
    storedTwice += kindHeld.rows - kindHeld.documents;
  }
  // Flat: what the server holds at the end is close to what it held once
  // the load had begun, however many rounds ran in between.
  // Under the address sanitizer freed memory is held back on purpose, so
  // only an optimised build's figures are judged.
  const bool flat = kSanitized || lastKilobytes <= warmKilobytes + warmKilobytes / 2 + 16 * 1024;
  if (!firstFailure.empty()) std::printf("first failure: %s\n", firstFailure.c_str());
  for (int kind = 0; kind < KIND_COUNT; ++kind)
    std::printf("  %-20s sent %6d, stored %6d, stored twice %d\n", KindInfo(kind).name, total.sent[kind],
                held.kinds[kind].documents, held.kinds[kind].rows - held.kinds[kind].documents);
  // How the server keeps up as its store grows.
  std::printf("rounds by minute:");
  for (int minute = 0; minute < kCountedMinutes && minute * 60 < seconds; ++minute)
    std::printf(" %d", total.roundsByMinute[minute]);
  std::printf("\n");
  // The server keeps its pace: a round of the last full minute takes no
  // longer than 1.3 rounds of the first.
  const int lastFullMinute = std::min(seconds / 60, kCountedMinutes) - 1;
  if (lastFullMinute >= 1 && total.roundsByMinute[lastFullMinute] > 0)
    std::printf("rounds in the first minute / in minute %d = %d / %d = %.2f (goal: at most 1.3)\n",
                lastFullMinute + 1, total.roundsByMinute[0], total.roundsByMinute[lastFullMinute],
                static_cast<double>(total.roundsByMinute[0]) / total.roundsByMinute[lastFullMinute]);
  std::printf(
      "load campaign: handhelds %d, seconds %d, rounds %d, uploads %d, "
      "stored %d\n",
      handhelds, seconds, total.rounds, sent, stored);
  std::printf(
      "failures %d, refused for load %d, hangs %d, handhelds lost %d, "
      "rows lost %d, stored twice %d\n",
      total.failures, total.refusedForLoad, hangs, lostHandhelds, rowsLost, storedTwice);
  std::printf("open documents closed by another handheld before their detail was asked for: %d\n",
              total.closedMeanwhile);
  std::printf("log-on attempts still limited: %s\n", protectedStill ? "yes" : "no");
  std::printf("memory (server, kB): start %ld, after warm-up %ld, end %ld, peak %ld: %s\n", startKilobytes,
              warmKilobytes, lastKilobytes, peakKilobytes,
              kSanitized ? "not judged (sanitized build)" : flat ? "flat" : "GROWING");
  const bool good = total.failures == 0 && hangs == 0 && lostHandhelds == 0 && rowsLost == 0 && storedTwice == 0 &&
                    protectedStill && flat && total.rounds > 0;
  return good ? 0 : 1;
}
