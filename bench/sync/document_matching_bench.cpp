// The estimate download when the handheld already holds every estimate the
// server lists: each listed estimate is matched with the one held, so a run
// should cost the same per estimate however many are held. 2,000 held and
// listed against 200, each behind its progress dialog from a stand-in
// server on loopback whose list reply is scripted; the closing line gives
// the cost per estimate of the large run over the small one's.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "app/appdata.h"
#include "gwes/screen.h"
#include "gwes/testdriver.h"
#include "server/logon.h"
#include "server/sync_jobs.h"
#include "store/document_status.h"
#include "wince/device.h"
#include "wince/registry.h"

#include "../bench_folder.h"
#include "../child_runs.h"

namespace {

constexpr int kFew = 200;
constexpr int kMany = 2000;

std::map<int, double> g_seconds;

// The stand-in server with the demo company, on a free loopback port.
struct Server {
  Server() {
    data = NewBenchFolder("bq-matching-server-");
    HoldFolder(data);
    int out[2];
    if (data.empty() || pipe(out) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      execl(BQ_DESKSERVER, BQ_DESKSERVER, "--listen", "127.0.0.1:0", "--data", data.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    HoldChild(pid);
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
      ReleaseChild(pid);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }
  // The estimate list answers with estimates E-1 to E-count.
  void ListEstimates(int count) const {
    std::string json = "{\"176\": {\"confsPara1\": [";
    for (int i = 1; i <= count; ++i) {
      if (i > 1) json += ", ";
      json += "[[\"TxnID\", \"E-" + std::to_string(i) + "\"], [\"CustomerID\", \"C-1\"], [\"OrderID\", \"" +
              std::to_string(i) + "\"]]";
    }
    json += "]}}";
    std::ofstream(data + "/script.json.tmp", std::ios::binary) << json;
    std::filesystem::rename(data + "/script.json.tmp", data + "/script.json");
  }
  std::string data;
  int pid = -1;
  int port = 0;
};

// Keeps the run's last status text, for a run that fails.
class CWatchedProgressDlg : public CDownloadProgressDlg {
 public:
  void SetStatusText(LPCTSTR pszText) override {
    last = pszText;
    CDownloadProgressDlg::SetStatusText(pszText);
  }
  std::u16string last;
};

Server* g_server = nullptr;
CAppData* g_app = nullptr;
std::string g_deviceFolder;

void RemoveDeviceFolder() {
  if (g_deviceFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_deviceFolder, ignored);
  ReleaseFolder(g_deviceFolder);
  g_deviceFolder.clear();
}

// A new device logged on to the server, holding estimates E-1 to E-count
// as the last download left them, one line each.
void NewDeviceHolding(int count) {
  delete g_app;
  g_app = nullptr;
  wince::CloseObjectStore();
  RemoveDeviceFolder();
  g_deviceFolder = NewBenchFolder("bq-matching-device-");
  HoldFolder(g_deviceFolder);
  wince::OpenDevice(g_deviceFolder);
  // The demo company's counter staff logs on.
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Brookmere\\BQPPC\\session", 0, nullptr, 0, 0, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    for (const auto& [name, value] : {std::pair{u"logonstaff", u"1001"}, std::pair{u"logonpassword", u"counter"}}) {
      const DWORD size = static_cast<DWORD>((std::char_traits<char16_t>::length(value) + 1) * sizeof(char16_t));
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), size);
    }
    RegCloseKey(key);
  }
  g_app = new CAppData;
  g_app->m_strServerAddress = u"127.0.0.1";
  g_app->m_strServerPort.Format(u"%d", g_server->port);
  EnsureLoggedOn(*g_app, FALSE);
  for (int i = 1; i <= count; ++i) {
    CEstimateRecord estimate;
    estimate.SetShortById(ESTIMATE_PDAID, static_cast<short>(g_app->NextTransactionId()));
    estimate.SetShortById(ESTIMATE_STATUS, DOC_SENT);
    CString text;
    text.Format(u"E-%d", i);
    estimate.SetStringById(ESTIMATE_TXN_ID, text);
    text.Format(u"%d", i);
    estimate.SetStringById(ESTIMATE_REF_ID, text);
    estimate.SetStringById(ESTIMATE_CUSTOMER, u"C-1");
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, u"P-1");
    line.SetDoubleById(LINE_PRICE, 12.5);
    line.SetShortById(LINE_QUANTITY, 2);
    line.m_bValid = TRUE;
    estimate.m_items.Add(line);
    estimate.m_bValid = TRUE;
    g_app->AddEstimate(&estimate);
  }
}

void HeldAndListed(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    NewDeviceHolding(count);
    g_server->ListEstimates(count);
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    CWatchedProgressDlg dlg;
    SyncDownloadEstimates(*g_app, &dlg);
    state.ResumeTiming();
    const int result = dlg.Run();
    if (result != 1 || g_app->m_estimateTable.HasRows() != count) {
      std::fprintf(stderr, "run %d, %d estimates held of %d: %s\n", result, g_app->m_estimateTable.HasRows(), count,
                   std::string(dlg.last.begin(), dlg.last.end()).c_str());
      state.SkipWithError("download failed");
    }
  }
}

class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_name.args.empty()) continue;
      g_seconds[std::stoi(run.run_name.args)] = run.GetAdjustedRealTime() / 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

// The font library keeps its configuration until the process ends.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  EndChildrenWithBenchmark("bench_document_matching");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  wince::SetTestMode(true);
  gwes::EnsureApplication();
  gwes::test::SetModalTimeout(600000);
  Server server;
  if (server.port == 0) {
    std::fprintf(stderr, "bench_document_matching: the stand-in server did not start\n");
    return 1;
  }
  g_server = &server;
  benchmark::RegisterBenchmark("held_and_listed", HeldAndListed)
      ->Arg(kFew)
      ->Arg(kMany)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  Collector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double few = g_seconds[kFew], many = g_seconds[kMany];
  if (few > 0 && many > 0)
    std::printf("\ncost per estimate, %d held and listed / %d: (%.3f s / %d) / (%.3f s / %d) = %.2f (goal: at most "
                "1.5)\n",
                kMany, kFew, many, kMany, few, kFew, (many / kMany) / (few / kFew));
  delete g_app;
  g_app = nullptr;
  wince::CloseObjectStore();
  RemoveDeviceFolder();
  return 0;
}
