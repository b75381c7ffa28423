// The Bill List: which bills it offers, the chosen bill's texts and lines by
// content type, delete down to an empty table, the chooser mode, Pay, and
// Edit, after which the re-stored bill keeps its payments.
#include "bills_fixture.h"

#include "purchasing/bill_list_dlg.h"
#include "purchasing/bill_payments.h"
#include "purchasing/pay_bill_dlg.h"
#include "purchasing/transaction_items_dlg.h"
#include "../support/screen_rotation.h"

using namespace purchasing_test;
using test_support::Rotate;

namespace {

// Drives the Bill List as a user would: a test stores bills and payments, RunList opens the dialog
// and hands its window to the test's action, and the action sends commands and reads the boxes and
// the grid. DoModal returns only once the dialog has ended, so an action must finish with a
// command that closes it, either Exit or one that ends the list by itself. What outlives the
// dialog is its result, the chosen id copied to lastChosen_, and the tables, which the tests check
// afterwards.
class BillListTest : public BillsTest {
 protected:
  static CBillListDlg* List(HWND dialog) { return static_cast<CBillListDlg*>(CWnd::FromHandle(dialog)); }
  static INT_PTR RunList(const std::function<void(HWND)>& action, int chooser = 0, int chosen = -1) {
    // Registered before DoModal, which blocks until the dialog ends and leaves no later moment to
    // hand in the action.
    gwes::test::OnModal(CBillListDlg::kPortraitTemplate, action);
    CBillListDlg list(nullptr);
    list.m_nChooserMode = chooser;
    list.m_nChosenId = chosen;
    const INT_PTR result = list.DoModal();
    // Copied out because the dialog object is gone when this function returns; a test reads it
    // right after the run it belongs to.
    lastChosen_ = list.m_nChosenId;
    return result;
  }
  static int lastChosen_;
};

int BillListTest::lastChosen_ = -1;

// Paid has 60 + 40 against 100 and drops out; Part has 40 open and stays. Zero has no payments and
// stays too, although nothing is owed on it. Split must drop out although its sum is not exactly
// 45.60, so the comparison cannot be an exact one on doubles.
TEST_F(BillListTest, OffersTheBillsThatStoredPaymentsDoNotPayInFull) {
  PutBill({5, u"Paid", 100.0});
  PutPayment(20, 5, 60.0);
  PutPayment(21, 5, 40.0);
  PutBill({6, u"Part", 100.0});
  PutPayment(22, 6, 60.0);
  PutBill({7, u"Zero", 0.0});
  PutBill({8, u"", 10.0});  // the fourth row
  PutBill({9, u"Split", 45.60});  // two payments whose sum misses 45.60 by a trace
  PutPayment(23, 9, 12.30);
  PutPayment(24, 9, 33.30);
  RunList([&](HWND dialog) {
    // The number in "vend 3" is the bill's row in the table counted from zero, with the hidden
    // Paid included, and not its place among the three entries offered.
    EXPECT_EQ(ChooserEntries(dialog), (std::vector<std::u16string>{u"Part", u"Zero", u"vend 3"}));
    EXPECT_EQ(List(dialog)->SelectedId(), 8);  // the last, when none is asked for
    gwes::test::Command(dialog, CBillListDlg::kCmdExit);
  });
  RunList([&](HWND dialog) {
    EXPECT_EQ(List(dialog)->SelectedId(), 6);
    // The bill's full amount, not the 40.00 still open after its payment of 60.
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kAmountBox), u"100.00");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kStateText), u"Local");
    gwes::test::Command(dialog, CBillListDlg::kCmdExit);
  }, 0, 6);
}

