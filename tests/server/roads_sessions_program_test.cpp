// The program's silent run after a cradle synchronisation, whose session
// the server ends part-way and whose log-off at the end loses its reply:
// the program ends by itself, and every waiting check reaches the server
// once over this run and the next.
#include "sync_test_fixture.h"

#include "../support/process_wait.h"
#include "server/upload_kinds.h"

#include <unistd.h>

#include <filesystem>

namespace {

// Runs the program's silent run on the device, its standard error (where the
// silent run's boxes go) into the file; its exit status, -1 when it had to
// be stopped.
int RunAfterSync(const std::string& device, const std::string& errors) {
  return test_support::WaitForChild(StartProgram(device, {"AppRunAfterSync"}, errors), 90 * 1000);
}

class RoadsSessionsProgramTest : public SyncTest {};

TEST_F(RoadsSessionsProgramTest, ASilentRunWhoseSessionEndsSendsEachCheckOnce) {
  if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
  StartServer();
  CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
  CSettingsStore::WriteString(u"config", u"pcserverport", app_->m_strServerPort);
  CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
  for (short id : {4, 5, 6}) PutWaitingCheck(id);
  app_->m_checkTable.Close();
  server_->Script("{\"" + std::to_string(CMD_UPLOAD_CHECK) +
                  "\": [{\"error1\": true, \"errorCode1\": 1, \"status1\": \"Invalid session\"}], \"" +
                  std::to_string(CMD_LOG_OFF) + "\": [{\"cutAfterBytes\": 150}]}");
  const std::string errors = folder_ + ".stderr";
  EXPECT_EQ(RunAfterSync(folder_, errors), 0) << FileText(errors);
  // The check the ended session refused waits; the others went under a new one.
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 2);
  EXPECT_EQ(Requests(CMD_LOG_ON), 2);
  EXPECT_EQ(Requests(CMD_LOG_OFF), 1);

  EXPECT_EQ(RunAfterSync(folder_, errors), 0) << FileText(errors);
  std::filesystem::remove(errors);
  EXPECT_EQ(Stored(CMD_UPLOAD_CHECK), 3);
  for (short id : {4, 5, 6}) {
    CCheckRecord stored;
    app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, id, TRUE);
    EXPECT_EQ(stored.GetShortValue(BANKING_STATUS), DOC_SENT) << id;
  }
  app_->m_checkTable.Close();
}

}  // namespace
