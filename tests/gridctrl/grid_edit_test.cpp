// Selection by tap and key, and editing in place: starting, ending,
// refusing and the notifications that go with them.
#include "grid_fixture.h"
#include "gridctrl/InPlaceEdit.h"
#include "gridctrl/InPlaceList.h"

using namespace grid_test;

TEST_F(GridTest, ATapFocusesTheCellSelectsItsRowInListModeAndTellsTheParent) {
  MakeGrid(5, 3);
  grid.SetListMode(TRUE);
  grid.SetSingleRowSelection(TRUE);
  TapCell(3, 2);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(grid.IsCellSelected(3, c)) << c;
  EXPECT_FALSE(grid.IsCellSelected(2, 2));
  const Notice* sel = parent.Last(GVN_SELCHANGED);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->row, 3);
  EXPECT_EQ(sel->col, 2);

  // A second row takes the selection; a tap on the same cell is reported
  // again (the lists use it to untick a row).
  TapCell(1, 0);
  EXPECT_FALSE(grid.IsCellSelected(3, 0));
  EXPECT_TRUE(grid.IsCellSelected(1, 2));
  TapCell(1, 0);
  EXPECT_EQ(parent.Count(GVN_SELCHANGED), 3);

  // Taps on the header and moves made by the program are not reported.
  int before = parent.Count(GVN_SELCHANGED);
  TapCell(0, 1);
  grid.SetFocusCell(4, 1);
  EXPECT_EQ(parent.Count(GVN_SELCHANGED), before);
  EXPECT_TRUE(grid.IsCellSelected(4, 0));  // the row follows the focus in list mode
}

TEST_F(GridTest, KeysMoveTheFocusCellWithinTheDataCells) {
  MakeGrid(3, 3);
  grid.SetFocus();
  grid.SetFocusCell(1, 1);
  struct Step {
    UINT key;
    CCellID expected;
  } steps[] = {
      {VK_DOWN, {2, 1}}, {VK_RIGHT, {2, 2}}, {VK_RIGHT, {2, 2}},  // the last column holds
      {VK_DOWN, {3, 2}}, {VK_DOWN, {3, 2}},                       // the last row holds
      {VK_UP, {2, 2}},   {VK_UP, {1, 2}},    {VK_UP, {1, 2}},     // the header row is not entered
      {VK_HOME, {1, 0}}, {VK_END, {1, 2}},   {VK_TAB, {2, 0}},    // Tab wraps to the next row
  };
  for (const Step& s : steps) {
    gwes::test::Key(s.key);
    EXPECT_EQ(grid.GetFocusCell(), s.expected) << "key " << s.key;
  }
  const Notice* sel = parent.Last(GVN_SELCHANGED);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->row, 2);
  EXPECT_EQ(sel->col, 0);
}

TEST_F(GridTest, ASecondTapOnTheFocusCellEditsItInPlace) {
  MakeGrid(3, 3);
  TapCell(2, 1);
  EXPECT_EQ(Editor(), nullptr);  // the first tap only focuses
  TapCell(2, 1);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(parent.Count(GVN_BEGINLABELEDIT), 1);
  EXPECT_EQ(EditorText(), u"r2c1");
  EXPECT_TRUE(grid.GetCell(2, 1)->IsEditing());

  // A tap leaves the caret after the text, so typing appends.
  gwes::test::Type(u"x");
  EXPECT_EQ(EditorText(), u"r2c1x");
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(2, 1), CString(u"r2c1x"));
  EXPECT_FALSE(grid.GetCell(2, 1)->IsEditing());
  EXPECT_TRUE(grid.GetModified(2, 1));
  const Notice* end = parent.Last(GVN_ENDLABELEDIT);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->row, 2);
  EXPECT_EQ(end->col, 1);
  EXPECT_EQ(end->text, u"r2c1x");
  EXPECT_EQ(end->key, UINT(VK_RETURN));
}