TEST_F(BillListTest, ContentTypeFollowsEachBillsLinesUntilTheUserChooses) {
  PutBill({5, u"Acme", 40.0, 2, u"INV-5"}, {}, {Expense(u"Rent", 40.0), Expense(u"Fees", 0.0)});
  PutBill({6, u"Bolt", 12.0, 3, u"INV-6"}, {Line(u"A1", 0, 6.0, u"Apple box")});
  RunList([&](HWND dialog) {
    CBillListDlg* list = List(dialog);
    CGridCtrl& grid = list->m_grid;
    // The last bill: items only.
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kStateText), u"Upload Fail");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kContentBox), u"Items");
    // The grid counts its heading as a row, so one item line makes two rows and a bill without
    // lines shows one.
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(Cell(grid, 1, 1), u"0");  // quantity 0 shows as stored
    EXPECT_EQ(Cell(grid, 1, 2), u"6.00");

    Pick(dialog, CBillListDlg::kBillBox, u"Acme");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kStateText), u"Not Paid");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kRefBox), u"INV-5");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kDueText), u"2026-04-03");
    // Nobody has picked a content type yet, so the box moves to the kind of lines this bill has:
    // Acme holds expenses only.
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kContentBox), u"Expenses");
    EXPECT_EQ(Cell(grid, 0, 0), u"Account");
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Cell(grid, 1, 1), u"40.00");
    EXPECT_EQ(Cell(grid, 2, 1), u"");  // no amount
    gwes::test::ScreenshotsInBothOrientations("bill_list");
    Rotate(DMDO_90);  // the turned screen keeps the bill's texts
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kStateText), u"Not Paid");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kDueText), u"2026-04-03");
    Rotate(DMDO_0);

    // From this pick on the user's choice holds: Acme stays on Items and shows an empty grid
    // instead of going back to its expenses.
    Pick(dialog, CBillListDlg::kContentBox, u"Items");
    EXPECT_EQ(grid.GetRowCount(), 1);  // the bill has no item lines
    EXPECT_EQ(Cell(grid, 0, 0), u"Code");
    Pick(dialog, CBillListDlg::kBillBox, u"Bolt");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kContentBox), u"Items");
    EXPECT_EQ(grid.GetRowCount(), 2);
    gwes::test::Command(dialog, CBillListDlg::kCmdExit);
  });
}

TEST_F(BillListTest, DeletingTheLastBillLeavesAnEmptyTableAndEditSkipsSentBills) {
  PutBill({5, u"Acme", 40.0, 2});
  PutPayment(20, 5, 10.0);
  RunList([&](HWND dialog) {
    gwes::test::Command(dialog, CBillListDlg::kCmdEdit);  // sent: not edited, the list stays
    // Edit closes the list when it accepts a bill, as EditedBillKeepsItsPayments relies on, so the
    // window still being there shows that this one, with status 2, was refused.
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_EQ(ChooserEntries(dialog).size(), 1u);
    gwes::test::Command(dialog, CBillListDlg::kCmdDelete);
    EXPECT_TRUE(ChooserEntries(dialog).empty());
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kAmountBox), u"");
    EXPECT_EQ(ItemText(dialog, CBillListDlg::kStateText), u"");
    // With nothing chosen the commands do nothing.
    for (UINT command : {CBillListDlg::kCmdPay, CBillListDlg::kCmdEdit, CBillListDlg::kCmdDelete,
                         UINT(CBillListDlg::kDetailButton)})
      gwes::test::Command(dialog, command);
    gwes::test::Command(dialog, CBillListDlg::kCmdExit);
  });
  EXPECT_EQ(app_->m_billTable.HasRows(), 0);
  EXPECT_TRUE(Payment(20).m_bValid);  // a bill's payments are not touched
  // Neither the refused Edit, nor Delete, nor the commands on the empty list may show a message.
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(BillListTest, ChooserCommandsAllAnswerTheChosenBill) {
  for (UINT command : {CBillListDlg::kCmdDownload, CBillListDlg::kCmdUpload, CBillListDlg::kCmdPay,
                       CBillListDlg::kCmdEdit}) {
    // The action sends no Exit, so the run ends only because the command itself closes the
    // chooser, even with an empty table.
    EXPECT_EQ(RunList([&](HWND dialog) { gwes::test::Command(dialog, command); }, 1), IDOK);
    EXPECT_EQ(lastChosen_, -1);  // nothing to choose
  }
  PutBill({5, u"Acme", 40.0});
  PutBill({6, u"Bolt", 30.0});
  // Bill 5 is asked for because 6, the last one, is what the list selects by default; getting 5
  // back proves that the request was followed.
  EXPECT_EQ(RunList([&](HWND dialog) {
    gwes::test::ScreenshotsInBothOrientations("bill_chooser");
    gwes::test::Command(dialog, CBillListDlg::kCmdPay);
  }, 1, 5), IDOK);
  EXPECT_EQ(lastChosen_, 5);
  EXPECT_EQ(RunList([&](HWND dialog) { gwes::test::Command(dialog, CBillListDlg::kCmdExit); }, 1, 5), IDCANCEL);
}

