// SIGKILL at random moments while documents are stored through their
// screens (invoices and estimates on the invoice screen; purchase orders,
// bills, checks, card charges and stock transfers on the line-item screen)
// and while the program's silent synchronisation runs against the stand-in
// server. After each kill the device opens, every document
// reported saved is there with all its lines and no other's, and the runs
// after it finish what was cut: each document reaches the server once.
// BQ_CRASH_RUNS sets how many runs (a few by default; 200 for the long
// campaign); the figures are the last lines of its output. A second test
// ends the driver after each commit of one save in turn: new documents, an
// edited invoice stored in place of the one it replaces, and documents of
// the line-item screen saved again under their own local ids.
#include "document_census.h"

#include "../support/deskserver_process.h"
#include "../support/process_wait.h"
#include "../support/program_run.h"
#include "../support/temp_folder.h"

#include "app/settings_store.h"
#include "server/logon.h"
#include "store/tables.h"
#include "wince/device.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

using crash_test::Census;
using crash_test::DriverLedger;
using Clock = std::chrono::steady_clock;

constexpr int kDocumentsPerRun = 4;

// The upload commands whose requests carry one document each: invoice,
// estimate, purchase order, bill, check, card charge, stock adjustment, bill
// payment, payment received, deposit of one payment, check register entry.
const char* const kDocumentCommands[] = {"120", "175", "114", "160", "178", "174", "130", "164", "170", "173", "179"};

int Milliseconds(Clock::duration d) { return int(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The environment of the programs the campaign starts.
void SetChildEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("BQ_TEST_MODE", "1", 1);
  setenv("BQ_MODAL_TIMEOUT_MS", "120000", 1);
  // A killed program's leaks are no finding; the window system's caches
  // of an uncut one are not ours.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
}

// A program started with its standard output on a pipe and its standard
// error into a file.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Start(std::vector<std::string> args, const std::string& errors) {
  int pipeFds[2];
  Child child;
  if (pipe(pipeFds) != 0) return child;
  child.pid = fork();
  if (child.pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (FILE* log = std::fopen(errors.c_str(), "w")) dup2(fileno(log), 2);
    SetChildEnvironment();
    test_support::ExecProgram(std::move(args));
  }
  close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

// Reads the child's output lines into the ledger until the deadline, or
// until its output ends; false when it ended. Partial lines wait in `held`.
bool ReadUntil(Child& child, DriverLedger& ledger, std::string& held, Clock::time_point deadline,
               bool stopWhenReady = false) {
  for (;;) {
    const int left = std::max(0, Milliseconds(deadline - Clock::now()));
    pollfd watch = {child.out, POLLIN, 0};
    if (poll(&watch, 1, left) <= 0) return true;
    char buffer[512];
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n <= 0) return false;
    held.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = held.find('\n')) != std::string::npos;) {
      ledger.Read(held.substr(0, end));
      held.erase(0, end + 1);
    }
    if (stopWhenReady && ledger.ready) return true;
    if (Clock::now() >= deadline) return true;
  }
}

// Kills the child if it still runs, reads what it wrote before, and
// reaps it. Its exit status; -1 when it was killed.
int KillAndReap(Child& child, DriverLedger& ledger, std::string& held, bool& killed) {
  killed = !test_support::WaitForProcessEnd(child.pid, 0);
  if (killed) kill(child.pid, SIGKILL);
  ReadUntil(child, ledger, held, Clock::now() + std::chrono::seconds(30));
  close(child.out);
  const int status = test_support::WaitForChild(child.pid, 30000);
  if (killed) test_support::RemoveKilledProgramFolder(child.pid);
  return killed ? -1 : status;
}

class CrashCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    wince::SetTestMode(true);
    device_ = test_support::NewFolder("bq-crash-device");
    data_ = test_support::NewFolder("bq-crash-server");
    ASSERT_FALSE(device_.empty());
    ASSERT_FALSE(data_.empty());
    // Generated products make the item download long enough to be cut.
    server_ = test_support::StartDeskServer(BQ_DESKSERVER, data_, {"--generate-list", "inventory:300"}, port_);
    ASSERT_GT(port_, 0);
    ASSERT_TRUE(wince::OpenDevice(device_));
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CSettingsStore::WriteString(u"config", u"pcserverport", CString(std::to_string(port_).c_str()));
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
    SetLogOnIdentity(u"1001", u"counter");
    wince::CloseObjectStore();
  }
  void TearDown() override {
    std::remove((device_ + ".driver.stderr").c_str());
    std::remove((device_ + ".sync.stderr").c_str());
    test_support::StopDeskServer(server_);
    wince::CloseObjectStore();
    test_support::RemoveFolder(device_);
    test_support::RemoveFolder(data_);
  }

  Child StartDriver(int documents, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{BQ_CRASH_DRIVER, "--device", device_, "--documents", std::to_string(documents),
                                  "--serial", std::to_string(nextSerial_), "--seed", std::to_string(random_())};
    args.insert(args.end(), more.begin(), more.end());
    Child child = Start(args, device_ + ".driver.stderr");
    nextSerial_ += documents;
    return child;
  }
  Child StartSync() { return Start({BQ_PROGRAM, "--device", device_, "AppRunAfterSync"}, device_ + ".sync.stderr"); }

  // Lets the child run to its end, reading its reports; its exit status,
  // -1 when it had to be killed after two minutes.
  int RunToEnd(Child child) {
    std::string rest;
    ReadUntil(child, ledger_, rest, Clock::now() + std::chrono::minutes(2));
    close(child.out);
    return test_support::WaitForChild(child.pid, 1000);
  }

  // The next sync downloads the item list again, so a kill may cut it.
  void ForgetProducts() {
    ASSERT_TRUE(wince::OpenDevice(device_));
    {
      CProductTable products;
      products.Delete();
      products.Create();
    }
    wince::CloseObjectStore();
  }

  void ExpectNoFaults() const {
    std::ostringstream report;
    for (const std::string& fault : faults_) report << fault << "\n";
    EXPECT_TRUE(faults_.empty()) << report.str();
  }

  // Looks at the device after a run: it opens, and every document on it
  // is whole. Faults are kept with the run they were seen after.
  Census LookAtDevice(const std::string& when) {
    Census census = crash_test::CountOnDevice(device_, ledger_);
    // A fault stays until it is mended: it is told once, with the run that saw it first.
    for (const std::string& fault : census.faults)
      if (seen_.insert(fault).second) faults_.push_back(when + ": " + fault);
    if (!census.faults.empty() && census.faults.front().rfind("the device did not open", 0) == 0) ++unopened_;
    return census;
  }

  std::string device_, data_;
  pid_t server_ = -1;
  int port_ = 0;
  int nextSerial_ = 1;
  std::mt19937 random_{std::random_device{}()};
  DriverLedger ledger_;
  std::vector<std::string> faults_;
  std::set<std::string> seen_;
  int unopened_ = 0;
};

