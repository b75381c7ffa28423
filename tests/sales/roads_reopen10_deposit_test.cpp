// A deposit opened again from its list, another payment ticked and the memo
// changed on a turned screen, then closed by the shell: the screen goes
// asking nothing, the deposit stays as it was stored, and opened again it
// offers the same payments with its own ticked. Saved instead, the changed
// deposit takes the old one's place, once.
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales_fixture.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include "gwes/screen.h"

#include <functional>
#include <string>
#include <vector>

using namespace sales_test;

namespace {

class RoadsReopen10DepositTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddCustomer(u"Smith");
    CAccountRecord checking = test_support::AccountRecord(u"Checking", u"Bank", 0);
    ASSERT_TRUE(app_->m_accountTable.AddRecord(&checking));
    AddPayment(41, u"Smith", 10.25, DOC_SENT, u"PAY-41");
    AddPayment(42, u"Adams", 20.50, DOC_SENT, u"PAY-42");
    AddPayment(43, u"Brown", 5, DOC_SENT, u"PAY-43");
    // Adams's payment deposited to Checking.
    gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
      Choose(dialog, CPaymentToDepositDlg::kAccountBox, u"Checking");
      SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, u"Monday");
      Tick(dialog, 1);
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    });
    CPaymentToDepositDlg(nullptr).DoModal();
    test_support::TakeBoxes();
    ASSERT_EQ(Deposits(), (std::vector<std::u16string>{u"42 20.50 Checking Monday"}));
  }
  static void Tick(HWND dialog, int row) { test_support::SelectGridCell(dialog, CPaymentToDepositDlg::kGrid, row, 0); }
  // Brown's payment ticked beside Adams's, the memo changed, the screen turned.
  static void ChangeAndTurn(HWND dialog) {
    Tick(dialog, 2);
    SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, u"Friday");
    test_support::Rotate(DMDO_90);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"25.50");
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kMemoBox), u"Friday");
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAccountBox), u"Checking");
  }
  // The payments each row offers, ticked or not ("v" ticked).
  static std::vector<std::u16string> Offered(CPaymentToDepositDlg& screen) {
    std::vector<std::u16string> rows;
    for (int row = 1; row < screen.m_grid.GetRowCount(); ++row)
      rows.push_back((screen.m_grid.GetItemData(row, 0) == 1 ? u"v " : u"  ") + Str(screen.m_grid.GetItemText(row, 2)));
    return rows;
  }
  // The deposits held: "payment amount account memo".
  std::vector<std::u16string> Deposits() {
    std::vector<std::u16string> held;
    ForEachInKeyOrder(app_->m_paymentDepositTable, DEPOSIT_PDAID, [&](const CRecord& deposit, DWORD) {
      CString row;
      row.Format(u"%d %s %s %s", static_cast<int>(deposit.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID)),
                 static_cast<LPCTSTR>(deposit.GetStringValue(DEPOSIT_AMOUNT)),
                 static_cast<LPCTSTR>(deposit.GetStringValue(DEPOSIT_ACCOUNT)),
                 static_cast<LPCTSTR>(deposit.GetStringValue(DEPOSIT_NOTES)));
      held.push_back(Str(row));
    });
    return held;
  }
};

TEST_F(RoadsReopen10DepositTest, AChangeTurnedAndClosedByTheShellLeavesTheDepositAsStored) {
  ReopenDeposit([&](HWND dialog, CPaymentToDepositDlg& screen) {
    EXPECT_EQ(Offered(screen), (std::vector<std::u16string>{u"v Adams", u"  Brown", u"  Smith"}));
    ChangeAndTurn(dialog);
    // What the shell's close does before the program ends.
    gwes::DestroyProgramWindows();
  });
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Deposits(), (std::vector<std::u16string>{u"42 20.50 Checking Monday"}));

  ReopenDeposit([&](HWND dialog, CPaymentToDepositDlg& screen) {
    EXPECT_EQ(Offered(screen), (std::vector<std::u16string>{u"v Adams", u"  Brown", u"  Smith"}));
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"20.50");
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kMemoBox), u"Monday");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  EXPECT_EQ(Deposits(), (std::vector<std::u16string>{u"42 20.50 Checking Monday"}));
}

TEST_F(RoadsReopen10DepositTest, AChangeTurnedAndSavedTakesTheDepositsPlaceOnce) {
  ReopenDeposit([&](HWND dialog, CPaymentToDepositDlg&) {
    ChangeAndTurn(dialog);
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  test_support::ExpectNoBoxes();
  EXPECT_EQ(Deposits(), (std::vector<std::u16string>{u"42 20.50 Checking Friday", u"43 5.00 Checking Friday"}));
  // Only Smith's is left to deposit.
  CPaymentToDepositDlg fresh(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Offered(fresh), (std::vector<std::u16string>{u"  Smith"}));
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  fresh.DoModal();
}

// Its one payment unticked on a turned screen, the deposit opened again is
// deleted on Save only when the user says so; told No, the screen stays and
// the deposit is left as it was stored.
TEST_F(RoadsReopen10DepositTest, SavedWithNothingTickedItIsDeletedOnlyWhenTheUserSaysSo) {
  const std::u16string question = u"No payment is ticked: saving deletes this deposit. Delete it?";
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    ReopenDeposit([&](HWND dialog, CPaymentToDepositDlg&) {
      Tick(dialog, 1);
      test_support::Rotate(DMDO_90);
      EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"0.00");
      wince::ScriptMessageBoxAnswer(answer);
      gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
      // Told No, the screen is still up with the deposit.
      if (answer == IDNO) {
        ASSERT_TRUE(IsWindow(dialog));
        EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"0.00");
        gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
      }
    });
    EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{question});
    if (answer == IDNO) {
      EXPECT_EQ(Deposits(), (std::vector<std::u16string>{u"42 20.50 Checking Monday"}));
    }
  }
  EXPECT_EQ(Deposits(), std::vector<std::u16string>{});
  CPaymentToDepositDlg fresh(nullptr);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(Offered(fresh), (std::vector<std::u16string>{u"  Adams", u"  Brown", u"  Smith"}));
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  fresh.DoModal();
}

// The question is answered by Enter, as a user in a hurry answers it: its
// default is No, and the deposit stays as it was stored.
TEST_F(RoadsReopen10DepositTest, EnterOnTheDeleteQuestionKeepsTheDeposit) {
  gwes::SetMessageBoxesAnswered(false);
  HWND focused = nullptr, no = nullptr;
  gwes::test::OnMessageBox(u"Payment To Deposit", [&](HWND box) {
    focused = GetFocus();
    no = GetDlgItem(box, IDNO);
    gwes::test::Key(VK_RETURN);
  });
  ReopenDeposit([&](HWND dialog, CPaymentToDepositDlg&) {
    Tick(dialog, 1);
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
    ASSERT_TRUE(IsWindow(dialog));
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  gwes::SetMessageBoxesAnswered(true);
  EXPECT_EQ(focused, no);
  EXPECT_EQ(test_support::TakeBoxes().size(), 1u);
  EXPECT_EQ(Deposits(), (std::vector<std::u16string>{u"42 20.50 Checking Monday"}));
}

}  // namespace
