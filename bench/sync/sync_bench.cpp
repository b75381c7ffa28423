// A list download of 10,000 products from the stand-in desktop server on
// loopback into an empty product table, against two floors measured in the
// same run: the same pages fetched and parsed without storing, and the same
// rows added to an empty table without the server. The closing table gives
// download / (fetch-and-parse + add) and the program's peak memory.
//
// Then the program itself ("bqppc AppRunAfterSync", the silent run after a
// cradle synchronisation) downloads 100,000 products on a new device, and
// its peak memory is set against the same run against the demo company,
// which downloads only its few rows: a handheld's memory must not grow with
// the size of a list.
//
// The device folder lives on /dev/shm when it exists (BQ_BENCH_DIR chooses
// another place), so that the figures compare work rather than disk syncs.
#include <benchmark/benchmark.h>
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
#include "app/settings_store.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/sync_jobs.h"
#include "wince/device.h"

#include "../bench_folder.h"

#include "soapH.h"

namespace {

constexpr int kProducts = 10000;
constexpr int kProgramProducts = 100000;
constexpr int kProgramSeconds = 900;
constexpr int kInventoryParts = 96;
constexpr WORD kFullName = 0x51;

std::map<std::string, double> g_seconds;

std::string Folder(const char* what) { return NewBenchFolder(std::string("bq-sync-") + what + "-"); }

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
// on a free loopback port.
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
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port = std::atoi(line.c_str() + line.rfind(':') + 1);
  }
  ~Server() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
  std::string data;
  int pid = -1;
  int port = 0;
};

Server* g_server = nullptr;
CAppData* g_app = nullptr;
std::vector<CProductRecord> g_rows;

void NewDevice() {
  static std::string folder;
  delete g_app;
  g_app = nullptr;
  wince::CloseObjectStore();
  if (!folder.empty()) std::filesystem::remove_all(folder);
  folder = Folder("device");
  wince::OpenDevice(folder);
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
    while (dlg.m_queue.GetSize() > 1) {
      DownloadItem& item = dlg.m_queue[dlg.m_queue.GetSize() - 1];
      delete item.pLayout;
      dlg.m_queue.RemoveAt(dlg.m_queue.GetSize() - 1);
    }
    state.ResumeTiming();
    if (dlg.Run() != 1 || g_app->m_productTable.HasRows() != kProducts) state.SkipWithError("download failed");
  }
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// The program beside the stand-in server in the build's bin folder.
std::string ProgramPath() { return (std::filesystem::path(BQ_DESKSERVER).parent_path() / "bqppc").string(); }

// The peak memory (kB) of one silent run of the program on a new device set
// up for the server; 0 when it failed or did not end in time.
long ProgramPeakKilobytes(const Server& server, int* products, double* seconds) {
  const std::string device = Folder("program");
  *products = 0;
  *seconds = 0;
  if (device.empty() || !wince::OpenDevice(device)) return 0;
  CString port;
  port.Format(u"%d", server.port);
  CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
  CSettingsStore::WriteString(u"config", u"pcserverport", port);
  CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  wince::CloseObjectStore();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string program = ProgramPath();
    execl(program.c_str(), program.c_str(), "--device", device.c_str(), "AppRunAfterSync", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Read from the running program only: a child's own count of its peak,
  // and its count before it starts the program, hold what it shared with
  // this process.
  const std::string statusPath = "/proc/" + std::to_string(pid) + "/status";
  int status = 0;
  long peak = 0;
  bool ended = false;
  const auto start = std::chrono::steady_clock::now();
  const auto limit = start + std::chrono::seconds(kProgramSeconds);
  while (!ended && std::chrono::steady_clock::now() < limit) {
    peak = std::max(peak, PeakKilobytes(statusPath, "bqppc"));
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) usleep(20 * 1000);
  }
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (ended && WIFEXITED(status) && wince::OpenDevice(device)) {
    {
      // Counted by a walk: the table's own count stops at 65,535.
      CProductTable table;
      CCeDBDatabase& db = table.GetDatabase();
      if (table.Open(0))
        for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) ++*products;
    }
    wince::CloseObjectStore();
  }
  std::error_code ignored;
  std::filesystem::remove_all(device, ignored);
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : 0;
}

// Both silent runs, each against its own server; the figures are printed.
void CompareProgramMemory() {
  if (!std::filesystem::exists(ProgramPath())) {
    std::printf("\nthe program is not built: no memory figures\n");
    return;
  }
  long demo = 0, large = 0;
  int demoRows = 0, largeRows = 0;
  double demoSeconds = 0, largeSeconds = 0;
  {
    Server server(0);
    if (server.port != 0) demo = ProgramPeakKilobytes(server, &demoRows, &demoSeconds);
  }
  {
    Server server(kProgramProducts);
    if (server.port != 0) large = ProgramPeakKilobytes(server, &largeRows, &largeSeconds);
  }
  if (demo <= 0 || large <= 0) {
    std::printf("\nthe program's silent run failed or did not end within %d s\n", kProgramSeconds);
    return;
  }
  std::printf("\nprogram's peak memory, silent run: %ld kB with %d products (%.0f s) / %ld kB with the demo "
              "company's %d (%.0f s) = %.2f (goal: at most 1.5)\n",
              large, largeRows, largeSeconds, demo, demoRows, demoSeconds,
              static_cast<double>(large) / static_cast<double>(demo));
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
  // No display is needed: the program's windows are drawn off-screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  wince::SetTestMode(true);
  gwes::EnsureApplication();
  gwes::test::SetModalTimeout(600000);
  Server server(kProducts);
  if (server.port == 0) {
    std::fprintf(stderr, "bench_sync: the stand-in server did not start\n");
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
  delete g_app;
  g_app = nullptr;
  wince::CloseObjectStore();
  CompareProgramMemory();
  return 0;
}