TEST_F(BillListTest, PayOpensPayBillOnTheChosenBill) {
  PutBill({5, u"Acme", 90.0, 2, u"INV-5"});
  PutPayment(20, 5, 15.0);
  // The checks inside the script never run if Pay Bill does not open, so this flag makes that case
  // fail as well.
  bool shown = false;
  gwes::test::OnModal(CPayBillDlg::kPortraitTemplate, [&](HWND dialog) {
    // 90.00 less the 15.00 already paid.
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kAmountBox), u"75.00");
    EXPECT_EQ(ItemText(dialog, CPayBillDlg::kRefBox), u"INV-5");
    shown = true;
    gwes::test::Command(dialog, CPayBillDlg::kCmdExit);
  });
  EXPECT_EQ(RunList([&](HWND dialog) { gwes::test::Command(dialog, CBillListDlg::kCmdPay); }), IDOK);
  EXPECT_TRUE(shown);
}

// Edited and stored again, a bill keeps its local id and so its payments:
// a bill part paid before is not offered as unpaid in full afterwards.
TEST_F(BillListTest, EditedBillKeepsItsPayments) {
  // The amount is made of both kinds of lines: 4 x 25.00 in items and 10.00 in expenses give
  // 110.00.
  PutBill({5, u"Acme", 110.0, 3, u"INV-5", u""}, {Line(u"A1", 4, 25.0, u"Apple box")}, {Expense(u"Rent", 10.0)});
  PutPayment(20, 5, 60.0);
  gwes::test::OnModal(CTransactionItemsDlg::kPortraitTemplate, [&](HWND dialog) {
    auto* screen = static_cast<CTransactionItemsDlg*>(CWnd::FromHandle(dialog));
    EXPECT_EQ(screen->m_nKind, TXN_BILL);
    ASSERT_EQ(screen->m_items.GetSize(), 1);
    // Changes the line in the screen's own list; the stored bill follows only with the Save below.
    screen->m_items[0].SetShortById(LINE_QUANTITY, 3);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdSave);
    gwes::test::Command(dialog, CTransactionItemsDlg::kCmdClose);
  });
  RunList([&](HWND dialog) { gwes::test::Command(dialog, CBillListDlg::kCmdEdit); });
  // Still one row: the edited bill replaced the old one and was not added beside it.
  ASSERT_EQ(app_->m_billTable.HasRows(), 1);
  const CBillRecord saved = StoredBill(5);
  ASSERT_TRUE(saved.m_bValid);
  // 3 x 25.00 + 10.00. The expense line was not touched on the screen but must still be counted.
  EXPECT_DOUBLE_EQ(saved.GetDoubleValue(BILL_AMOUNT), 85.0);  // both kinds of lines
  // The bill went in with status 3, shown as "Upload Fail"; storing it again puts it back to 1,
  // shown as "Local".
  EXPECT_EQ(saved.GetShortValue(BILL_STATUS), 1);
  // 85.00 less the payment of 60.00. That payment points to local id 5, so under a new id the
  // whole 85.00 would be open again.
  EXPECT_DOUBLE_EQ(OpenAmountOfBill(*app_, saved), 25.0);
}

}  // namespace