TEST_F(CrashCampaign, KilledAtRandomMomentsLosesNothingAndSendsEachDocumentOnce) {
  const char* wanted = std::getenv("BQ_CRASH_RUNS");
  const int runs = wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 3;
  std::string held;
  bool killed = false;

  // Uncut runs first: a synchronisation that fills the lists, one that
  // finds them there, then a store of a few documents; how long each takes
  // is the span its kills fall in.
  auto started = Clock::now();
  ASSERT_EQ(RunToEnd(StartSync()), 0) << FileText(device_ + ".sync.stderr");
  const int downloadSpan = std::max(1, Milliseconds(Clock::now() - started));
  started = Clock::now();
  ASSERT_EQ(RunToEnd(StartSync()), 0) << FileText(device_ + ".sync.stderr");
  const int syncSpan = std::max(1, Milliseconds(Clock::now() - started));
  const Census first = LookAtDevice("after the first synchronisation");
  const int referenceProducts = first.products;
  ASSERT_GT(referenceProducts, 0);
  // The documents' kinds and what they find to pay or edit differ from run
  // to run: the longest of a few stores is the span.
  int storeSpan = 0;
  for (int uncut = 1; uncut <= 3; ++uncut) {
    Child driver = StartDriver(kDocumentsPerRun);
    ledger_.ready = false;
    ReadUntil(driver, ledger_, held, Clock::now() + std::chrono::seconds(60), true);
    ASSERT_TRUE(ledger_.ready) << FileText(device_ + ".driver.stderr");
    started = Clock::now();
    ASSERT_EQ(RunToEnd(driver), 0) << FileText(device_ + ".driver.stderr");
    storeSpan = std::max(storeSpan, Milliseconds(Clock::now() - started));
    ASSERT_EQ(ledger_.saved.size(), size_t(uncut * kDocumentsPerRun))
        << ledger_.announced.size() << " announced\n" << FileText(device_ + ".driver.stderr");
  }

  int storeKills = 0, syncKills = 0, failedEnds = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string name = "run " + std::to_string(run);
    // Documents stored through the screen, cut at a moment after set-up.
    Child driver = StartDriver(kDocumentsPerRun);
    ledger_.ready = false;
    ReadUntil(driver, ledger_, held, Clock::now() + std::chrono::seconds(60), true);
    const int storeMoment = std::uniform_int_distribution<int>(0, storeSpan)(random_);
    ReadUntil(driver, ledger_, held, Clock::now() + std::chrono::milliseconds(storeMoment));
    held.clear();
    int status = KillAndReap(driver, ledger_, held, killed);
    held.clear();
    if (killed) ++storeKills;
    if (!killed && status != 0) {
      ++failedEnds;
      faults_.push_back(name + ": the driver ended with " + std::to_string(status) + "\n" +
                        FileText(device_ + ".driver.stderr"));
    }
    LookAtDevice(name + ", store cut at " + std::to_string(storeMoment) + " ms");

    // A synchronisation cut at any moment from its start; now and then one
    // that downloads the items again.
    const bool download = run % 4 == 3;
    if (download) ForgetProducts();
    const int syncMoment = std::uniform_int_distribution<int>(0, download ? downloadSpan : syncSpan)(random_);
    Child sync = StartSync();
    test_support::WaitForProcessEnd(sync.pid, syncMoment);
    status = KillAndReap(sync, ledger_, held, killed);
    if (killed) ++syncKills;
    if (!killed && status != 0) {
      ++failedEnds;
      faults_.push_back(name + ": the synchronisation ended with " + std::to_string(status) + "\n" +
                        FileText(device_ + ".sync.stderr"));
    }
    LookAtDevice(name + ", synchronisation cut at " + std::to_string(syncMoment) + " ms");
  }

  // An uncut run finishes what the last kill left: nothing waits, the lists
  // are whole, and the server holds each document once.
  EXPECT_EQ(RunToEnd(StartSync()), 0) << FileText(device_ + ".sync.stderr");
  const Census device = LookAtDevice("after the last synchronisation");
  EXPECT_EQ(device.pending, 0);
  EXPECT_EQ(device.products, referenceProducts);
  // Every list is whole again, not only the items.
  for (const auto& [list, rows] : first.lists) EXPECT_EQ(device.lists.at(list), rows) << list;
  const Census server = crash_test::CountOnServer(data_, ledger_, first.stock, device);
  for (const std::string& fault : server.faults) faults_.push_back("server: " + fault);

  // A document an edit replaced lives on in the edit.
  std::function<bool(int, const Census&)> livesOn = [&](int serial, const Census& where) {
    if (where.whole.count(serial) != 0) return true;
    for (const auto& [later, doc] : ledger_.announced)
      if (doc.replaces == serial && later > serial && livesOn(later, where)) return true;
    return false;
  };
  int lost = 0, duplicates = server.duplicates, reachedUnreported = 0;
  for (const auto& [serial, id] : ledger_.saved) {
    if (!livesOn(serial, server) && !livesOn(serial, device)) {
      ++lost;
      faults_.push_back("document " + std::to_string(serial) + " (local id " + std::to_string(id) +
                        ") was reported saved and is gone");
    } else if (!livesOn(serial, server)) {
      faults_.push_back("document " + std::to_string(serial) + " never reached the server");
    }
  }
  for (const auto& [serial, times] : server.whole) {
    if (times > 1) {
      duplicates += times - 1;
      faults_.push_back("document " + std::to_string(serial) + " was sent " + std::to_string(times) + " times");
    }
    const int replaced = ledger_.announced.at(serial).replaces;
    if (replaced != 0 && server.whole.count(replaced) != 0) ++duplicates;  // the sale sent twice
    if (ledger_.saved.count(serial) == 0) ++reachedUnreported;
  }
  // Upload requests beyond the documents stored: sent again after a kill
  // that fell between the server's answer and the handheld's note of it.
  int uploadRequests = 0;
  {
    std::ifstream log(data_ + "/requests.jsonl");
    for (std::string line; std::getline(log, line);)
      for (const char* command : kDocumentCommands)
        if (line.find(std::string("\"command\":") + command + ",") != std::string::npos) ++uploadRequests;
  }
  const int storedOnServer = server.stored;
  std::map<std::string, int> savedByKind;
  for (const auto& [serial, id] : ledger_.saved) ++savedByKind[ledger_.announced.at(serial).kind];
  std::string byKind;
  for (const auto& [kind, count] : savedByKind)
    byKind += (byKind.empty() ? "" : ", ") + kind + " " + std::to_string(count);
  ExpectNoFaults();
  std::cout << "runs " << runs << "\n"
            << "kills " << storeKills + syncKills << " (" << storeKills << " while storing, " << syncKills
            << " while synchronising)\n"
            << "documents saved " << ledger_.saved.size() << " (and " << reachedUnreported
            << " stored whole as the kill fell)\n"
            << "documents saved per kind: " << byKind << "\n"
            << "rows lost " << lost << "\n"
            << "duplicates sent " << duplicates << " (" << std::max(0, uploadRequests - storedOnServer)
            << " uploads sent again after a kill, each known by the server)\n"
            << "devices that did not open " << unopened_ << ", runs that failed " << failedEnds << std::endl;
}

