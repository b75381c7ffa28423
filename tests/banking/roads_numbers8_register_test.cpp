// An entry of the check register opened again and its payment or deposit
// typed as a user types it: stored to the cent in the entry's place, or
// refused with a word while the entry keeps its stored row.
#include "app/table_walk.h"
#include "banking/check_register_dlg.h"
#include "banking/check_register_list_dlg.h"
#include "company_fixture.h"
#include "../support/message_boxes.h"

#include <cmath>
#include <string>
#include <vector>

using namespace banking_test;

namespace {

// Each test starts with one register entry, a payment of 20.00 and no deposit, which is edited
// through the list screen and then read back from the table.
class RoadsNumbers8RegisterTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    AddCompanyLists();
    CCheckRegisterRecord entry;
    entry.SetShortById(REGISTER_PDAID, 40);
    entry.SetShortById(REGISTER_STATUS, 1);
    entry.SetStringById(REGISTER_FROM, u"Acme");
    entry.SetStringById(REGISTER_ACCOUNT, u"Utilities");
    entry.SetStringById(REGISTER_CHECK_ACCOUNT, u"Checking");
    entry.SetDoubleById(REGISTER_PAYMENT, 20.0);
    entry.SetStringById(REGISTER_DATE, u"2005-03-07");
    entry.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_checkRegisterTable.AddRecord(&entry));
  }
  // The one entry held: its payment and deposit in cents.
  std::pair<long long, long long> Held() {
    // The pair starts at -1, which no case expects, so an empty table cannot pass for an entry
    // with both amounts at zero. Rounding to whole cents keeps the comparison exact where a
    // product such as 7.10 * 100 may fall just beside 710.
    EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 1);
    std::pair<long long, long long> cents{-1, -1};
    ForEachInKeyOrder(app_->m_checkRegisterTable, REGISTER_PDAID, [&](const CRecord& entry, DWORD) {
      cents = {std::llround(entry.GetDoubleValue(REGISTER_PAYMENT) * 100),
               std::llround(entry.GetDoubleValue(REGISTER_DEPOSIT) * 100)};
    });
    return cents;
  }
};

TEST_F(RoadsNumbers8RegisterTest, ATypedPaymentOrDepositIsStoredToTheCentOrRefusedKeepingTheEntry) {
  struct Case {
    int box;
    const char16_t* typed;
    const char16_t* refusal;  // nullptr: stored
    long long payment, deposit;
  };
  const int payment = CCheckRegisterDlg::kPaymentBox, deposit = CCheckRegisterDlg::kDepositBox;
  // The order matters, since every case edits the row the case before it left. Storing one amount
  // leaves the other at zero: after "5." has stored a deposit of 500 cents, " 7.10 " gives 710 and
  // 0. The three refused cases therefore expect the 999999999999999 cents of the last stored
  // deposit. The last text ends in the letter O, not a zero.
  const Case cases[] = {
      {payment, u"12.345", nullptr, 1235, 0},
      {deposit, u".5", nullptr, 0, 50},
      {deposit, u"5.", nullptr, 0, 500},
      {payment, u" 7.10 ", nullptr, 710, 0},
      {payment, u"0", nullptr, 0, 0},
      {deposit, u"9999999999999.99", nullptr, 0, 999999999999999},
      {payment, u"10000000000000", u"Please enter a number of at most 13 digits before the point.", 0, 999999999999999},
      {payment, u"1,000.00", u"Please enter a number.", 0, 999999999999999},
      {deposit, u"3.5O", u"Please enter a number.", 0, 999999999999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    gwes::test::OnModal(CCheckRegisterListDlg::kPortraitTemplate, [&](HWND list) {
      // Set up before the list's Edit command below, because the register opens while that command
      // runs.
      gwes::test::OnModal(CCheckRegisterDlg::kPortraitTemplate, [&](HWND dialog) {
        SetDlgItemTextW(dialog, c.box, c.typed);
        gwes::test::Command(dialog, CCheckRegisterDlg::kCmdSave);
        // A stored entry closes the register, so there is nothing more to do. After a refusal it
        // stays open with the typed text untouched and has to be left by Exit.
        if (gwes::test::ActiveModal() != dialog) return;
        EXPECT_EQ(ItemText(dialog, c.box), c.typed);
        gwes::test::Command(dialog, CCheckRegisterDlg::kCmdExit);
      });
      TapCell(list, CCheckRegisterListDlg::kGrid, 1, 0);
      gwes::test::Command(list, CCheckRegisterListDlg::kCmdEdit);
      if (gwes::test::ActiveModal() == list) gwes::test::Command(list, CCheckRegisterListDlg::kCmdExit);
    });
    CCheckRegisterListDlg register_(nullptr);
    register_.DoModal();
    // Drops a register script that was never used, so it cannot run in the next case.
    gwes::test::ClearScripts();
    const std::vector<std::u16string> boxes = test_support::TakeBoxes();
    EXPECT_EQ(boxes, c.refusal != nullptr ? std::vector<std::u16string>{c.refusal} : std::vector<std::u16string>{});
    EXPECT_EQ(Held(), std::make_pair(c.payment, c.deposit));
  }
}

}  // namespace
