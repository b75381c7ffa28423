// The time-tracking window: its clock read from a clock of the test's own
// (ticks lost or a clock set back cost or add nothing), the typed duration,
// saving a running, paused or stopped task, hiding with the clock going on,
// and the question at the end of the run.
#include "banking/task_clock.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_window.h"
#include "time_fixture.h"
#include "store/layouts_simple_txn.h"
#include "../support/list_records.h"
#include "../support/text.h"

using namespace banking_test;

namespace {

long long g_now = 1000000;
long long FakeNow() { return g_now; }

TEST(TaskClockTest, TimeComesFromTheClockAndNeverRunsBackwards) {
  g_now = 1000;
  CTaskClock clock(&FakeNow);
  clock.Start(60);
  g_now += 3600;  // an hour of sleep without a tick
  EXPECT_EQ(clock.Seconds(), 3660);
  g_now -= 7200;  // the clock set back
  EXPECT_EQ(clock.Seconds(), 3660);
  g_now += 5;
  EXPECT_EQ(clock.Seconds(), 3665);
  clock.Stop();
  g_now += 100;
  EXPECT_EQ(clock.Seconds(), 3665);
  clock.Start(-5);
  EXPECT_EQ(clock.Seconds(), 0);
}

class TimeTrackingTest : public TimeWindowTest {
 protected:
  static std::u16string Text(CTimeTrackingDlg& window, int id) { return ItemText(window.GetSafeHwnd(), id); }
  static void Tick(CTimeTrackingDlg& window) {
    SendMessageW(window.GetSafeHwnd(), WM_TIMER, CTimeTrackingDlg::kClockTimer, 0);
  }
  static void Do(CTimeTrackingDlg& window, UINT command) { gwes::test::Command(window.GetSafeHwnd(), command); }
  CTimeTrackingRecord OnlyRecord() {
    CTimeTrackingRecord record;
    EXPECT_TRUE(app_->m_timeTrackingTable.Open(0));
    EXPECT_EQ(app_->m_timeTrackingTable.GetDatabase().GetRecordCount(), 1u);
    app_->m_timeTrackingTable.FindByShort(&record, TIME_ID, 0, FALSE);
    return record;
  }
};

TEST_F(TimeTrackingTest, ATypedDurationIsWhereTheClockStarts) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  // Read as every duration of the program is; what holds no hours and
  // minutes is refused and the clock waits.
  const struct {
    const char16_t* typed;
    const char16_t* shown;  // null: refused
  } cases[] = {{u"1:75", u"02:15"}, {u"abc", nullptr},      {u":30", nullptr},     {u"2:", nullptr},
               {u" 2:05", u"02:05"}, {u"1:30:00", u"01:30"}, {u"2:5x", u"02:05"}, {u"99:59", u"99:59"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    Do(window, CTimeTrackingDlg::kCmdStop);
    wince::ClearMessageBoxTranscript();
    SetWindowTextW(GetDlgItem(window.GetSafeHwnd(), CTimeTrackingDlg::kDuration), c.typed);
    Do(window, CTimeTrackingDlg::kCmdStart);
    EXPECT_EQ(Text(window, CTimeTrackingDlg::kDuration), c.shown != nullptr ? c.shown : c.typed);
    EXPECT_EQ(wince::MessageBoxTranscript().size(), c.shown != nullptr ? 0u : 1u);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(window.GetSafeHwnd(), CTimeTrackingDlg::kDuration)) != FALSE, c.shown == nullptr);
  }
  now_ += 61;
  Tick(window);
  EXPECT_EQ(Text(window, CTimeTrackingDlg::kDuration), u"100:00");
  EXPECT_EQ(Text(window, CTimeTrackingDlg::kSeconds), u"01");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window.GetSafeHwnd(), CTimeTrackingDlg::kDuration)));
}

