// The System Configuration dialog through restarts: every setting row shows
// what it was left at, and the Today item's row (set also by the first start
// after an installation) is off when the library beside the program was
// missing and no item could be installed.
#include "app/dialogs/system_config_dlg.h"
#include "app/registry_key.h"
#include "app/settings_store.h"
#include "frame_fixture.h"
#include "shared_fixture.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include <fstream>

using namespace shared_test;

namespace {

constexpr const char16_t* kItemKey = u"SOFTWARE\\Microsoft\\Today\\Items\\\"Corvane BQ\"";

// The program's shortcut points into a folder of the device; the library
// is put beside the program only when asked.
void PlaceProgram(bool withLibrary) {
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\"\\My Documents\\Prog\\bqppc.exe\"";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  std::filesystem::create_directories(wince::HostPath(u"\\My Documents\\Prog"));
  const std::string library = wince::HostPath(u"\\My Documents\\Prog\\BQToday.dll");
  if (withLibrary)
    std::ofstream(library, std::ios::binary) << "plug-in";
  else
    std::filesystem::remove(library);
}

bool Installed() {
  CRegistryKey item(HKEY_LOCAL_MACHINE, kItemKey, FALSE);
  return item.GetHandle() != nullptr && std::filesystem::exists(wince::HostPath(u"\\Windows\\BQToday.dll"));
}

class RoadsStartConfigTest : public SharedTest {
 protected:
  // Opens the dialog, clicks the Today row when asked, turns the screen
  // there and back, and ends with OK; the row's state as shown before OK.
  bool RunConfig(bool clickToday) {
    bool shown = false;
    gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [&](HWND dialog) {
      if (clickToday) Click(dialog, CSystemConfigDlg::kTodayScreen);
      for (DWORD turn : {DMDO_90, DMDO_0}) test_support::Rotate(turn);
      shown = Tree(dialog)->GetCheck(CSystemConfigDlg::kTodayScreen) != 0;
      gwes::test::Command(dialog, IDOK);
    });
    CSystemConfigDlg config(nullptr);
    EXPECT_EQ(config.DoModal(), IDOK);
    return shown;
  }
  void Restart() {
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
    EnsureDefaultBackgrounds(app_.get());
  }
};

TEST_F(RoadsStartConfigTest, TheTodayRowShowsWhetherTheItemIsInstalledThroughARestart) {
  CSettingsStore::WriteInt(u"config", u"todayScreen", 0);
  app_->SaveLoadSettings(FALSE);  // as the program's start does
  ASSERT_FALSE(app_->m_bTodayScreen);

  // No library beside the program: said once, and the row is not kept on.
  PlaceProgram(false);
  EXPECT_TRUE(RunConfig(true));
  EXPECT_EQ(test_support::TakeBoxes().size(), 1u);
  EXPECT_FALSE(Installed());
  EXPECT_FALSE(app_->m_bTodayScreen);
  Restart();
  EXPECT_FALSE(RunConfig(false));
  EXPECT_FALSE(Installed());

  // With the library, ticking installs it, and the restart shows it ticked.
  PlaceProgram(true);
  EXPECT_TRUE(RunConfig(true));
  EXPECT_TRUE(Installed());
  EXPECT_TRUE(test_support::TakeBoxes().empty());
  Restart();
  EXPECT_TRUE(RunConfig(false));
  EXPECT_TRUE(Installed());

  // Switched off, it is removed and shown off after the next restart.
  EXPECT_FALSE(RunConfig(true));
  EXPECT_FALSE(Installed());
  Restart();
  EXPECT_FALSE(RunConfig(false));
  EXPECT_TRUE(test_support::TakeBoxes().empty());
}

// The first start after an installation with the setting on and no library:
// said once, and the setting it saves at exit is off.
class RoadsStartNewInstallTest : public frame_test::FrameTest {};

TEST_F(RoadsStartNewInstallTest, ATodayItemThatCannotBeInstalledIsSavedOff) {
  PlaceProgram(false);
  CSettingsStore::WriteInt(u"config", u"newinstall", 1);
  Start(u"", [](HWND main) {
    gwes::test::Pump();
    gwes::test::Command(main, ID_EXIT);
  });
  const auto boxes = test_support::TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(u"Today item not installed", 0), 0u);
  EndProcess();
  EXPECT_FALSE(Installed());
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"todayScreen", -1), 0);
  EXPECT_EQ(CSettingsStore::GetInt(u"config", u"newinstall", -1), 0);
}

// Every row of the dialog that shows a setting, ticked over in one OK and
// back in the next: each restart shows every row as it was left.
TEST_F(RoadsStartConfigTest, EverySettingRowIsShownAsLeftAfterARestart) {
  const int rows[] = {CSystemConfigDlg::kServerPrint,     CSystemConfigDlg::kPreview,
                      CSystemConfigDlg::kSelectPrinter,   CSystemConfigDlg::kAutoInvoiceNo,
                      CSystemConfigDlg::kAutoPrint,       CSystemConfigDlg::kAutoPONo,
                      CSystemConfigDlg::kFloatKeyboard,   CSystemConfigDlg::kActiveSync,
                      CSystemConfigDlg::kSyncUpload,      CSystemConfigDlg::kSyncDownload,
                      CSystemConfigDlg::kSyncEstimate,    CSystemConfigDlg::kSyncUnpaidBill,
                      CSystemConfigDlg::kSyncOpenInvoice, CSystemConfigDlg::kSyncOpenPO,
                      CSystemConfigDlg::kSyncUndepositPayment, CSystemConfigDlg::kSyncTimeSheet};
  app_->SaveLoadSettings(FALSE);
  std::vector<bool> shown;
  auto readAndClick = [&](bool click) {
    shown.clear();
    gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [&](HWND dialog) {
      for (int id : rows) shown.push_back(Tree(dialog)->GetCheck(id) != 0);
      if (click)
        for (int id : rows) Click(dialog, id);
      gwes::test::Command(dialog, click ? IDOK : IDCANCEL);
    });
    CSystemConfigDlg config(nullptr);
    config.DoModal();
  };
  readAndClick(false);
  const std::vector<bool> first = shown;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    wince::ScriptMessageBoxAnswer(IDNO);  // no soft reset for the keyboard
    readAndClick(true);
    Restart();
    readAndClick(false);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], pass == 0 ? !first[i] : first[i]) << rows[i];
  }
}

}  // namespace
