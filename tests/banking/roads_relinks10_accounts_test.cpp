// A check and a card charge waiting to go on accounts the server renames
// meanwhile: the chart's download moves each to the account as the server
// now names it, its header shows that account with its balance (the screen
// turned), and each is sent once; the renamed account moves once, by the
// document. An expense line on a renamed account follows it the same way.
#include "app/server_commands.h"
#include "balances_fixture.h"
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "../support/screen_rotation.h"
#include "../support/server_sql.h"

#include <string>
#include <vector>

using namespace banking_test;

namespace {

using Lines = CTransactionItemsDlg;

class RoadsRelinks10AccountsTest : public BalancesWithServerTest {
 protected:
  // The account renamed on the server and the handheld's accounts brought
  // down again.
  void RenameOnServer(const std::string& from, const std::string& to) {
    test_support::RenameListEntry(server_.dataDir(), "account", from, to);
    ChartBalances(true);
  }
  // Upload on the list: the state the list then shows of its document.
  template <class TList>
  static std::u16string UploadOnList() {
    std::u16string state;
    gwes::test::OnModal(TList::kPortraitTemplate, [&](HWND list) {
      LetProgressRun(2);
      gwes::test::Command(list, TList::kCmdUpload);
      gwes::test::ClearScripts();
      state = ItemText(list, CBankingListDlg::kState);
      gwes::test::Command(list, TList::kCmdExit);
    });
    TList list(nullptr);
    list.DoModal();
    return state;
  }
  // Edit on the list, the header opened from the line-item screen: what it
  // shows of the account, then the other account chosen, the screen
  // turned and turned back, and both screens saved.
  template <class TList, class THeader>
  static std::u16string MoveOnScreens(const char16_t* to) {
    std::u16string shown;
    gwes::test::OnModal(TList::kPortraitTemplate, [](HWND list) { gwes::test::Command(list, TList::kCmdEdit); });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      gwes::test::OnModal(THeader::kPortraitTemplate, [&](HWND header) {
        shown = ItemText(header, CBankingHeaderDlg::kAccountBox) + u"|" +
                ItemText(header, CBankingHeaderDlg::kBalanceBox);
        Choose(header, CBankingHeaderDlg::kAccountBox, to);
        test_support::Rotate(DMDO_90);
        shown += u" then " + ItemText(header, CBankingHeaderDlg::kAccountBox) + u"|" +
                 ItemText(header, CBankingHeaderDlg::kBalanceBox);
        test_support::Rotate(DMDO_0);
        gwes::test::Command(header, THeader::kCmdSave);
      });
      gwes::test::Command(dialog, Lines::kHeaderButton);
      gwes::test::Command(dialog, Lines::kCmdSave);
      EndDialog(dialog, IDOK);
    });
    TList list(nullptr);
    list.DoModal();
    return shown;
  }
  // The one check's expense lines as stored: "account|amount".
  std::vector<std::u16string> StoredExpenseLines() {
    CCheckRecord stored;
    ForEachInKeyOrder(app_->m_checkTable, BANKING_PDAID, [&](const CRecord& held, DWORD) {
      app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, held.GetShortValue(BANKING_PDAID), TRUE);
    });
    std::vector<std::u16string> lines;
    for (INT_PTR i = 0; i < stored.m_expenses.GetSize(); ++i)
      lines.push_back(Str(stored.m_expenses[i].GetStringValue(LINE_CODE)) + u"|" +
                      Str(stored.m_expenses[i].FormatValue(LINE_PRICE, 2)));
    return lines;
  }
  std::u16string StoredAccount(CTable& table) {
    std::u16string account;
    ForEachInKeyOrder(table, BANKING_PDAID,
                      [&](const CRecord& document, DWORD) { account = Str(document.GetStringValue(BANKING_ACCOUNT)); });
    return account;
  }
};

