// The System Configuration dialog as a user goes through it: choices made,
// the screen turned with the dialog open, OK, and the soft reset that the
// keyboard setting offers: what reaches the settings is what was shown.
#include "app/dialogs/system_config_dlg.h"
#include "app/settings_store.h"
#include "shared_fixture.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

using namespace shared_test;

namespace {

class RoadsSystemConfigTest : public SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    wince::SetSoftResetHandler([this] { ++resets_; });
  }
  void TearDown() override {
    wince::SetSoftResetHandler(nullptr);
    SharedTest::TearDown();
  }
  int resets_ = 0;
};

TEST_F(RoadsSystemConfigTest, ChoicesShownThroughATurnAreTheOnesStoredAndShownAfterARestart) {
  app_->SaveLoadSettings(FALSE);  // as the program's start does
  app_->m_bPrintPreview = TRUE;
  app_->m_bAutoInvoiceNo = TRUE;
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    Click(dialog, CSystemConfigDlg::kServerPrint);
    Click(dialog, CSystemConfigDlg::kPreview);
    Click(dialog, CSystemConfigDlg::kSyncTimeSheet);
    for (DWORD turn : {DMDO_90, DMDO_0}) {
      test_support::Rotate(turn);
      COptionTreeCtrl* tree = Tree(dialog);
      ASSERT_NE(tree, nullptr);
      EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kServerPrint));
      EXPECT_FALSE(tree->GetCheck(CSystemConfigDlg::kPreview));
      EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kSyncTimeSheet));
      EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kAutoInvoiceNo));
    }
    gwes::test::Command(dialog, IDOK);
  });
  CSystemConfigDlg config(nullptr);
  EXPECT_EQ(config.DoModal(), IDOK);
  EXPECT_TRUE(app_->m_bPrintToServer);
  EXPECT_FALSE(app_->m_bPrintPreview);
  EXPECT_TRUE(app_->m_bActiveSyncDownloadTimeSheet);
  EXPECT_TRUE(app_->m_bAutoInvoiceNo);

  // The program ends and starts again: the dialog shows what was stored.
  app_.reset();
  app_ = std::make_unique<CAppData>();
  app_->SaveLoadSettings(FALSE);
  EnsureDefaultBackgrounds(app_.get());
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    COptionTreeCtrl* tree = Tree(dialog);
    EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kServerPrint));
    EXPECT_FALSE(tree->GetCheck(CSystemConfigDlg::kPreview));
    EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kSyncTimeSheet));
    EXPECT_TRUE(tree->GetCheck(CSystemConfigDlg::kAutoInvoiceNo));
    gwes::test::Command(dialog, IDCANCEL);
  });
  CSystemConfigDlg restarted(nullptr);
  EXPECT_EQ(restarted.DoModal(), IDCANCEL);
}

// The soft reset ends the program at once: the choices of the same OK are
// in the settings it starts with again.
TEST_F(RoadsSystemConfigTest, ChoicesMadeWithTheKeyboardsSoftResetOutliveTheRestart) {
  app_->SaveLoadSettings(FALSE);  // as the program's start does
  ASSERT_FALSE(CSettingsStore::GetFlag(u"config", u"printtoserver", FALSE));
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    Click(dialog, CSystemConfigDlg::kServerPrint);
    Click(dialog, CSystemConfigDlg::kFloatKeyboard);
    gwes::test::Command(dialog, IDOK);
  });
  CSystemConfigDlg config(nullptr);
  EXPECT_EQ(config.DoModal(), IDOK);
  ASSERT_EQ(resets_, 1);
  EXPECT_TRUE(CSettingsStore::GetFlag(u"config", u"printtoserver", FALSE));

  // Declined, the settings wait for the program's end as ever.
  wince::ClearMessageBoxTranscript();
  wince::ScriptMessageBoxAnswer(IDNO);
  gwes::test::OnModal(CSystemConfigDlg::kPortraitTemplate, [](HWND dialog) {
    Click(dialog, CSystemConfigDlg::kServerPrint);
    Click(dialog, CSystemConfigDlg::kFloatKeyboard);
    gwes::test::Command(dialog, IDOK);
  });
  CSystemConfigDlg again(nullptr);
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(resets_, 1);
  EXPECT_FALSE(app_->m_bPrintToServer);
  EXPECT_TRUE(CSettingsStore::GetFlag(u"config", u"printtoserver", FALSE));
}

}  // namespace
