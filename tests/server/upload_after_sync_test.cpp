// The program started after a cradle synchronisation ("AppRunAfterSync")
// runs the whole synchronisation silently against the configured server
// and ends by itself.
#include "sync_test_fixture.h"

#include "../support/process_wait.h"
#include "app/server_commands.h"
#include "server/upload_chains.h"
#include "wince/codepage.h"
#include "wince/device.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

namespace {

// Runs the program; its exit status, or -1 when it had to be stopped after
// the time limit.
int RunProgram(const std::string& device, const std::string& commandLine, int seconds, const std::string& errors) {
  return test_support::WaitForChild(StartProgram(device, {commandLine}, errors), seconds * 1000);
}

// Whether the program catches SIGTERM yet (its handler is installed). Until
// the exec, the forked child is still this test, with this test's handlers.
bool CatchesTerminate(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::string name;
  std::getline(std::ifstream(proc + "/comm"), name);
  if (name != "bqppc") return false;
  std::ifstream in(proc + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

// Until the program has set up its close on SIGTERM, or has ended.
bool WaitForTerminateHandler(pid_t pid, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!CatchesTerminate(pid)) {
    if (std::chrono::steady_clock::now() > deadline || test_support::WaitForProcessEnd(pid, 5)) return false;
  }
  return true;
}

// Whether the store's journal beside it holds anything: a program that
// ended by its own shut-down leaves the whole device in the store file.
bool JournalHoldsData(const std::string& device) {
  std::error_code missing;
  const auto size = std::filesystem::file_size(device + "/objectstore.db-wal", missing);
  return !missing && size > 0;
}

int Milliseconds(std::chrono::steady_clock::duration d) {
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

class AfterSyncTest : public SyncTest {
 protected:
  // A check waiting for upload, and the program's settings for the server.
  void PrepareDevice() {
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CSettingsStore::WriteString(u"config", u"pcserverport", app_->m_strServerPort);
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
    PutWaitingCheck(4);
    app_->m_checkTable.Close();
  }
  short CheckStatus() {
    CCheckRecord stored;
    app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 4, TRUE);
    app_->m_checkTable.Close();
    return stored.GetShortValue(BANKING_STATUS);
  }
};

TEST_F(AfterSyncTest, ProgramUploadsSilentlyAndEnds) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  const std::string errors = folder_ + ".stderr";
  const int status = RunProgram(folder_, "AppRunAfterSync", 90, errors);
  std::ifstream in(errors);
  std::string errorText;
  std::vector<std::string> unwired;
  for (std::string line; std::getline(in, line);) {
    errorText += line + "\n";
    if (line.find("not wired") != std::string::npos) unwired.push_back(line);
  }
  std::filesystem::remove(errors);
  EXPECT_EQ(status, 0) << errorText;
  EXPECT_EQ(Requests(178), 1);
  // The run closes its session at its end.
  EXPECT_EQ(Requests(24), 1);
  EXPECT_EQ(CheckStatus(), DOC_SENT);
  EXPECT_TRUE(app_->HasProducts());
  // The program wires every service at start.
  EXPECT_TRUE(unwired.empty()) << errorText;
}

// A new customer the server refuses is sent once in the silent run, not
// again before each of its tasks; it waits for the next run.
TEST_F(AfterSyncTest, ANewCustomerTheServerRefusesIsSentOnceInTheRun) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  AddNewCustomer(u"Corner Shop");
  app_->m_customerTable.Close();
  app_->m_nameIndexTable.Close();
  server_->Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "Name in use"}})");
  const std::string errors = folder_ + ".stderr";
  EXPECT_EQ(RunProgram(folder_, "AppRunAfterSync", 90, errors), 0) << FileText(errors);
  std::filesystem::remove(errors);
  EXPECT_EQ(Requests(180), 1);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 1);
}

// The disk fills while the items come down: the store's box goes to the
// run's log instead of waiting for a tap, the run ends, and the exit status
// says it did not do its work.
TEST_F(AfterSyncTest, AFullDiskEndsTheSilentRunWithoutWaitingOnABox) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer({"--generate-list", "inventory:2000"});
  PrepareDevice();
  const std::string errors = folder_ + ".stderr";
  const auto started = std::chrono::steady_clock::now();
  const int status =
      test_support::WaitForChild(StartProgram(folder_, {"AppRunAfterSync"}, errors, {}, 256 * 1024), 90 * 1000);
  const int seconds = Milliseconds(std::chrono::steady_clock::now() - started) / 1000;
  const std::string log = FileText(errors);
  std::filesystem::remove(errors);
  EXPECT_EQ(status, 1) << log;
  EXPECT_NE(log.find("There is not enough space on the disk."), std::string::npos) << log;
  EXPECT_LT(seconds, 60) << log;
}

