// A list download of 10,000 products from the stand-in desktop server on
// loopback into an empty product table, against two floors measured in the
// same run: the same pages fetched and parsed without storing, and the same
// rows added to an empty table without the server. The closing table gives
// download / (fetch-and-parse + add) and the program's peak memory.
//
// Then the program itself ("bqppc AppRunAfterSync", the silent run after a
// cradle synchronisation) runs on a new device against the demo company and
// against 100,000 generated products. Its seconds per product (the large
// run less the demo run, over the products it added) are set against the
// in-process download's on the same storage, and its peak memory against the
// demo run's: a handheld's memory must not grow with the size of a list.
// Each run of the program is bounded; one that fails is named with why, and
// with the last message box it showed.
//
// The device folders live on /dev/shm when it exists (BQ_BENCH_DIR chooses
// another place), so that the figures compare work rather than disk syncs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/appdata.h"
#include "app/services.h"
#include "app/settings_store.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/sync_jobs.h"
#include "server/wiring.h"
#include "wince/device.h"

#include "../bench_folder.h"
#include "../child_runs.h"

#include "soapH.h"

namespace {

constexpr int kProducts = 10000;
constexpr int kProgramProducts = 100000;
// A silent run may take this long, and this much more per product, before
// it counts as hung; the server as long to start with its generated rows.
constexpr int kProgramSeconds = 60;
constexpr double kProgramSecondsPerProduct = 0.005;
constexpr int kServerStartSeconds = 120;
constexpr int kInventoryParts = 96;
constexpr WORD kFullName = 0x51;

std::map<std::string, double> g_seconds;

// A new folder, removed with the benchmark should it be ended.
std::string Folder(const char* what) {
  std::string folder = NewBenchFolder(std::string("bq-sync-") + what + "-");
  HoldFolder(folder);
  return folder;
}

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  ReleaseFolder(folder);
}

// Why a child ended, from its wait status.
std::string EndOf(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The peak resident memory of a process (VmHWM); 0 once it has gone, or
// while it does not yet run the named program.
long PeakKilobytes(const std::string& status_path, const char* program = nullptr) {
  std::ifstream status(status_path);
  for (std::string line; std::getline(status, line);) {
    if (program != nullptr && line.rfind("Name:", 0) == 0 && line.find(program) == std::string::npos) return 0;
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}
long PeakKilobytes() { return PeakKilobytes("/proc/self/status"); }

// The stand-in server with generated products (none: the demo company's),
// on a free loopback port; port stays 0 and failure says why when it did
// not start in time.
struct Server {
  explicit Server(int products) {
    data = Folder("server");
    int out[2];
    if (pipe(out) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      std::string count = "inventory:" + std::to_string(products);
      if (products > 0)
        execl(BQ_DESKSERVER, BQ_DESKSERVER, "--listen", "127.0.0.1:0", "--data", data.c_str(), "--generate-list",
              count.c_str(), static_cast<char*>(nullptr));
      else
        execl(BQ_DESKSERVER, BQ_DESKSERVER, "--listen", "127.0.0.1:0", "--data", data.c_str(),
              static_cast<char*>(nullptr));
      _exit(127);
    }
    HoldChild(pid);
    close(out[1]);
    std::string line;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kServerStartSeconds);
    for (char c = 0; c != '\n';) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
      pollfd ready = {out[0], POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1 || read(out[0], &c, 1) != 1) break;
      line += c;
    }
    close(out[0]);
    const size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos) port = std::atoi(line.c_str() + colon + 1);
    if (port != 0) return;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      failure = "the stand-in server ended at its start (" + EndOf(status) + ")";
      ReleaseChild(pid);
      pid = -1;
    } else {
      failure = "the stand-in server did not report its port within " + std::to_string(kServerStartSeconds) + " s";
    }
  }
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      ReleaseChild(pid);
    }
    RemoveFolder(data);
  }
  std::string data;
  std::string failure;
  int pid = -1;
  int port = 0;
};

