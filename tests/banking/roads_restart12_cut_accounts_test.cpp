// Roads of a check header open while the Tool menu's run sends a waiting
// check and the account list's download after it is cut: what the header
// shows and lets through, and the next run's resume: the waiting check sent
// once, and the header saving the account and balance the server has.
#include "../support/screen_rotation.h"
#include "../support/tool_menu_app.h"
#include "app/server_commands.h"
#include "app/table_walk.h"
#include "balances_fixture.h"
#include "banking/banking_header_dlg.h"

#include <string>

using namespace banking_test;

namespace {

class RoadsRestart12CutAccountsTest : public BalancesWithServerTest {
 protected:
  void SetUp() override {
    BalancesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    test_support::ToolMenuRuns(*app_, true);
  }
  // "account|balance" as the header shows them, and again turned.
  static std::u16string ShownAndTurned(HWND dialog) {
    const auto shown = [&] {
      return ItemText(dialog, CBankingHeaderDlg::kAccountBox) + u"|" +
             ItemText(dialog, CBankingHeaderDlg::kBalanceBox);
    };
    std::u16string seen = shown();
    test_support::Rotate(DMDO_90);
    seen += u" " + shown();
    test_support::Rotate(DMDO_0);
    return seen;
  }
  test_support::ToolMenuApp program_;
};

TEST_F(RoadsRestart12CutAccountsTest, ACheckHeaderOverACutAccountListSavesTheAccountOnceTheListIsWhole) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);
  CCheckDlg header(nullptr);
  std::u16string before, cut, resumed;
  std::vector<std::u16string> cutBoxes;
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, kBank);
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
    before = ShownAndTurned(dialog);
    server_.Script("{\"" + std::to_string(CMD_LIST_ACCOUNTS) + "\": [{\"cutAfterBytes\": 150}]}");
    cutBoxes = SyncFromToolMenu(dialog);
    server_.Script("{}");
    cut = ShownAndTurned(dialog);
    SyncFromToolMenu(dialog);
    resumed = ShownAndTurned(dialog);
    gwes::test::Command(dialog, CCheckDlg::kCmdSave);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  gwes::test::ClearScripts();
  EXPECT_FALSE(cutBoxes.empty()) << "the cut run says so";
  EXPECT_EQ(before, std::u16string(kBank) + u"|4250.75 " + kBank + u"|4250.75");
  EXPECT_EQ(resumed, std::u16string(kBank) + u"|4130.40 " + kBank + u"|4130.40");
  EXPECT_EQ(Str(header.m_strAccount), kBank);
  // The cut leaves the accounts as held, the balance of before the check.
  EXPECT_EQ(cut, before);
  CAccountRecord account;
  ASSERT_TRUE(app_->m_accountTable.FindByString(&account, LIST_FULLNAME, kBank, TRUE));
  EXPECT_DOUBLE_EQ(account.GetDoubleValue(ACCOUNT_BALANCE), 4130.40);
  int rows = 0;
  ForEachInKeyOrder(app_->m_accountTable, LIST_FULLNAME, [&](const CRecord& row, DWORD) {
    if (Str(row.GetStringValue(LIST_FULLNAME)) == kBank) ++rows;
  });
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CHECK).size(), 1u);
}

}  // namespace
