// Checks and credit card charges from the Company page: the header, then
// the line-item screen with the header in its document; the header's stop
// by Exit and List; its re-edit from the line-item screen; and the card
// account that the next new charge starts on.
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"

using namespace banking_test;

namespace {

// Scripts the check and card charge headers and the line-item screen behind them, then reads the
// outcome from the tables or from the dialog object. Tests of the whole path open the screens
// through a zone of the Company page; the others build a dialog themselves, so that its members
// can be read after it closes. A script has to be registered before the action that opens its
// dialog, because that action returns only when the dialog has ended. The lists added in SetUp
// supply the accounts and payees that the scripts choose.
class BankingDocumentsTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  // For screens the program creates itself, where the test has only a window handle. The cast is
  // unchecked, so the handle must be that of an open line-item screen.
  static CTransactionItemsDlg& Screen(HWND dialog) {
    return *static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
  }
};

// As a person writes a check: the header, then an item line and an expense
// line on the line-item screen, saved into the check table.
TEST_F(BankingDocumentsTest, ACheckWithItemAndExpenseLinesIsWrittenFromZone21) {
  // The check is looked up at the end under the counter's value from before it was written, so the
  // value is taken here.
  const int id = app_->m_nTransactionId;
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, u"Checking");
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kBalanceBox), u"1520.25");
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
    SetDlgItemTextW(dialog, CBankingHeaderDlg::kRefBox, u"1001");
    SetDlgItemTextW(dialog, CBankingHeaderDlg::kMemoBox, u"Shop supplies");
    SetDate(dialog, 2005, 3, 7);
    gwes::test::ScreenshotsInBothOrientations("check_header");
    gwes::test::Command(dialog, CCheckDlg::kCmdSave);
  });
  // Choosing the zone runs the header and then this screen in one call, so both scripts are
  // registered ahead of it.
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    CTransactionItemsDlg& screen = Screen(dialog);
    EXPECT_EQ(screen.m_nKind, TXN_CHECK);
    EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"Bolt Hardware");
    // Setting a combo's selection from code sends no change notice, so the handler that switches
    // the lines is called by hand.
    screen.m_contentCombo.SetCurSel(CTransactionItemsDlg::kItemLines);
    screen.OnContentType();
    screen.StoreLine(1, Line(u"PAPER", 2, 4.5, u"Copy paper"));
    screen.m_contentCombo.SetCurSel(CTransactionItemsDlg::kExpenseLines);
    screen.OnContentType();
    // Lines count from 1 for each kind, and the content chosen just before decides that this one
    // is an expense.
    screen.StoreLine(1, Line(u"Utilities", 0, 30, u"Power"));
    gwes::test::ScreenshotsInBothOrientations("transaction_items_check_expenses");
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    // Ends the modal loop, so that ChooseCompanyZone below can return.
    screen.EndDialog(IDOK);
  });
  ChooseCompanyZone(CenterZone::CompanyChecks);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  CCheckRecord check;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE));
  EXPECT_EQ(Str(check.GetStringValue(BANKING_FROM)), u"Bolt Hardware");
  EXPECT_EQ(Str(check.GetStringValue(BANKING_ACCOUNT)), u"Checking");
  EXPECT_EQ(Str(check.GetStringValue(BANKING_DATE)), u"2005-03-07");
  EXPECT_EQ(Str(check.GetStringValue(BANKING_REF_NO)), u"1001");
  EXPECT_EQ(Str(check.GetStringValue(BANKING_NOTES)), u"Shop supplies");
  // The check list shows status 1 as "Local": saved on the handheld and not yet sent.
  EXPECT_EQ(check.GetShortValue(BANKING_STATUS), 1);
  // Two packs of paper at 4.50 make 9, and the power expense adds 30.
  EXPECT_DOUBLE_EQ(check.GetDoubleValue(BANKING_TOTAL), 39.0);
  ASSERT_EQ(check.m_items.GetSize(), 1);
  ASSERT_EQ(check.m_expenses.GetSize(), 1);
  EXPECT_EQ(Str(check.m_expenses[0].GetStringValue(LINE_CODE)), u"Utilities");
}

