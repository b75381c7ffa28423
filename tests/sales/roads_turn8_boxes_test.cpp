// The screen turned to landscape and back with a box up over an invoice:
// the keypad editing a cell (also one it refused), a line's tax list, the
// product search, a line's description dialog, the question on leaving,
// and on the header the date calendar, the customer list, a customer name
// half typed and the question to add a new one; then a payment's question
// and invoice picker. After each turn the box is still up showing what it
// showed (a drop-down closes, as a turn closes it, choosing nothing), the
// screen under it shows what it showed, both lay out in either
// orientation, and what the box gives lands on the stored document.
#include "app/dialogs/open_txn_pick_dlg.h"
#include "app/dialogs/search_dlg.h"
#include "app/open_amount.h"
#include "app/dialogs/text_edit_dlg.h"
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"

#include "../support/box_turns.h"
#include "../support/message_boxes.h"
#include "../support/grid_taps.h"
#include "../support/turn_walk.h"

using namespace sales_test;

namespace {

using Lines = CInvoiceDlg;
using Header = CDocHeaderDlg;
using test_support::Calendar;
using test_support::CellEditor;
using test_support::DropDown;
using test_support::DropDownInCell;
using test_support::TapOption;
using test_support::TurnBothWays;

// The cell's editor is open over the cell, showing the text.
void ExpectEditorOverCell(CGridCtrl& grid, int row, int col, const char16_t* text, const std::string& when) {
  // A failed ASSERT leaves this helper only, not the test that called it, so the caller carries on
  // with its own steps.
  HWND editor = CellEditor(grid);
  ASSERT_NE(editor, nullptr) << when;
  EXPECT_EQ(gwes::test::WindowText(editor), text) << when;
  RECT place{}, cell{};
  GetWindowRect(editor, &place);
  // GetWindowRect gives screen coordinates. Mapping the rectangle as two points from the screen
  // (the null window) to the grid puts it in the coordinates the cell's rectangle is compared in.
  MapWindowPoints(nullptr, grid.GetSafeHwnd(), reinterpret_cast<POINT*>(&place), 2);
  ASSERT_TRUE(grid.GetCellRect(row, col, &cell)) << when;
  EXPECT_TRUE(place.left == cell.left && place.top == cell.top)
      << "the editor at " << place.left << "," << place.top << ", its cell at " << cell.left << "," << cell.top << ", "
      << when;
}

// Holds two products, two tax codes and two customers, and Walk, which takes one case from the
// customer zone through the header and the line screen to the stored sale. The tests supply what
// happens on each screen as functions, and the screens run inside modal loops, so those functions
// must be scripted before the screen opens.
class RoadsTurn8BoxesTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 2.00, u"T");
    AddProduct(u"B2", u"Bean sack", 3.00, u"T");
    AddTaxCode(u"T", 0, TRUE);
    AddTaxCode(u"V", 0, TRUE);
    AddCustomer(u"Smith");
    AddCustomer(u"Adams");
  }
  void TearDown() override {
    // A case stopped by a failed ASSERT may leave the screen in landscape or the message boxes
    // waiting for a script, so both are put back here for whatever test runs next.
    test_support::Rotate(DMDO_0);
    gwes::SetMessageBoxesAnswered(true);
    SalesTest::TearDown();
  }

  // The cast is unchecked: the handle must be that of the invoice line screen, not of a box over
  // it.
  static Lines& ScreenOf(HWND dialog) { return *static_cast<Lines*>(CWnd::FromHandle(dialog)); }

  // One line of A1 taken by E, the blank row below it.
  static void EnterA1(HWND dialog) {
    ScreenOf(dialog).EditGridCell(1, Lines::kColName);
    gwes::test::Type("A1");
    gwes::test::Command(dialog, Lines::kEnter);
  }

  // A case of the table: what it does on the header, then on the line
  // screen (the box up and the walk over it), and what it stores.
  struct Case {
    const char* name;
    std::function<void(HWND header)> onHeader;  // before Next; Smith is picked first
    std::function<void(HWND lines)> onLines;    // after the A1 line; ends by storing or leaving
    std::function<void(const CSalesRecord& sale)> stored;
  };

  // Scripts both screens first, then opens the zone, which runs them. By the time
  // ChooseCustomerZone returns the document has been stored or left, and the sale is looked up by
  // the id noted beforehand. A failed ASSERT in a case's function ends that function alone, so the
  // closing steps here still run.
  void Walk(const Case& c) {
    SCOPED_TRACE(c.name);
    // The cases store under one of these three names, so a sale left by an earlier case is cleared
    // before the next one starts.
    app_->m_salesTable.DeleteWhereString(SALES_CUSTOMER, u"Smith");
    app_->m_salesTable.DeleteWhereString(SALES_CUSTOMER, u"Adams");
    app_->m_salesTable.DeleteWhereString(SALES_CUSTOMER, u"Newman");
    // Read before the screens run, because it is the id this document will be stored under and the
    // lookup at the end needs it.
    const int id = app_->m_nTransactionId;
    gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND header) {
      Choose(header, Header::kCustomer, u"Smith");
      if (c.onHeader) c.onHeader(header);
      gwes::test::Command(header, CInvoiceHeaderDlg::kIds.cmdNext);
    });
    gwes::test::OnModal(Lines::kPortraitTemplate, [&](HWND dialog) {
      EnterA1(dialog);
      // An empty function tests false, so a case about the header alone stores the A1 line just as
      // it was entered.
      if (c.onLines) {
        c.onLines(dialog);
      } else {
        gwes::test::Command(dialog, Lines::kCmdStore);
      }
      // Whatever a case did, the screen must not stay up, or the modal loop under
      // ChooseCustomerZone would not end. A screen closed this way without storing shows up as
      // "not stored" below.
      if (gwes::test::ActiveModal() == dialog) EndDialog(dialog, IDCANCEL);
    });
    ChooseCustomerZone(CenterZone::CustomerInvoices);
    CSalesRecord sale;
    ASSERT_TRUE(app_->m_salesTable.FindByShort(&sale, SALES_PDAID, static_cast<short>(id), TRUE)) << "not stored";
    c.stored(sale);
  }
};