// A device that has never been set up still runs silently: its welcome
// goes to the run's log instead of waiting for a tap.
TEST_F(AfterSyncTest, ANewDevicesWelcomeDoesNotStopTheSilentRun) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 0);
  const std::string errors = folder_ + ".stderr";
  const int status = RunProgram(folder_, "AppRunAfterSync", 90, errors);
  const std::string log = FileText(errors);
  std::filesystem::remove(errors);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("System will auto config network now."), std::string::npos) << log;
  EXPECT_EQ(CheckStatus(), DOC_SENT);
}

// Closing the program (SIGTERM here, as closing its window) runs its own
// shut-down before the store closes: the settings are saved, the stored
// rows are there, and the store's journal holds nothing.
TEST_F(AfterSyncTest, AClosedProgramLeavesItsStoreWholeInItsFile) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  const short status = CheckStatus();
  CSettingsStore::DeleteEntry(u"config", u"size_lookup");  // written back only by the shut-down
  wince::CloseObjectStore();  // the program's alone until it ends
  const std::string errors = folder_ + ".stderr";
  const pid_t pid = StartProgram(folder_, {}, errors);
  ASSERT_TRUE(WaitForTerminateHandler(pid, 30000)) << FileText(errors);
  kill(pid, SIGTERM);
  EXPECT_EQ(test_support::WaitForChild(pid, 30000), 0) << FileText(errors);
  std::filesystem::remove(errors);
  EXPECT_FALSE(JournalHoldsData(folder_));
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"size_lookup", -1), 500);
  EXPECT_EQ(CheckStatus(), status);
}

// Closed while the server's answer to the check is late, past the wait of
// the progress dialog: the dialog leaves its worker, and the program's end
// waits for it a bounded time. A worker that ends within that stores the
// answer before the program's own shut-down; one that does not is left
// running as the process ends, touching nothing freed, and its check is
// sent again by the next run. Either way the server holds the check once.
TEST_F(AfterSyncTest, AProgramClosedBesideALeftWorkerEndsWithoutFreeingWhatItUses) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  struct Case {
    short checkId;
    int replyDelayMs;
    bool storedByTheProgram;
  } cases[] = {{4, 14000, true}, {5, 25000, false}};
  StartServer();
  PrepareDevice();  // check 4
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replyDelayMs);
    PutWaitingCheck(c.checkId);
    const auto status = [&] {
      CCheckRecord stored;
      app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, c.checkId, TRUE);
      app_->m_checkTable.Close();
      return stored.GetShortValue(BANKING_STATUS);
    };
    app_->m_checkTable.Close();
    wince::CloseObjectStore();  // the program's alone until it ends
    const int before = Stored(CMD_UPLOAD_CHECK);
    server_->Script(R"({"178": [{"delayMs": )" + std::to_string(c.replyDelayMs) + "}]}");
    const std::string errors = folder_ + ".stderr";
    const pid_t pid = StartProgram(folder_, {"AppRunAfterSync"}, errors);
    ASSERT_TRUE(WaitForTerminateHandler(pid, 30000)) << FileText(errors);
    const int asked = Requests(CMD_UPLOAD_CHECK);
    while (Requests(CMD_UPLOAD_CHECK) == asked)
      ASSERT_FALSE(test_support::WaitForProcessEnd(pid, 20)) << FileText(errors);
    kill(pid, SIGTERM);
    // Closed before its run was done.
    EXPECT_EQ(test_support::WaitForChild(pid, 60000), 1) << FileText(errors);
    std::filesystem::remove(errors);
    if (c.storedByTheProgram) {
      EXPECT_FALSE(JournalHoldsData(folder_));
    }
    EXPECT_EQ(status() == DOC_SENT, c.storedByTheProgram);
    if (!c.storedByTheProgram) {
      EXPECT_EQ(UploadPendingChecks(*app_, nullptr), 1);
    }
    EXPECT_EQ(status(), DOC_SENT);
    EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), before + 1);
    TakeBoxes();
  }
}

