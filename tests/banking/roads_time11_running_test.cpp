// Roads of a task saved while its clock runs: the list counts it on from
// the window's time to the second, through a turn of the screen, until it
// is stopped, sent and summed in the week.
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "time_fixture.h"
#include "../support/text.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {

long long g_now = 1000000;
long long FakeNow() { return g_now; }

class RoadsTime11RunningTest : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    UseTimeWindowForSmith();
  }
  void TearDown() override {
    Rotate(DMDO_0);
    TimeTest::TearDown();
  }
  HWND Window() {
    app_->ShowTimeTracking();
    app_->m_pTimeTrackingDlg->m_clock = CTaskClock(&FakeNow);
    return app_->m_pTimeTrackingDlg->GetSafeHwnd();
  }
};

// Saved at 0:01:59 while running, turned while it ran, and stopped in the list
// five and a half minutes later: the task worked 0:07:29, so 00:07 is what
// the list, the record, the server and the week hold, not 00:06.
TEST_F(RoadsTime11RunningTest, ATaskSavedRunningCountsOnFromItsSeconds) {
  HWND window = Window();
  Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
  Choose(window, CTimeTrackingDlg::kJobBox, u"Smith");
  gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
  g_now += 60;
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  g_now += 59;
  gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
  CTimeTrackingRecord saved;
  ASSERT_TRUE(FindTimeRecord(u"Smith", saved));
  EXPECT_EQ(Str(saved.GetStringValue(TIME_DURATION)), u"00:01");
  EXPECT_TRUE(saved.GetBoolValue(TIME_RUNNING));
  ASSERT_EQ(Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  Move(5 * 60 + 30);

  CTimeTrackingListDlg list(nullptr);
  gwes::test::OnModal(CTimeTrackingListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 2);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)).substr(0, 5), u"00:07");
    list.m_grid.SetFocusCell(1, 0);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdStop);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 3)), u"00:07");
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdUpload);
    gwes::test::Command(dialog, CTimeTrackingListDlg::kCmdExit);
  });
  list.DoModal();
  CTimeTrackingRecord stopped;
  ASSERT_TRUE(FindTimeRecord(u"Smith", stopped));
  EXPECT_EQ(Str(stopped.GetStringValue(TIME_DURATION)), u"00:07");
  ASSERT_EQ(server_.Requests(152).size(), 1u);
  EXPECT_NE(server_.Requests(152)[0].find("00:07"), std::string::npos);
  EXPECT_EQ(WeekTotal(u"Smith"), u"00:07");
}

}  // namespace