TEST_F(GridTest, ATypedCharacterReplacesTheTextAndArrowsMoveOnToTheNextCell) {
  MakeGrid(3, 3);
  grid.SetFocus();
  grid.SetFocusCell(1, 0);
  gwes::test::Type(u"7");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), u"7");

  // Started by a key, the edit ends on an arrow and the next cell opens.
  gwes::test::Key(VK_DOWN);
  gwes::test::Pump();
  EXPECT_EQ(grid.GetItemText(1, 0), CString(u"7"));
  EXPECT_EQ(parent.Last(GVN_ENDLABELEDIT)->key, UINT(VK_DOWN));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 0));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), u"r2c0");
  EXPECT_TRUE(grid.GetCell(2, 0)->IsEditing());
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(GridTest, TheKeyThatStartsAnEditDecidesWhatTypingDoes) {
  MakeGrid(1, 1);
  struct Case {
    UINT first;
    const char16_t* expected;  // after typing "Z"
  } cases[] = {
      {VK_LBUTTON, u"abcZ"},  // caret after the text
      {VK_RETURN, u"abcZ"},
      {VK_BACK, u"abZ"},      // caret after the text, then the key
      {VK_SPACE, u"Z"},       // the whole text selected, nothing typed
      {VK_HOME, u"Z"},
      {'q', u"qZ"},           // the key replaces the text
      {0xE9, u"\u00e9Z"},     // a character beyond ASCII too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    grid.SetItemText(1, 0, u"abc");
    grid.OnEditCell(1, 0, CPoint(-1, -1), c.first);
    gwes::test::Pump();
    ASSERT_NE(Editor(), nullptr) << c.first;
    gwes::test::Type(u"Z");
    EXPECT_EQ(EditorText(), c.expected) << "first key " << c.first;
    gwes::test::Key(VK_ESCAPE);
    gwes::test::Pump();
  }
}

TEST_F(GridTest, AnEditStartedByATapKeepsTheArrowsForTheCaret) {
  MakeGrid(3, 3);
  grid.OnEditCell(1, 1, CPoint(5, 5), VK_LBUTTON);
  ASSERT_NE(Editor(), nullptr);
  gwes::test::Key(VK_LEFT);
  gwes::test::Key(VK_DOWN);
  EXPECT_NE(Editor(), nullptr);
  EXPECT_TRUE(grid.GetCell(1, 1)->IsEditing());
  // With Ctrl down the arrows end it after all.
  gwes::test::Key(VK_DOWN, false, true);
  gwes::test::Pump();
  EXPECT_FALSE(grid.GetCell(1, 1)->IsEditing());
}

TEST_F(GridTest, EscapeRestoresTheTextAndAnUnchangedTextIsNotReported) {
  MakeGrid(2, 2);
  grid.OnEditCell(1, 1, CPoint(-1, -1), 'z');
  gwes::test::Pump();  // the first key reaches the box through the queue
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), u"z");
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 1), CString(u"r1c1"));
  EXPECT_EQ(parent.Count(GVN_ENDLABELEDIT), 0);
  EXPECT_FALSE(grid.GetCell(1, 1)->IsEditing());
  EXPECT_FALSE(grid.GetModified(1, 1));
}

TEST_F(GridTest, TheParentCanRefuseAnEditOrItsResult) {
  MakeGrid(2, 2);
  parent.beginAnswer = -1;
  grid.OnEditCell(1, 0, CPoint(-1, -1), VK_LBUTTON);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(grid.GetCell(1, 0)->IsEditing());

  parent.beginAnswer = 0;
  parent.endAnswer = -1;
  grid.OnEditCell(1, 0, CPoint(-1, -1), 'n');
  gwes::test::Pump();
  ASSERT_NE(Editor(), nullptr);
  gwes::test::Key(VK_TAB);
  gwes::test::Pump();
  EXPECT_EQ(parent.Last(GVN_ENDLABELEDIT)->text, u"n");  // the parent saw the new text
  EXPECT_EQ(grid.GetItemText(1, 0), CString(u"r1c0"));    // and the old one is back
  EXPECT_FALSE(grid.GetModified(1, 0));
  if (Editor()) gwes::test::Key(VK_ESCAPE);  // Tab went on to the next cell
  gwes::test::Pump();

  parent.endAnswer = 0;
  grid.OnEditCell(1, 0, CPoint(-1, -1), 'y');
  gwes::test::Pump();
  grid.EndEditing();
  gwes::test::Pump();
  EXPECT_EQ(grid.GetItemText(1, 0), CString(u"y"));
}

TEST_F(GridTest, TheParentCanOpenTheSameCellAgainFromItsEndOfEditHandler) {
  // As a screen does when it refuses the name typed into a cell.
  MakeGrid(2, 2);
  bool reopened = false;
  parent.onNotice = [&](const Notice& n) {
    if (n.code != GVN_ENDLABELEDIT || reopened) return;
    reopened = true;
    EXPECT_FALSE(grid.GetCell(n.row, n.col)->IsEditing());
    grid.OnEditCell(n.row, n.col, CPoint(-1, -1), VK_LBUTTON);
  };
  grid.OnEditCell(1, 0, CPoint(-1, -1), 'k');
  gwes::test::Pump();
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  ASSERT_TRUE(reopened);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), u"k");
  EXPECT_TRUE(grid.GetCell(1, 0)->IsEditing());
  EXPECT_EQ(grid.GetCell(1, 0)->GetEditWnd()->GetSafeHwnd(), Editor());
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(grid.GetCell(1, 0)->IsEditing());
  parent.onNotice = nullptr;
}

