// Roads of a check or card charge on the handheld: what its header shows
// over the lines being entered, and what its list and the register show.
#include "banking/banking_header_dlg.h"
#include "banking/banking_list_dlg.h"
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "purchasing/transaction_items_dlg.h"

#include "../support/box_turns.h"

#include <functional>
#include "../support/message_boxes.h"

using namespace banking_test;

namespace {

using Lines = CTransactionItemsDlg;

class RoadsBanking9Test : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
  }
  void TearDown() override {
    Rotate(DMDO_0);
    CompanyTest::TearDown();
  }
  static Lines& ScreenOf(HWND dialog) { return *static_cast<Lines*>(CWnd::FromHandle(dialog)); }
  // The Amnt. the header shows when the header button opens it over the
  // lines; the header is left as it was.
  template <class THeader>
  static std::u16string HeaderAmount(HWND lines) {
    std::u16string amount;
    gwes::test::OnModal(THeader::kPortraitTemplate, [&](HWND header) {
      amount = ItemText(header, CBankingHeaderDlg::kAmountBox);
      EndDialog(header, IDCANCEL);
    });
    gwes::test::Command(lines, Lines::kHeaderButton);
    return amount;
  }
  template <class THeader, class TList>
  void ExpectHeaderShowsLinesTotal(CenterZone zone, const char16_t* account);
};

// The header's Amnt. is the total the lines on the screen come to, items
// and expenses: on a new document, and on one opened again from its list
// with a line changed, before either is saved.
template <class THeader, class TList>
void RoadsBanking9Test::ExpectHeaderShowsLinesTotal(CenterZone zone, const char16_t* account) {
  gwes::test::OnModal(THeader::kPortraitTemplate, [&](HWND dialog) {
    Choose(dialog, CBankingHeaderDlg::kAccountBox, account);
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Bolt Hardware");
    gwes::test::Command(dialog, THeader::kCmdSave);
  });
  gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
    Lines& screen = ScreenOf(dialog);
    ShowLines(dialog, Lines::kItemLines);
    screen.StoreLine(1, Line(u"PAPER", 2, 4.5, u"Copy paper"));
    ShowLines(dialog, Lines::kExpenseLines);
    screen.StoreLine(1, Line(u"Utilities", 0, 30.25, u"Power"));
    EXPECT_EQ(ItemText(dialog, Lines::kTotal), u"30.25");  // the expense lines shown
    EXPECT_EQ(HeaderAmount<THeader>(dialog), u"39.25");
    gwes::test::Command(dialog, Lines::kCmdSave);
    screen.EndDialog(IDOK);
  });
  ChooseCompanyZone(zone);

  gwes::test::OnModal(TList::kPortraitTemplate, [](HWND dialog) { gwes::test::Command(dialog, TList::kCmdEdit); });
  gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
    Lines& screen = ScreenOf(dialog);
    EXPECT_EQ(HeaderAmount<THeader>(dialog), u"39.25");
    ShowLines(dialog, Lines::kExpenseLines);
    screen.StoreLine(1, Line(u"Utilities", 0, 12.10, u"Power"));
    EXPECT_EQ(ItemText(dialog, Lines::kTotal), u"12.10");
    EXPECT_EQ(HeaderAmount<THeader>(dialog), u"21.10");
    screen.EndDialog(IDCANCEL);
  });
  TList list(nullptr);
  list.DoModal();
}

TEST_F(RoadsBanking9Test, TheHeaderOverTheLinesShowsWhatTheyComeTo) {
  {
    SCOPED_TRACE("check");
    ExpectHeaderShowsLinesTotal<CCheckDlg, CCheckListDlg>(CenterZone::CompanyChecks, u"Checking");
  }
  {
    SCOPED_TRACE("card charge");
    ExpectHeaderShowsLinesTotal<CCreditCardChargeDlg, CCreditCardChargeListDlg>(CenterZone::CompanyCardCharges,
                                                                              u"Visa Business");
  }
}