TEST_F(RoadsRelinks10AccountsTest, DocumentsOnAccountsRenamedOnTheServerFollowThemAndAreSentOnce) {
  PutBankingDocument<CCheckRecord>(app_->m_checkTable, kBank, 120.35);
  PutBankingDocument<CCardChargeRecord>(app_->m_cardChargeTable, kCard, 45.10);
  RenameOnServer("Harbour Savings Checking", "Harbour Main Checking");
  RenameOnServer("Business Card", "Business Visa");
  EXPECT_EQ(StoredAccount(app_->m_checkTable), u"Harbour Main Checking");
  EXPECT_EQ(StoredAccount(app_->m_cardChargeTable), u"Business Visa");

  // The new name as stored (a header opens with no balance shown), the
  // server's balance once chosen.
  EXPECT_EQ((MoveOnScreens<CCheckListDlg, CCheckDlg>(u"Harbour Main Checking")),
            u"Harbour Main Checking| then Harbour Main Checking|4250.75");
  EXPECT_EQ((MoveOnScreens<CCreditCardChargeListDlg, CCreditCardChargeDlg>(u"Business Visa")),
            u"Business Visa| then Business Visa|-318.40");
  EXPECT_EQ(StoredAccount(app_->m_checkTable), u"Harbour Main Checking");
  EXPECT_EQ(StoredAccount(app_->m_cardChargeTable), u"Business Visa");

  EXPECT_EQ(UploadOnList<CCheckListDlg>(), u"Sent");
  EXPECT_EQ(UploadOnList<CCreditCardChargeListDlg>(), u"Sent");
  test_support::ExpectNoBoxes();
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CHECK).size(), 1u);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CARD_CHARGE).size(), 1u);
  EXPECT_NE(server_.Requests(CMD_UPLOAD_CHECK).back().find("Harbour Main Checking"), std::string::npos);
  EXPECT_NE(server_.Requests(CMD_UPLOAD_CARD_CHARGE).back().find("Business Visa"), std::string::npos);
  std::map<std::u16string, std::u16string> chart = ChartBalances(true);
  EXPECT_EQ(chart[u"Harbour Main Checking"], u"4130.40");
  EXPECT_EQ(chart[u"Business Visa"], u"-363.50");
  EXPECT_EQ(chart.count(kBank), 0u);
}

// A check's expense line on a sub-account the server renamed: the chart's
// download moves it, the line screen shows it there (turned too), and the
// check goes up with the line on the renamed account.
TEST_F(RoadsRelinks10AccountsTest, AnExpenseLineOnARenamedAccountFollowsIt) {
  CCheckRecord check;
  check.SetShortById(BANKING_PDAID, static_cast<short>(app_->NextTransactionId()));
  check.SetShortById(BANKING_STATUS, DOC_LOCAL);
  check.SetStringById(BANKING_FROM, u"Bolt Hardware");
  check.SetStringById(BANKING_ACCOUNT, kBank);
  check.SetDoubleById(BANKING_TOTAL, 600);
  check.m_expenses.Add(Line(u"Rent:Shop Rent", 0, 600, u"May"));
  check.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_checkTable.SaveRecord(&check));
  RenameOnServer("Rent:Shop Rent", "Rent:Store Rent");
  EXPECT_EQ(StoredExpenseLines(), std::vector<std::u16string>{u"Rent:Store Rent|600.00"});

  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [](HWND list) { gwes::test::Command(list, CCheckListDlg::kCmdEdit); });
  gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
    Lines& screen = *static_cast<Lines*>(CWnd::FromHandle(dialog));
    ShowLines(dialog, Lines::kExpenseLines);
    EXPECT_EQ(Str(screen.m_grid.GetItemText(1, Lines::kColAccount)), u"Rent:Store Rent");
    test_support::Rotate(DMDO_90);
    EXPECT_EQ(Str(screen.m_grid.GetItemText(1, Lines::kColAccount)), u"Rent:Store Rent");
    test_support::Rotate(DMDO_0);
    gwes::test::Command(dialog, Lines::kCmdSave);
    EndDialog(dialog, IDOK);
  });
  CCheckListDlg(nullptr).DoModal();
  EXPECT_EQ(StoredExpenseLines(), std::vector<std::u16string>{u"Rent:Store Rent|600.00"});
  EXPECT_EQ(UploadOnList<CCheckListDlg>(), u"Sent");
  test_support::ExpectNoBoxes();
  EXPECT_NE(server_.Requests(CMD_UPLOAD_CHECK).back().find("Rent:Store Rent"), std::string::npos);
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_CHECK).back().find("Shop Rent"), std::string::npos);
}

}  // namespace
