// The time tracking window saves tasks while a synchronisation's worker
// stores the server's time sheet: every task and every entry is kept once.
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_window.h"
#include "banking_fixture.h"
#include "app/settings_store.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "wince/device.h"
#include "wince/codepage.h"
#include "../support/text.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>

using namespace banking_test;
using test_support::Utf8;

namespace {

// A run whose worker, as it shows a text, has the window start and save a
// task: the window writes on its own thread while the worker goes on.
class CSavingProgressDlg : public CDownloadProgressDlg {
 public:
  void SetStatusText(LPCTSTR pszText) override {
    CDownloadProgressDlg::SetStatusText(pszText);
    const std::u16string text(pszText);
    if (text.rfind(u"Downloading timesheet from", 0) == 0 || saveAt.count(text) > 0) {
      ::PostMessageW(window, WM_COMMAND, CTimeTrackingDlg::kCmdStart, 0);
      ::PostMessageW(window, WM_COMMAND, CTimeTrackingDlg::kCmdSave, 0);
      ++saves;
    }
  }
  HWND window = nullptr;
  std::set<std::u16string> saveAt;
  std::atomic<int> saves{0};
};

class TimeRecordsDuringSyncTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    server_.Start(*app_);
    Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
    Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
    gwes::test::SetModalTimeout(60000);
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  }
  void TearDown() override {
    server_.Stop();
    BankingTest::TearDown();
  }
  TestServer server_;
};

class TimeTrackingBusyStoreTest : public BankingTest {
 protected:
  void SetUp() override {
    BankingTest::SetUp();
    Services().showTimeTracking.Wire(&ShowTimeTrackingWindow);
    Services().endTimeTracking.Wire(&EndTimeTrackingWindow);
  }
};

TEST_F(TimeRecordsDuringSyncTest, TasksSavedWhileTheTimeSheetComesDownAreKeptBesideEveryEntry) {
  constexpr int kEntries = 120;
  std::string entries;
  for (int i = 0; i < kEntries; ++i) {
    if (i > 0) entries += ", ";
    entries += R"([["TxnID", "TS-)" + std::to_string(i) + R"("], ["Entity", "Ada Fenwick"], ["Duration", "PT1H"]])";
  }
  // The reply comes late, so that the first task is saved while the worker
  // waits for it; the others while it stores the entries.
  server_.Script(R"({"151": {"delayMs": 300, "confsPara1": [)" + entries + "]}}");
  // One window of the sheet, and an entry held twice before it: it is replaced.
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo",
                              app_->DateTimeIsoText(app_->CurrentTime() - CTimeSpan(3600)));
  for (short id : {900, 901}) {
    CTimeTrackingRecord copy;
    copy.ClearValues();
    copy.SetShortById(TIME_ID, id);
    copy.SetStringById(TIME_TXN_ID, u"TS-7");
    copy.SetBoolById(TIME_UPLOADED, TRUE);
    copy.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&copy));
  }

  app_->ShowTimeTracking();
  CSavingProgressDlg run;
  run.window = app_->m_pTimeTrackingDlg->GetSafeHwnd();
  for (int i = 0; i < kEntries; i += 10) run.saveAt.insert(wince::FromUtf8("Adding [TS-" + std::to_string(i) + "]"));
  run.saveAt.insert(u"Updating [TS-7]");
  SyncDownloadTimeSheets(*app_, &run);
  ASSERT_EQ(run.Run(), 1);
  gwes::test::Pump();  // the saves posted last

  std::map<std::u16string, int> entriesHeld;
  std::set<short> ids;
  int tasks = 0, rows = 0;
  ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
    ++rows;
    ids.insert(record.GetShortValue(TIME_ID));
    const CString txnId = record.GetStringValue(TIME_TXN_ID);
    if (txnId.IsEmpty()) {
      EXPECT_TRUE(record.GetBoolValue(TIME_RUNNING));
      EXPECT_FALSE(record.GetBoolValue(TIME_UPLOADED));
      ++tasks;
    } else {
      ++entriesHeld[std::u16string(txnId)];
    }
  });
  EXPECT_EQ(tasks, run.saves.load());
  EXPECT_GE(tasks, 10);
  ASSERT_EQ(entriesHeld.size(), static_cast<size_t>(kEntries));
  for (const auto& [txnId, count] : entriesHeld) EXPECT_EQ(count, 1) << Utf8(txnId);
  EXPECT_EQ(ids.size(), static_cast<size_t>(rows));  // no local id handed out twice
  for (const auto& box : wince::MessageBoxTranscript())
    ADD_FAILURE() << Utf8(box.text);
}

// Another thread holds the store in a batch far longer than one document's
// rows take: the window's save waits its time once, not once for each of
// its store calls, says why, and keeps the task; once the batch has ended
// the same task is saved.
TEST_F(TimeTrackingBusyStoreTest, ASaveRefusedWhileAnotherThreadHoldsTheStoreKeepsTheTask) {
  ASSERT_EQ(app_->m_timeTrackingTable.HasRows(), 0);
  app_->ShowTimeTracking();
  CTimeTrackingDlg& window = *app_->m_pTimeTrackingDlg;
  std::promise<void> begun, release;
  std::future<void> released = release.get_future();
  std::thread holder([&] {
    const bool held = wince::BeginObjectStoreBatch();
    begun.set_value();
    released.wait_for(std::chrono::seconds(120));
    if (held) wince::AbandonObjectStoreBatch();
  });
  begun.get_future().wait();
  gwes::test::Command(window.GetSafeHwnd(), CTimeTrackingDlg::kCmdStart);
  const auto started = std::chrono::steady_clock::now();
  gwes::test::Command(window.GetSafeHwnd(), CTimeTrackingDlg::kCmdSave);
  const auto waited = std::chrono::steady_clock::now() - started;
  release.set_value();
  holder.join();

  // One wait of the store's, however many calls the save makes.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(waited).count(), 30);
  bool told = false;
  for (const auto& box : wince::MessageBoxTranscript())
    told = told || box.text.rfind(u"A synchronisation is writing the time records.", 0) == 0;
  EXPECT_TRUE(told);
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 0);
  EXPECT_TRUE(window.m_bUnsaved);
  EXPECT_TRUE(window.m_clock.IsRunning());
  // The task was worked while the save waited: its clock counted on.
  EXPECT_GE(window.m_clock.Seconds(), std::chrono::duration_cast<std::chrono::seconds>(waited).count() - 1);

  gwes::test::Command(window.GetSafeHwnd(), CTimeTrackingDlg::kCmdSave);
  EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 1);
  EXPECT_FALSE(window.m_bUnsaved);
}

}  // namespace
