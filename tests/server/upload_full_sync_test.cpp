// The full synchronisation against the stand-in server on a fresh device:
// waiting documents go up, the missing lists come down, silently.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_full_sync.h"
#include "server/upload_writeback.h"
#include "wince/codepage.h"

namespace {

class FullSyncTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    InstallFullSyncRun();
    StartServer();
  }
};

TEST_F(FullSyncTest, SilentRunUploadsAndDownloadsEverything) {
  CCheckRecord check;
  check.m_keyField.m_sValue = 8;
  check.SetShortById(0x6a, DOC_LOCAL);
  check.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_checkTable.Open(0));
  ASSERT_TRUE(app_->m_checkTable.SaveRecord(&check));
  // The settings' defaults.
  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  wince::ClearMessageBoxTranscript();

  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;

  EXPECT_EQ(Requests(178), 1);
  CCheckRecord stored;
  app_->m_checkTable.FindByShort(&stored, 0x67, 8, TRUE);
  EXPECT_EQ(stored.GetShortValue(0x6a), DOC_SENT);
  EXPECT_TRUE(app_->HasProducts());
  EXPECT_TRUE(app_->HasCustomers());
  EXPECT_TRUE(app_->HasAccounts());
  for (const auto& box : wince::MessageBoxTranscript()) ADD_FAILURE() << wince::ToUtf8(box.text);

  // Nothing waits any more: a second run sends nothing again.
  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(178), 1);
}

TEST_F(FullSyncTest, NoSessionMeansNoDialog) {
  UsePort(1);
  app_->m_bSilent = TRUE;
  gwes::test::ClearScripts();
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  EXPECT_TRUE(gwes::test::Failures().empty());
}

}  // namespace
