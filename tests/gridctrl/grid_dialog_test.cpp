// A grid from a dialog template ("MFCGridCtrl"), bound to its object the way
// the screens bind theirs, and the in-place list with an edit field.
#include <vector>

#include "grid_fixture.h"
#include "gridctrl/InPlaceList.h"
#include "mfc/dialog.h"

using namespace grid_test;

namespace {

// A DLGTEMPLATE whose one item names its window class by name.
std::vector<WORD> GridTemplate(const char16_t* className, WORD id) {
  std::vector<WORD> w;
  // The template is built as an array of WORDs, so each DWORD goes in low half first, the order it
  // has in little-endian memory.
  auto dword = [&](DWORD d) {
    w.push_back(LOWORD(d));
    w.push_back(HIWORD(d));
  };
  auto str = [&](const char16_t* s) {
    for (; *s; ++s) w.push_back(*s);
    w.push_back(0);
  };
  // DS_SETFONT promises a point size and a face name after the caption, which are the 8 and
  // "System" below. Without the flag those words would be read as the start of the item.
  dword(WS_POPUP | WS_VISIBLE | DS_SETFONT);
  dword(0);
  w.insert(w.end(), {1, 0, 0, 140, 150, 0, 0});  // one item, position, size, no menu, no class
  str(u"Lines");
  w.push_back(8);
  str(u"System");
  // An item must start on a DWORD boundary. With these texts the header takes 11 words, the
  // caption 6, the size 1 and the face name 7, 25 in all, so one word of padding makes 26.
  if (w.size() % 2) w.push_back(0);
  dword(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  dword(0);
  w.insert(w.end(), {4, 4, 130, 120, id});
  str(className);
  str(u"");
  w.push_back(0);
  return w;
}

class CGridDialog : public CDialog {
 public:
  std::vector<Notice> notices;

 protected:
  // Code and text are read through the long record, row and column through the short one laid over
  // the same memory. The key is recorded as 0, so tests using this dialog cannot check it.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    auto* info = reinterpret_cast<GV_DISPINFO*>(lParam);
    auto* shortView = reinterpret_cast<NM_GRIDVIEW*>(lParam);
    notices.push_back(Notice{info->hdr.code, shortView->iRow, shortView->iColumn,
                             std::u16string(static_cast<LPCTSTR>(info->item.strText)), 0});
    *pResult = 0;
    return TRUE;
  }
};

}  // namespace

TEST_F(GridTest, AGridFromADialogTemplateTakesTheDialogsFontAndWorks) {
  // The class has to be registered before the dialog is created, as the template's item is made by
  // looking up that class name.
  CGridCtrl::RegisterWindowClass();
  std::vector<WORD> tmpl = GridTemplate(GRIDCTRL_CLASSNAME, 1022);
  CGridDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data()), &parent));
  CGridCtrl lines;
  ASSERT_TRUE(lines.SubclassDlgItem(1022, &dialog));
  EXPECT_EQ(lines.GetGridFont(), reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)));
  EXPECT_NE(lines.GetGridFont(), nullptr);

  lines.SetColumnCount(2);
  lines.SetFixedRowCount(1);
  lines.SetListMode(TRUE);
  for (int i = 0; i < 30; ++i) lines.InsertRow(u"line");
  gwes::test::Pump();
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(::GetScrollInfo(lines.GetSafeHwnd(), SB_VERT, &si));
  EXPECT_GT(si.nMax, int(si.nPage));  // thirty rows do not fit: the grid scrolls

  CRect rect;
  ASSERT_TRUE(lines.GetCellRect(2, 1, &rect));
  // The cell's rectangle is in the grid's client coordinates while the tap needs screen ones.
  POINT pt{rect.left + 3, rect.top + 3};
  ::ClientToScreen(lines.GetSafeHwnd(), &pt);
  gwes::test::Tap(pt);
  ASSERT_FALSE(dialog.notices.empty());
  EXPECT_EQ(dialog.notices.back().code, UINT(GVN_SELCHANGED));
  EXPECT_EQ(dialog.notices.back().row, 2);
  EXPECT_EQ(dialog.notices.back().col, 1);
  // Column 1 was tapped, but list mode selects the whole row, so column 0 is selected too.
  EXPECT_TRUE(lines.IsCellSelected(2, 0));
  // Detach while the window still exists, because destroying the dialog destroys its child
  // windows.
  lines.UnsubclassWindow();
  dialog.DestroyWindow();
}

namespace {

class CTypedChoiceCell : public CGridCell {
  DECLARE_DYNCREATE(CTypedChoiceCell)

 protected:
  CWnd* CreateEditor(const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol, LPCTSTR szText,
                     UINT nChar) override {
    static CStringArray choices;
    if (choices.GetSize() == 0) {
      choices.Add(u"Net 15");
      choices.Add(u"Net 30");
    }
    CRect r(rect);
    // CBS_DROPDOWN gives the list an edit field, so text outside the choices can be entered.
    return new CInPlaceList(GetGrid(), r, dwStyle | CBS_DROPDOWN, nID, nRow, nCol, choices, szText, nChar);
  }
};
IMPLEMENT_DYNCREATE(CTypedChoiceCell, CGridCell)

}  // namespace

TEST_F(GridTest, TheInPlaceListsEditFieldTakesTypingAndEscapeRestoresTheText) {
  MakeGrid(2, 2);
  ASSERT_TRUE(grid.SetCellType(1, 1, RUNTIME_CLASS(CTypedChoiceCell)));
  grid.SetItemText(1, 1, u"Net 30");

  grid.OnEditCell(1, 1, CPoint(-1, -1), VK_LBUTTON);
  HWND list = Editor();
  ASSERT_NE(list, nullptr);
  HWND field = ::GetDlgItem(list, IDC_COMBO_EDIT);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(::GetFocus(), field);
  gwes::test::Key(VK_ESCAPE);
  gwes::test::Pump();
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 1), CString(u"Net 30"));
  EXPECT_EQ(parent.Count(GVN_ENDLABELEDIT), 0);

  // The starting key supplies the "C" and the typing adds "OD", giving a text that is not among
  // the choices.
  grid.OnEditCell(1, 1, CPoint(-1, -1), 'C');
  ASSERT_NE(Editor(), nullptr);
  gwes::test::Type(u"OD");
  gwes::test::Key(VK_TAB);
  gwes::test::Pump();
  EXPECT_EQ(grid.GetItemText(1, 1), CString(u"COD"));
  EXPECT_EQ(parent.Last(GVN_ENDLABELEDIT)->key, UINT(VK_TAB));
  grid.EndEditing();
  gwes::test::Pump();
}
