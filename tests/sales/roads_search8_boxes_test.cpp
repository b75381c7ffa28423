// The invoice header's customer box typed key by key: a text that matches
// no customer, corrected by Backspace and typed again, completes to the
// listed name, and that name is the header's customer; a job picked from
// the dropped list over a text that matched nothing is the one taken, by
// its full name. The invoice's name cell completes and takes a code the
// same way.
#include "sales/invoice_header_dlg.h"
#include "sales_fixture.h"

#include "../support/box_turns.h"

using namespace sales_test;

namespace {

using Header = CDocHeaderDlg;

class RoadsSearch8BoxesTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    for (const char16_t* name : {u"Acorn Farm", u"Smith", u"Smith:Kitchen refit", u"Smythe & Co"}) AddCustomer(name);
  }
  static HWND EditOf(HWND dialog) { return GetDlgItem(GetDlgItem(dialog, Header::kCustomer), IDC_COMBO_EDIT); }
  // The edit part's text, with the selected part in brackets.
  static std::u16string Shown(HWND dialog) {
    HWND edit = EditOf(dialog);
    std::u16string text = gwes::test::WindowText(edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start < end && end <= text.size())
      text = text.substr(0, start) + u"[" + text.substr(start, end - start) + u"]" + text.substr(end);
    return text;
  }
};

TEST_F(RoadsSearch8BoxesTest, ATextMatchingNothingCorrectedCompletesToTheListedName) {
  std::vector<std::u16string> shown;
  CInvoiceHeaderDlg header(nullptr);
  gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND dialog) {
    SetFocus(EditOf(dialog));
    gwes::test::Type("zx");
    shown.push_back(Shown(dialog));
    gwes::test::Key(VK_BACK);
    gwes::test::Key(VK_BACK);
    shown.push_back(Shown(dialog));
    gwes::test::Type("sm");
    shown.push_back(Shown(dialog));
    gwes::test::Type("y");
    shown.push_back(Shown(dialog));
    gwes::test::Key(VK_BACK);
    shown.push_back(Shown(dialog));
    gwes::test::Command(dialog, CInvoiceHeaderDlg::kIds.cmdNext);
  });
  header.DoModal();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"zx", u"", u"Sm[ith]", u"Smy[the & Co]", u"Sm[ith]"}));
  EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{});
  EXPECT_EQ(Str(header.m_strCustomer), u"Smith");
}

TEST_F(RoadsSearch8BoxesTest, AJobPickedFromTheListOverAnUnmatchedTextIsTakenWhole) {
  std::vector<std::u16string> shown, lines;
  CInvoiceHeaderDlg header(nullptr);
  gwes::test::OnModal(CInvoiceHeaderDlg::kIds.portrait, [&](HWND dialog) {
    SetFocus(EditOf(dialog));
    gwes::test::Type("smith:k");
    shown.push_back(Shown(dialog));
    gwes::test::Type("q");
    shown.push_back(Shown(dialog));
    HWND box = GetDlgItem(dialog, Header::kCustomer);
    HWND list = test_support::DropDown(box);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
      char16_t text[128] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    test_support::TapOption(list, 2);
    gwes::test::RunUntil([&] { return Shown(dialog) == u"Smith:Kitchen refit"; }, 1000);
    shown.push_back(Shown(dialog));
    gwes::test::Command(dialog, CInvoiceHeaderDlg::kIds.cmdNext);
  });
  header.DoModal();
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"Acorn Farm", u"Smith", u"   Kitchen refit", u"Smythe & Co"}));
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"Smith:K[itchen refit]", u"Smith:Kq", u"Smith:Kitchen refit"}));
  EXPECT_EQ(test_support::TakeBoxes(), std::vector<std::u16string>{});
  EXPECT_EQ(Str(header.m_strCustomer), u"Smith:Kitchen refit");
}

// The invoice's name cell typed key by key: the code completes to the
// nearest product's full name, a text past every name completes to
// nothing, and what Enter takes is the code the cell shows.
class RoadsSearch8NameCellTest : public SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    AddTaxCode(u"T", 0, TRUE);
    AddProduct(u"DELIVERY", u"Delivery", 5.00, u"T");
    AddProduct(u"MUG-BLU", u"Blue mug", 8.50, u"T");
    AddProduct(u"MUG-RED", u"Red mug", 8.00, u"T");
  }
  static std::u16string Shown(HWND editor) {
    std::u16string text = gwes::test::WindowText(editor);
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start < end && end <= text.size())
      text = text.substr(0, start) + u"[" + text.substr(start, end - start) + u"]" + text.substr(end);
    return text;
  }
};

TEST_F(RoadsSearch8NameCellTest, ACodeTypedPastEveryNameThenCorrectedTakesTheCompletedProduct) {
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  std::vector<std::u16string> shown;
  gwes::test::OnModal(CInvoiceDlg::kPortraitTemplate, [&](HWND dialog) {
    screen.m_invoice.SetStringById(SALES_CUSTOMER, u"Smith");
    screen.EditGridCell(1, CInvoiceDlg::kColName);
    HWND editor = GetDlgItem(screen.m_grid.GetSafeHwnd(), IDC_INPLACE_CONTROL);
    ASSERT_NE(editor, nullptr);
    gwes::test::Type("zz");
    shown.push_back(Shown(editor));
    gwes::test::Key(VK_BACK);
    gwes::test::Key(VK_BACK);
    gwes::test::Type("mug-r");
    shown.push_back(Shown(editor));
    gwes::test::Key(VK_BACK);
    shown.push_back(Shown(editor));
    gwes::test::Command(dialog, CInvoiceDlg::kEnter);
    ASSERT_EQ(screen.m_lines.GetSize(), 1);
    shown.push_back(Str(screen.m_lines[0].GetStringValue(LINE_CODE)));
    shown.push_back(ItemText(dialog, CInvoiceDlg::kTotal));
    screen.EndDialog(IDCANCEL);
  });
  screen.DoModal();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"zz", u"MUG-R[ED]", u"MUG-[BLU]", u"MUG-BLU", u"8.50"}));
}

}  // namespace