// Exit goes on only with a payee; List goes to the list; neither opens the
// line-item screen, which nothing here is scripted for.
TEST_F(BankingDocumentsTest, ExitWithoutAPayeeAndListOpenNoLineItemScreen) {
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate,
                      [](HWND dialog) { gwes::test::Command(dialog, CCheckDlg::kCmdExit); });
  ChooseCompanyZone(CenterZone::CompanyChecks);
  gwes::test::OnModal(CCreditCardChargeDlg::kPortraitTemplate,
                      [](HWND dialog) { gwes::test::Command(dialog, CCreditCardChargeDlg::kCmdList); });
  // The List command closes the header in favour of this second dialog, so its script too must be
  // ready before the zone is chosen.
  gwes::test::OnModal(CCreditCardChargeListDlg::kPortraitTemplate, [](HWND list) {
    EXPECT_EQ(gwes::test::WindowText(list), u"Credit Card Charges List");
    gwes::test::Command(list, CCreditCardChargeListDlg::kCmdExit);
  });
  ChooseCompanyZone(CenterZone::CompanyCardCharges);
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  EXPECT_EQ(app_->m_checkTable.HasRows(), 0);
  EXPECT_EQ(app_->m_cardChargeTable.HasRows(), 0);
}

TEST_F(BankingDocumentsTest, ExitOnANewCheckWithAPayeeTakesTheDateShown) {
  CCheckDlg header(nullptr);
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    SetDate(dialog, 2026, 12, 3);
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Ada Park");
    gwes::test::Command(dialog, CCheckDlg::kCmdExit);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  EXPECT_EQ(Str(header.m_strDateText), u"2026-12-03");
  // Exit and Save both end the header with IDOK, so this flag is what tells a caller whether the
  // lines come next: FALSE with a payee, TRUE when Exit finds none.
  EXPECT_FALSE(header.m_bSkipLines);
}

TEST_F(BankingDocumentsTest, APayeeTypedButNotChosenKeepsTheHeaderOpen) {
  CCheckDlg header(nullptr);
  // The header opens with a payee already set, so what is tested is the typed text that replaces
  // it and matches no chosen entry.
  header.m_strPayee = u"Acme";
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    TypeName(dialog, CBankingHeaderDlg::kPayeeBox, u"Acme Ltd");
    gwes::test::Command(dialog, CCheckDlg::kCmdSave);
    EXPECT_TRUE(IsWindowVisible(dialog));
    gwes::test::Command(dialog, CCheckDlg::kCmdExit);
    EXPECT_TRUE(IsWindowVisible(dialog));
    // Choosing an entry from the box settles the payee, after which the same Exit goes through.
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Ada Park");
    gwes::test::Command(dialog, CCheckDlg::kCmdExit);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  // One box for the refused Save and one for the refused Exit; the last Exit adds none.
  EXPECT_EQ(wince::MessageBoxTranscript().size(), 2u);
  EXPECT_EQ(Str(header.m_strPayee), u"Ada Park");
  EXPECT_FALSE(header.m_bSkipLines);
}

