// Every way a cell edit ends on the line-item screen takes what the cell
// shows into its line: E, Enter, a tap on another cell, Save, Close, List
// and a turn of the screen; letters in a number are refused the same way.
#include "transaction_items_fixture.h"

#include "../support/grid_taps.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

// Neither handler touches its arguments or opens a window, so the header button and List can end
// an edit with no further modal screen to script.
void IgnoreList(CAppData&, int) {}
BOOL KeepHeader(CTransactionItemsDlg&) { return FALSE; }

std::u16string Status(HWND dialog) { return gwes::test::WindowText(GetDlgItem(dialog, Dlg::kStatus)); }

// The last three store the document; the others leave it on the screen. Stores() makes that split,
// and each test checks the dialog or the table accordingly.
enum class End { kEnterButton, kEnterKey, kTapElsewhere, kHeader, kTurn, kSave, kClose, kList };

// These labels go into SCOPED_TRACE, so a failure inside the loops tells which end was at work.
// List falls to the default, so an enumerator added without its own case would be labelled as
// List.
const char* Name(End end) {
  switch (end) {
    case End::kEnterButton: return "E";
    case End::kEnterKey: return "Enter";
    case End::kTapElsewhere: return "a tap on another cell";
    case End::kHeader: return "the header button";
    case End::kTurn: return "a turn of the screen";
    case End::kSave: return "Save";
    case End::kClose: return "Close, Yes";
    default: return "List, Yes";
  }
}

// The ends that store the document.
bool Stores(End end) { return end == End::kSave || end == End::kClose || end == End::kList; }

// Each test opens a fresh purchase order screen for every end in kEnds, leaves an edit open and
// lets EndEdit finish it. What came of it is read from the dialog's lines, or from the stored
// order where the end saves.
class EditEndTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    Services().documentScreens.Wire(TXN_PURCHASE_ORDER, &KeepHeader, &IgnoreList);
    AddProduct(u"Bolt", u"Steel bolt", 2.00, u"Inventory Part");
  }
  void TearDown() override {
    // A fatal assertion can leave a test while the screen is still turned; turning it back keeps
    // that from reaching the next test.
    test_support::Rotate(DMDO_0);
    TransactionItemsTest::TearDown();
  }

  // Ends the open edit one way, answering Yes to "Save record?" where asked
  // to; true when the screen ended.
  bool EndEdit(Dlg& dlg, HWND dialog, End end, bool answerYes = true) {
    switch (end) {
      case End::kEnterButton: gwes::test::Tap(dialog, Dlg::kEnter); break;
      case End::kEnterKey: gwes::test::Key(VK_RETURN); break;
      // The last row is the blank one under the line, or row 1 itself while no line exists yet.
      // The price column differs from both the name and the quantity cell being edited, so the tap
      // always leaves the cell.
      case End::kTapElsewhere: test_support::TapGridCell(dlg.m_grid, dlg.m_grid.GetRowCount() - 1, Dlg::kColPrice); break;
      case End::kHeader: gwes::test::Tap(dialog, Dlg::kHeaderButton); break;
      case End::kTurn: test_support::Rotate(DMDO_90); break;
      case End::kSave: gwes::test::Command(dialog, Dlg::kCmdSave); break;
      case End::kClose:
        // The answer has to be queued before the command, because the box is raised while the
        // command is still being handled.
        if (answerYes) wince::ScriptMessageBoxAnswer(IDYES);
        gwes::test::Command(dialog, Dlg::kCmdClose);
        break;
      case End::kList:
        if (answerYes) wince::ScriptMessageBoxAnswer(IDYES);
        gwes::test::Command(dialog, Dlg::kCmdList);
        break;
    }
    gwes::test::Pump();
    // Another active modal window, or none, means the dialog is gone. Callers put the result in
    // ended_, so RunScreen does not cancel a screen that has already closed.
    return gwes::test::ActiveModal() != dialog;
  }

  // The order stored last, with its lines.
  bool StoredOrder(CPurchaseOrderRecord& order) {
    // A save takes the counter's value as the local id and moves the counter on, so the newest
    // order lies one below it.
    return app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, static_cast<short>(app_->m_nTransactionId - 1),
                                                  TRUE) != 0;
  }
};

const End kEnds[] = {End::kEnterButton, End::kEnterKey, End::kTapElsewhere, End::kHeader,
                     End::kTurn,        End::kSave,     End::kClose,        End::kList};

