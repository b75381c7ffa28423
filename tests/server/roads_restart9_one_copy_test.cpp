// The program started while it runs on the device: the second start brings
// the first up and ends without touching the device, whether it came from
// the shell or after a cradle synchronisation; two started at once send
// each waiting document once; a copy killed leaves the next start free.
#include "sync_test_fixture.h"

#include "../support/process_wait.h"
#include "../support/temp_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The process that holds the device for its program; 0 when none does.
pid_t DeviceHolder(const std::string& device) {
  const int fd = ::open((device + "/.bqppc-running").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held ? probe.l_pid : 0;
}

// Until the program holds the device, or has ended.
bool WaitUntilHolding(pid_t pid, const std::string& device, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (DeviceHolder(device) != pid) {
    if (std::chrono::steady_clock::now() > deadline || test_support::WaitForProcessEnd(pid, 5)) return false;
  }
  return true;
}

class RoadsRestart9OneCopyTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
    StartServer();
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CSettingsStore::WriteString(u"config", u"pcserverport", app_->m_strServerPort);
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
    PutWaitingCheck(4);
    app_->m_checkTable.Close();
    errors_ = folder_ + ".stderr";
  }
  void TearDown() override {
    for (pid_t pid : running_) test_support::WaitForChild(pid, 0);
    std::filesystem::remove(errors_);
    std::filesystem::remove(errors_ + ".2");
    SyncTest::TearDown();
  }
  // The program open on its main dialog, holding the device.
  pid_t OpenProgram() {
    const pid_t pid = StartProgram(folder_, {}, errors_);
    running_.push_back(pid);
    EXPECT_TRUE(WaitUntilHolding(pid, folder_, 60000)) << FileText(errors_);
    return pid;
  }
  short CheckStatus() {
    CCheckRecord stored;
    app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 4, TRUE);
    app_->m_checkTable.Close();
    return stored.GetShortValue(BANKING_STATUS);
  }

  std::string errors_;
  std::vector<pid_t> running_;
};

TEST_F(RoadsRestart9OneCopyTest, ASecondStartBringsUpTheFirstAndEnds) {
  const pid_t first = OpenProgram();
  const struct {
    const char* what;
    std::vector<std::string> words;
  } starts[] = {{"from the shell", {}}, {"after a cradle synchronisation", {"AppRunAfterSync"}}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    EXPECT_EQ(test_support::WaitForChild(StartProgram(folder_, start.words, errors_ + ".2"), 30000), 0)
        << FileText(errors_ + ".2");
    // The first runs on, the device its own; the second sent nothing.
    EXPECT_FALSE(test_support::WaitForProcessEnd(first, 0));
    EXPECT_EQ(DeviceHolder(folder_), first);
    EXPECT_EQ(Requests(CMD_UPLOAD_CHECK), 0);
    EXPECT_EQ(CheckStatus(), DOC_LOCAL);
  }
  kill(first, SIGTERM);
  EXPECT_EQ(test_support::WaitForChild(first, 30000), 0) << FileText(errors_);
  running_.clear();

  // Once it has ended, the next start is the device's own.
  EXPECT_EQ(test_support::WaitForChild(StartProgram(folder_, {"AppRunAfterSync"}, errors_), 90000), 0)
      << FileText(errors_);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
  EXPECT_EQ(CheckStatus(), DOC_SENT);
}

TEST_F(RoadsRestart9OneCopyTest, AKilledCopyLeavesTheNextStartFree) {
  const pid_t first = OpenProgram();
  kill(first, SIGKILL);
  test_support::WaitForChild(first, 30000);
  test_support::RemoveKilledProgramFolder(first);
  running_.clear();
  EXPECT_EQ(test_support::WaitForChild(StartProgram(folder_, {"AppRunAfterSync"}, errors_), 90000), 0)
      << FileText(errors_);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
  EXPECT_EQ(CheckStatus(), DOC_SENT);
}

TEST_F(RoadsRestart9OneCopyTest, TwoStartedAtOnceSendTheWaitingCheckOnce) {
  // The first log-on's answer comes late, so that the two surely overlap.
  server_->Script("{\"" + std::to_string(CMD_LOG_ON) + "\": [{\"delayMs\": 3000}]}");
  const pid_t one = StartProgram(folder_, {"AppRunAfterSync"}, errors_);
  const pid_t two = StartProgram(folder_, {"AppRunAfterSync"}, errors_ + ".2");
  EXPECT_EQ(test_support::WaitForChild(one, 90000), 0) << FileText(errors_);
  EXPECT_EQ(test_support::WaitForChild(two, 90000), 0) << FileText(errors_ + ".2");
  EXPECT_EQ(Requests(CMD_LOG_ON), 1);
  EXPECT_EQ(Requests(CMD_UPLOAD_CHECK), 1);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 1);
  EXPECT_EQ(CheckStatus(), DOC_SENT);
}

}  // namespace
