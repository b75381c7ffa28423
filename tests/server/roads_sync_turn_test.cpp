// A turn of the screen while a synchronisation run is under way: the
// progress dialog lays itself out again while its worker goes on, and the
// run ends with every row and document as a run left alone would.
#include "sync_test_fixture.h"

#include "app/server_commands.h"
#include "server/upload_documents.h"
#include "../support/screen_rotation.h"

#include <utility>

namespace {

constexpr int kEntries = 1500;  // fifteen pages

using RoadsSyncTurnTest = SyncTest;

TEST_F(RoadsSyncTurnTest, ADownloadTurnedBothWaysMidRunStoresEveryRowOnce) {
  StartServer({"--generate-list", "payrollitem:" + std::to_string(kEntries)});
  PutWaitingCheck(8);
  CPageCountingProgressDlg dlg;
  RunSyncJob(*app_, SYNC_UPLOAD_CHECKS, &dlg, 0, 0, nullptr);
  SyncDownloadPayrollItems(*app_, &dlg);
  gwes::test::ClearScripts();
  // The dialog's place and the screen's size in each orientation.
  RECT portrait{}, landscape{};
  SIZE portraitScreen{}, landscapeScreen{};
  gwes::test::OnModal(kSyncDialogTemplate, [&](HWND h) {
    ASSERT_TRUE(gwes::test::RunUntil([&] { return dlg.pages.load() >= 2; }, 30000));
    ASSERT_EQ(test_support::Rotate(DMDO_90), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump(200);
    GetWindowRect(h, &landscape);
    landscapeScreen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ASSERT_EQ(test_support::Rotate(DMDO_0), DISP_CHANGE_SUCCESSFUL);
    gwes::test::Pump(200);
    GetWindowRect(h, &portrait);
    portraitScreen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  });
  EXPECT_EQ(dlg.Run(), 1);
  // The dialog stayed on the screen of each orientation.
  EXPECT_GT(landscapeScreen.cx, landscapeScreen.cy);
  EXPECT_LT(portraitScreen.cx, portraitScreen.cy);
  for (const auto& [place, screen] : {std::pair{landscape, landscapeScreen}, std::pair{portrait, portraitScreen}}) {
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.right, screen.cx);
    EXPECT_LE(place.bottom, screen.cy);
  }
  EXPECT_EQ(app_->m_payrollItemTable.HasRows(), kEntries);
  EXPECT_EQ(Requests(CMD_UPLOAD_CHECK), 1);
  CCheckRecord stored;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 8, TRUE));
  EXPECT_EQ(stored.GetShortValue(BANKING_STATUS), DOC_SENT);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