TEST_F(GridTest, ReadOnlyCellsHeadersAndANonEditableGridOpenNoEditor) {
  MakeGrid(2, 2);
  grid.SetItemState(1, 1, grid.GetItemState(1, 1) | GVIS_READONLY);
  grid.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
  grid.OnEditCell(0, 1, CPoint(-1, -1), VK_LBUTTON);
  TapCell(1, 1);
  TapCell(1, 1);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(parent.Count(GVN_BEGINLABELEDIT), 0);
  EXPECT_EQ(parent.Count(GVN_SELCHANGED), 2);  // the taps still select

  grid.SetEditable(FALSE);
  grid.SetFocus();
  grid.SetFocusCell(1, 0);
  gwes::test::Type(u"q");
  grid.OnEditCell(1, 0, CPoint(-1, -1), VK_LBUTTON);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 0), CString(u"r1c0"));
}

TEST_F(GridTest, TappingAnotherCellEndsTheEditAndKeepsTheText) {
  MakeGrid(3, 2);
  grid.OnEditCell(1, 0, CPoint(-1, -1), 'a');
  gwes::test::Pump();
  ASSERT_NE(Editor(), nullptr);
  TapCell(3, 1);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 0), CString(u"a"));
  EXPECT_EQ(parent.Last(GVN_ENDLABELEDIT)->key, 0u);  // ended by the loss of focus
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 1));
}

TEST_F(GridTest, TheEditBoxGrowsToItsTextUpToTheGridsEdge) {
  MakeGrid(2, 3);
  grid.SetColumnWidth(0, 30);
  grid.SetItemText(1, 0, u"a rather long text for a narrow cell");
  grid.OnEditCell(1, 0, CPoint(-1, -1), VK_LBUTTON);
  ASSERT_NE(Editor(), nullptr);
  RECT editRect, gridRect;
  ::GetWindowRect(Editor(), &editRect);
  ::GetClientRect(grid.GetSafeHwnd(), &gridRect);
  ::MapWindowPoints(grid.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&gridRect), 2);
  EXPECT_GT(editRect.right - editRect.left, 30);
  EXPECT_LE(editRect.right, gridRect.right);
  grid.EndEditing();
}

namespace {

// A cell that edits in the kit's in-place list, as a program's own cell
// class plugs in its editors.
class CChoiceCell : public CGridCell {
  DECLARE_DYNCREATE(CChoiceCell)
 public:
  static CStringArray& Choices() {
    static CStringArray choices;
    return choices;
  }

 protected:
  CWnd* CreateEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                     UINT nChar) override {
    CRect r(rect);
    return new CInPlaceList(GetGrid(), r, dwStyle | CBS_DROPDOWNLIST, nID, nRow, nCol, Choices(), szText, nChar);
  }
};
IMPLEMENT_DYNCREATE(CChoiceCell, CGridCell)

}  // namespace

TEST_F(GridTest, AProgramsCellClassEditsInTheInPlaceList) {
  CChoiceCell::Choices().RemoveAll();
  CChoiceCell::Choices().Add(u"Cash");
  CChoiceCell::Choices().Add(u"Check");
  CChoiceCell::Choices().Add(u"Visa");
  MakeGrid(2, 2);
  ASSERT_TRUE(grid.SetCellType(1, 1, RUNTIME_CLASS(CChoiceCell)));
  EXPECT_EQ(grid.GetItemText(1, 1), CString(u"r1c1"));  // the values move to the new cell
  grid.SetItemText(1, 1, u"Check");

  grid.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
  HWND list = Editor();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(::SendMessageW(list, CB_GETCURSEL, 0, 0), 1);  // the cell's text is chosen
  ::SendMessageW(list, CB_SETCURSEL, 2, 0);
  gwes::test::Key(VK_RETURN);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 1), CString(u"Visa"));
  EXPECT_EQ(parent.Last(GVN_ENDLABELEDIT)->key, UINT(VK_RETURN));

  // New cells of the grid can be made from the class too.
  ASSERT_TRUE(grid.SetDefCellType(RUNTIME_CLASS(CChoiceCell)));
  int row = grid.InsertRow(u"");
  EXPECT_NE(dynamic_cast<CChoiceCell*>(grid.GetCell(row, 0)), nullptr);
  EXPECT_FALSE(grid.SetDefCellType(RUNTIME_CLASS(CWnd)));
}
