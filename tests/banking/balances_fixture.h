// Set-up for the roads of an account's balance through the real sync path:
// the server's accounts held here, banking documents saved as their screens
// save them, and what the register and the chart of accounts show.
#pragma once

#include "banking/chart_of_accounts_dlg.h"
#include "banking/check_register_dlg.h"
#include "company_fixture.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"
#include "store/document_status.h"
#include "../support/message_boxes.h"
#include "../support/server_sql.h"

#include <map>
#include <string>

namespace banking_test {

constexpr const char16_t* kBank = u"Harbour Savings Checking";  // 4250.75 in the demo company
constexpr const char16_t* kCard = u"Business Card";             // -318.40

class BalancesWithServerTest : public test_support::WithServer<CompanyTest> {
 protected:
  void SetUp() override {
    WithServer::SetUp();
    AddCompanyLists();
    // The handheld holds the server's accounts, as a first run leaves them.
    ChartBalances(true);
  }

  // An account the server adds to its chart, not yet on the handheld.
  void AddAccountOnServer(const std::string& name, const std::string& listId, const std::string& type,
                          const std::string& balance) {
    test_support::ExecCompanySql(server_.dataDir(),
                                 "INSERT INTO list_records(kind, full_name, fields) VALUES('account', '" + name +
                                     "', '[[\"EX_FullName\",\"" + name + "\"],[\"EX_ListID\",\"" + listId +
                                     "\"],[\"Name\",\"" + name + "\"],[\"Type\",\"" + type + "\"],[\"Balance\",\"" +
                                     balance + "\"]]')");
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
    PutDepositOf(SendPayment(amount), account);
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

}  // namespace banking_test
