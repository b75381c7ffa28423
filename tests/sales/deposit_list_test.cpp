// The deposit list: rows in local id order, choosing by the first column,
// delete, detail, and edit, which re-opens the deposit in the Payment To
// Deposit screen and replaces it only when that screen stores it.
#include "gridctrl/GridNotify.h"
#include "sales/payment_to_deposit_dlg.h"
#include "sales/payment_to_deposit_list_dlg.h"
#include "sales_fixture.h"

#include "app/dialogs/detail_info_dlg.h"
#include "../support/grid_taps.h"

using namespace sales_test;

namespace {

// Runs the deposit list against a deposit table that each test fills through AddDeposit. The
// scripts handed to OnModal are registered before DoModal and carry the taps and commands, so most
// checks run while the dialog is open. The outcome is then read from the table, by HasDeposit or a
// direct look-up. Row 0 of the grid is its title row, so a row count is one more than the number
// of deposits, and row 1 is the first deposit.
class DepositListTest : public SalesTest {
 protected:
  // Date, notes and account are the same for every deposit, which is why the edit test can expect
  // 2024-03-05, Friday and Checking without passing them. The amount is text, not a number. A
  // failed ASSERT_TRUE returns from this helper only, and it needs a function that returns void.
  void AddDeposit(short id, short paymentId, const char16_t* customer, const char16_t* amount, short status) {
    CPaymentDepositRecord deposit;
    deposit.SetShortById(DEPOSIT_PDAID, id);
    deposit.SetShortById(DEPOSIT_PAYMENT_LOCAL_ID, paymentId);
    deposit.SetShortById(DEPOSIT_STATUS, status);
    deposit.SetStringById(DEPOSIT_DATE, u"2024-03-05");
    deposit.SetStringById(DEPOSIT_NOTES, u"Friday");
    deposit.SetStringById(DEPOSIT_ACCOUNT, u"Checking");
    deposit.SetStringById(DEPOSIT_CUSTOMER, customer);
    deposit.SetStringById(DEPOSIT_AMOUNT, amount);
    deposit.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_paymentDepositTable.AddRecord(&deposit));
  }
  static void Tap(HWND dialog, int row, int col) {
    test_support::SelectGridCell(dialog, CPaymentToDepositListDlg::kGrid, row, col);
  }
  // For scripts written before the list object exists, or where another screen creates it. The
  // cast is unchecked, so the handle must belong to a deposit list.
  static CPaymentToDepositListDlg* List(HWND dialog) {
    return static_cast<CPaymentToDepositListDlg*>(CWnd::FromHandle(dialog));
  }
  bool HasDeposit(short id) {
    CPaymentDepositRecord deposit;
    return app_->m_paymentDepositTable.FindByShort(&deposit, DEPOSIT_PDAID, id, TRUE) != 0;
  }
};

// The deposits go in as 62, 60, 61 and must be shown as 60, 61, 62. Their statuses all differ, so
// neither order nor choosing may depend on status.
TEST_F(DepositListTest, RowsInIdOrderChosenByTheFirstColumnAndDeletedWhateverTheirStatus) {
  AddDeposit(62, 43, u"Brown", u"5.00", 2);
  AddDeposit(60, 41, u"Smith", u"10.25", 1);
  AddDeposit(61, 42, u"Adams", u"20.50", 3);

  CPaymentToDepositListDlg list(nullptr);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 4);
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 2)), u"Smith");
    EXPECT_EQ(Str(list.m_grid.GetItemText(2, 2)), u"Adams");
    EXPECT_EQ(Str(list.m_grid.GetItemText(3, 3)), u"5.00");
    EXPECT_EQ(Str(list.m_grid.GetItemText(1, 1)), u"2024-03-05");
    // The item data of column 1 carries the deposit's local id, here 62 in the last row.
    EXPECT_EQ(list.m_grid.GetItemData(3, 1), 62u);

    // Nothing chosen: Delete, Edit and Detail do nothing.
    for (UINT command : {CPaymentToDepositListDlg::kCmdDelete, CPaymentToDepositListDlg::kCmdEdit})
      gwes::test::Command(dialog, command);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPaymentToDepositListDlg::kDetailButton, BN_CLICKED), 0);
    EXPECT_EQ(list.m_grid.GetRowCount(), 4);

    Tap(dialog, 1, 2);  // not the first column
    EXPECT_EQ(list.ChosenId(), -1);
    Tap(dialog, 1, 0);
    EXPECT_EQ(list.ChosenId(), 60);
    // Image 2 marks the chosen row and image 3 one that is not chosen, so the second tap below
    // must bring 3 back.
    EXPECT_EQ(list.m_grid.GetItemImage(1, 0), 2);
    Tap(dialog, 1, 0);  // again: un-chosen
    EXPECT_EQ(list.ChosenId(), -1);
    EXPECT_EQ(list.m_grid.GetItemImage(1, 0), 3);
    // Only one deposit is chosen at a time: choosing 62 in row 3 must also put the image of row 2
    // back to 3.
    Tap(dialog, 2, 0);
    Tap(dialog, 3, 0);  // the sent one takes over
    EXPECT_EQ(list.ChosenId(), 62);
    EXPECT_EQ(list.m_grid.GetItemImage(2, 0), 3);
    Shot("deposit_list_portrait");
    // Kept from before the turn, because the customer column has no fixed width and must come out
    // different in landscape.
    const int customerPortrait = list.m_grid.GetColumnWidth(2);
    Rotate(DMDO_90);
    Shot("deposit_list_landscape");
    EXPECT_NE(list.m_grid.GetColumnWidth(2), customerPortrait);
    // The given widths, the Amount column grown to its title.
    const int fixedWidths[] = {25, 75, 0, 40};
    // Column 2 is left out of the loop. Its 0 in the array only keeps the indexes equal to the
    // column numbers.
    for (int col : {0, 1}) EXPECT_EQ(list.m_grid.GetColumnWidth(col), fixedWidths[col]);
    EXPECT_GT(list.m_grid.GetColumnWidth(3), fixedWidths[3]);
    // Deposit 62 was chosen before both turns, and the Delete below acts on it, so the choice has
    // to survive them.
    Rotate(DMDO_0);

    // Edit of a sent deposit does nothing; Delete removes it without a question.
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdEdit);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdDelete);
    EXPECT_EQ(list.m_grid.GetRowCount(), 3);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  list.DoModal();
  EXPECT_FALSE(HasDeposit(62));
  EXPECT_TRUE(HasDeposit(60));
  // The transcript covers the whole test, so it also shows that the commands given with nothing
  // chosen raised no message.
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

