// A full run with downloads switched off still brings the accounts down
// when its uploads moved their balances, as it brings down the open
// documents its uploads changed; with nothing moved it fetches nothing.
#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "../support/list_records.h"

namespace {

using RoadsKeepRunsTest = SyncTest;

TEST_F(RoadsKeepRunsTest, AFullRunWithoutDownloadsBringsTheMovedAccountsDown) {
  const struct {
    const char* what;
    bool entryWaits;
    int accountRequests;
    double balance;
  } cases[] = {
      {"nothing went up", false, 0, 1.0},
      // The server's 4250.75 less the payment's 500.
      {"a register payment went up", true, 1, 3750.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartServer();
    app_->m_bLoggedOn = FALSE;
    app_->m_accountTable.Delete();
    CAccountRecord held = test_support::AccountRecord(u"Harbour Savings Checking", u"Bank", 1.0);
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&held));
    if (c.entryWaits) {
      Put(app_->m_checkRegisterTable, CCheckRegisterRecord(), 7, DOC_LOCAL,
          {{u"FromName", u"Landlord"}, {u"CheckAccount", u"Harbour Savings Checking"}, {u"Payment", u"500"}});
    }
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = FALSE;
    app_->m_bSilent = TRUE;
    ActiveSyncRun(*app_);
    app_->m_bSilent = FALSE;
    TakeBoxes();

    EXPECT_EQ(Requests(179), c.entryWaits ? 1 : 0);
    EXPECT_EQ(Requests(156), c.accountRequests);
    CAccountRecord account;
    ASSERT_TRUE(app_->m_accountTable.FindByString(&account, LIST_FULLNAME, u"Harbour Savings Checking", TRUE));
    EXPECT_EQ(account.GetDoubleValue(ACCOUNT_BALANCE), c.balance);
  }
}

}  // namespace
