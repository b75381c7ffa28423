// The Today item's options dialog open while the screen turns: it fills the
// turned screen, its boxes keep what was ticked, and its layout holds.
#include "shell_test_support.h"

#include "aygshell/aygshell.h"
#include "ppcshell/today_screen.h"
#include "../support/screen_rotation.h"
#include "../../todayitem/src/resource.h"

namespace {

using RoadsStartTodayOptionsTest = ShellTest;

TEST_F(RoadsStartTodayOptionsTest, TheOptionsFollowATurnAndKeepWhatWasTicked) {
  InstallItem();
  ppcshell::TodayScreen today;
  ASSERT_TRUE(today.Create());
  ASSERT_EQ(today.Items().size(), 1u);
  gwes::test::OnModal(IDD_TODAY_OPTIONS, [&](HWND dialog) {
    SendMessageW(GetDlgItem(dialog, IDC_SHOW_POWER_ICON), BM_CLICK, 0, 0);
    for (DWORD turn : {DMDO_90, DMDO_0}) {
      SCOPED_TRACE(turn);
      ASSERT_EQ(test_support::Rotate(turn), DISP_CHANGE_SUCCESSFUL);
      gwes::test::Pump();
      RECT shown{}, work = gwes::WorkAreaRect();
      GetWindowRect(dialog, &shown);
      EXPECT_EQ(shown.right - shown.left, work.right - work.left);
      EXPECT_EQ(shown.top, work.top);
      EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_SHOW_POWER_ICON), BM_GETCHECK, 0, 0), BST_CHECKED);
      gwes::test::CheckLayout(dialog);
    }
    gwes::test::Command(dialog, IDOK);
  });
  EXPECT_EQ(today.RunItemOptions(0), IDOK);
}

}  // namespace