// In payment order these deposits run 61, 62, 60. A list that took over the order of the last
// look-up would show that, so the list has to set its own order by id.
TEST_F(DepositListTest, RowsStayInIdOrderAfterALookUpByPayment) {
  AddDeposit(60, 43, u"Smith", u"1.00", 1);
  AddDeposit(61, 41, u"Adams", u"2.00", 1);
  AddDeposit(62, 42, u"Brown", u"3.00", 1);
  CPaymentDepositRecord found;
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&found, DEPOSIT_PAYMENT_LOCAL_ID, 42, TRUE));

  CPaymentToDepositListDlg list(nullptr);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(list.m_grid.GetRowCount(), 4);
    // 59 + row gives 60, 61 and 62 for rows 1 to 3.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(list.m_grid.GetItemData(row, 1), 59u + row);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  list.DoModal();
}

TEST_F(DepositListTest, UploadWithOnlySentDepositsSendsNothingAndRefills) {
  // Neither deposit names payment 41, which has status 1. It is there to show that Upload on this
  // list leaves such a payment alone.
  CReceivePaymentRecord waiting;
  waiting.SetShortById(PAYMENT_PDAID, 41);
  waiting.SetShortById(PAYMENT_STATUS, 1);
  waiting.SetStringById(PAYMENT_CUSTOMER, u"Smith");
  waiting.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_receivePaymentTable.AddRecord(&waiting));
  AddDeposit(60, 42, u"Adams", u"20.50", 2);
  AddDeposit(61, 43, u"Brown", u"5.00", 2);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    ASSERT_EQ(List(dialog)->m_grid.GetRowCount(), 3);
    // The grid still holds the row at this point, so a count of 2 after Upload can only come from
    // filling the list again.
    app_->m_paymentDepositTable.DeleteWhereShort(DEPOSIT_PDAID, 61);  // behind the list's back
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdUpload);
    EXPECT_EQ(List(dialog)->m_grid.GetRowCount(), 2);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  CPaymentToDepositListDlg list(nullptr);
  list.DoModal();
  CReceivePaymentRecord payment;
  ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, 41, TRUE));
  EXPECT_EQ(payment.GetShortValue(PAYMENT_STATUS), 1);  // the waiting payment was not sent either
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
}

TEST_F(DepositListTest, DetailShowsTheChosenDeposit) {
  AddDeposit(60, 41, u"Smith", u"10.25", 3);
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    Tap(dialog, 1, 0);
    // The button's handle goes along as lParam, as in the WM_COMMAND that a real click sends.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPaymentToDepositListDlg::kDetailButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, CPaymentToDepositListDlg::kDetailButton)));
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  // Set inside the detail script. Without it the test would pass even if the detail dialog never
  // opened.
  bool shown = false;
  gwes::test::OnModal(CDetailInfoDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* detail = static_cast<CDetailInfoDlg*>(CWnd::FromHandle(dialog));
    ASSERT_NE(detail->m_pRecord, nullptr);
    EXPECT_EQ(Str(detail->m_pRecord->GetStringValue(DEPOSIT_CUSTOMER)), u"Smith");
    EXPECT_EQ(detail->m_pRecord->GetShortValue(DEPOSIT_PDAID), 60);
    shown = true;
    EndDialog(dialog, IDCANCEL);
  });
  CPaymentToDepositListDlg list(nullptr);
  list.DoModal();
  EXPECT_TRUE(shown);
}

