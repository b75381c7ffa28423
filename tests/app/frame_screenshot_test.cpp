// The main picture menu and each centre page checked, and the about box
// pictured, in both orientations.
#include "frame_fixture.h"
#include "resources/resource.h"

using namespace frame_test;

namespace {


// The header band's rule lies under its last two rows.
constexpr int kHeaderRuleTop = 24;

void ShootAll(HWND main, const std::string& orientation) {
  gwes::test::Command(main, 32851);
  gwes::test::Pump();
  // The menu and pages are pictured after a real synchronisation (server
  // tests); here they are only checked, with a long name set by hand.
  gwes::test::CheckLayout(gwes::test::ScreenDialog());
  RECT company;
  GetWindowRect(gwes::test::FindControl(main, IDC_COMPANY), &company);
  EXPECT_LE(company.bottom, kHeaderRuleTop) << orientation;
  EXPECT_EQ(Text(gwes::test::FindControl(main, IDC_COMPANY)), u"Harbour Street Provisions");
  for (const CenterPageShot& page : kCenterPages) {
    gwes::test::Command(main, page.command);
    gwes::test::Pump();
    gwes::test::CheckLayout(gwes::test::ScreenDialog());
  }
  gwes::test::OnModal(168, [orientation](HWND about) {
    gwes::test::Pump();
    EXPECT_FALSE(gwes::test::Screenshot("about_" + orientation).empty());
    // No menu and no buttons in the strip below the box: only the bar's
    // own colour left of the input panel button.
    const gwes::test::ScreenImage screen = gwes::test::GrabScreen();
    const COLORREF bar = screen.At(2, screen.height - 4);
    int drawn = 0;
    for (int y = screen.height - 20; y < screen.height - 4; ++y)
      for (int x = 2; x < screen.width - 40; ++x) drawn += screen.At(x, y) != bar;
    EXPECT_EQ(drawn, 0) << orientation;
    gwes::test::Command(about, IDOK);
  });
  gwes::test::Command(main, 32788);
  gwes::test::Pump();
}

}  // namespace

TEST_F(FrameTest, TheMainMenuAndEveryPageAreLaidOutAndTheAboutBoxPicturedInBothOrientations) {
  // The demo company's name, the longest a shop is likely to have.
  CSettingsStore::WriteString(u"config", u"companyname", u"Harbour Street Provisions");
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    ShootAll(main, "portrait");
    // The turn keeps the page title and company name the program put there.
    const gwes::test::ControlStates before = gwes::test::ReadControlStates(main);
    ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    const auto changes = gwes::test::ControlStateChanges(main, before, "after the turn");
    EXPECT_TRUE(changes.empty()) << ::testing::PrintToString(changes);
    ShootAll(main, "landscape");
    Rotate(DMDO_0);
    gwes::test::Pump();
    gwes::test::Command(main, 57665);
  });
  EXPECT_EQ(ExitCodes(), std::vector<int>{0});
}
