// A line's description is written in a dialog of its own. Left by Cancel,
// or by OK without a change, the invoice screen it comes back to does not
// open it again and again: it opens once a tap, and what it took is the
// line's text.
#include "app/dialogs/text_edit_dlg.h"
#include "sales_fixture.h"

#include <string>

using namespace sales_test;

namespace {

using Dlg = CInvoiceDlg;

class InvoiceDescDialogTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddProduct(u"A1", u"Apple box", 2.00, u"");
  }
};

TEST_F(InvoiceDescDialogTest, TheTextDialogOpensOnceATap) {
  const struct {
    UINT leave;
    const char16_t* typed;  // nullptr: left as it opened
    const char16_t* stored;
  } cases[] = {
      {CTextEditDlg::kCmdExit, u"Pear box", u"Apple box"},
      {CTextEditDlg::kCmdOK, nullptr, u"Apple box"},
      {CTextEditDlg::kCmdOK, u"Pear box", u"Pear box"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "leave " << c.leave << " typed "
                                    << (c.typed ? test_support::Utf8(c.typed) : "-"));
    int opened = 0;
    std::u16string stored = u"?";
    Dlg dlg(nullptr);
    dlg.m_nTransactionKind = Dlg::kInvoice;
    gwes::test::OnModal(Dlg::kPortraitTemplate, [&](HWND dialog) {
      TypeAndEnter(dialog, "A1");
      ASSERT_EQ(dlg.m_lines.GetSize(), 1);
      // The first opening as the user leaves it; any other is counted and
      // cancelled.
      for (int i = 0; i < 3; ++i) {
        gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [&, i](HWND text) {
          ++opened;
          if (i == 0 && c.typed != nullptr) SetDlgItemTextW(text, CTextEditDlg::kTextBox, c.typed);
          gwes::test::Command(text, i == 0 ? c.leave : CTextEditDlg::kCmdExit);
        });
      }
      dlg.EditGridCell(1, Dlg::kColDesc);
      gwes::test::Pump();
      gwes::test::ClearScripts();
      stored = Str(dlg.m_lines[0].GetStringValue(LINE_DES));
      if (gwes::test::ActiveModal() == dialog) dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(stored, c.stored);
  }
}

}  // namespace
