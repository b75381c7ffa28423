// The Chart of Accounts: accounts in name order with sub-accounts indented
// and every balance shown with its sign, and Clear emptying the accounts
// and their download mark so that the next download fetches them all.
#include "app/settings_store.h"
#include "banking/chart_of_accounts_dlg.h"
#include "company_fixture.h"

using namespace banking_test;

namespace {

class ChartOfAccountsTest : public CompanyTest {
 protected:
  static std::vector<std::u16string> Column(CChartOfAccountsDlg& chart, int col) {
    std::vector<std::u16string> texts;
    for (int row = 1; row < chart.m_grid.GetRowCount(); ++row) texts.push_back(Str(chart.m_grid.GetItemText(row, col)));
    return texts;
  }
};

TEST(ChartAccountNameTest, ASubAccountShowsItsOwnNameIndented) {
  const struct {
    const char16_t* full;
    const char16_t* shown;
  } cases[] = {
      {u"Expenses", u"Expenses"},
      {u"Expenses:Office", u"   Office"},
      {u"Expenses:Office:Paper", u"   Paper"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::u16string(ChartAccountName(c.full)), c.shown) << Utf8(c.full);
}

// A balance shows with its sign from 0.001 away from zero; nearer zero the
// cell stays empty rather than "0.00" or "-0.00".
TEST_F(ChartOfAccountsTest, AccountsInNameOrderWithBalancesNearZeroLeftEmpty) {
  AddAccount(u"Utilities", u"Expense", 1234.5);
  AddAccount(u"checking", u"Bank", 0);
  AddAccount(u"Accounts Payable", u"AccountsPayable", -80);
  AddAccount(u"Expenses:Office:Paper", u"Expense", 0.0004);
  AddAccount(u"Petty Cash", u"Bank", -0.0004);
  AddAccount(u"Postage", u"Expense", 0.001);
  CChartOfAccountsDlg chart(nullptr);
  gwes::test::OnModal(CChartOfAccountsDlg::kPortraitTemplate, [&](HWND) {
    EXPECT_EQ(Column(chart, 0), (std::vector<std::u16string>{u"Accounts Payable", u"checking", u"   Paper",
                                                             u"Petty Cash", u"Postage", u"Utilities"}));
    EXPECT_EQ(Column(chart, 1), (std::vector<std::u16string>{u"AccountsPayable", u"Bank", u"Expense", u"Bank",
                                                             u"Expense", u"Expense"}));
    EXPECT_EQ(Column(chart, 2), (std::vector<std::u16string>{u"-80.00", u"", u"", u"", u"0.00", u"1234.50"}));
    gwes::test::ScreenshotsInBothOrientations("chart_of_accounts");
    gwes::test::Command(chart.GetSafeHwnd(), CChartOfAccountsDlg::kCmdExit);
  });
  EXPECT_EQ(chart.DoModal(), IDCANCEL);
}

// The Company page offers the accounts when none are stored; Clear then
// empties them, their pick lists and their mark, and Download fetches the
// whole list again.
TEST_F(ChartOfAccountsTest, ClearEmptiesTheAccountsAndTheNextDownloadFetchesThemAll) {
  TestServer server;
  server.Start(*app_);
  wince::ScriptMessageBoxAnswer(IDYES);
  LetProgressRun(2);
  std::vector<std::u16string> names, balances;
  gwes::test::OnModal(CChartOfAccountsDlg::kPortraitTemplate, [&](HWND dialog) {
    CChartOfAccountsDlg* chart = static_cast<CChartOfAccountsDlg*>(CWnd::FromHandle(dialog));
    names = Column(*chart, 0);
    balances = Column(*chart, 2);
    ASSERT_GT(app_->GetBankAccountList()->GetSize(), 0);
    gwes::test::Command(dialog, CChartOfAccountsDlg::kCmdClear);
    EXPECT_EQ(chart->m_grid.GetRowCount(), 1);
    EXPECT_EQ(app_->GetBankAccountList()->GetSize(), 0);
    EXPECT_EQ(CSettingsStore::GetInt(u"download", u"lastIDItem156", -1), 0);
    gwes::test::Command(dialog, CChartOfAccountsDlg::kCmdDownload);
    EXPECT_EQ(Column(*chart, 0), names);
    gwes::test::Command(dialog, CChartOfAccountsDlg::kCmdExit);
  });
  ChooseCompanyZone(CenterZone::CompanyChartOfAccounts);
  ASSERT_FALSE(wince::MessageBoxTranscript().empty());
  EXPECT_NE(wince::MessageBoxTranscript()[0].text.find(u"BQ needs to download [account"), std::u16string::npos);
  EXPECT_EQ(server.Requests(156).size(), 2u);
  ASSERT_FALSE(names.empty());
  const auto at = [&](const char16_t* name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return balances[i];
    return std::u16string(u"(missing)");
  };
  EXPECT_EQ(at(u"Business Card"), u"-318.40");
  EXPECT_EQ(at(u"   Card Fees"), u"");
  EXPECT_EQ(at(u"Harbour Savings Checking"), u"4250.75");
  EXPECT_EQ(app_->GetBankAccountList()->GetSize(), 1);
}

}  // namespace