TEST_F(TimeTrackingTest, ARunningTaskIsSavedWithItsTimeAndTheNextStartsFromZero) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  EXPECT_TRUE(IsWindowVisible(window.GetSafeHwnd()));
  TypeName(window.GetSafeHwnd(), CTimeTrackingDlg::kJobBox, u"Smith");
  SetWindowTextW(GetDlgItem(window.GetSafeHwnd(), CTimeTrackingDlg::kNotes), u"Fitting");
  Do(window, CTimeTrackingDlg::kCmdStart);
  now_ += 119;  // no tick arrives: the clock is read all the same
  gwes::test::ScreenshotsInBothOrientations("time_tracking");
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_FALSE(IsWindowVisible(window.GetSafeHwnd()));
  CTimeTrackingRecord saved = OnlyRecord();
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_DURATION)), u"00:01");
  EXPECT_TRUE(saved.GetBoolValue(TIME_RUNNING));
  EXPECT_FALSE(saved.GetStringValue(TIME_LAST_TIME).IsEmpty());
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_CUSTOMER)), u"Smith");
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_NOTES)), u"Fitting");
  EXPECT_EQ(window.m_bUnsaved, 0);

  app_->ShowTimeTracking();
  EXPECT_EQ(Text(window, CTimeTrackingDlg::kDuration), u"00:00");
  Do(window, CTimeTrackingDlg::kCmdStart);
  now_ += 30;
  Do(window, CTimeTrackingDlg::kCmdStop);
  now_ += 600;  // after Stop no time counts
  Do(window, CTimeTrackingDlg::kCmdSave);
  ASSERT_TRUE(app_->m_timeTrackingTable.Open(0));
  EXPECT_EQ(app_->m_timeTrackingTable.GetDatabase().GetRecordCount(), 2u);
}

// A duration typed while the clock stands (never started, stopped or
// paused) is the time the task is saved with, as the box shows it; one that
// reads as no duration is said and the task stays.
TEST_F(TimeTrackingTest, ADurationTypedWhileTheClockStandsIsTheOneSaved) {
  const struct {
    UINT before;  // 0: the clock never started
    const char16_t* typed;
    const char16_t* stored;  // null: refused
    bool inUse;
  } cases[] = {{0, u"2:30", u"02:30", false},
               {CTimeTrackingDlg::kCmdStop, u"1:05", u"01:05", false},
               {CTimeTrackingDlg::kCmdPause, u"0:45", u"00:45", true},
               {0, u"abc", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    app_->m_timeTrackingTable.Delete();
    CTimeTrackingDlg& window = WindowOnTestClock();
    if (c.before != 0) {
      Do(window, CTimeTrackingDlg::kCmdStart);
      now_ += 20 * 60;
      Do(window, c.before);
    }
    wince::ClearMessageBoxTranscript();
    SetWindowTextW(GetDlgItem(window.GetSafeHwnd(), CTimeTrackingDlg::kDuration), c.typed);
    Do(window, CTimeTrackingDlg::kCmdSave);
    if (c.stored == nullptr) {
      EXPECT_EQ(wince::MessageBoxTranscript().size(), 1u);
      EXPECT_TRUE(IsWindowVisible(window.GetSafeHwnd()));
      EXPECT_EQ(app_->m_timeTrackingTable.HasRows(), 0);
      continue;
    }
    EXPECT_TRUE(wince::MessageBoxTranscript().empty());
    const CTimeTrackingRecord saved = OnlyRecord();
    EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_DURATION)), c.stored);
    EXPECT_EQ(saved.GetBoolValue(TIME_RUNNING) != FALSE, c.inUse);
    EXPECT_TRUE(saved.GetStringValue(TIME_LAST_TIME).IsEmpty());
  }
}

TEST_F(TimeTrackingTest, StopKeepsTheTimeUpToItsMomentAndIsStoredAsFinished) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  Do(window, CTimeTrackingDlg::kCmdStart);
  now_ += 3 * 60 + 50;  // the last tick was long ago
  Do(window, CTimeTrackingDlg::kCmdStop);
  EXPECT_EQ(Text(window, CTimeTrackingDlg::kDuration), u"00:03");
  EXPECT_EQ(Text(window, CTimeTrackingDlg::kSeconds), u"");
  Do(window, CTimeTrackingDlg::kCmdSave);
  CTimeTrackingRecord saved = OnlyRecord();
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_DURATION)), u"00:03");
  EXPECT_FALSE(saved.GetBoolValue(TIME_RUNNING));
  EXPECT_TRUE(saved.GetStringValue(TIME_LAST_TIME).IsEmpty());
}

// A paused task is saved still in use, but with no moment to count on from.
TEST_F(TimeTrackingTest, APausedTaskIsSavedInUseAndCountsNoTime) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  Do(window, CTimeTrackingDlg::kCmdStart);
  now_ += 2 * 60 + 5;
  Do(window, CTimeTrackingDlg::kCmdPause);
  now_ += 600;
  Do(window, CTimeTrackingDlg::kCmdSave);
  CTimeTrackingRecord saved = OnlyRecord();
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_DURATION)), u"00:02");
  EXPECT_TRUE(saved.GetBoolValue(TIME_RUNNING));
  EXPECT_TRUE(saved.GetStringValue(TIME_LAST_TIME).IsEmpty());
}