TEST_F(RoadsTurn8BoxesTest, TheBoxUpOverAnInvoiceTurnsBothWaysAndGivesWhatWasChosen) {
  const Case cases[] = {
      {"the keypad keying a quantity", {},
       [](HWND dialog) {
         gwes::test::Tap(dialog, Lines::kQty);
         gwes::test::Tap(dialog, IDC_INVOICE_KEY4);
         TurnBothWays({.screen = dialog, .follow = {Lines::kTotal, Lines::kStatus}});
         // The editor is looked up again after the turns. It must still hold the 4 and still be
         // taking keys, so that the 2 makes 42 and the sale comes to 42 x 2.00 = 84.00.
         EXPECT_EQ(gwes::test::WindowText(CellEditor(ScreenOf(dialog).m_grid)), u"4");
         gwes::test::Tap(dialog, IDC_INVOICE_KEY2);
         gwes::test::Command(dialog, Lines::kEnter);
         gwes::test::Command(dialog, Lines::kCmdStore);
       },
       [](const CSalesRecord& sale) {
         ASSERT_EQ(sale.m_items.GetSize(), 1);
         EXPECT_EQ(sale.m_items[0].GetShortValue(LINE_QUANTITY), 42);
         EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 84.00, 1e-9);
       }},
      {"the keypad holding a refused quantity", {},
       [](HWND dialog) {
         Lines& screen = ScreenOf(dialog);
         gwes::test::Tap(dialog, Lines::kQty);
         gwes::test::Tap(dialog, IDC_INVOICE_KEY5);
         // The keypad's 5 followed by a typed letter makes "5x", which Enter refuses. The editor
         // then stays open over the cell with the refused text, and that is the state being
         // turned.
         gwes::test::Type("x");
         gwes::test::Command(dialog, Lines::kEnter);
         ASSERT_EQ(ItemText(dialog, Lines::kStatus), u"Please enter a number.");
         TurnBothWays({.screen = dialog, .check = [&screen](const std::string& when) {
                         ExpectEditorOverCell(screen.m_grid, 1, Lines::kColQty, u"5x", when);
                       }});
         // Clear has to empty the refused text first, so that the 3 stands alone and is accepted
         // as the quantity.
         gwes::test::Command(dialog, Lines::kClear);
         gwes::test::Tap(dialog, IDC_INVOICE_KEY3);
         gwes::test::Command(dialog, Lines::kEnter);
         gwes::test::Command(dialog, Lines::kCmdStore);
       },
       [](const CSalesRecord& sale) {
         ASSERT_EQ(sale.m_items.GetSize(), 1);
         EXPECT_EQ(sale.m_items[0].GetShortValue(LINE_QUANTITY), 3);
       }},
      {"a line's tax list dropped down", {},
       [](HWND dialog) {
         Lines& screen = ScreenOf(dialog);
         screen.EditGridCell(1, Lines::kColTax);
         HWND list = DropDownInCell(screen.m_grid);
         ASSERT_NE(list, nullptr);
         // LB_SETCURSEL moves the highlight without sending LBN_SELCHANGE, so the line still has
         // T. If closing the list on a turn committed the highlight, the check after the turns
         // would read V.
         SendMessageW(list, LB_SETCURSEL, 1, 0);  // V shown, not chosen
         // The turn closes the drop-down, so the helper is given a way to fetch the list again
         // instead of relying on the first handle.
         TurnBothWays({dialog, list, [&screen] { return DropDownInCell(screen.m_grid); }});
         EXPECT_EQ(Str(screen.m_grid.GetItemText(1, Lines::kColTax)), u"T");
         // Chosen now, it is the line's.
         screen.EditGridCell(1, Lines::kColTax);
         TapOption(DropDownInCell(screen.m_grid), 1);
         gwes::test::Command(dialog, Lines::kEnter);
         EXPECT_EQ(Str(screen.m_grid.GetItemText(1, Lines::kColTax)), u"V");
         gwes::test::Command(dialog, Lines::kCmdStore);
       },
       [](const CSalesRecord& sale) {
         ASSERT_EQ(sale.m_items.GetSize(), 1);
         EXPECT_EQ(Str(sale.m_items[0].GetStringValue(LINE_TAX)), u"V");
       }},
      {"the product search from a blank line", {},
       [](HWND dialog) {
         // Selecting the blank row's description below opens the search and does not return until
         // it closes, so its script has to be in place first.
         gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [dialog](HWND search) {
           gwes::test::Type("B");
           HWND list = GetDlgItem(search, CSearchDlg::kList);
           SendMessageW(list, LB_SETCURSEL, 0, 0);
           // Setting the selection from code sends no notification, so the one a tap would cause
           // is sent by hand: the list's id in the low word, LBN_SELCHANGE in the high word.
           SendMessageW(search, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
           TurnBothWays({.screen = search, .under = dialog});
           EXPECT_EQ(gwes::test::WindowText(GetDlgItem(search, CSearchDlg::kTextBox)), u"B");
           gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
         });
         // Row 1 holds A1 and row 2 is the blank one below it. B2 lands there as a second line,
         // and the total becomes 2.00 + 3.00 = 5.00.
         test_support::SelectGridCell(dialog, Lines::kGrid, 2, Lines::kColDesc);
         gwes::test::Command(dialog, Lines::kCmdStore);
       },
       [](const CSalesRecord& sale) {
         ASSERT_EQ(sale.m_items.GetSize(), 2);
         EXPECT_EQ(Str(sale.m_items[1].GetStringValue(LINE_CODE)), u"B2");
         EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 5.00, 1e-9);
       }},
      {"a line's description dialog", {},
       [](HWND dialog) {
         gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [dialog](HWND text) {
           HWND box = GetDlgItem(text, CTextEditDlg::kTextBox);
           SetFocus(box);
           const int end = GetWindowTextLengthW(box);
           // Equal start and end put the caret after the last character with nothing selected, so
           // the typing adds to "Apple box" instead of replacing it.
           SendMessageW(box, EM_SETSEL, end, end);
           gwes::test::Type(", red");
           TurnBothWays({.screen = text, .under = dialog});
           EXPECT_EQ(gwes::test::WindowText(box), u"Apple box, red");
           gwes::test::Command(text, CTextEditDlg::kCmdOK);
         });
         ScreenOf(dialog).EditGridCell(1, Lines::kColDesc);
         EXPECT_EQ(Str(ScreenOf(dialog).m_grid.GetItemText(1, Lines::kColDesc)), u"Apple box, red");
         gwes::test::Command(dialog, Lines::kCmdStore);
       },
       [](const CSalesRecord& sale) {
         ASSERT_EQ(sale.m_items.GetSize(), 1);
         EXPECT_EQ(Str(sale.m_items[0].GetStringValue(LINE_DES)), u"Apple box, red");
       }},
      {"the question on leaving", {},
       [](HWND dialog) {
         // Automatic answers are switched off so that the question really stays up for the script
         // to turn and answer. They come back on once the leave command has returned.
         gwes::SetMessageBoxesAnswered(false);
         gwes::test::OnMessageBox(u"Invoice", [dialog](HWND box) {
           TurnBothWays({.screen = box, .under = dialog});
           EXPECT_TRUE(IsWindowVisible(dialog));
           // No Store command is sent in this case: the sale checked below is there because of
           // this Yes.
           gwes::test::Tap(box, IDYES);
         });
         gwes::test::Command(dialog, Lines::kCmdLeave);
         gwes::SetMessageBoxesAnswered(true);
       },
       [](const CSalesRecord& sale) {
         ASSERT_EQ(sale.m_items.GetSize(), 1);
         EXPECT_NEAR(sale.GetDoubleValue(SALES_TOTAL_TO_PAY), 2.00, 1e-9);
       }},
      {"the header's date calendar",
       [](HWND header) {
         test_support::SetDate(header, Header::kDate, u"2005-12-31");
         HWND picker = GetDlgItem(header, Header::kDate);
         HWND calendar = Calendar(picker);
         ASSERT_NE(calendar, nullptr);
         // The calendar closes on a turn without choosing, so the date set above must be the one
         // that reaches the sale.
         TurnBothWays({header, calendar, [picker] { return Calendar(picker); }});
       },
       {},
       [](const CSalesRecord& sale) { EXPECT_EQ(Str(sale.GetStringValue(SALES_DATE)), u"2005-12-31"); }},
      {"the header's customer list",
       [](HWND header) {
         HWND box = GetDlgItem(header, Header::kCustomer);
         HWND list = DropDown(box);
         ASSERT_NE(list, nullptr);
         TurnBothWays({header, list, [box] { return DropDown(box); }});
         EXPECT_EQ(gwes::test::WindowText(box), u"Smith");
         // The turns must have left Smith in place. Picking Adams afterwards shows that the box
         // still takes a choice and that the choice reaches the sale.
         Choose(header, Header::kCustomer, u"Adams");
       },
       {},
       [](const CSalesRecord& sale) { EXPECT_EQ(Str(sale.GetStringValue(SALES_CUSTOMER)), u"Adams"); }},
      {"the header's customer name half typed and completed",
       [](HWND header) {
         HWND box = GetDlgItem(header, Header::kCustomer);
         HWND edit = GetDlgItem(box, IDC_COMBO_EDIT);
         SetFocus(edit);
         // Selects the whole of "Smith", so that the typing replaces it.
         SendMessageW(edit, EM_SETSEL, 0, -1);
         gwes::test::Type("Ad");
         TurnBothWays({header});
         EXPECT_EQ(gwes::test::WindowText(edit), u"Adams");
         DWORD start = 0, end = 0;
         SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
         // "Ad" was completed to "Adams" with the added "ams" selected, from position 2. The next
         // "a" replaces that tail and is completed to "Adams" again. Had the turns dropped the
         // selection and left the caret there, the text would become "Adaams".
         EXPECT_EQ(start, 2u);
         gwes::test::Type("a");
         EXPECT_EQ(gwes::test::WindowText(edit), u"Adams");
         gwes::test::RunFor(300);
       },
       {},
       [](const CSalesRecord& sale) { EXPECT_EQ(Str(sale.GetStringValue(SALES_CUSTOMER)), u"Adams"); }},
      {"the question whether to add a new customer",
       [](HWND header) {
         TypeName(header, Header::kCustomer, u"Newman");
         // Newman is not among the customers added in SetUp. The question comes up after this
         // function has returned, so automatic answers stay off here and are switched on again on
         // the line screen.
         gwes::SetMessageBoxesAnswered(false);
         gwes::test::OnMessageBox(u"Customer", [header](HWND box) {
           TurnBothWays({.screen = box, .under = header});
           gwes::test::Tap(box, IDYES);
         });
       },
       [](HWND dialog) {
         gwes::SetMessageBoxesAnswered(true);
         EXPECT_EQ(ItemText(dialog, Lines::kCustomerButton), u"Newman");
         gwes::test::Command(dialog, Lines::kCmdStore);
       },
       [this](const CSalesRecord& sale) {
         EXPECT_EQ(Str(sale.GetStringValue(SALES_CUSTOMER)), u"Newman");
         // Yes must do two things: put the name on the sale and add the customer to the program's
         // own list.
         EXPECT_TRUE(app_->FindCustomer(u"Newman", TRUE).m_bValid);
       }},
  };
  // A failed ASSERT ends the case it is in, and the remaining cases still run.
  for (const Case& c : cases) Walk(c);
}

}  // namespace