// The process ended right after each commit of the object store in turn
// while a new document is stored and while a waiting one is edited: each
// cut leaves every document whole or as it was, and an edit never beside
// the document it replaced.
TEST_F(CrashCampaign, ACutAfterAnyCommitOfASaveLeavesEachDocumentWholeOrAsItWas) {
  ASSERT_EQ(RunToEnd(StartSync()), 0) << FileText(device_ + ".sync.stderr");
  // A waiting document of each kind that is edited below, and payments
  // received to deposit.
  const char* const waiting[] = {"invoice", "bill",     "outgoing", "payment",
                                 "received", "received", "received", "register"};
  for (const char* kind : waiting)
    ASSERT_EQ(RunToEnd(StartDriver(1, {"--kinds", kind})), 0) << FileText(device_ + ".driver.stderr");
  ASSERT_EQ(ledger_.saved.size(), std::size(waiting)) << FileText(device_ + ".driver.stderr");
  const struct {
    const char* what;
    const char* kind;
    bool edit;
    int leastCuts;  // commits the save makes before its last
  } saves[] = {
      {"a new invoice", "invoice", false, 2},      {"an edited invoice", "invoice", true, 2},
      {"a new bill", "bill", false, 1},            {"an edited bill", "bill", true, 1},
      {"a new check", "check", false, 1},          {"an edited outgoing transfer", "outgoing", true, 1},
      {"an edited bill payment", "payment", true, 1}, {"an edited payment received", "received", true, 1},
      {"a deposit of two payments", "deposit", false, 1}, {"an edited register entry", "register", true, 1},
  };
  for (const auto& save : saves) {
    int cuts = 0;
    for (int commits = 1; commits <= 50; ++commits) {
      std::vector<std::string> args{"--kinds", save.kind, "--cut-after-commits", std::to_string(commits)};
      if (save.edit) args.push_back("--edit");
      const int status = RunToEnd(StartDriver(1, args));
      LookAtDevice(std::string(save.what) + " cut after commit " + std::to_string(commits));
      if (status == 0) break;  // the save took fewer commits
      ASSERT_EQ(status, wince::kCutExitStatus) << FileText(device_ + ".driver.stderr");
      ++cuts;
    }
    EXPECT_GE(cuts, save.leastCuts) << save.what;
  }
  ExpectNoFaults();
}

}  // namespace
