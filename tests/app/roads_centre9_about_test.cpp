// The about box opened from the picture menu's logo or at a start that
// remembers it: while up the title is its caption, and once it closes the
// picture menu is untitled again.
#include "roads_centre9_fixture.h"

using namespace centre_test;

namespace {

TEST_F(CentreTest, TheAboutBoxLeavesThePictureMenuUntitledWhenItCloses) {
  // Opened from the picture menu's logo, and at a start that remembers it.
  for (bool atStart : {false, true}) {
    SCOPED_TRACE(atStart ? "at start" : "from the logo");
    CSettingsStore::WriteInt(u"config", u"lastMainMenu", atStart ? MAIN_ZONE_ABOUT : MAIN_ZONE_INVENTORY);
    std::u16string titleWhileUp;
    gwes::test::OnModal(IDD_ABOUT, [&](HWND about) {
      gwes::test::Pump();
      titleWhileUp = Label(AfxGetMainWnd()->m_hWnd, IDC_TITLE);
      gwes::test::Command(about, IDOK);
    });
    Start(u"", [&](HWND main) {
      gwes::test::Pump();
      if (!atStart) {
        gwes::test::Command(main, ID_HOME);
        gwes::test::Pump();
        gwes::test::Tap(ScreenPoint(main, 110 + 127 / 2, 276 + 34 / 2));  // the logo
        gwes::test::Pump();
      }
      EXPECT_EQ(titleWhileUp, u"Corvane Brookmere");
      EXPECT_EQ(Dlg(main)->GetCurrentPage(), nullptr);
      EXPECT_EQ(Label(main, IDC_TITLE), u"");
      EXPECT_EQ(Text(main), u"");
      gwes::test::Command(main, ID_EXIT);
    });
    EndProcess();
  }
}

}  // namespace
