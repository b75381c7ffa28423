// Roads of a check, a card charge and a register entry half typed while
// the Tool menu's synchronisation sends a waiting check and brings the
// accounts down again, with one the desktop added meanwhile: the screens
// offer the accounts held now, through a turn, and store the one chosen.
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"
#include "../support/tool_menu_app.h"
#include "balances_fixture.h"
#include "banking/banking_header_dlg.h"
#include "purchasing/pay_bill_dlg.h"

#include <string>

using namespace banking_test;

namespace {

constexpr const char16_t* kReserve = u"Harbour Savings Reserve";
constexpr const char16_t* kFleet = u"Fleet Card";

class RoadsToolsync11AccountsTest : public BalancesWithServerTest {
 protected:
  void SetUp() override {
    BalancesWithServerTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    test_support::ToolMenuRuns(*app_, true);
    AddAccountOnServer("Harbour Savings Reserve", "A-890", "Bank", "500.00");
    AddAccountOnServer("Fleet Card", "A-891", "CreditCard", "-12.00");
  }
  // The run from the Tool menu over the screen: a check of 120.35 on the
  // bank account goes up, and the accounts come down after it.
  void RunFromTheToolMenu(HWND dialog) {
    PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);
    SyncFromToolMenu(dialog);
  }
  // The account chosen, then the screen turned and turned back: what the
  // account and balance boxes show, "account|balance".
  static std::u16string ChooseAndTurn(HWND dialog, int accountBox, int balanceBox, const char16_t* account) {
    Choose(dialog, accountBox, account);
    test_support::Rotate(DMDO_90);
    const std::u16string shown = ItemText(dialog, accountBox) + u"|" + ItemText(dialog, balanceBox);
    test_support::Rotate(DMDO_0);
    return shown;
  }
  // A header with an account, the payee and a memo, the run over it, then
  // the added account chosen and the header saved: the account it hands
  // on. The balances before and after the run are `balances`.
  template <class THeader>
  std::u16string WalkHeader(const char16_t* first, const std::u16string& balances, const char16_t* added,
                            const std::u16string& addedBalance) {
    THeader header(nullptr);
    std::u16string shown, chosen, memo;
    gwes::test::OnModal(THeader::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CBankingHeaderDlg::kAccountBox, first);
      Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
      SetDlgItemTextW(dialog, CBankingHeaderDlg::kMemoBox, u"Van fuel");
      shown = ItemText(dialog, CBankingHeaderDlg::kBalanceBox);
      RunFromTheToolMenu(dialog);
      shown += u"|" + ItemText(dialog, CBankingHeaderDlg::kBalanceBox);
      EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kAccountBox), first);
      chosen = ChooseAndTurn(dialog, CBankingHeaderDlg::kAccountBox, CBankingHeaderDlg::kBalanceBox, added);
      memo = ItemText(dialog, CBankingHeaderDlg::kMemoBox);
      gwes::test::Command(dialog, THeader::kCmdSave);
    });
    EXPECT_EQ(header.DoModal(), IDOK);
    gwes::test::ClearScripts();
    EXPECT_EQ(shown, balances);
    EXPECT_EQ(chosen, std::u16string(added) + u"|" + addedBalance);
    EXPECT_EQ(memo, u"Van fuel");
    EXPECT_EQ(Str(header.m_strPayee), u"Bolt Hardware");
    return Str(header.m_strAccount);
  }
  test_support::ToolMenuApp program_;
};

// The two headers: the memo typed stays, the account the run added is
// offered with its balance and handed on with the header.
TEST_F(RoadsToolsync11AccountsTest, AHeaderOffersTheAccountTheRunBrought) {
  EXPECT_EQ(WalkHeader<CCheckDlg>(kBank, u"4250.75|4130.40", kReserve, u"500.00"), kReserve);
  EXPECT_EQ(WalkHeader<CCreditCardChargeDlg>(kCard, u"-318.40|-318.40", kFleet, u"-12.00"), kFleet);
}

// Pay Bill offers the account the run added too, with its balance; the
// one shown before the run stays.
TEST_F(RoadsToolsync11AccountsTest, PayBillOffersTheAccountTheRunBrought) {
  std::u16string kept, chosen;
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CPayBillDlg::kAccountBox, kBank);
    RunFromTheToolMenu(dialog);
    kept = ItemText(dialog, CPayBillDlg::kAccountBox);
    chosen = ChooseAndTurn(dialog, CPayBillDlg::kAccountBox, CPayBillDlg::kBalanceBox, kReserve);
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  CPayBillDlg screen(nullptr);
  screen.DoModal();
  gwes::test::ClearScripts();
  EXPECT_EQ(kept, kBank);
  EXPECT_EQ(chosen, std::u16string(kReserve) + u"|500.00");
}

// The register entry is stored from the reserve the run added, once.
TEST_F(RoadsToolsync11AccountsTest, ARegisterEntryIsStoredOnTheAccountTheRunBrought) {
  std::u16string chosen;
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, kBank);
    Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Rent");
    Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Bolt Hardware");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, u"25.10");
    RunFromTheToolMenu(dialog);
    chosen = ChooseAndTurn(dialog, CCheckRegisterDlg::kCheckAccountBox, CCheckRegisterDlg::kBalanceBox, kReserve);
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPaymentBox), u"25.10");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    test_support::ExpectNoBoxes();
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  gwes::test::ClearScripts();
  // The register's balance box is that of the line's account (Rent).
  EXPECT_EQ(chosen, std::u16string(kReserve) + u"|7200.00");
  ASSERT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
  ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID, [&](const CRecord& entry, DWORD) {
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_CHECK_ACCOUNT)), kReserve);
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_ACCOUNT)), u"Rent");
    EXPECT_EQ(Str(entry.FormatValue(REGISTER_PAYMENT, 2)), u"25.10");
  });
}

}  // namespace
