// Whatever ends the progress dialog while its worker runs ends the run: the
// worker is told to stop, and neither thread waits on the other.
#include "sync_test_fixture.h"

#include <atomic>

namespace {

// Counts the pages the worker reports; read on the other thread.
class CCountingProgressDlg : public CDownloadProgressDlg {
 public:
  void SetStatusText(LPCTSTR pszText) override {
    if (CString(pszText).Find(u"Updating [") == 0) ++pages;
    CDownloadProgressDlg::SetStatusText(pszText);
  }
  std::atomic<int> pages{0};
};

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
    CCountingProgressDlg dlg;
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
