// Roads of an account's balance: what the chart of accounts and the check
// register show after checks, card charges, deposits and register entries
// went up is the balance the server holds, to the cent.
#include "app/server_commands.h"
#include "balances_fixture.h"

using namespace banking_test;

namespace {

class RoadsBalancesTest : public BalancesWithServerTest {};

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
