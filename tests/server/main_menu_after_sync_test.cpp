// The main menu and its centre pages as a first start leaves them: the item
// download it offers logs on to the stand-in server's demo company, whose
// name the menu then shows, pictured in both orientations.
#include "frame_server_fixture.h"

#include "gwes/menu.h"
#include "resources/resource.h"
#include "server/sync_progress_dlg.h"

using namespace frame_test;

namespace {

using MainMenuAfterSyncTest = FrameServerTest;

void ShootMenuAndPages(HWND main, const std::string& orientation) {
  gwes::test::Command(main, ID_HOME);
  gwes::test::Pump();
  EXPECT_EQ(Text(gwes::test::FindControl(main, IDC_COMPANY)), u"Harbour Street Provisions");
  EXPECT_FALSE(gwes::test::Screenshot("main_" + orientation).empty());
  for (const CenterPageShot& page : kCenterPages) {
    gwes::test::Command(main, page.command);
    gwes::test::Pump();
    EXPECT_EQ(Text(gwes::test::FindControl(main, IDC_COMPANY)), u"Harbour Street Provisions");
    EXPECT_FALSE(gwes::test::Screenshot(std::string("center_") + page.name + "_" + orientation).empty());
  }
  // The last page's Tool menu, open over it.
  CCommandBar* bar = static_cast<CMainDlg*>(CWnd::FromHandle(main))->m_vendorPage.GetCommandBar();
  ASSERT_NE(bar, nullptr);
  RECT tool{};
  bar->GetItemRect(0, &tool);
  bool shown = false;
  gwes::OnPopupMenu([&](HWND) {
    shown = true;
    EXPECT_FALSE(gwes::test::Screenshot("tool_menu_" + orientation).empty());
    EndMenu();
  });
  gwes::test::Tap(ScreenPoint(bar->m_hWnd, (tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2));
  gwes::test::Pump();
  EXPECT_TRUE(shown) << orientation;
}

TEST_F(MainMenuAfterSyncTest, TheMenuShowsTheCompanyTheFirstDownloadLoggedOnTo) {
  // The start offers the item download (answered OK), each run behind its
  // own progress box until its worker ends it.
  for (int i = 0; i < 4; ++i) gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    ShootMenuAndPages(main, "portrait");
    ASSERT_EQ(Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump();
    ShootMenuAndPages(main, "landscape");
    Rotate(DMDO_0);
    gwes::test::Pump();
    gwes::test::Command(main, ID_EXIT);
  });
  EXPECT_EQ(ExitCodes(), std::vector<int>{0});
  bool offered = false;
  for (const auto& box : wince::MessageBoxTranscript())
    offered |= box.text == u"Item table is empty\r\nDo you want to download the item information now?";
  EXPECT_TRUE(offered);
  EXPECT_TRUE(server_->LogText().find("\"command\":") != std::string::npos);
}

}  // namespace