// The header button hands the document's header, date and total in; Exit
// and Save both give back the date the picker shows, which starts on the
// document's own.
TEST_F(BankingDocumentsTest, TheHeaderReEditedFromTheLineItemScreen) {
  // Both commands are run with the date changed and with it left alone, as each must hand back the
  // picker's date in either case.
  const struct {
    UINT command;
    bool newDate;
  } cases[] = {{CCheckDlg::kCmdExit, false}, {CCheckDlg::kCmdExit, true},
               {CCheckDlg::kCmdSave, false}, {CCheckDlg::kCmdSave, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << (c.newDate ? ", a new date" : ", the date left"));
    CTransactionItemsDlg screen(nullptr);
    screen.m_nKind = TXN_CHECK;
    screen.m_check.SetStringById(BANKING_FROM, u"Acme");
    screen.m_check.SetStringById(BANKING_ACCOUNT, u"Savings");
    screen.m_check.SetStringById(BANKING_DATE, u"2004-01-02");
    screen.m_check.SetStringById(BANKING_REF_NO, u"77");
    screen.m_check.SetDoubleById(BANKING_TOTAL, 12.5);
    screen.m_check.m_items.Add(Line(u"PAPER", 1, 12.5));
    screen.m_check.m_bValid = TRUE;
    // Makes the screen work on the document filled in above, which was never stored in a table.
    screen.m_bUseGivenDocument = TRUE;
    gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
      // Registered from inside the running script, because the header opens only when the button
      // is pressed further down.
      gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND header) {
        EXPECT_EQ(ItemText(header, CBankingHeaderDlg::kAmountBox), u"12.50");
        EXPECT_EQ(ItemText(header, CBankingHeaderDlg::kAccountBox), u"Savings");
        EXPECT_EQ(ItemText(header, CBankingHeaderDlg::kBalanceBox), u"");  // until one is chosen
        if (c.newDate) SetDate(header, 2005, 3, 7);
        Choose(header, CBankingHeaderDlg::kPayeeBox, u"Parish Hall");
        gwes::test::Command(header, c.command);
      });
      gwes::test::Command(dialog, CTransactionItemsDlg::kHeaderButton);
      // The button's command returns after the header has closed, so its caption already carries
      // the new payee.
      EXPECT_EQ(ItemText(dialog, CTransactionItemsDlg::kHeaderButton), u"Parish Hall");
      screen.EndDialog(IDCANCEL);
    });
    screen.DoModal();
    // The screen was cancelled, yet the date is there: the header writes into the screen's
    // document, not into the table.
    EXPECT_EQ(Str(screen.m_check.GetStringValue(BANKING_DATE)), c.newDate ? u"2005-03-07" : u"2004-01-02");
    EXPECT_EQ(Str(screen.m_check.GetStringValue(BANKING_ACCOUNT)), u"Savings");
    EXPECT_EQ(Str(screen.m_check.GetStringValue(BANKING_REF_NO)), u"77");
  }
}

TEST_F(BankingDocumentsTest, ANewChargeStartsOnTheCardOfTheLastOneSaved) {
  CCreditCardChargeDlg first(nullptr);
  gwes::test::OnModal(CCreditCardChargeDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kAccountBox), u"");
    // The check header offers Checking from the same lists, so a single entry here shows that the
    // box is narrowed to card accounts.
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CBankingHeaderDlg::kAccountBox), CB_GETCOUNT, 0, 0), 1);
    Choose(dialog, CBankingHeaderDlg::kAccountBox, u"Visa Business");
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kBalanceBox), u"-318.40");
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Acme");
    gwes::test::ScreenshotsInBothOrientations("credit_card_charge_header");
    gwes::test::Command(dialog, CCreditCardChargeDlg::kCmdSave);
  });
  EXPECT_EQ(first.DoModal(), IDOK);

  // A fresh object has no account of its own, so the name it shows can only come from what the
  // application remembered at the last save.
  CCreditCardChargeDlg next(nullptr);
  gwes::test::OnModal(CCreditCardChargeDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kAccountBox), u"Visa Business");
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kBalanceBox), u"");
    // The account is emptied before leaving, to show that a header stopped without a payee does
    // not overwrite the remembered card.
    TypeName(dialog, CBankingHeaderDlg::kAccountBox, u"");
    gwes::test::Command(dialog, CCreditCardChargeDlg::kCmdExit);  // no payee: stop, nothing stored
  });
  EXPECT_EQ(next.DoModal(), IDOK);
  EXPECT_TRUE(next.m_bSkipLines);
  EXPECT_EQ(Str(app_->GetLastInput(CCreditCardChargeDlg::kLastCardAccount)), u"Visa Business");

  // An account set before opening, as for a charge being edited, takes precedence over the
  // remembered Visa Business.
  CCreditCardChargeDlg edited(nullptr);
  edited.m_strAccount = u"Amex";
  gwes::test::OnModal(CCreditCardChargeDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kAccountBox), u"Amex");
    gwes::test::Command(dialog, CCreditCardChargeDlg::kCmdExit);
  });
  edited.DoModal();
}

}  // namespace
