// Roads of an account's balance through the Tool menu of the screens that
// show it: a synchronisation run from the register or the chart sends a
// check that moves the balance, and the open screen shows the balance as
// the accounts now stored hold it.
#include "balances_fixture.h"
#include "purchasing/pay_bill_dlg.h"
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

// The same on a check being written and on a bill being paid: the
// balance of the account it is paid from.
TEST_F(RoadsCrossBalancesTest, TheOpenCheckAndBillPaymentShowTheBalanceTheSyncBrought) {
  const struct {
    const char* name;
    UINT nTemplate;
    int nAccountBox, nBalanceBox, nMemoBox;
    UINT nExit;
    std::function<void()> open;
    const char16_t* balance;
  } cases[] = {
      {"check", CCheckDlg::kPortraitTemplate, CBankingHeaderDlg::kAccountBox, CBankingHeaderDlg::kBalanceBox,
       CBankingHeaderDlg::kMemoBox, CCheckDlg::kCmdExit, [] { ChooseCompanyZone(CenterZone::CompanyChecks); },
       u"4200.00"},
      {"bill payment", CPayBillDlg::kPortraitTemplate, CPayBillDlg::kAccountBox, CPayBillDlg::kBalanceBox,
       CPayBillDlg::kMemoBox, CPayBillDlg::kCmdExit,
       [] {
         CPayBillDlg screen(nullptr);
         screen.DoModal();
       },
       u"4149.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string before;
    gwes::test::OnModal(c.nTemplate, [&](HWND dialog) {
      Choose(dialog, c.nAccountBox, kBank);
      before = ItemText(dialog, c.nBalanceBox);
      PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 50.75);
      SetDlgItemTextW(dialog, c.nMemoBox, u"Typed before");
      LetProgressRun(1);
      gwes::test::Command(dialog, ID_SYNCHRONIZE);
      EXPECT_EQ(ItemText(dialog, c.nBalanceBox), c.balance) << "was " << test_support::Utf8(before);
      EXPECT_EQ(ItemText(dialog, c.nMemoBox), u"Typed before");
      EXPECT_EQ(ItemText(dialog, c.nAccountBox), kBank);
      gwes::test::Command(dialog, c.nExit);
    });
    c.open();
    test_support::ExpectNoBoxes();
  }
}

}  // namespace
