// The line screen of a purchase order turned to landscape and back with a
// box up over it: the keypad holding a quantity it refused, a line's
// description dialog, the product search from a
// blank line, the question on closing, the customer list of a line dropped
// down. The box stays up showing what it showed (the dropped list closes,
// choosing nothing), both lay out in either orientation, and what the box
// gives is on the stored order.
#include "app/dialogs/search_dlg.h"
#include "app/dialogs/text_edit_dlg.h"
#include "transaction_items_fixture.h"

#include "../support/box_turns.h"
#include "../support/grid_taps.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;
using test_support::TurnBothWays;

class RoadsTurn8LinesTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would go on with a fixture that is half set up.
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    AddProduct(u"NUT", u"Nut", 0.5, u"Inventory Part");
    AddCustomers({u"Able Co", u"Zed Ltd"});
  }
  void TearDown() override {
    // A case that stops early can leave the screen turned or the message boxes unanswered, so both
    // are put back here, before the base tears down.
    test_support::Rotate(DMDO_0);
    gwes::SetMessageBoxesAnswered(true);
    TransactionItemsTest::TearDown();
  }
};

TEST_F(RoadsTurn8LinesTest, TheBoxUpOverAnOrdersLinesTurnsBothWaysAndGivesWhatWasChosen) {
  // Each case starts with the BOLT line in grid row 1 and must end with the order saved, since its
  // stored half reads the lines back from the table. An ASSERT inside either half returns only
  // from that lambda, not from the test.
  const struct {
    const char* name;
    std::function<void(Dlg&, HWND)> withBoxUp;  // after a BOLT line; ends by saving or closing
    std::function<void(const CLineItemArray&)> stored;
  } cases[] = {
      {"the keypad holding a refused quantity",
       [](Dlg& dlg, HWND dialog) {
         gwes::test::Tap(dialog, Dlg::kQty);
         gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY5);
         // The x makes the text 5x, which is no quantity, so Enter is refused and the editor stays
         // open holding it through both turns.
         gwes::test::Type("x");
         gwes::test::Command(dialog, Dlg::kEnter);
         TurnBothWays({.screen = dialog, .check = [&dlg](const std::string& when) {
                         HWND editor = test_support::CellEditor(dlg.m_grid);
                         ASSERT_NE(editor, nullptr) << when;
                         EXPECT_EQ(gwes::test::WindowText(editor), u"5x") << when;
                         RECT place{}, cell{};
                         GetWindowRect(editor, &place);
                         // The editor's rectangle is in screen coordinates and the cell's in the
                         // grid's own, so it is converted first; the 2 maps both corners of the
                         // RECT. Only the left edges are compared.
                         MapWindowPoints(nullptr, dlg.m_grid.GetSafeHwnd(), reinterpret_cast<POINT*>(&place), 2);
                         ASSERT_TRUE(dlg.m_grid.GetCellRect(1, Dlg::kColQty, &cell));
                         EXPECT_EQ(place.left, cell.left) << "the editor's place, " << when;
                       }});
         // The refused 5x has to be cleared first, or the 3 would be added to it rather than stand
         // alone as the quantity stored.
         gwes::test::Command(dialog, Dlg::kClear);
         gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY3);
         gwes::test::Command(dialog, Dlg::kEnter);
         gwes::test::Command(dialog, Dlg::kCmdSave);
       },
       [](const CLineItemArray& lines) {
         ASSERT_EQ(lines.GetSize(), 1);
         EXPECT_EQ(lines[0].GetShortValue(LINE_QUANTITY), 3);
       }},
      {"a line's description dialog",
       [](Dlg& dlg, HWND dialog) {
         // The handler is set before FocusAndEditCell below, because that call brings the dialog
         // up and the steps in here run while it is open.
         gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [dialog](HWND text) {
           HWND box = GetDlgItem(text, CTextEditDlg::kTextBox);
           SetFocus(box);
           const int end = GetWindowTextLengthW(box);
           // The caret goes to the end with nothing selected, so typing adds to the product's
           // description, Bolt, instead of replacing it.
           SendMessageW(box, EM_SETSEL, end, end);
           gwes::test::Type(" M6");
           TurnBothWays({.screen = text, .under = dialog});
           EXPECT_EQ(gwes::test::WindowText(box), u"Bolt M6");
           gwes::test::Command(text, CTextEditDlg::kCmdOK);
         });
         dlg.FocusAndEditCell(1, Dlg::kColDesc);
         gwes::test::Command(dialog, Dlg::kCmdSave);
       },
       [](const CLineItemArray& lines) {
         ASSERT_EQ(lines.GetSize(), 1);
         EXPECT_EQ(Str(lines[0].GetStringValue(LINE_DES)), u"Bolt M6");
       }},
      {"the product search from a blank line",
       [](Dlg&, HWND dialog) {
         gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [dialog](HWND search) {
           gwes::test::Type("N");
           HWND list = GetDlgItem(search, CSearchDlg::kList);
           SendMessageW(list, LB_SETCURSEL, 0, 0);
           // LB_SETCURSEL sends no notification of its own, so the LBN_SELCHANGE that a tap would
           // cause is sent by hand; otherwise the dialog would not learn that row 0 was chosen.
           SendMessageW(search, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
           TurnBothWays({.screen = search, .under = dialog});
           gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
         });
         // Row 2 is the blank line under BOLT, so the product found becomes a second line,
         // lines[1], and BOLT stays as it was.
         test_support::SelectGridCell(dialog, Dlg::kGrid, 2, Dlg::kColDesc);
         gwes::test::Command(dialog, Dlg::kEnter);
         gwes::test::Command(dialog, Dlg::kCmdSave);
       },
       [](const CLineItemArray& lines) {
         ASSERT_EQ(lines.GetSize(), 2);
         EXPECT_EQ(Str(lines[1].GetStringValue(LINE_CODE)), u"NUT");
       }},
      {"the question on closing",
       [](Dlg&, HWND dialog) {
         // With automatic answers on, the question would not wait for the handler; they are off
         // just for this command, so that the box stays up to be turned and is then answered Yes,
         // which stores the order.
         gwes::SetMessageBoxesAnswered(false);
         gwes::test::OnMessageBox(u"", [dialog](HWND box) {
           TurnBothWays({.screen = box, .under = dialog});
           gwes::test::Tap(box, IDYES);
         });
         gwes::test::Command(dialog, Dlg::kCmdClose);
         gwes::SetMessageBoxesAnswered(true);
       },
       [](const CLineItemArray& lines) { EXPECT_EQ(lines.GetSize(), 1); }},
      {"a line's customer list dropped down",
       [](Dlg& dlg, HWND dialog) {
         dlg.FocusAndEditCell(1, Dlg::kColItemCust);
         HWND list = test_support::DropDownInCell(dlg.m_grid);
         ASSERT_NE(list, nullptr);
         // Moving the highlight to Zed Ltd sends no notification, so nothing is chosen yet, and
         // the cell must still be empty once the turn has closed the list.
         SendMessageW(list, LB_SETCURSEL, 1, 0);  // shown, not chosen
         TurnBothWays({dialog, list, [&dlg] { return test_support::DropDownInCell(dlg.m_grid); },
                       {Dlg::kTotal, Dlg::kStatus}});
         EXPECT_EQ(Str(dlg.m_grid.GetItemText(1, Dlg::kColItemCust)), u"");
         // The turn closed the list, so the cell is opened again and the list looked up afresh
         // before option 1, counted from zero, is tapped.
         dlg.FocusAndEditCell(1, Dlg::kColItemCust);
         test_support::TapOption(test_support::DropDownInCell(dlg.m_grid), 1);
         gwes::test::Command(dialog, Dlg::kEnter);
         gwes::test::Command(dialog, Dlg::kCmdSave);
       },
       [](const CLineItemArray& lines) {
         ASSERT_EQ(lines.GetSize(), 1);
         EXPECT_EQ(Str(lines[0].GetStringValue(LINE_CUSTOMER)), u"Zed Ltd");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read before the screen runs, this is the id the order will be stored under. Each case stores
    // an order and moves the counter on, so it is read again on every pass.
    const short id = static_cast<short>(app_->m_nTransactionId);
    RunScreen(TXN_PURCHASE_ORDER, [&](Dlg& dlg, HWND dialog) {
      TypeAndEnter(dialog, "BOLT");
      c.withBoxUp(dlg, dialog);
      // True once the case's save or close has taken the dialog down, so that it is no longer the
      // active modal.
      ended_ = gwes::test::ActiveModal() != dialog;
    });
    CPurchaseOrderRecord order;
    // This ASSERT is in the test body itself, so an order that was not stored ends the test and
    // the cases after it do not run.
    ASSERT_TRUE(app_->m_purchaseOrderTable.FindByShort(&order, PO_PDAID, id, TRUE)) << "not stored";
    c.stored(order.m_items);
  }
}

}  // namespace
