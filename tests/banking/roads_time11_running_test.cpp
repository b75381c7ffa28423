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
};

// Saved at 0:01:59 while running, turned while it ran, and stopped in the list
// five and a half minutes later: the task worked 0:07:29, so 00:07 is what
// the list, the record, the server and the week hold, not 00:06.
TEST_F(RoadsTime11RunningTest, ATaskSavedRunningCountsOnFromItsSeconds) {
  HWND window = WindowOnTestClock().GetSafeHwnd();
  Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
  Choose(window, CTimeTrackingDlg::kJobBox, u"Smith");
  gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
  now_ += 60;
  ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
  now_ += 59;
  gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
  CTimeTrackingRecord saved;
  ASSERT_TRUE(FindTimeRecord(u"Smith", saved));
  EXPECT_EQ(Str(saved.GetStringValue(TIME_DURATION)), u"00:01");
  EXPECT_TRUE(saved.GetBoolValue(TIME_RUNNING));
  ASSERT_EQ(Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
  Move(5 * 60 + 30);

  EXPECT_EQ(StopAndUploadOnList(), u"00:07|00:07");
  CTimeTrackingRecord stopped;
  ASSERT_TRUE(FindTimeRecord(u"Smith", stopped));
  EXPECT_EQ(Str(stopped.GetStringValue(TIME_DURATION)), u"00:07");
  ASSERT_EQ(server_.Requests(152).size(), 1u);
  EXPECT_NE(server_.Requests(152)[0].find("00:07"), std::string::npos);
  EXPECT_EQ(WeekTotal(u"Smith"), u"00:07");
}

}  // namespace
