// Roads of an account's balance through the Tool menu of the screens that
// show it: a synchronisation run from the register or the chart sends a
// check that moves the balance, and the open screen shows the balance as
// the accounts now stored hold it.
#include "balances_fixture.h"
#include "../support/message_boxes.h"
#include "../support/tool_menu_app.h"

using namespace banking_test;

namespace {

class RoadsCrossBalancesTest : public BalancesWithServerTest {
 protected:
  void SetUp() override {
    BalancesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsCrossBalancesTest, TheOpenRegisterAndChartShowTheBalanceTheSyncBrought) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);
  LetProgressRun(1);
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CCheckRegisterDlg::kAccountBox, kBank);
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kBalanceBox), u"4250.75");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kMemoBox, u"Typed before");
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kBalanceBox), u"4130.40");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kMemoBox), u"Typed before");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);

  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 30.40);
  LetProgressRun(1);
  CChartOfAccountsDlg chart(nullptr);
  gwes::test::OnModal(CChartOfAccountsDlg::kPortraitTemplate, [&](HWND dialog) {
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    std::u16string balance;
    for (int row = 1; row < chart.m_grid.GetRowCount(); ++row)
      if (Str(chart.m_grid.GetItemText(row, 0)) == kBank) balance = Str(chart.m_grid.GetItemText(row, 2));
    EXPECT_EQ(balance, u"4100.00");
    gwes::test::Command(dialog, CChartOfAccountsDlg::kCmdExit);
  });
  chart.DoModal();
  test_support::ExpectNoBoxes();
}

// The same on a check being written: its account's balance.
TEST_F(RoadsCrossBalancesTest, TheOpenCheckShowsItsAccountsBalanceTheSyncBrought) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 50.75);
  LetProgressRun(1);
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, kBank);
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kBalanceBox), u"4250.75");
    SetDlgItemTextW(dialog, CBankingHeaderDlg::kMemoBox, u"Typed before");
    gwes::test::Command(dialog, ID_SYNCHRONIZE);
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kBalanceBox), u"4200.00");
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kMemoBox), u"Typed before");
    gwes::test::Command(dialog, CCheckDlg::kCmdExit);
  });
  ChooseCompanyZone(CenterZone::CompanyChecks);
  test_support::ExpectNoBoxes();
}

}  // namespace
