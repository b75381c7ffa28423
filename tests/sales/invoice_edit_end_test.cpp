// Every way a cell edit ends on the invoice screen takes what the cell
// shows into its line: E, Enter, a tap on another cell, a turn of the
// screen, Store and Leave with Yes; letters in a number are refused the
// same way and nothing is stored.
#include "sales_fixture.h"

#include "gridctrl/GridNotify.h"

#include "../support/grid_taps.h"

using namespace sales_test;

namespace {

using Dlg = CInvoiceDlg;

// The ways an open edit can end. A new one needs a case in EndEdit and in Name, a place in kEnds,
// and a decision in Stores.
enum class End { kEnterButton, kEnterKey, kTapElsewhere, kTurn, kStore, kLeave };

// The default label covers kLeave, so a value added without its own case would be traced as
// "Leave, Yes".
const char* Name(End end) {
  switch (end) {
    case End::kEnterButton: return "E";
    case End::kEnterKey: return "Enter";
    case End::kTapElsewhere: return "a tap on another cell";
    case End::kTurn: return "a turn of the screen";
    case End::kStore: return "Store";
    default: return "Leave, Yes";
  }
}

// After these two the line is no longer on the screen, so the tests read it back from the sales
// table instead.
bool Stores(End end) { return end == End::kStore || end == End::kLeave; }

const End kEnds[] = {End::kEnterButton, End::kEnterKey, End::kTapElsewhere, End::kTurn, End::kStore, End::kLeave};

// Each test runs the invoice screen once per end, in one application, so what one round stores or
// rotates is still there in the next.
class InvoiceEditEndTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 2.00, u"");
  }

  // The action runs inside the modal loop while dlg is alive on this stack frame. A failed ASSERT
  // in it returns only from the action, and the screen is still closed below.
  INT_PTR RunScreen(const std::function<void(Dlg&, HWND)>& action) {
    Dlg dlg(nullptr);
    dlg.m_nTransactionKind = Dlg::kInvoice;
    gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
      action(dlg, dialog);
      // Leave with Yes has already closed the screen, so it is ended here only if it is still the
      // active one.
      if (gwes::test::ActiveModal() == dialog) dlg.EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }

  // Ends the open edit one way, answering Yes to "Save record?" where asked to.
  static void EndEdit(Dlg& dlg, HWND dialog, End end, bool answerYes = true) {
    switch (end) {
      case End::kEnterButton: gwes::test::Tap(dialog, Dlg::kEnter); break;
      case End::kEnterKey: gwes::test::Key(VK_RETURN); break;
      // The last row is the entry row. With one line that is row 2, below the edited line; with
      // none it is row 1, so the tap lands in another cell of the row being typed in.
      case End::kTapElsewhere: test_support::TapGridCell(dlg.m_grid, dlg.m_grid.GetRowCount() - 1, Dlg::kColPrice); break;
      case End::kTurn: Rotate(DMDO_90); break;
      case End::kStore: gwes::test::Command(dialog, Dlg::kCmdStore); break;
      case End::kLeave:
        // The answer has to be queued before the command, which does not return until the question
        // is answered. When the edit is refused no question comes, and a queued answer would be
        // left over.
        if (answerYes) wince::ScriptMessageBoxAnswer(IDYES);
        gwes::test::Command(dialog, Dlg::kCmdLeave);
        break;
    }
    gwes::test::Pump();
  }

  bool Stored(CSalesRecord& sale, int id) {
    return app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE) != 0;
  }
};