// A cell tapped and then a key of the keypad make one edit; the screen
// turned between the two taps, once or twice in quick succession, makes
// the same edit as no turn.
TEST_F(RoadsTurn8BoxesTest, ATurnBetweenTappingACellAndAKeyMakesTheSameEdit) {
  struct Turns {
    const char* name;
    std::vector<DWORD> orientations;  // turned to one after the other, then the messages run
  } const turns[] = {
      {"no turn", {}},
      {"a turn to landscape", {DMDO_90}},
      {"a turn there and back", {DMDO_90, DMDO_0}},
      {"two turns at once", {DMDO_90, DMDO_0, DMDO_90}},
  };
  for (int col : {int(Lines::kColQty), int(Lines::kColPrice)}) {
    // Taken from the first walk that stores, normally the one without a turn, and started afresh
    // for each column. The other walks must match it.
    std::u16string baseline;
    for (const Turns& t : turns) {
      SCOPED_TRACE(testing::Message() << t.name << ", column " << col);
      Walk({t.name, {},
            [&](HWND dialog) {
              Lines& screen = ScreenOf(dialog);
              test_support::TapGridCell(screen.m_grid, 1, col);
              // The turns follow one another with no messages run in between, so the screen meets
              // them all in the Pump below, before the key is tapped.
              for (DWORD orientation : t.orientations) ASSERT_EQ(test_support::Rotate(orientation), DISP_CHANGE_SUCCESSFUL);
              gwes::test::Pump();
              gwes::test::Tap(dialog, IDC_INVOICE_KEY7);
              gwes::test::Command(dialog, Lines::kEnter);
              // Back to portrait before storing, since the next Walk scripts the portrait
              // templates.
              test_support::Rotate(DMDO_0);
              gwes::test::Pump();
              gwes::test::Command(dialog, Lines::kCmdStore);
            },
            [&](const CSalesRecord& sale) {
              ASSERT_EQ(sale.m_items.GetSize(), 1);
              CString shown;
              shown.Format(u"%d x %.2f = %.2f", static_cast<int>(sale.m_items[0].GetShortValue(LINE_QUANTITY)),
                           sale.m_items[0].GetDoubleValue(LINE_PRICE), sale.GetDoubleValue(SALES_TOTAL_TO_PAY));
              if (baseline.empty()) baseline = Str(shown);
              EXPECT_EQ(Str(shown), baseline);
            }});
    }
    // The 7 goes in after what the cell held, unlike a key after the Qty button, which replaces
    // it. Quantity 1 becomes 17, and 17 x 2.00 = 34.00. Price 2.00 becomes 2.007, which reads 2.01
    // to the cent.
    EXPECT_EQ(baseline, col == Lines::kColQty ? u"17 x 2.00 = 34.00" : u"1 x 2.01 = 2.01");
  }
}