TEST_F(AfterSyncTest, CradleCommandStartsTheRegisteredProgram) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  ASSERT_TRUE(::CeRunAppAtEvent(u"\\Program Files\\Brookmere\\BQPPC.exe", NOTIFICATION_EVENT_SYNC_END));
  const std::string port = wince::ToUtf8(Str(app_->m_strServerPort));
  pid_t pid = fork();
  if (pid == 0) {
    SetProgramEnvironment();
    execl(BQ_DESKSERVER, BQ_DESKSERVER, "cradle", "--device", folder_.c_str(), "--port", port.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"ppccableconfig", 0), 1);
  // The program runs on its own, on this device; it ends by itself.
  const std::vector<pid_t> programs = test_support::ProcessesWithEnvironment("BQ_DEVICE=" + folder_);
  EXPECT_LE(programs.size(), 1u);
  for (pid_t program : programs) {
    if (!test_support::WaitForProcessEnd(program, 60000)) {
      ADD_FAILURE() << "the program did not end";
      kill(program, SIGKILL);
    }
  }
  EXPECT_EQ(Requests(178), 1);
  EXPECT_EQ(CheckStatus(), DOC_SENT);
}

// SIGTERM at a random moment of a silent run, as a time-out or a user's
// close may send it: the program ends within seconds by its own close, its
// settings saved, and never crashes; its exit status is 0 only when the
// run did its work. BQ_TERMINATE_RUNS sets how many runs
// (a few by default; 50 for the long campaign).
TEST_F(AfterSyncTest, TerminatedAtAnyMomentEndsWithinSecondsWithItsSettingsSaved) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  const char* wanted = std::getenv("BQ_TERMINATE_RUNS");
  const int runs = wanted != nullptr && std::atoi(wanted) > 0 ? std::atoi(wanted) : 3;
  StartServer({"--generate-list", "inventory:300"});
  PrepareDevice();
  const std::string errors = folder_ + ".stderr";
  // Without products every run downloads the item list again, so the
  // signal may fall in the download as well as in the rest of the run.
  auto forgetProducts = [&] {
    app_->m_productTable.Delete();
    app_->m_productTable.Create();
    app_->m_productTable.Close();
  };

  // An uncut run first: how long a run takes once it can be closed, the
  // span the signal falls in.
  forgetProducts();
  const pid_t uncut = StartProgram(folder_, {"AppRunAfterSync"}, errors);
  ASSERT_TRUE(WaitForTerminateHandler(uncut, 30000)) << FileText(errors);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(test_support::WaitForChild(uncut, 120000), 0) << FileText(errors);
  int span = std::max(1, Milliseconds(std::chrono::steady_clock::now() - started));

  std::mt19937 random(std::random_device{}());
  int terminated = 0, slowest = 0;
  for (int run = 0; run < runs; ++run) {
    forgetProducts();
    CSettingsStore::DeleteEntry(u"config", u"size_lookup");  // written back only by the shut-down
    wince::CloseObjectStore();  // the program's alone until it ends
    const pid_t pid = StartProgram(folder_, {"AppRunAfterSync"}, errors);
    ASSERT_GT(pid, 0);
    if (!WaitForTerminateHandler(pid, 30000)) {
      const int status = test_support::WaitForChild(pid, 1000);
      ADD_FAILURE() << "run " << run << ": the program never set up its close (status " << status << ")\n"
                    << FileText(errors);
      continue;
    }
    const int moment = std::uniform_int_distribution<int>(0, span)(random);
    const auto closable = std::chrono::steady_clock::now();
    int status;
    if (test_support::WaitForProcessEnd(pid, moment)) {
      status = test_support::WaitForChild(pid, 0);  // ended by itself first: later runs are shorter
      span = std::max(1, Milliseconds(std::chrono::steady_clock::now() - closable));
    } else {
      ++terminated;
      kill(pid, SIGTERM);
      const auto signalled = std::chrono::steady_clock::now();
      status = test_support::WaitForChild(pid, 15000);
      slowest = std::max(slowest, Milliseconds(std::chrono::steady_clock::now() - signalled));
    }
    EXPECT_FALSE(JournalHoldsData(folder_)) << "run " << run << ", signal at " << moment << " ms";
    // A run cut before it did all its work says so in its exit status: 0
    // only with the items down.
    const bool items = app_->m_productTable.Open(0) && app_->m_productTable.HasRows() > 0;
    app_->m_productTable.Close();
    EXPECT_TRUE(status == 0 || status == 1) << "run " << run << ": " << status;
    EXPECT_TRUE(status != 0 || items) << "run " << run << ", signal at " << moment << " ms\n" << FileText(errors);
    EXPECT_EQ(CSettingsStore::GetInt(u"config", u"size_lookup", -1), 500) << "run " << run << ", signal at " << moment
                                                                          << " ms: the settings were not saved";
  }
  std::cout << "terminated " << terminated << " of " << runs << " runs (the last uncut run took " << span
            << " ms); slowest end after the signal: " << slowest << " ms" << std::endl;
  std::filesystem::remove(errors);
}

}  // namespace
