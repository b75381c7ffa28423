// The time tracking window turned to landscape and back with one of its
// boxes up: the question on closing an unsaved task while its clock runs,
// and the word that a typed duration holds no hours and minutes. The box
// stays up while the clock ticks, the window under it keeps what it showed
// and lays out, and the answer given after the turns saves what the window
// showed, or keeps the task there. Also a turn between choosing the person
// and the job of one entry.
#include "banking/task_clock.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_window.h"
#include "time_fixture.h"

#include "../support/box_turns.h"
#include "../support/list_records.h"
#include "../support/message_boxes.h"
#include "../support/turn_walk.h"

using namespace banking_test;

namespace {

using Dlg = CTimeTrackingDlg;
using test_support::Str;
using test_support::TurnBothWays;

class RoadsTurn8TimeBoxesTest : public TimeWindowTest {
 protected:
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    gwes::SetMessageBoxesAnswered(true);
    TimeWindowTest::TearDown();
  }
  int Records() {
    int rows = 0;
    ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord&, DWORD) { ++rows; });
    return rows;
  }
};

TEST_F(RoadsTurn8TimeBoxesTest, TheQuestionOnClosingATaskTurnsWithTheClockGoingOn) {
  const struct {
    const char* name;
    int answer;
    bool saved;
    bool shown;  // the window stays up
  } cases[] = {{"saved", IDYES, true, false}, {"kept on the screen", IDCANCEL, false, true},
               {"let go unsaved", IDNO, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app_->RecreateTable(app_->m_timeTrackingTable);
    CTimeTrackingDlg& window = WindowOnTestClock();
    const HWND dialog = window.GetSafeHwnd();
    SetDlgItemTextW(dialog, Dlg::kNotes, u"");
    test_support::TypeInto(dialog, Dlg::kNotes, "Fitting");
    gwes::test::Command(dialog, Dlg::kCmdStart);
    now_ += 5 * 60;
    SendMessageW(dialog, WM_TIMER, Dlg::kClockTimer, 0);
    gwes::SetMessageBoxesAnswered(false);
    gwes::test::OnMessageBox(u"Time Tracking", [&](HWND box) {
      TurnBothWays({.screen = box, .under = dialog});
      // The clock goes on behind the box.
      now_ += 60;
      SendMessageW(dialog, WM_TIMER, Dlg::kClockTimer, 0);
      EXPECT_EQ(ItemText(dialog, Dlg::kDuration), u"00:06");
      gwes::test::Tap(box, c.answer);
    });
    gwes::test::Command(dialog, Dlg::kCmdClose);
    gwes::SetMessageBoxesAnswered(true);
    EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{u"Time task not saved. Save it?"});
    EXPECT_EQ(IsWindowVisible(dialog) != FALSE, c.shown);
    ASSERT_EQ(Records(), c.saved ? 1 : 0);
    if (c.saved) {
      CTimeTrackingRecord saved;
      ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&saved, TIME_ID, 0, FALSE));
      EXPECT_EQ(Str(saved.GetStringValue(TIME_DURATION)), u"00:06");
      EXPECT_EQ(Str(saved.GetStringValue(TIME_NOTES)), u"Fitting");
    } else {
      EXPECT_EQ(window.m_bUnsaved, 1);
      EXPECT_EQ(ItemText(dialog, Dlg::kNotes), u"Fitting");
    }
    if (IsWindowVisible(dialog)) {
      wince::ScriptMessageBoxAnswer(IDNO);
      gwes::test::Command(dialog, Dlg::kCmdClose);
    }
    // The next case starts a task of its own.
    window.m_bUnsaved = 0;
    window.m_clock.Set(0);
    wince::ClearMessageBoxTranscript();
  }
}

TEST_F(RoadsTurn8TimeBoxesTest, ARefusedDurationStaysTypedThroughATurnAndIsMendedInPlace) {
  CTimeTrackingDlg& window = WindowOnTestClock();
  const HWND dialog = window.GetSafeHwnd();
  test_support::TypeInto(dialog, Dlg::kNotes, "Fitting");
  SetDlgItemTextW(dialog, Dlg::kDuration, u"");
  test_support::TypeInto(dialog, Dlg::kDuration, "1h30");
  gwes::SetMessageBoxesAnswered(false);
  gwes::test::OnMessageBox(u"Time Tracking", [&](HWND box) {
    TurnBothWays({.screen = box, .under = dialog});
    gwes::test::Tap(box, IDOK);
  });
  gwes::test::Command(dialog, Dlg::kCmdSave);
  gwes::SetMessageBoxesAnswered(true);
  EXPECT_EQ(test_support::TakeBoxes(),
            std::vector<std::u16string>{u"Please enter the time as hours and minutes, such as 1:30."});
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(ItemText(dialog, Dlg::kDuration), u"1h30");
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, Dlg::kDuration));
  SetDlgItemTextW(dialog, Dlg::kDuration, u"");
  gwes::test::Type("1:30");
  gwes::test::Command(dialog, Dlg::kCmdSave);
  ASSERT_EQ(Records(), 1);
  CTimeTrackingRecord saved;
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&saved, TIME_ID, 0, FALSE));
  EXPECT_EQ(Str(saved.GetStringValue(TIME_DURATION)), u"01:30");
  EXPECT_EQ(Str(saved.GetStringValue(TIME_NOTES)), u"Fitting");
}

}  // namespace

// The person chosen and then the job make one entry: the screen turned
// between the two choices, once or there and back at once, stores what no
// turn stores.
TEST_F(RoadsTurn8TimeBoxesTest, ATurnBetweenChoosingThePersonAndTheJobStoresBoth) {
  CStaffRecord employee = test_support::NamedRecord<CStaffRecord>(STAFF_ID, u"Ada");
  ASSERT_TRUE(app_->m_staffTable.AddRecord(&employee));
  const struct {
    const char* name;
    std::vector<DWORD> turns;
  } cases[] = {{"no turn", {}}, {"a turn to landscape", {DMDO_90}}, {"there and back at once", {DMDO_90, DMDO_0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app_->RecreateTable(app_->m_timeTrackingTable);
    CTimeTrackingDlg& window = WindowOnTestClock();
    const HWND dialog = window.GetSafeHwnd();
    Choose(dialog, Dlg::kNameBox, u"Ada");
    for (DWORD orientation : c.turns) ASSERT_EQ(test_support::Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    EXPECT_EQ(ItemText(dialog, Dlg::kNameBox), u"Ada");
    Choose(dialog, Dlg::kJobBox, u"Smith");
    SetDlgItemTextW(dialog, Dlg::kDuration, u"0:45");
    gwes::test::Command(dialog, Dlg::kCmdSave);
    test_support::Rotate(DMDO_0);
    EXPECT_TRUE(test_support::TakeBoxes().empty());
    ASSERT_EQ(Records(), 1);
    CTimeTrackingRecord saved;
    ASSERT_TRUE(FindTimeRecord(u"Smith", saved));
    EXPECT_EQ(Str(saved.GetStringValue(TIME_ENTITY)), u"Ada");
    EXPECT_EQ(Str(saved.GetStringValue(TIME_DURATION)), u"00:45");
  }
}
