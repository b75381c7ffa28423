// The program's grid cells edited in place: the auto-complete edit, the
// drop-down list of full names, the text dialog for multi-line cells (also
// read-only), and the read-only state that keeps every editor shut.
#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/grid_in_place.h"
#include "app/dialogs/text_edit_dlg.h"
#include "grid_ex_fixture.h"

using namespace shared_test;

namespace {

TEST_F(GridExTest, TheConfigurationOperationsRefuseAPlaceWithoutACell) {
  CStringArray options;
  EXPECT_FALSE(grid_.SetItemInputMode(9, 0, 1));
  EXPECT_FALSE(grid_.SetItemDropList(1, 5, CBS_DROPDOWNLIST, options));
  EXPECT_FALSE(grid_.SetItemEditStyle(-1, 0, ES_READONLY));
  EXPECT_TRUE(grid_.SetItemInputMode(1, 0, 2));
  EXPECT_EQ(grid_.GetCellEx(1, 0)->m_nInputMode, 2);
}

TEST_F(GridExTest, TheInPlaceEditCompletesByTheCellsInputModeAndEscapeRestores) {
  CCustomerRecord record;
  record.SetStringById(LIST_FULLNAME, u"Acme");
  record.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&record));
  grid_.SetItemInputMode(1, 0, kLookupCustomers);
  grid_.SetItemText(1, 0, u"old");

  OpenByTap(1, 0);
  auto* edit = dynamic_cast<CGridInPlaceEdit*>(Editor(1, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->m_nLookupMode, kLookupCustomers);
  EXPECT_FALSE(edit->m_bExitOnArrows);  // started by a tap
  SendMessageW(edit->GetSafeHwnd(), EM_SETSEL, 0, -1);
  gwes::test::Type("a");
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(Str(text), u"Acme");
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 0)), u"Acme");
  ASSERT_GE(parent_.Count(GVN_ENDLABELEDIT), 1);

  OpenByTap(1, 0);
  gwes::test::Type("zz");
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 0)), u"Acme");
  EXPECT_EQ(Editor(1, 0), nullptr);
}

TEST_F(GridExTest, AnEditStartedByTypingEndsOnAnArrowAndATapStartedOneDoesNot) {
  grid_.SetFocusCell(2, 1);
  grid_.SetFocus();
  // A wide first key reaches the edit as a character too.
  gwes::test::Type(u"\u00e9");
  auto* edit = dynamic_cast<CGridInPlaceEdit*>(Editor(2, 1));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->m_bExitOnArrows);
  gwes::test::Key(VK_LEFT);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"\u00e9");
  EXPECT_EQ(Editor(2, 1), nullptr);

  grid_.EndEditing();
  gwes::test::Pump();
  OpenByTap(3, 1);
  ASSERT_NE(Editor(3, 1), nullptr);
  gwes::test::Key(VK_LEFT);
  gwes::test::Pump();
  EXPECT_NE(Editor(3, 1), nullptr);
  grid_.EndEditing();
  gwes::test::Pump();
}

// Each editor guards only its own end: one that ends while another's end is
// still being handled (the owner opened it meanwhile) delivers its text too.
TEST_F(GridExTest, AnEditorEndedWhileAnotherEndsStillDeliversItsText) {
  parent_.onNotice = [&](const Notice& first) {
    EXPECT_EQ(first.row, 1);
    grid_.OnEditCell(2, 1, CPoint(-1, -1), VK_LBUTTON);
    auto* second = dynamic_cast<CGridInPlaceEdit*>(Editor(2, 1));
    ASSERT_NE(second, nullptr);
    second->SetWindowText(u"second");
    second->EndEdit();
  };
  OpenByTap(1, 1);
  gwes::test::Type("first");
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"first");
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"second");
  EXPECT_EQ(Editor(2, 1), nullptr);
}

