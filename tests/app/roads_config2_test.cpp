// The System Configuration dialog open while the screen turns: the
// orientation rows tell the screen's orientation unless the user picked
// one, and OK keeps what the screen and the user made of it.
#include "app/dialogs/system_config_dlg.h"
#include "shared_fixture.h"
#include "../support/screen_rotation.h"

#include <vector>

using namespace shared_test;

namespace {

using RoadsConfig2Test = SharedTest;

TEST_F(RoadsConfig2Test, ATurnWithTheDialogOpenIsKeptByOKAndAPickedOrientationStays) {
  const struct {
    const char* name;
    int picked;  // 0: the orientation rows are left alone
    std::vector<DWORD> turns;
    BOOL landscapeAfterOK;
  } cases[] = {
      {"turned to landscape", 0, {DMDO_90}, TRUE},
      {"turned there and back", 0, {DMDO_90, DMDO_0}, FALSE},
      {"landscape picked, turned there and back", CSystemConfigDlg::kLandscape, {DMDO_90, DMDO_0}, TRUE},
      {"portrait picked, then turned to landscape", CSystemConfigDlg::kPortrait, {DMDO_90}, TRUE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rotate(DMDO_0);
    gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [&](HWND dialog) {
      if (c.picked != 0) Click(dialog, c.picked);
      const int current = Tree(dialog)->GetCurrentRow();
      for (DWORD turn : c.turns) {
        ASSERT_EQ(Rotate(turn), DISP_CHANGE_SUCCESSFUL);
        gwes::test::Pump();
      }
      COptionTreeCtrl* tree = Tree(dialog);
      EXPECT_EQ(tree->GetCheck(CSystemConfigDlg::kLandscape), c.landscapeAfterOK);
      EXPECT_NE(tree->GetCheck(CSystemConfigDlg::kPortrait), c.landscapeAfterOK);
      EXPECT_EQ(tree->GetCurrentRow(), current);
      gwes::test::Command(dialog, IDOK);
    });
    CSystemConfigDlg config(nullptr);
    EXPECT_EQ(config.DoModal(), IDOK);
    EXPECT_EQ(app_->IsLandscapeScreen(), c.landscapeAfterOK);
  }
}

}  // namespace
