// Roads of an account's balance: what the chart of accounts and the check
// register show after checks, card charges, deposits and register entries
// went up is the balance the server holds, to the cent.
#include "app/server_commands.h"
#include "banking/chart_of_accounts_dlg.h"
#include "banking/check_register_dlg.h"
#include "company_fixture.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"

#include <map>
#include <string>

using namespace banking_test;

namespace {

constexpr const char16_t* kBank = u"Harbour Savings Checking";  // 4250.75 in the demo company
constexpr const char16_t* kCard = u"Business Card";             // -318.40

class RoadsBalancesTest : public test_support::WithServer<CompanyTest> {
 protected:
  void SetUp() override {
    WithServer::SetUp();
    AddCompanyLists();
    // The handheld holds the server's accounts, as a first run leaves them.
    ChartBalances(true);
  }

  // The chart of accounts' balance of each account, after its Download
  // when asked.
  std::map<std::u16string, std::u16string> ChartBalances(bool download) {
    std::map<std::u16string, std::u16string> balances;
    if (download) LetProgressRun(1);
    CChartOfAccountsDlg chart(nullptr);
    gwes::test::OnModal(CChartOfAccountsDlg::kPortraitTemplate, [&](HWND dialog) {
      if (download) gwes::test::Command(dialog, CChartOfAccountsDlg::kCmdDownload);
      for (int row = 1; row < chart.m_grid.GetRowCount(); ++row)
        balances[Str(chart.m_grid.GetItemText(row, 0))] = Str(chart.m_grid.GetItemText(row, 2));
      gwes::test::Command(dialog, CChartOfAccountsDlg::kCmdExit);
    });
    chart.DoModal();
    return balances;
  }
  // The balance the check register shows for the account chosen in it.
  static std::u16string RegisterBalance(const char16_t* account) {
    std::u16string balance;
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CCheckRegisterDlg::kAccountBox, account);
      balance = ItemText(dialog, CCheckRegisterDlg::kBalanceBox);
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
    return balance;
  }
  // A register entry of the bank account typed on the screen.
  static void EnterInRegister(int nAmountBox, const char16_t* amount) {
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, kBank);
      Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Rent");
      Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Bolt Hardware");
      SetDlgItemTextW(dialog, nAmountBox, amount);
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  }
  // A check or card charge of one line, saved and waiting for upload.
  template <class TRecord>
  void PutBankingDocument(CTable& table, const char16_t* account, double total) {
    TRecord document;
    document.SetShortById(BANKING_PDAID, static_cast<short>(app_->NextTransactionId()));
    document.SetShortById(BANKING_STATUS, DOC_LOCAL);
    document.SetStringById(BANKING_FROM, u"Bolt Hardware");
    document.SetStringById(BANKING_ACCOUNT, account);
    document.SetDoubleById(BANKING_TOTAL, total);
    document.m_items.Add(Line(u"PAPER", 1, total));
    document.m_bValid = TRUE;
    ASSERT_TRUE(table.Open(0));
    ASSERT_TRUE(table.SaveRecord(&document));
  }
  // A received payment of Acme's, sent, and its deposit into the account
  // as the deposit screen stores it.
  void PutDeposit(const char16_t* account, double amount) {
    LetProgressRun(1);
    const short id = SendPayment(amount);
    CReceivePaymentRecord payment;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, id, TRUE));
    ASSERT_FALSE(payment.GetStringValue(PAYMENT_TXN_ID).IsEmpty());
    CPaymentDepositRecord deposit;
    deposit.ClearValues();
    deposit.SetShortById(DEPOSIT_PDAID, static_cast<short>(app_->NextTransactionId()));
    deposit.SetShortById(DEPOSIT_STATUS, DOC_LOCAL);
    deposit.SetStringById(DEPOSIT_ACCOUNT, account);
    deposit.SetStringById(DEPOSIT_CUSTOMER, u"Acme");
    deposit.SetStringById(DEPOSIT_AMOUNT, payment.FormatValue(PAYMENT_AMOUNT, 2));
    deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, id);
    deposit.SetStringById(DEPOSIT_PAYMENT_TXN_ID, payment.GetStringValue(PAYMENT_TXN_ID));
    deposit.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  }
  // The bank account's balance as this handheld holds it.
  void HoldBankBalance(double balance) {
    CAccountRecord account;
    ASSERT_TRUE(app_->m_accountTable.FindByString(&account, LIST_FULLNAME, kBank, TRUE));
    account.SetDoubleById(ACCOUNT_BALANCE, balance);
    ASSERT_TRUE(app_->m_accountTable.SaveRecord(&account));
  }
  void SyncRun() {
    app_->m_bActiveSyncUpload = TRUE;
    app_->m_bActiveSyncDownload = TRUE;
    LetProgressRun(1);
    ActiveSyncRun(*app_);
  }
};

