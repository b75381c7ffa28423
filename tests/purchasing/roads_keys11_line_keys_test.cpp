// The keys on the line screen after a window over it closes: a box that
// refused a quantity, a line's description dialog, the product search, the
// document's header. The line screen is active again and the keys go to
// the cell the user sees being edited, also when the screen turned while
// the window was up.
#include "app/dialogs/search_dlg.h"
#include "app/dialogs/text_edit_dlg.h"
#include "purchasing/enter_bill_dlg.h"
#include "transaction_items_fixture.h"

#include "../support/box_turns.h"
#include "../support/grid_taps.h"
#include "../support/message_boxes.h"

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsKeys11LinesTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    AddProduct(u"NUT", u"Nut", 0.5, u"Inventory Part");
  }
  void TearDown() override {
    test_support::Rotate(DMDO_0);
    gwes::SetMessageBoxesAnswered(true);
    TransactionItemsTest::TearDown();
  }
};

// The screen is active and the focus is on it or inside it; where a cell is
// being edited, on that cell's editor.
void ExpectTheLinesHaveTheKeys(Dlg& dlg, HWND dialog) {
  EXPECT_TRUE(test_support::HoldsTheKeys(dialog));
  if (HWND editor = test_support::CellEditor(dlg.m_grid); editor != nullptr && IsWindowVisible(editor)) {
    EXPECT_EQ(GetFocus(), editor);
  }
}

TEST_F(RoadsKeys11LinesTest, TheLinesHaveTheKeysAfterAWindowOverThemCloses) {
  const struct {
    const char* name;
    int kind;
    std::function<void(Dlg&, HWND, bool turn)> overTheLines;  // opens a window and closes it
  } cases[] = {
      {"a box refusing a quantity", TXN_PURCHASE_ORDER,
       [](Dlg& dlg, HWND dialog, bool turn) {
         gwes::test::Tap(dialog, Dlg::kQty);
         gwes::test::Tap(dialog, IDC_TXN_ITEMS_KEY5);
         gwes::test::Type("x");
         gwes::SetMessageBoxesAnswered(false);
         gwes::test::OnMessageBox(u"", [turn](HWND box) {
           if (turn) test_support::Rotate(DMDO_90);
           gwes::test::Tap(box, IDOK);
         });
         gwes::test::Command(dialog, Dlg::kEnter);
         gwes::SetMessageBoxesAnswered(true);
         ExpectTheLinesHaveTheKeys(dlg, dialog);
         gwes::test::Key(VK_BACK);  // the typed x goes
         EXPECT_EQ(Shown(dlg, 1, Dlg::kColQty), u"5");
       }},
      {"a line's description dialog", TXN_PURCHASE_ORDER,
       [](Dlg& dlg, HWND dialog, bool turn) {
         gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [turn](HWND text) {
           if (turn) test_support::Rotate(DMDO_90);
           gwes::test::Command(text, CTextEditDlg::kCmdOK);
         });
         dlg.FocusAndEditCell(1, Dlg::kColDesc);
         ExpectTheLinesHaveTheKeys(dlg, dialog);
       }},
      {"the product search from a blank line", TXN_PURCHASE_ORDER,
       [](Dlg& dlg, HWND dialog, bool turn) {
         gwes::test::OnModal(CSearchDlg::kPortraitTemplate, [turn](HWND search) {
           gwes::test::Type("N");
           HWND list = GetDlgItem(search, CSearchDlg::kList);
           SendMessageW(list, LB_SETCURSEL, 0, 0);
           SendMessageW(search, WM_COMMAND, MAKEWPARAM(CSearchDlg::kList, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list));
           if (turn) test_support::Rotate(DMDO_90);
           gwes::test::Command(search, CSearchDlg::kCmdAddToForm);
         });
         test_support::SelectGridCell(dialog, Dlg::kGrid, 2, Dlg::kColDesc);
         ExpectTheLinesHaveTheKeys(dlg, dialog);
         EXPECT_EQ(Cell(dlg, 2, Dlg::kColName), u"NUT");
       }},
      {"the bill's header", TXN_BILL,
       [](Dlg& dlg, HWND dialog, bool turn) {
         bool opened = false;
         gwes::test::OnModal(CEnterBillDlg::kPortraitTemplate, [&](HWND header) {
           opened = true;
           if (turn) test_support::Rotate(DMDO_90);
           EndDialog(header, IDCANCEL);
         });
         gwes::test::Command(dialog, Dlg::kHeaderButton);
         EXPECT_TRUE(opened);
         ExpectTheLinesHaveTheKeys(dlg, dialog);
       }},
  };
  for (const auto& c : cases)
    for (bool turn : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (turn ? ", turned while up" : ""));
      RunScreen(c.kind, [&](Dlg& dlg, HWND dialog) {
        TypeAndEnter(dialog, "BOLT");
        c.overTheLines(dlg, dialog, turn);
        test_support::Rotate(DMDO_0);
        ExpectTheLinesHaveTheKeys(dlg, dialog);
      });
      test_support::TakeBoxes();
    }
}

}  // namespace
