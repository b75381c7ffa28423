// Grid cells edited and left: a drop-down list over options in no order of
// name, where one name begins another, keeps the cell's very own text; a
// memo typed across turns of the screen is taken whole, or not at all.
#include "app/controls/grid_in_place.h"
#include "app/dialogs/text_edit_dlg.h"
#include "grid_ex_fixture.h"

using namespace shared_test;

namespace {

class RoadsGrid7CellsTest : public GridExTest {
 protected:
  void TearDown() override {
    Rotate(DMDO_0);
    GridExTest::TearDown();
  }
  CGridInPlaceList* Open(int row, int col) {
    grid_.SetFocusCell(row, col);
    grid_.OnEditCell(row, col, CPoint(-1, -1), VK_LBUTTON);
    return dynamic_cast<CGridInPlaceList*>(Editor(row, col));
  }
};

TEST_F(RoadsGrid7CellsTest, AListOpenedAndLeftKeepsTheCellsOwnText) {
  CStringArray options;
  for (const char16_t* option : {u"MUG-BLU", u"CA-SF", u"MUG", u"CA"}) options.Add(option);
  struct Case {
    const char16_t* text;
    UINT endKey;  // 0: the focus goes to another cell
    int selected;  // the option shown while the list is open
  } cases[] = {
      {u"CA", VK_RETURN, 3},    {u"CA", 0, 3},        {u"MUG", VK_TAB, 2},
      {u"MUG", VK_ESCAPE, 2},   {u"CA-SF", 0, 1},     {u"", VK_RETURN, -1},
      {u"", VK_ESCAPE, -1},     {u"", 0, -1},         {u"MU", VK_ESCAPE, -1},
      {u"C", VK_RETURN, -1},  // no option is the text: none that begins with it is taken
      {u"MU", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << test_support::Utf8(c.text) << " key " << c.endKey);
    ASSERT_TRUE(grid_.SetItemDropList(1, 1, CBS_DROPDOWNLIST, options));
    grid_.SetItemText(1, 1, c.text);
    CGridInPlaceList* list = Open(1, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurSel(), c.selected);
    if (c.endKey != 0) {
      gwes::test::Key(c.endKey);
    } else {
      grid_.SetFocusCell(2, 0);
      grid_.SetFocus();
    }
    gwes::test::Pump();
    EXPECT_EQ(grid_.GetCell(1, 1)->GetEditWnd(), nullptr);
    const bool taken = c.endKey != VK_ESCAPE && c.selected >= 0;
    EXPECT_EQ(Str(grid_.GetItemText(1, 1)), taken ? Str(options[c.selected]) : std::u16string(c.text));
  }
}

// Dropped, the list's highlighted option is the one Return takes; Escape
// gives the cell back its own.
TEST_F(RoadsGrid7CellsTest, ReturnOnTheDroppedListTakesTheHighlightedOption) {
  CStringArray options;
  for (const char16_t* option : {u"MUG-BLU", u"CA-SF", u"MUG", u"CA"}) options.Add(option);
  for (UINT endKey : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(testing::Message() << "key " << endKey);
    ASSERT_TRUE(grid_.SetItemDropList(1, 1, CBS_DROPDOWNLIST, options));
    grid_.SetItemText(1, 1, u"CA");
    CGridInPlaceList* list = Open(1, 1);
    ASSERT_NE(list, nullptr);
    gwes::test::Key(VK_F4);
    ASSERT_TRUE(list->GetDroppedState());
    gwes::test::Key(VK_UP);
    gwes::test::Key(endKey);
    gwes::test::Pump();
    EXPECT_EQ(grid_.GetCell(1, 1)->GetEditWnd(), nullptr);
    EXPECT_EQ(Str(grid_.GetItemText(1, 1)), endKey == VK_RETURN ? u"MUG" : u"CA");
  }
}

TEST_F(RoadsGrid7CellsTest, AMemoTypedAcrossTurnsIsTakenWholeOrNotAtAll) {
  for (UINT command : {CTextEditDlg::kCmdOK, CTextEditDlg::kCmdExit}) {
    SCOPED_TRACE(testing::Message() << "command " << command);
    grid_.SetItemEditStyle(1, 1, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL);
    grid_.SetItemText(1, 1, u"Deliver");
    gwes::test::OnModal(CTextEditDlg::kPortraitTemplate, [&](HWND dialog) {
      SendDlgItemMessageW(dialog, CTextEditDlg::kTextBox, EM_SETSEL, 7, 7);
      gwes::test::Type(" by 9");
      Rotate(DMDO_90);
      gwes::test::Type("\rback door");
      Rotate(DMDO_0);
      gwes::test::Command(dialog, command);
    });
    grid_.SetFocusCell(1, 1);
    grid_.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
    gwes::test::ClearScripts();
    const std::u16string kept = command == CTextEditDlg::kCmdOK ? u"Deliver by 9\r\nback door" : u"Deliver";
    EXPECT_EQ(Str(grid_.GetItemText(1, 1)), kept);
  }
}

}  // namespace
