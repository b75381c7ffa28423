// The program started after a cradle synchronisation ("AppRunAfterSync")
// runs the whole synchronisation silently against the configured server
// and ends by itself.
#include "sync_test_fixture.h"

#include "../support/process_wait.h"
#include "server/upload_chains.h"
#include "wince/codepage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The program beside the stand-in server in the build's bin folder.
std::string ProgramPath() { return (std::filesystem::path(BQ_DESKSERVER).parent_path() / "bqppc").string(); }

// Runs the program on the device, its standard error into the file; its
// exit status, or -1 when it had to be stopped after the time limit.
int RunProgram(const std::string& device, const std::string& commandLine, int seconds, const std::string& errors) {
  pid_t pid = fork();
  if (pid == 0) {
    if (FILE* log = std::fopen(errors.c_str(), "w")) dup2(fileno(log), 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("BQ_TEST_MODE", "1", 1);
    // The window system's font library keeps caches to the end; not ours to judge.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    std::string program = ProgramPath();
    execl(program.c_str(), program.c_str(), "--device", device.c_str(), commandLine.c_str(), nullptr);
    _exit(127);
  }
  return test_support::WaitForChild(pid, seconds * 1000);
}

class AfterSyncTest : public SyncTest {
 protected:
  // A check waiting for upload, and the program's settings for the server.
  void PrepareDevice() {
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CSettingsStore::WriteString(u"config", u"pcserverport", app_->m_strServerPort);
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
    CCheckRecord check;
    check.m_keyField.m_sValue = 4;
    check.SetShortById(0x6a, DOC_LOCAL);
    check.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkTable.Open(0));
    ASSERT_TRUE(app_->m_checkTable.SaveRecord(&check));
    app_->m_checkTable.Close();
  }
  short CheckStatus() {
    CCheckRecord stored;
    app_->m_checkTable.FindByShort(&stored, 0x67, 4, TRUE);
    app_->m_checkTable.Close();
    return stored.GetShortValue(0x6a);
  }
};

TEST_F(AfterSyncTest, ProgramUploadsSilentlyAndEnds) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  const std::string errors = folder_ + ".stderr";
  EXPECT_EQ(RunProgram(folder_, "AppRunAfterSync", 90, errors), 0);
  EXPECT_EQ(Requests(178), 1);
  EXPECT_EQ(CheckStatus(), DOC_SENT);
  EXPECT_TRUE(app_->HasProducts());

  // The program wires every service at start; only the time-tracking
  // window, which is not built yet, is missing.
  std::ifstream in(errors);
  std::vector<std::string> unwired;
  for (std::string line; std::getline(in, line);)
    if (line.find("not wired") != std::string::npos) unwired.push_back(line);
  EXPECT_EQ(unwired, std::vector<std::string>{"service EndTimeTracking is not wired"});
  std::filesystem::remove(errors);
}

TEST_F(AfterSyncTest, CradleCommandStartsTheRegisteredProgram) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  PrepareDevice();
  ASSERT_TRUE(::CeRunAppAtEvent(u"\\Program Files\\Brookmere\\BQPPC.exe", NOTIFICATION_EVENT_SYNC_END));
  const std::string port = wince::ToUtf8(Str(app_->m_strServerPort));
  pid_t pid = fork();
  if (pid == 0) {
    setenv("BQ_TEST_MODE", "1", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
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

}  // namespace