// Each kind moves the account it names: a check and a register payment
// out of the bank, a deposit and a register deposit into it, a card charge
// onto the card; typed to fractions of a cent, each by what it shows. The
// run brings the accounts down after them, so the register and the chart
// show the new balance at once, the same as the chart's Download fetches.
TEST_F(RoadsBalancesTest, AfterTheRunTheRegisterAndTheChartShowEachDocumentInTheBalance) {
  EXPECT_EQ(RegisterBalance(kBank), u"4250.75");
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);
  PutBankingDocument<CCardChargeRecord>(app_->m_cardChargeTable, kCard, 45.10);
  PutDeposit(kBank, 60.20);
  EnterInRegister(CCheckRegisterDlg::kPaymentBox, u"40.105");
  EnterInRegister(CCheckRegisterDlg::kDepositBox, u"250.004");
  SyncRun();
  test_support::ExpectNoBoxes();

  // 4250.75 - 120.35 + 60.20 - 40.11 + 250.00
  EXPECT_EQ(RegisterBalance(kBank), u"4400.49");
  EXPECT_EQ(RegisterBalance(kCard), u"-363.50");
  std::map<std::u16string, std::u16string> chart = ChartBalances(false);
  EXPECT_EQ(chart[kBank], u"4400.49");
  EXPECT_EQ(chart[kCard], u"-363.50");
  EXPECT_EQ(chart[u"Rent"], u"7200.00");  // what the entries are booked against is not the register's

  // Nothing waits: the next run neither sends nor fetches the accounts again.
  const size_t listed = server_.Requests(CMD_LIST_ACCOUNTS).size();
  SyncRun();
  EXPECT_EQ(server_.Requests(CMD_LIST_ACCOUNTS).size(), listed);
  chart = ChartBalances(true);
  EXPECT_EQ(chart[kBank], u"4400.49");
  EXPECT_EQ(chart[kCard], u"-363.50");
}

// A check whose answer was cut is sent again as it was by the next run; the
// server took it once and the balance moves once.
TEST_F(RoadsBalancesTest, ACheckWhoseAnswerWasLostTakesItsTotalOutOnce) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 99.99);
  server_.Script(R"({"178": [{"cutAfterBytes": 150}]})");
  SyncRun();
  ASSERT_FALSE(test_support::TakeBoxes().empty());
  EXPECT_EQ(RegisterBalance(kBank), u"4150.76");  // the server took it; only its answer was lost
  SyncRun();
  test_support::ExpectNoBoxes();
  ASSERT_EQ(server_.Requests(178).size(), 2u);
  EXPECT_EQ(RegisterBalance(kBank), u"4150.76");
  EXPECT_EQ(ChartBalances(true)[kBank], u"4150.76");
}

// A check written on one handheld and a deposit on another, each sent by
// its full run: the second handheld's run shows both; the first, whose own
// run came before the deposit, shows it after the chart's Download.
TEST_F(RoadsBalancesTest, ACheckOnOneHandheldAndADepositOnAnotherShowTheServersBalanceOnBoth) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 310.45);
  SyncRun();
  EXPECT_EQ(RegisterBalance(kBank), u"3940.30");

  // The other handheld holds no check and the accounts as they were before it.
  ASSERT_TRUE(app_->m_checkTable.Delete());
  HoldBankBalance(4250.75);
  PutDeposit(kBank, 75.05);
  SyncRun();
  test_support::ExpectNoBoxes();
  EXPECT_EQ(RegisterBalance(kBank), u"4015.35");
  EXPECT_EQ(ChartBalances(false)[kBank], u"4015.35");

  // Back on the first handheld, with the accounts its own run brought down.
  HoldBankBalance(3940.30);
  EXPECT_EQ(RegisterBalance(kBank), u"3940.30");
  EXPECT_EQ(ChartBalances(true)[kBank], u"4015.35");
  EXPECT_EQ(RegisterBalance(kBank), u"4015.35");
  test_support::ExpectNoBoxes();
}

}  // namespace
