// Screenshots of the main picture menu, each centre page and the about box
// in both orientations.
#include "frame_fixture.h"

using namespace frame_test;

namespace {

struct PageShot {
  int command;
  const char* name;
};
const PageShot kPages[] = {
    {32846, "company"}, {32845, "customer"}, {32840, "employee"}, {32841, "inventory"}, {32847, "vendor"},
};

void ShootAll(HWND main, const std::string& orientation) {
  gwes::test::Command(main, 32851);
  gwes::test::Pump();
  EXPECT_FALSE(gwes::test::Screenshot("main_" + orientation).empty());
  for (const PageShot& page : kPages) {
    gwes::test::Command(main, page.command);
    gwes::test::Pump();
    EXPECT_FALSE(gwes::test::Screenshot(std::string("center_") + page.name + "_" + orientation).empty());
  }
  gwes::test::OnModal(168, [orientation](HWND about) {
    gwes::test::Pump();
    EXPECT_FALSE(gwes::test::Screenshot("about_" + orientation).empty());
    gwes::test::Command(about, IDOK);
  });
  gwes::test::Command(main, 32788);
  gwes::test::Pump();
}

}  // namespace

TEST_F(FrameTest, ScreenshotsOfTheMainMenuEveryPageAndTheAboutBoxInBothOrientations) {
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    ShootAll(main, "portrait");
    ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    ShootAll(main, "landscape");
    Rotate(DMDO_0);
    gwes::test::Pump();
    gwes::test::Command(main, 57665);
  });
  EXPECT_EQ(ExitCodes(), std::vector<int>{0});
}
