// Whatever ends the progress dialog while its worker runs ends the run: the
// worker is told to stop, and neither thread waits on the other.
#include "sync_test_fixture.h"

#include "app/server_commands.h"
#include "server/upload_documents.h"

#include <memory>

namespace {

constexpr int kEntries = 5000;  // fifty pages

}  // namespace

using SyncEndTest = SyncTest;

TEST_F(SyncEndTest, EndingTheDialogMidDownloadStopsTheWorker) {
  struct Case {
    const char* how;
    void (*end)(HWND);
  } cases[] = {
      {"EndDialog, as a time-out does", [](HWND dlg) { EndDialog(dlg, IDCANCEL); }},
      {"DestroyWindow, as the program's close does", [](HWND dlg) { DestroyWindow(dlg); }},
  };
  for (const Case& c : cases) {
    StartServer({"--generate-list", "payrollitem:" + std::to_string(kEntries)});
    app_->m_bLoggedOn = FALSE;  // a new server knows no session
    const int rowsBefore = app_->m_payrollItemTable.HasRows();  // the first case's rows stay
    CPageCountingProgressDlg dlg;
    SyncDownloadPayrollItems(*app_, &dlg);
    gwes::test::ClearScripts();
    gwes::test::OnModal(kSyncDialogTemplate, [&](HWND h) {
      EXPECT_TRUE(gwes::test::RunUntil([&] { return dlg.pages.load() >= 2; }, 30000)) << c.how;
      if (&c == cases) gwes::test::ScreenshotsInBothOrientations("download_progress");
      c.end(h);
    });
    EXPECT_EQ(dlg.Run(), 0) << c.how;
    // Stopped part way: the worker made no call after it was told to stop.
    const int pages = Requests(147);
    EXPECT_LT(pages, kEntries / 100) << c.how;
    EXPECT_LE(app_->m_payrollItemTable.HasRows() - rowsBefore, pages * 100) << c.how;
    EXPECT_TRUE(TakeBoxes().empty()) << c.how;
  }
}

// A worker still waiting on the server when its dialog stops waiting for it
// finishes on its own later: it uses nothing of the dialog, which is gone
// by then, and the document it sent is stored once and noted as sent.
TEST_F(SyncEndTest, AWorkerLeftBehindFinishesWithoutItsDialog) {
  StartServer();
  PutWaitingCheck(8);
  // The reply comes long after the dialog stops waiting, well within the
  // call's own time-out.
  server_->Script(R"({"178": [{"delayMs": 3000}]})");
  std::weak_ptr<CSyncRun> leftBehind;
  {
    auto dlg = std::make_unique<CRecordingProgressDlg>();
    dlg->m_dwStopLimitMs = 100;
    RunSyncJob(*app_, SYNC_UPLOAD_CHECKS, dlg.get(), 0, 0, nullptr);
    leftBehind = dlg->SyncRun();
    gwes::test::ClearScripts();
    gwes::test::OnModal(kSyncDialogTemplate, [&](HWND h) {
      EXPECT_TRUE(gwes::test::RunUntil([&] { return Requests(CMD_UPLOAD_CHECK) == 1; }, 30000));
      EndDialog(h, IDCANCEL);
    });
    EXPECT_EQ(dlg->Run(), 0);
    EXPECT_FALSE(leftBehind.expired());
    // The dialog goes on with a run of its own.
    EXPECT_NE(dlg->SyncRun(), leftBehind.lock());
  }
  // The worker frees the run as it ends.
  ASSERT_TRUE(gwes::test::RunUntil([&] { return leftBehind.expired(); }, 30000));
  CCheckRecord stored;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 8, TRUE));
  EXPECT_EQ(stored.GetShortValue(BANKING_STATUS), DOC_SENT);
  EXPECT_FALSE(stored.GetStringValue(BANKING_TXN_ID).IsEmpty());
  // Nothing waits: the next run sends nothing again.
  EXPECT_EQ(UploadPendingChecks(*app_, nullptr), 1);
  EXPECT_EQ(Requests(CMD_UPLOAD_CHECK), 1);
  TakeBoxes();
}