TEST_F(EditEndTest, AQuantityKeyedInIsTakenByEveryEndOfTheEdit) {
  for (End end : kEnds) {
    SCOPED_TRACE(Name(end));
    wince::ClearMessageBoxTranscript();
    RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "Bolt");
      ASSERT_EQ(dlg.m_items.GetSize(), 1);
      gwes::test::Tap(dialog, Dlg::kQty);
      // The first key replaces the quantity of 1 the new line came with, so the cell shows 5 and
      // not 15.
      gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY5);
      ASSERT_EQ(Shown(dlg, 1, Dlg::kColQty), u"5");
      ended_ = EndEdit(dlg, dialog, end);
      // A saved document is cleared from the screen, so its lines are checked in the table after
      // the run instead.
      if (Stores(end)) return;
      ASSERT_EQ(dlg.m_items.GetSize(), 1);
      EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), 5);
      // Five bolts at 2.00 make 10.00, which shows that the total was worked out again as well as
      // the line.
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"10.00");
    });
    // RunScreen scripts the portrait template, so a turn left over from this end would keep the
    // next screen from matching it.
    test_support::Rotate(DMDO_0);
    if (!Stores(end)) continue;
    CPurchaseOrderRecord order;
    ASSERT_TRUE(StoredOrder(order));
    EXPECT_DOUBLE_EQ(order.GetDoubleValue(PO_TOTAL), 10.00);
    ASSERT_EQ(order.m_items.GetSize(), 1);
    EXPECT_EQ(order.m_items[0].GetShortValue(LINE_QUANTITY), 5);
  }
}

TEST_F(EditEndTest, AProductNameLeftWithoutEIsLookedUp) {
  for (End end : kEnds) {
    SCOPED_TRACE(Name(end));
    wince::ClearMessageBoxTranscript();
    RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
      gwes::test::Type("Bolt");
      // The name is still only text in the cell at this point. The description, tax code and price
      // checked below can only come from the product lookup that ending the edit sets off.
      ended_ = EndEdit(dlg, dialog, end);
      if (Stores(end)) return;
      ASSERT_EQ(dlg.m_items.GetSize(), 1);
      EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_DES)), u"Steel bolt");
      EXPECT_EQ(Str(dlg.m_items[0].GetStringValue(LINE_TAX)), u"T");
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"2.00");
    });
    test_support::Rotate(DMDO_0);
    if (!Stores(end)) continue;
    CPurchaseOrderRecord order;
    ASSERT_TRUE(StoredOrder(order));
    ASSERT_EQ(order.m_items.GetSize(), 1);
    EXPECT_EQ(Str(order.m_items[0].GetStringValue(LINE_DES)), u"Steel bolt");
    EXPECT_DOUBLE_EQ(order.m_items[0].GetDoubleValue(LINE_PRICE), 2.00);
  }
}

TEST_F(EditEndTest, LettersInAQuantityAreRefusedByEveryEndAndNothingIsStored) {
  for (End end : kEnds) {
    SCOPED_TRACE(Name(end));
    wince::ClearMessageBoxTranscript();
    // Read before the run, to show afterwards that a refused save uses up no local id.
    const int nextId = app_->m_nTransactionId;
    RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "Bolt");
      gwes::test::Tap(dialog, Dlg::kQty);
      gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY5);
      gwes::test::Type("x");
      // No answer is queued, since the refusal must come before Close or List asks anything. False
      // means the dialog is still the active one, even for the ends that would otherwise close it.
      EXPECT_FALSE(EndEdit(dlg, dialog, end, false));
      EXPECT_EQ(Status(dialog), u"Please enter a number.");
      // The cell holds "5x" by now, but the line keeps its 1: neither the whole text nor its
      // leading digit is taken.
      EXPECT_EQ(dlg.m_items[0].GetShortValue(LINE_QUANTITY), 1);
      // The focus must be on the refused cell even after a tap on another one, so that the text
      // can be put right.
      EXPECT_EQ(dlg.m_grid.GetFocusCell().row, 1);
      EXPECT_EQ(dlg.m_grid.GetFocusCell().col, Dlg::kColQty);
      EXPECT_TRUE(wince::MessageBoxTranscript().empty());
    });
    test_support::Rotate(DMDO_0);
    EXPECT_EQ(app_->m_nTransactionId, nextId);
    EXPECT_EQ(app_->m_purchaseOrderTable.HasRows(), 0);
  }
}

}  // namespace