Server* g_server = nullptr;
CAppData* g_app = nullptr;
std::vector<CProductRecord> g_rows;

std::string g_deviceFolder;

void CloseDevice() {
  delete g_app;
  g_app = nullptr;
  wince::CloseObjectStore();
  if (!g_deviceFolder.empty()) RemoveFolder(g_deviceFolder);
  g_deviceFolder.clear();
}

void NewDevice() {
  CloseDevice();
  g_deviceFolder = Folder("device");
  wince::OpenDevice(g_deviceFolder);
  SetLogOnIdentity(u"1001", u"counter");
  g_app = new CAppData;
  g_app->m_strServerAddress = u"127.0.0.1";
  CString port;
  port.Format(u"%d", g_server->port);
  g_app->m_strServerPort = port;
  EnsureLoggedOn(*g_app, FALSE);
}

// Every page fetched and parsed into a product record, nothing stored.
void FetchAndParse(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    NewDevice();
    g_rows.clear();
    state.ResumeTiming();
    CString last;
    for (;;) {
      CServerCall call;
      call.request.command = kInventoryParts;
      call.request.companyName = g_app->m_strDefaultCompany;
      call.request.strPara1 = last;
      call.request.intPara1 = 100;
      if (!ExecuteCall(*g_app, call, FALSE)) {
        state.SkipWithError("a page failed");
        return;
      }
      const ns1__ParaList* reply = call.replyMessage;
      const int n = reply->__sizeconfsPara1;
      for (int i = 0; i < n; ++i) {
        CProductRecord record;
        NameValuesToRecord(reply->confsPara1[i], &record, reply->confsPara1[0]);
        record.SetStringById(0x6b, u"Inventory Part");
        last = record.GetStringValue(kFullName);
        g_rows.push_back(record);
      }
      if (n < 100) break;
    }
  }
}

// The same rows added to an empty product table.
void AddRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    NewDevice();
    state.ResumeTiming();
    for (CProductRecord& row : g_rows) g_app->m_productTable.AddRecord(&row);
  }
}

// The list download itself, behind its progress dialog.
void Download(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    NewDevice();
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    CDownloadProgressDlg dlg;
    dlg.QueueSync(SYNC_ITEMS, 0, 0, nullptr);
    // Only the inventory parts: the other lists of the kind go.
    while (dlg.Queue().GetSize() > 1) {
      DownloadItem& item = dlg.Queue()[dlg.Queue().GetSize() - 1];
      delete item.pLayout;
      dlg.Queue().RemoveAt(dlg.Queue().GetSize() - 1);
    }
    state.ResumeTiming();
    if (dlg.Run() != 1 || g_app->m_productTable.HasRows() != kProducts) state.SkipWithError("download failed");
  }
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// The program beside the stand-in server in the build's bin folder.
std::string ProgramPath() { return (std::filesystem::path(BQ_DESKSERVER).parent_path() / "bqppc").string(); }

// The rows of the device's databases whose names start so, counted by a
// walk: a database's own count stops at 65,535.
int ProductRows(const std::u16string& namePrefix) {
  int rows = 0;
  HANDLE found = CeFindFirstDatabase(0);
  if (found == INVALID_HANDLE_VALUE) return 0;
  for (CEOID oid = CeFindNextDatabase(found); oid != 0; oid = CeFindNextDatabase(found)) {
    CEOIDINFO info{};
    if (!CeOidGetInfo(oid, &info) || std::u16string(info.infDatabase.szDbaseName).rfind(namePrefix, 0) != 0) continue;
    CEOID opened = oid;
    HANDLE db = CeOpenDatabase(&opened, nullptr, 0, 0, nullptr);
    if (db == INVALID_HANDLE_VALUE) continue;
    for (CEOID row = CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr); row != 0;
         row = CeSeekDatabase(db, CEDB_SEEK_CURRENT, 1, nullptr))
      ++rows;
    CloseHandle(db);
  }
  CloseHandle(found);
  return rows;
}