// An entry opened again from the register list shows both its amounts as
// stored; a turn, with the screen as it came and with the account list
// dropped down, keeps both, and what is then picked and typed is stored in
// the entry's one row.
TEST_F(RoadsBanking9Test, AReopenedEntryTurnedWithItsAccountListUpStoresWhatItShows) {
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [](HWND dialog) {
    Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
    Choose(dialog, CCheckRegisterDlg::kAccountBox, u"Utilities");
    Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Bolt Hardware");
    SetDate(dialog, CCheckRegisterDlg::kDateBox, 2005, 12, 31);
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, u"40.10");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);

  CCheckRegisterListDlg list(nullptr);
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND dialog) {
    TapCell(dialog, CCheckRegisterListDlg::kGrid, 1, 0);
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [](HWND dialog) {
    using Dlg = CCheckRegisterDlg;
    EXPECT_EQ(ItemText(dialog, Dlg::kPaymentBox), u"40.10");
    EXPECT_EQ(ItemText(dialog, Dlg::kDepositBox), u"0.00");
    test_support::TurnBothWays({.screen = dialog});
    HWND box = GetDlgItem(dialog, Dlg::kAccountBox);
    ASSERT_NE(test_support::DropDown(box), nullptr);
    test_support::TurnBothWays({dialog, test_support::DroppedListOf(box), [box] { return test_support::DropDown(box); }});
    EXPECT_EQ(ItemText(dialog, Dlg::kAccountBox), u"Utilities");
    EXPECT_EQ(ItemText(dialog, Dlg::kPaymentBox), u"40.10");
    EXPECT_EQ(ItemText(dialog, Dlg::kDepositBox), u"0.00");
    Choose(dialog, Dlg::kAccountBox, u"Savings");
    EXPECT_EQ(ItemText(dialog, Dlg::kBalanceBox), u"300.00");
    SetDlgItemTextW(dialog, Dlg::kPaymentBox, u"41.10");
    EXPECT_EQ(ItemText(dialog, Dlg::kDepositBox), u"");
    gwes::test::Command(dialog, Dlg::kCmdSave);
  });
  EXPECT_EQ(list.DoModal(), IDOK);
  ASSERT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
  ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID, [](const CRecord& entry, DWORD) {
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_ACCOUNT)), u"Savings");
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_CHECK_ACCOUNT)), u"Checking");
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_DATE)), u"2005-12-31");
    EXPECT_EQ(Str(entry.FormatValue(REGISTER_PAYMENT, 2)), u"41.10");
    EXPECT_EQ(entry.GetDoubleValue(REGISTER_DEPOSIT), 0.0);
  });
}

// A turn of a list keeps what was chosen on it: the ticked register entry
// and the check shown are the ones that Edit then opens.
TEST_F(RoadsBanking9Test, ATurnedListOpensTheEntryChosenBeforeTheTurn) {
  for (const char16_t* payee : {u"Acme", u"Bolt Hardware", u"Parish Hall"}) {
    gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [payee](HWND dialog) {
      Choose(dialog, CCheckRegisterDlg::kCheckAccountBox, u"Checking");
      Choose(dialog, CCheckRegisterDlg::kPayeeBox, payee);
      SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, u"5");
      gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
    CCheckRecord check;
    check.SetShortById(BANKING_PDAID, static_cast<short>(app_->NextTransactionId()));
    check.SetShortById(BANKING_STATUS, 1);
    check.SetStringById(BANKING_FROM, payee);
    check.SetStringById(BANKING_ACCOUNT, u"Checking");
    check.SetDoubleById(BANKING_TOTAL, 4.5);
    check.m_items.Add(Line(u"PAPER", 1, 4.5));
    check.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkTable.AddRecord(&check));
  }

  CCheckRegisterListDlg registerList(nullptr);
  gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND dialog) {
    TapCell(dialog, CCheckRegisterListDlg::kGrid, 2, 0);
    test_support::TurnBothWays({.screen = dialog});
    EXPECT_EQ(registerList.TickedRow(), 2);
    gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdEdit);
  });
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kPayeeBox), u"Bolt Hardware");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
  });
  registerList.DoModal();

  CCheckListDlg checkList(nullptr);
  gwes::test::OnModal(CCheckListDlg::kPortraitTemplate, [&](HWND dialog) {
    checkList.m_documentBox.SetCurSel(1);
    checkList.ShowSelected();
    test_support::TurnBothWays({.screen = dialog});
    gwes::test::Command(dialog, CCheckListDlg::kCmdEdit);
  });
  gwes::test::OnModal(Lines::kPortraitTemplate, [](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, Lines::kHeaderButton), u"Bolt Hardware");
    EndDialog(dialog, IDCANCEL);
  });
  checkList.DoModal();
}

