// A line's customer cell opened and left without a choice: the line and
// the blank row keep the customer they had, however the list is ended; the
// blank row entered with nothing in it makes no line.
#include "app/controls/grid_in_place.h"
#include "transaction_items_fixture.h"
#include "../support/grid_taps.h"
#include "../support/screen_rotation.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsGrid7CustomerCellTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    for (const char16_t* name : {u"Abbott", u"Smith", u"Smithson"}) {
      CCustomerRecord customer;
      customer.SetStringById(CUSTOMER_NAME, name);
      customer.SetStringById(LIST_FULLNAME, name);
      customer.m_bValid = TRUE;
      ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
    }
  }
};

enum class End { kReturn, kEscape, kEnterCommand, kTapElsewhere, kTurn };

// Opens the cell's list and ends it without choosing.
void OpenAndEnd(Dlg& dlg, HWND dialog, int row, End end) {
  dlg.FocusAndEditCell(row, Dlg::kColItemCust);
  ASSERT_NE(dynamic_cast<CGridInPlaceList*>(dlg.m_grid.GetCell(row, Dlg::kColItemCust)->GetEditWnd()), nullptr);
  switch (end) {
    case End::kReturn: gwes::test::Key(VK_RETURN); break;
    case End::kEscape: gwes::test::Key(VK_ESCAPE); break;
    case End::kEnterCommand: gwes::test::Command(dialog, Dlg::kEnter); break;
    case End::kTapElsewhere: test_support::TapGridCell(dlg.m_grid, 1, Dlg::kColQty); break;
    case End::kTurn:
      test_support::Rotate(DMDO_90);
      test_support::Rotate(DMDO_0);
      break;
  }
  gwes::test::Pump();
  dlg.m_grid.EndEditing();
}

TEST_F(RoadsGrid7CustomerCellTest, ACustomerCellLeftWithoutAChoiceKeepsItsCustomer) {
  for (End end : {End::kReturn, End::kEscape, End::kEnterCommand, End::kTapElsewhere, End::kTurn}) {
    SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(end));
    RunScreen(
        TXN_BILL,
        [&](Dlg& dlg, HWND dialog) {
          ASSERT_EQ(dlg.m_grid.GetRowCount(), 4);  // two lines and the blank row
          for (int row = 1; row <= 3; ++row) OpenAndEnd(dlg, dialog, row, end);
          ASSERT_EQ(dlg.m_items.GetSize(), 2);
          EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_CUSTOMER)), u"Smith");
          EXPECT_EQ(Str(dlg.m_items[1].GetStringValue(LINE_CUSTOMER)), u"");
          EXPECT_EQ(Cell(dlg, 1, Dlg::kColItemCust), u"Smith");
          EXPECT_EQ(Cell(dlg, 2, Dlg::kColItemCust), u"");
          EXPECT_EQ(Cell(dlg, 3, Dlg::kColItemCust), u"");
        },
        [](Dlg& dlg) {
          CLineItemRecord bolt = Line(u"Bolt", 2, 0.25);
          bolt.SetStringById(LINE_CUSTOMER, u"Smith");
          dlg.m_bill.m_items.Add(bolt);
          dlg.m_bill.m_items.Add(Line(u"Nut", 1, 0.10));
          dlg.m_bill.m_bValid = TRUE;
          dlg.m_bUseGivenDocument = TRUE;
        });
  }
}

TEST_F(RoadsGrid7CustomerCellTest, TheBlankExpenseRowEnteredEmptyIsNoLine) {
  app_->SetLastInputInt(u"POcontentType", Dlg::kExpenseLines);
  RunScreen(TXN_BILL, [&](Dlg& dlg, HWND dialog) {
    for (int col : {Dlg::kColExpenseCust, Dlg::kColAmount}) {
      SCOPED_TRACE(testing::Message() << "column " << col);
      dlg.FocusAndEditCell(1, col);
      gwes::test::Command(dialog, Dlg::kEnter);
      EXPECT_EQ(dlg.m_expenses.GetSize(), 0);
    }
    // A customer chosen there is a line, as on item lines.
    ChooseInCell(dlg, 1, Dlg::kColExpenseCust, u"Smith");
    ASSERT_EQ(dlg.m_expenses.GetSize(), 1);
    EXPECT_EQ(Str(dlg.m_expenses[0].GetStringValue(LINE_CUSTOMER)), u"Smith");
  });
}

}  // namespace