TEST_F(DepositListTest, EditReopensTheDepositWhichIsReplacedOnlyWhenStored) {
  AddPayment(41, u"Smith", 10.25);
  AddPayment(42, u"Adams", 20.50);
  AddDeposit(60, 41, u"Smith", u"10.25", 3);
  // Shared by both passes. It chooses the only deposit and gives Edit, and sends no Exit to the
  // list.
  const auto edit = [&](HWND dialog) {
    Tap(dialog, 1, 0);
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdEdit);
  };

  // Leaving the re-opened deposit by Exit keeps it as it was.
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, edit);
  // Registered before the list runs, because this screen is opened by the Edit command inside the
  // list's script.
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CPaymentToDepositDlg*>(CWnd::FromHandle(dialog));
    // The title row, then Adams and Smith. Payment 41 already belongs to deposit 60, yet it has to
    // be offered while that deposit is being edited.
    ASSERT_EQ(screen->m_grid.GetRowCount(), 3);  // its own payment is offered again
    EXPECT_EQ(Str(screen->m_grid.GetItemText(2, 2)), u"Smith");
    // Its own payment comes up ticked, and the amount of 10.25 is that payment alone, without the
    // 20.50 of Adams.
    EXPECT_EQ(screen->m_grid.GetItemData(2, 0), 1u);
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAmountBox), u"10.25");
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kMemoBox), u"Friday");
    EXPECT_EQ(ItemText(dialog, CPaymentToDepositDlg::kAccountBox), u"Checking");
    EXPECT_EQ(Str(app_->TodayDateText(screen->m_date)), u"2024-03-05");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdExit);
  });
  {
    CPaymentToDepositListDlg list(nullptr);
    list.DoModal();
  }
  ASSERT_TRUE(HasDeposit(60));
  EXPECT_EQ(app_->m_paymentDepositTable.HasRows(), 1);

  // Stored: a new record under a new id, the old one gone.
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, edit);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate, [&](HWND dialog) {
    // Only the memo is changed, so the payment and the date checked below must come through from
    // the old deposit.
    SetDlgItemTextW(dialog, CPaymentToDepositDlg::kMemoBox, u"Monday");
    gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdSave);
  });
  // Read before the save, because the new deposit is stored under this id.
  const int nextId = app_->m_nTransactionId;
  {
    CPaymentToDepositListDlg list(nullptr);
    list.DoModal();
  }
  EXPECT_FALSE(HasDeposit(60));
  CPaymentDepositRecord stored;
  ASSERT_TRUE(app_->m_paymentDepositTable.FindByShort(&stored, DEPOSIT_PDAID, static_cast<short>(nextId), TRUE));
  EXPECT_EQ(stored.GetShortValue(DEPOSIT_PAYMENT_LOCAL_ID), 41);
  // The old deposit had status 3. The one that replaces it starts at 1 and does not inherit it.
  EXPECT_EQ(stored.GetShortValue(DEPOSIT_STATUS), 1);
  EXPECT_EQ(Str(stored.GetStringValue(DEPOSIT_NOTES)), u"Monday");
  EXPECT_EQ(Str(stored.GetStringValue(DEPOSIT_DATE)), u"2024-03-05");
}

TEST_F(DepositListTest, TheDepositScreensListCommandOpensTheList) {
  AddDeposit(60, 41, u"Smith", u"10.25", 1);
  gwes::test::OnModal(CPaymentToDepositDlg::kPortraitTemplate,
                      [&](HWND dialog) { gwes::test::Command(dialog, CPaymentToDepositDlg::kCmdList); });
  bool listed = false;
  gwes::test::OnModal(CPaymentToDepositListDlg::kPortraitTemplate, [&](HWND dialog) {
    // Two rows are the title and deposit 60. The flag also proves that the list opened at all.
    listed = List(dialog)->m_grid.GetRowCount() == 2;
    gwes::test::Command(dialog, CPaymentToDepositListDlg::kCmdExit);
  });
  CPaymentToDepositDlg screen(nullptr);
  // The script gives this screen no Exit, so it has to end by itself, with IDCANCEL, once List was
  // chosen.
  EXPECT_EQ(screen.DoModal(), IDCANCEL);
  EXPECT_TRUE(listed);
}

}  // namespace