// A sub-account shows in a box by its own name, indented; tapped, it is
// the account by its full name: its balance shows and the entry keeps it.
TEST_F(RoadsBanking9Test, ASubAccountTappedInABoxIsTakenByItsFullName) {
  AddAccount(u"Checking:Payroll", u"Bank", 75.5);
  AddAccount(u"Utilities:Water", u"Expense", 12.25);
  app_->m_bankAccountNames.RemoveAll();
  const auto tap = [](HWND dialog, int boxId, const char16_t* line) {
    HWND box = GetDlgItem(dialog, boxId);
    const LRESULT option =
        SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(line));
    ASSERT_GE(option, 0) << Utf8(line);
    test_support::TapOption(test_support::DropDown(box), static_cast<int>(option));
    gwes::test::RunFor(100);  // the full name follows the shown line
  };
  gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
    tap(dialog, CCheckRegisterDlg::kCheckAccountBox, u"   Payroll");
    tap(dialog, CCheckRegisterDlg::kAccountBox, u"   Water");
    EXPECT_EQ(ItemText(dialog, CCheckRegisterDlg::kBalanceBox), u"12.25");
    Choose(dialog, CCheckRegisterDlg::kPayeeBox, u"Acme");
    SetDlgItemTextW(dialog, CCheckRegisterDlg::kPaymentBox, u"5");
    gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);
  test_support::ExpectNoBoxes();
  ASSERT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
  ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID, [](const CRecord& entry, DWORD) {
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_CHECK_ACCOUNT)), u"Checking:Payroll");
    EXPECT_EQ(Str(entry.GetStringValue(REGISTER_ACCOUNT)), u"Utilities:Water");
  });

  const int id = app_->m_nTransactionId;
  gwes::test::OnModal(CCheckDlg::kPortraitTemplate, [&](HWND dialog) {
    tap(dialog, CBankingHeaderDlg::kAccountBox, u"   Payroll");
    EXPECT_EQ(ItemText(dialog, CBankingHeaderDlg::kBalanceBox), u"75.50");
    Choose(dialog, CBankingHeaderDlg::kPayeeBox, u"Acme");
    gwes::test::Command(dialog, CCheckDlg::kCmdSave);
  });
  gwes::test::OnModal(Lines::kPortraitTemplate, [](HWND dialog) {
    ScreenOf(dialog).StoreLine(1, Line(u"PAPER", 1, 4.5));
    gwes::test::Command(dialog, Lines::kCmdSave);
    EndDialog(dialog, IDOK);
  });
  ChooseCompanyZone(CenterZone::CompanyChecks);
  test_support::ExpectNoBoxes();
  CCheckRecord check;
  ASSERT_TRUE(app_->m_checkTable.FindByShort(&check, BANKING_PDAID, static_cast<short>(id), TRUE));
  EXPECT_EQ(Str(check.GetStringValue(BANKING_ACCOUNT)), u"Checking:Payroll");
}

// A deposit opened again shows Payment 0.00 beside it. Clearing the 0.00
// away, by Delete or by backspaces, leaves the deposit as it was: an entry
// with one amount emptied holds at most one amount already. Typing a
// payment still empties the deposit.
TEST_F(RoadsBanking9Test, ClearingTheOtherAmountOfAReopenedEntryKeepsItsAmount) {
  using Dlg = CCheckRegisterDlg;
  const struct {
    const char* name;
    std::function<void(HWND dialog)> clear;
  } cases[] = {
      {"selected and deleted",
       [](HWND dialog) {
         SendDlgItemMessageW(dialog, Dlg::kPaymentBox, EM_SETSEL, 0, -1);
         gwes::test::Key(VK_DELETE);
       }},
      {"backspaced",
       [](HWND dialog) {
         SendDlgItemMessageW(dialog, Dlg::kPaymentBox, EM_SETSEL, 4, 4);
         for (int i = 0; i < 4; ++i) gwes::test::Key(VK_BACK);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app_->m_checkRegisterTable.Delete();
    gwes::test::OnModal(Dlg::kPortraitTemplate, [](HWND dialog) {
      Choose(dialog, Dlg::kCheckAccountBox, u"Checking");
      Choose(dialog, Dlg::kPayeeBox, u"Acme");
      SetDlgItemTextW(dialog, Dlg::kDepositBox, u"250");
      gwes::test::Command(dialog, Dlg::kCmdSave);
    });
    ChooseCompanyZone(CenterZone::CompanyCheckRegister);
    gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [](HWND dialog) {
      TapCell(dialog, CCheckRegisterListDlg::kGrid, 1, 0);
      gwes::test::Command(dialog, CCheckRegisterListDlg::kCmdEdit);
    });
    gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
      ASSERT_EQ(ItemText(dialog, Dlg::kPaymentBox), u"0.00");
      SetFocus(GetDlgItem(dialog, Dlg::kPaymentBox));
      c.clear(dialog);
      EXPECT_EQ(ItemText(dialog, Dlg::kPaymentBox), u"");
      EXPECT_EQ(ItemText(dialog, Dlg::kDepositBox), u"250.00");
      gwes::test::Command(dialog, Dlg::kCmdSave);
    });
    CCheckRegisterListDlg list(nullptr);
    list.DoModal();
    ASSERT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
    ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID, [](const CRecord& entry, DWORD) {
      EXPECT_EQ(Str(entry.FormatValue(REGISTER_DEPOSIT, 2)), u"250.00");
      EXPECT_EQ(entry.GetDoubleValue(REGISTER_PAYMENT), 0.0);
    });
  }

  // Typed, a payment empties the deposit, and cleared again it brings
  // nothing back.
  gwes::test::OnModal(Dlg::kPortraitTemplate, [](HWND dialog) {
    SetDlgItemTextW(dialog, Dlg::kDepositBox, u"30");
    SetFocus(GetDlgItem(dialog, Dlg::kPaymentBox));
    gwes::test::Type("2");
    EXPECT_EQ(ItemText(dialog, Dlg::kDepositBox), u"");
    gwes::test::Key(VK_BACK);
    EXPECT_EQ(ItemText(dialog, Dlg::kPaymentBox), u"");
    EXPECT_EQ(ItemText(dialog, Dlg::kDepositBox), u"");
    gwes::test::Command(dialog, Dlg::kCmdExit);
  });
  ChooseCompanyZone(CenterZone::CompanyCheckRegister);
}

}  // namespace