TEST_F(TimeTrackingTest, ClosingHidesTheWindowWhileItsClockGoesOn) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  Do(window, CTimeTrackingDlg::kCmdClose);  // nothing started: no question
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  EXPECT_FALSE(IsWindowVisible(window.GetSafeHwnd()));

  app_->ShowTimeTracking();
  Do(window, CTimeTrackingDlg::kCmdStart);
  wince::ScriptMessageBoxAnswer(IDCANCEL);
  Do(window, CTimeTrackingDlg::kCmdClose);
  EXPECT_TRUE(IsWindowVisible(window.GetSafeHwnd()));
  wince::ScriptMessageBoxAnswer(IDNO);
  Do(window, CTimeTrackingDlg::kCmdClose);
  EXPECT_FALSE(IsWindowVisible(window.GetSafeHwnd()));
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 2u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"Time task not saved. Save it?");

  now_ += 5 * 60;
  Tick(window);
  app_->ShowTimeTracking();
  EXPECT_EQ(app_->m_pTimeTrackingDlg, &window);
  EXPECT_EQ(Text(window, CTimeTrackingDlg::kDuration), u"00:05");
  EXPECT_EQ(window.m_bUnsaved, 1);
}

TEST_F(TimeTrackingTest, TheEndOfTheRunSavesAnUnsavedTaskOnYes) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  Do(window, CTimeTrackingDlg::kCmdStart);
  now_ += 60;
  wince::ScriptMessageBoxAnswer(IDYES);
  Services().endTimeTracking(app_.get());
  EXPECT_EQ(app_->m_pTimeTrackingDlg, nullptr);
  CTimeTrackingRecord saved = OnlyRecord();
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_DURATION)), u"00:01");
  EXPECT_TRUE(saved.GetBoolValue(TIME_RUNNING));
}

}  // namespace

namespace {

TEST_F(TimeTrackingTest, AFailedSaveKeepsTheTaskOnTheWindowAndSaysSo) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  TypeName(window.GetSafeHwnd(), CTimeTrackingDlg::kJobBox, u"Smith");
  Do(window, CTimeTrackingDlg::kCmdStart);
  now_ += 120;
  const CString name = app_->m_timeTrackingTable.GetDbName();
  app_->m_timeTrackingTable.Close();
  app_->m_timeTrackingTable.SetDbName(u"");  // no database can be made of it
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_TRUE(IsWindowVisible(window.GetSafeHwnd()));
  EXPECT_EQ(window.m_bUnsaved, 1);
  bool told = false;
  for (const auto& box : wince::MessageBoxTranscript())
    told = told || box.text == u"The time task could not be saved. It stays here; try again.";
  EXPECT_TRUE(told);

  app_->m_timeTrackingTable.SetDbName(name);
  now_ += 60;
  Do(window, CTimeTrackingDlg::kCmdSave);
  CTimeTrackingRecord saved = OnlyRecord();
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_DURATION)), u"00:03");
  EXPECT_EQ(std::u16string(saved.GetStringValue(TIME_CUSTOMER)), u"Smith");
}

// A name typed but not chosen from a box is refused, naming the box; the
// task stays on the window with its clock going, and nothing is stored.
TEST_F(TimeTrackingTest, ANameTypedButNotListedKeepsTheTaskOnTheWindow) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  TypeName(window.GetSafeHwnd(), CTimeTrackingDlg::kJobBox, u"Smith");
  TypeName(window.GetSafeHwnd(), CTimeTrackingDlg::kClassBox, u"Nowhere");
  Do(window, CTimeTrackingDlg::kCmdStart);
  wince::ClearMessageBoxTranscript();
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_TRUE(IsWindowVisible(window.GetSafeHwnd()));
  EXPECT_TRUE(window.m_clock.IsRunning());
  ASSERT_EQ(wince::MessageBoxTranscript().size(), 1u);
  EXPECT_EQ(wince::MessageBoxTranscript()[0].text, u"\"Nowhere\" is not in the Class list. Choose one of its names.");
  ASSERT_TRUE(app_->m_timeTrackingTable.Open(0));
  EXPECT_EQ(app_->m_timeTrackingTable.GetDatabase().GetRecordCount(), 0u);

  TypeName(window.GetSafeHwnd(), CTimeTrackingDlg::kClassBox, u"");
  Do(window, CTimeTrackingDlg::kCmdSave);
  EXPECT_EQ(std::u16string(OnlyRecord().GetStringValue(TIME_CUSTOMER)), u"Smith");
}

}  // namespace
