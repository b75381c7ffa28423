// A line's description (or an expense's memo) is written in a dialog of its
// own. Left by Cancel, or by OK without a change, the screen it comes back
// to does not open it again and again: it opens once a tap, and what it
// took is the line's text.
#include "app/dialogs/text_edit_dlg.h"
#include "transaction_items_fixture.h"

#include <string>

using namespace purchasing_test;

namespace {

using Dlg = CTransactionItemsDlg;

class RoadsPurch7DescDialogTest : public TransactionItemsTest {
 protected:
  void SetUp() override {
    TransactionItemsTest::SetUp();
    if (HasFatalFailure()) return;
    AddProduct(u"BOLT", u"Bolt", 2.5, u"Inventory Part");
    AddAccount(u"Freight");
  }
};

TEST_F(RoadsPurch7DescDialogTest, TheTextDialogOpensOnceATap) {
  const struct {
    int kind;
    int column;
    UINT leave;
    const char16_t* typed;  // nullptr: left as it opened
    const char16_t* stored;
  } cases[] = {
      {TXN_PURCHASE_ORDER, Dlg::kColDesc, CTextEditDlg::kCmdExit, u"Washers", u"Bolt"},
      {TXN_PURCHASE_ORDER, Dlg::kColDesc, CTextEditDlg::kCmdOK, nullptr, u"Bolt"},
      {TXN_PURCHASE_ORDER, Dlg::kColDesc, CTextEditDlg::kCmdOK, u"Washers", u"Washers"},
      {TXN_BILL, Dlg::kColMemo, CTextEditDlg::kCmdExit, u"Late", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " leave " << c.leave << " typed "
                                    << (c.typed ? test_support::Utf8(c.typed) : "-"));
    app_->SetLastInputInt(u"POcontentType", c.kind == TXN_BILL ? Dlg::kExpenseLines : Dlg::kItemLines);
    int opened = 0;
    std::u16string stored = u"?";
    RunScreen(c.kind, [&](Dlg& dlg, HWND dialog) {
      if (c.kind == TXN_BILL) {
        EnterCell(dlg, 1, Dlg::kColAccount, u"Freight");
        TypeAndEnter(dialog, "12");
      } else {
        TypeAndEnter(dialog, "BOLT");
      }
      ASSERT_EQ(dlg.CurrentLines().GetSize(), 1);
      // The first opening as the user leaves it; any other is counted and
      // cancelled.
      for (int i = 0; i < 3; ++i) {
        gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [&, i](HWND text) {
          ++opened;
          if (i == 0 && c.typed != nullptr) SetDlgItemTextW(text, CTextEditDlg::kTextBox, c.typed);
          gwes::test::Command(text, i == 0 ? c.leave : CTextEditDlg::kCmdExit);
        });
      }
      dlg.FocusAndEditCell(1, c.column);
      gwes::test::Pump();
      gwes::test::ClearScripts();
      stored = Str(dlg.CurrentLines()[0].GetStringValue(LINE_DES));
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stored, c.stored);
  }
}

}  // namespace