// The payment screen: the question whether to pay one of the customer's
// open invoices, and the picker of them, each turned both ways while up.
// Answered as before the turns, the payment pays what was picked, or what
// was typed when the question was declined.
TEST_F(RoadsTurn8BoxesTest, TheQuestionAndPickerOverAPaymentTurnBothWaysAndPayWhatWasPicked) {
  using Pay = CReceivePaymentDlg;
  AddPaymentMethod(u"Visa");
  AddOpenInvoice(31, 100);
  const std::u16string kOpenInvoicesQuestion =
      u"Open invoices exist for this customer. Do you want to receive against one of these invoices?";
  const struct {
    const char* name;
    int answer;  // to the question
    const char16_t* amount;
    // The local id of the invoice the payment is against, 0 when it is against none.
    short invoice;
  } cases[] = {{"the question taken, an invoice picked", IDOK, u"100.00", 31},
               {"the question declined, an amount typed", IDCANCEL, u"25.50", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app_->m_receivePaymentTable.DeleteWhereString(PAYMENT_CUSTOMER, u"Smith");
    const int id = app_->m_nTransactionId;
    gwes::test::OnModal(Pay::kPortraitTemplate, [&](HWND dialog) {
      gwes::SetMessageBoxesAnswered(false);
      // The question and the picker are scripted before the customer is chosen, because choosing
      // the customer is what brings them up.
      gwes::test::OnMessageBox(u"Receive Payment", [&](HWND box) {
        TurnBothWays({.screen = box, .under = dialog});
        gwes::test::Tap(box, c.answer);
      });
      if (c.answer == IDOK) {
        gwes::test::OnModal(COpenTxnPickDlg::kPortraitTemplate, [&](HWND picker) {
          // Ticked before the turns and taken after them, so the payment can be against invoice 31
          // only if the tick outlasted both turns.
          static_cast<COpenTxnPickDlg*>(CWnd::FromHandle(picker))->ToggleTick(1);
          TurnBothWays({.screen = picker, .under = dialog});
          gwes::test::Command(picker, COpenTxnPickDlg::kCmdTake);
        });
      }
      HWND customer = GetDlgItem(dialog, Pay::kCustomerBox);
      SetFocus(customer);
      SetWindowTextW(customer, u"Smith");
      // Setting the text alone does not tell the screen that a customer was picked, so the message
      // saying so is posted. The Pump delivers it, and the scripted boxes play out inside that
      // call.
      PostSelectionDone(CWnd::FromHandle(customer), u"Smith", FALSE);
      gwes::test::Pump();
      gwes::SetMessageBoxesAnswered(true);
      if (c.answer != IDOK) {
        // Emptied first, so that the amount is the typed 25.50 and nothing the field already held.
        SetDlgItemTextW(dialog, Pay::kAmountBox, u"");
        test_support::TypeInto(dialog, Pay::kAmountBox, "25.50");
      }
      EXPECT_EQ(ItemText(dialog, Pay::kAmountBox), c.amount);
      gwes::test::Command(dialog, Pay::kCmdSave);
    });
    ChooseCustomerZone(CenterZone::CustomerReceivePayments);
    // Exactly one box for the whole payment: a turn must not ask the question a second time.
    EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{kOpenInvoicesQuestion});
    CReceivePaymentRecord payment;
    ASSERT_TRUE(app_->m_receivePaymentTable.FindByShort(&payment, PAYMENT_PDAID, static_cast<short>(id), TRUE));
    EXPECT_EQ(Str(payment.GetStringValue(PAYMENT_CUSTOMER)), u"Smith");
    EXPECT_EQ(Str(AmountText(payment.GetDoubleValue(PAYMENT_AMOUNT))), c.amount);
    EXPECT_EQ(payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID), c.invoice);
  }
}