// One silent run of the program: what it did, or why it failed.
struct ProgramRun {
  bool ok = false;
  long peakKilobytes = 0;
  int products = 0;     // in the default company's product table
  int productRows = 0;  // in every product table: the run fetches the list for each location
  double seconds = 0;
  std::string failure;  // why it failed, with the last message box it showed
};

// What a failed run's standard error says: the last message box it showed
// and its last line.
std::string WhatItSaid(const std::string& tracePath) {
  std::ifstream trace(tracePath);
  std::string box, last;
  for (std::string line; std::getline(trace, line);) {
    if (line.rfind("[msgbox] box ", 0) == 0) box = line.substr(13);
    if (!line.empty()) last = line;
  }
  std::string said = "last message box: " + (box.empty() ? std::string("none") : box);
  if (!last.empty() && last.rfind("[msgbox] box ", 0) != 0) said += "; last output: " + last;
  return said;
}

// One silent run of the program on a new device set up for the server as
// ./run sets up the demo device, bounded by the products it is to fetch.
ProgramRun RunProgram(const Server& server, int expectedProducts) {
  ProgramRun run;
  const std::string device = Folder("program");
  if (device.empty() || !wince::OpenDevice(device)) {
    run.failure = "no device folder";
    return run;
  }
  CString port;
  port.Format(u"%d", server.port);
  CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
  CSettingsStore::WriteString(u"config", u"pcserverport", port);
  CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  SetLogOnIdentity(u"1001", u"counter");
  wince::CloseObjectStore();
  // Beside the device, not in it: the trace outlives the device's removal.
  const std::string tracePath = device + ".trace";
  HoldFolder(tracePath);
  const int limitSeconds = kProgramSeconds + static_cast<int>(kProgramSecondsPerProduct * expectedProducts);
  const std::string modalMs = std::to_string(limitSeconds * 1000);
  const pid_t pid = fork();
  if (pid == 0) {
    // A box is answered with its default button and traced, never waited
    // on; the progress dialog may stay open for the whole run.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("BQ_TEST_MODE", "1", 1);
    setenv("BQ_TRACE", "msgbox", 1);
    setenv("BQ_MODAL_TIMEOUT_MS", modalMs.c_str(), 1);
    const int trace = open(tracePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (trace >= 0) dup2(trace, 2);
    std::string program = ProgramPath();
    execl(program.c_str(), program.c_str(), "--device", device.c_str(), "AppRunAfterSync", static_cast<char*>(nullptr));
    _exit(127);
  }
  HoldChild(pid);
  // Read from the running program only: a child's own count of its peak,
  // and its count before it starts the program, hold what it shared with
  // this process.
  const std::string statusPath = "/proc/" + std::to_string(pid) + "/status";
  int status = 0;
  bool ended = false;
  const auto start = std::chrono::steady_clock::now();
  const auto limit = start + std::chrono::seconds(limitSeconds);
  while (!ended && std::chrono::steady_clock::now() < limit) {
    run.peakKilobytes = std::max(run.peakKilobytes, PeakKilobytes(statusPath, "bqppc"));
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) usleep(20 * 1000);
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ReleaseChild(pid);
  if (ended && WIFEXITED(status) && wince::OpenDevice(device)) {
    run.products = ProductRows(u"BrookmereProduct");
    run.productRows = ProductRows(u"BrookmereProduct") + ProductRows(u"BQDB");
    wince::CloseObjectStore();
  }
  RemoveFolder(device);
  if (!ended)
    run.failure = "did not end within " + std::to_string(limitSeconds) + " s and was killed";
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.failure = "ended with " + EndOf(status);
  else if (run.products < expectedProducts)
    run.failure = "ended with " + std::to_string(run.products) + " products stored of at least " +
                  std::to_string(expectedProducts);
  if (!run.failure.empty()) run.failure += "; " + WhatItSaid(tracePath);
  RemoveFolder(tracePath);
  run.ok = run.failure.empty() && run.peakKilobytes > 0;
  if (run.failure.empty() && !run.ok) run.failure = "its memory could not be read";
  return run;
}

// Both silent runs, each against its own server; the figures are printed
// against the in-process download's seconds per product. False when a run
// failed.
bool CompareProgramRuns(double floorSecondsPerProduct) {
  if (!std::filesystem::exists(ProgramPath())) {
    std::printf("\nthe program is not built: no figures of its silent run\n");
    return true;
  }
  struct Case {
    const char* name;
    int products;
    ProgramRun run;
  } cases[] = {{"with the demo company", 0, {}}, {"with 100,000 products", kProgramProducts, {}}};
  bool good = true;
  for (Case& c : cases) {
    Server server(c.products);
    if (server.port == 0) {
      std::printf("\nthe silent run %s failed: %s\n", c.name, server.failure.c_str());
      good = false;
      continue;
    }
    c.run = RunProgram(server, c.products);
    if (!c.run.ok) {
      std::printf("\nthe silent run %s failed: %s\n", c.name, c.run.failure.c_str());
      good = false;
    }
  }
  if (!good) return false;
  const ProgramRun &demo = cases[0].run, &large = cases[1].run;
  const double perProduct = (large.seconds - demo.seconds) / std::max(1, large.productRows - demo.productRows);
  std::printf("\nprogram's silent run: %d products (%d rows over the locations' product tables) in %.1f s, the demo "
              "company's %d (%d rows) in %.1f s\n",
              large.products, large.productRows, large.seconds, demo.products, demo.productRows, demo.seconds);
  if (floorSecondsPerProduct > 0)
    std::printf("program's seconds per product row / in-process download's = %.3f ms / %.3f ms = %.2f (goal: at most "
                "1.5)\n",
                perProduct * 1e3, floorSecondsPerProduct * 1e3, perProduct / floorSecondsPerProduct);
  std::printf("program's peak memory, silent run: %ld kB with %d products / %ld kB with the demo company's %d = %.2f "
              "(goal: at most 1.5)\n",
              large.peakKilobytes, large.products, demo.peakKilobytes, demo.products,
              static_cast<double>(large.peakKilobytes) / static_cast<double>(demo.peakKilobytes));
  return true;
}

class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) g_seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// The font library keeps its configuration until the process ends.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  EndChildrenWithBenchmark("bench_sync");
  // No display is needed: the program's windows are drawn off-screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  wince::SetTestMode(true);
  gwes::EnsureApplication();
  gwes::test::SetModalTimeout(600000);
  WireServerLink(Services());
  std::printf("device folders in %s\n", BenchFolderBase().c_str());
  double floorSecondsPerProduct = 0;
  {
    Server server(kProducts);
    if (server.port == 0) {
      std::fprintf(stderr, "bench_sync: %s\n", server.failure.c_str());
      return 1;
    }
    g_server = &server;
    benchmark::RegisterBenchmark("fetch_and_parse", FetchAndParse)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("add_rows", AddRows)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("download", Download)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double fetch = g_seconds["fetch_and_parse"], add = g_seconds["add_rows"], download = g_seconds["download"];
    if (fetch > 0 && add > 0 && download > 0)
      std::printf("\ndownload / (fetch-and-parse + add) = %.2f s / (%.2f s + %.2f s) = %.2f (goal: at most 1.3)\n"
                  "peak memory of the program: %ld kB\n",
                  download, fetch, add, download / (fetch + add), PeakKilobytes());
    floorSecondsPerProduct = download / kProducts;
    CloseDevice();
    g_server = nullptr;
  }
  return CompareProgramRuns(floorSecondsPerProduct) ? 0 : 1;
}