TEST_F(InvoiceEditEndTest, AQuantityKeyedInIsTakenByEveryEndOfTheEdit) {
  for (End end : kEnds) {
    SCOPED_TRACE(Name(end));
    // Read before the screen runs, because storing advances the counter past the number the sale
    // gets.
    const int id = app_->m_nTransactionId;
    RunScreen([&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "A1");
      ASSERT_EQ(dlg.m_lines.GetSize(), 1);
      gwes::test::Tap(dialog, Dlg::kQty);
      gwes::test::Tap(dialog, IDC_INVOICE_KEY5);
      // The key replaces the quantity of 1 that the cell held; appended, it would read 15.
      ASSERT_EQ(Shown(dlg, 1, Dlg::kColQty), u"5");
      EndEdit(dlg, dialog, end);
      if (Stores(end)) return;
      ASSERT_EQ(dlg.m_lines.GetSize(), 1);
      EXPECT_EQ(dlg.m_lines[0].GetShortValue(LINE_QUANTITY), 5);
      // 5 units at 2.00.
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"10.00");
    });
    // Undoes the turn made by kTurn, so that the next round opens upright.
    Rotate(DMDO_0);
    if (!Stores(end)) continue;
    CSalesRecord sale;
    ASSERT_TRUE(Stored(sale, id));
    EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 10.00, 1e-9);
    ASSERT_EQ(sale.m_items.GetSize(), 1);
    EXPECT_EQ(sale.m_items[0].GetShortValue(LINE_QUANTITY), 5);
  }
}

TEST_F(InvoiceEditEndTest, AProductCodeLeftWithoutEIsLookedUp) {
  for (End end : kEnds) {
    SCOPED_TRACE(Name(end));
    const int id = app_->m_nTransactionId;
    RunScreen([&](Dlg& dlg, HWND dialog) {
      // Typed without Enter, so the lookup has to come from the way the edit ends.
      gwes::test::Type("A1");
      EndEdit(dlg, dialog, end);
      if (Stores(end)) return;
      ASSERT_EQ(dlg.m_lines.GetSize(), 1);
      EXPECT_EQ(Str(dlg.m_lines[0].GetStringValue(LINE_DES)), u"Apple box");
      EXPECT_EQ(ItemText(dialog, Dlg::kTotal), u"2.00");
    });
    Rotate(DMDO_0);
    if (!Stores(end)) continue;
    CSalesRecord sale;
    ASSERT_TRUE(Stored(sale, id));
    ASSERT_EQ(sale.m_items.GetSize(), 1);
    EXPECT_EQ(Str(sale.m_items[0].GetStringValue(LINE_DES)), u"Apple box");
    EXPECT_NEAR(sale.m_items[0].GetDoubleValue(LINE_PRICE), 2.00, 1e-9);
  }
}

TEST_F(InvoiceEditEndTest, LettersInAQuantityAreRefusedByEveryEndAndNothingIsStored) {
  for (End end : kEnds) {
    SCOPED_TRACE(Name(end));
    // The transcript is kept between rounds; cleared here, it holds only this round's boxes.
    wince::ClearMessageBoxTranscript();
    const int id = app_->m_nTransactionId;
    RunScreen([&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "A1");
      gwes::test::Tap(dialog, Dlg::kQty);
      gwes::test::Tap(dialog, IDC_INVOICE_KEY5);
      gwes::test::Type("x");
      EndEdit(dlg, dialog, end, false);
      EXPECT_EQ(gwes::test::ActiveModal(), dialog);
      // The refusal is told on the status line, not in a message box, and the cell keeps "5x"
      // while the line keeps its quantity of 1.
      EXPECT_EQ(ItemText(dialog, Dlg::kStatus), u"Please enter a number.");
      EXPECT_EQ(dlg.m_lines[0].GetShortValue(LINE_QUANTITY), 1);
      EXPECT_EQ(Shown(dlg, 1, Dlg::kColQty), u"5x");
      EXPECT_TRUE(wince::MessageBoxTranscript().empty());
    });
    Rotate(DMDO_0);
    // An unchanged counter shows that no sale number was used up, even by Store and Leave.
    EXPECT_EQ(app_->m_nTransactionId, id);
    EXPECT_EQ(app_->m_salesTable.HasRows(), 0);
  }
}

}  // namespace