TEST_F(GridExTest, AListCellShowsLastLevelsAndStoresTheFullName) {
  CStringArray options;
  options.Add(u"Cash");
  options.Add(u"Smith:Kitchen");
  options.Add(u"Smith:Kitchen:Sink");
  ASSERT_TRUE(grid_.SetItemDropList(1, 1, CBS_DROPDOWNLIST, options));
  grid_.SetItemText(1, 1, u"Cash");

  OpenByTap(1, 1);
  auto* list = dynamic_cast<CGridInPlaceList*>(Editor(1, 1));
  ASSERT_NE(list, nullptr);
  std::vector<std::u16string> shown;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString line;
    list->GetLBText(i, line);
    shown.push_back(Str(line));
  }
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"Cash", u"   Kitchen", u"   Sink"}));
  EXPECT_EQ(list->GetCurSel(), 0);  // Cash, found by its shown text
  list->SetCurSel(1);
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"Smith:Kitchen");

  // A stored sub-name matches no shown option: nothing is selected.
  OpenByTap(1, 1);
  list = dynamic_cast<CGridInPlaceList*>(Editor(1, 1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCurSel(), -1);
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"Smith:Kitchen");
}

TEST_F(GridExTest, AnEmptyListEndsWithTheControlsOwnText) {
  ASSERT_TRUE(grid_.SetItemDropList(2, 1, CBS_DROPDOWNLIST, CStringArray()));
  grid_.SetItemText(2, 1, u"typed before");
  OpenByTap(2, 1);
  ASSERT_NE(Editor(2, 1), nullptr);
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"typed before");
}

TEST_F(GridExTest, AMultiLineCellOpensTheTextDialogReadOnlyWhenItsStyleSays) {
  grid_.SetItemEditStyle(1, 1, 0x201004);  // editable memo
  grid_.SetItemText(1, 1, u"first");
  gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [](HWND dialog) {
    SendDlgItemMessageW(dialog, CTextEditDlg::kTextBox, EM_SETSEL, 0, -1);
    gwes::test::Type("second");
    gwes::test::Command(dialog, CTextEditDlg::kCmdOK);
  });
  OpenByTap(1, 1);
  EXPECT_EQ(Str(grid_.GetItemText(1, 1)), u"second");
  EXPECT_EQ(parent_.Count(GVN_ENDLABELEDIT), 1);

  // Read-only with text: shown, not changed; OK without a change reports nothing.
  grid_.SetItemEditStyle(2, 1, 0x201804);
  grid_.SetItemText(2, 1, u"fixed");
  gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Type("x");
    gwes::test::Command(dialog, CTextEditDlg::kCmdOK);
  });
  OpenByTap(2, 1);
  EXPECT_EQ(Str(grid_.GetItemText(2, 1)), u"fixed");
  EXPECT_EQ(parent_.Count(GVN_ENDLABELEDIT), 1);

  // Read-only and empty: nothing opens, not even the begin notification.
  grid_.SetItemEditStyle(3, 1, 0x201804);
  parent_.notices.clear();
  OpenByTap(3, 1);
  EXPECT_EQ(parent_.Count(GVN_BEGINLABELEDIT), 0);
}

TEST_F(GridExTest, AReadOnlyCellNeverOpensAnyEditor) {
  grid_.SetItemEditStyle(1, 1, 0x201804);
  grid_.SetItemText(1, 1, u"text");
  SetCellReadOnly(&grid_, 1, 1, TRUE);
  SetCellReadOnly(&grid_, 1, 0, TRUE);
  parent_.notices.clear();
  OpenByTap(1, 1);  // an unscripted dialog would fail the test
  OpenByTap(1, 0);
  EXPECT_EQ(Editor(1, 0), nullptr);
  EXPECT_EQ(parent_.Count(GVN_BEGINLABELEDIT), 0);
  SetCellReadOnly(&grid_, 1, 0, FALSE);
  OpenByTap(1, 0);
  EXPECT_NE(Editor(1, 0), nullptr);
  grid_.EndEditing();
  gwes::test::Pump();
}

}  // namespace
