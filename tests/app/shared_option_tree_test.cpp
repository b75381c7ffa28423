// The option tree: taps and keys on its rows, radio groups bounded by
// level, the notifications it sends, and its own scroll bar.
#include "app/controls/option_tree_ctrl.h"
#include "shared_fixture.h"

using namespace shared_test;

namespace {

constexpr UINT kTreeId = 3020;

class OptionTreeTest : public SharedTest {
 protected:
  // The window is a child of host_, so its notifications land in host_.treeChanges. The height
  // decides what fits: at 16 pixels a row, 200 holds all seven rows without a scroll bar, while 4
  // * 16 + 4 = 68 holds four.
  void MakeTree(int height) {
    ASSERT_TRUE(tree_.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(10, 10, 190, 10 + height),
                             &host_, kTreeId));
    ASSERT_TRUE(tree_.Create(204, 16, 1, RGB(255, 0, 255)));
  }
  // The trailing numbers are row indices, as TapRow, ClickRow and GetRow take them; GetCheck and
  // the notifications go by id instead. Row 4, at level 0, separates radio 90 from the pair 104
  // and 105, so both groups can hold a selection at once.
  void AddRows() {
    tree_.AddGroup(u"Printing", 0, 5, TRUE);                  // 0
    tree_.AddCheckItem(u"Use Server Print", FALSE, 1, 100, TRUE);  // 1
    tree_.AddCheckItem(u"Disabled", FALSE, 1, 101, FALSE);    // 2
    tree_.AddRadioItem(u"Deep radio", TRUE, 2, 90, TRUE);     // 3
    tree_.AddGroup(u"Display Orientation", 0, 6, TRUE);       // 4
    tree_.AddRadioItem(u"Landscape", FALSE, 1, 104, TRUE);    // 5
    tree_.AddRadioItem(u"Portrait", TRUE, 1, 105, TRUE);      // 6
  }
  // Invalidate only marks the window; UpdateWindow makes it paint before returning, so what
  // follows sees the rows as painted.
  void Paint() {
    tree_.Invalidate(TRUE);
    tree_.UpdateWindow();
    gwes::test::Pump();
  }
  // rcRow is in the tree's client coordinates, while the tap is given in screen coordinates. The
  // point is dx pixels from the row's left edge, at half its height.
  void TapRow(int index, int dx = 25) {
    const CRect& r = tree_.GetRow(index).rcRow;
    POINT pt = {r.left + dx, (r.top + r.bottom) / 2};
    tree_.ClientToScreen(&pt);
    gwes::test::Tap(pt);
    gwes::test::Pump();
  }
  COptionTreeCtrl tree_;
};

TEST_F(OptionTreeTest, TapsToggleChecksAndRadioGroupsStopAtADeeperRow) {
  MakeTree(200);
  AddRows();
  Paint();
  EXPECT_FALSE(tree_.IsScrollBarShown());
  EXPECT_EQ(tree_.GetRow(1).rcRow.left, 22);  // level 1: 20 + the margin

  TapRow(1);
  EXPECT_TRUE(tree_.GetCheck(100));
  ASSERT_EQ(host_.treeChanges.size(), 1u);
  EXPECT_EQ(host_.treeChanges[0].id, 100);
  EXPECT_EQ(host_.treeChanges[0].checked, 1);
  EXPECT_EQ(tree_.GetCurrentRow(), 1);
  EXPECT_NE(::GetFocus(), tree_.GetSafeHwnd());  // a tap does not take the focus

  host_.treeChanges.clear();
  TapRow(2);  // disabled
  TapRow(0);  // a heading becomes current, nothing toggles
  EXPECT_TRUE(host_.treeChanges.empty());
  EXPECT_EQ(tree_.GetCurrentRow(), 0);
  // Lands 10 pixels past the row's right edge. Item 100 is still checked from the first tap, so a
  // toggle here would clear it.
  TapRow(1, tree_.GetRow(1).rcRow.Width() + 10);  // right of the caption: no row
  EXPECT_TRUE(tree_.GetCheck(100));

  TapRow(6);  // already selected
  EXPECT_TRUE(host_.treeChanges.empty());
  TapRow(5);
  // One tap sends two notifications, in this order: the old choice 105 going off, then 104 going
  // on.
  ASSERT_EQ(host_.treeChanges.size(), 2u);
  EXPECT_EQ(host_.treeChanges[0].id, 105);
  EXPECT_EQ(host_.treeChanges[0].checked, 0);
  EXPECT_EQ(host_.treeChanges[1].id, 104);
  EXPECT_EQ(host_.treeChanges[1].checked, 1);
  EXPECT_FALSE(tree_.GetCheck(105));
  EXPECT_TRUE(tree_.GetCheck(90));  // behind the deeper row: untouched
  EXPECT_FALSE(tree_.GetCheck(4242));
}

TEST_F(OptionTreeTest, KeysMoveTheCurrentRowToggleItAndScroll) {
  MakeTree(4 * 16 + 4);  // four whole rows
  AddRows();
  Paint();
  EXPECT_TRUE(tree_.IsScrollBarShown());
  CRect client;
  tree_.GetClientRect(&client);
  EXPECT_EQ(tree_.GetRowsArea().Width(), client.Width() - 4 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(tree_.SendMessage(WM_GETDLGCODE), DLGC_WANTARROWS);

  tree_.SetFocus();
  gwes::test::Key(VK_END);
  EXPECT_EQ(tree_.GetCurrentRow(), 6);
  // Of seven rows four are visible, so top row 3 shows rows 3 to 6.
  EXPECT_EQ(tree_.GetTopRow(), 3);  // brought into view
  EXPECT_TRUE(host_.treeChanges.empty());
  gwes::test::Key(VK_DOWN);  // without Ctrl: nothing
  gwes::test::Key(VK_NEXT);
  EXPECT_EQ(tree_.GetCurrentRow(), 6);
  gwes::test::Key(VK_HOME);
  EXPECT_EQ(tree_.GetCurrentRow(), 0);
  EXPECT_EQ(tree_.GetTopRow(), 0);

  gwes::test::Key(VK_DOWN, false, true);
  EXPECT_EQ(tree_.GetTopRow(), 1);
  gwes::test::Key(VK_UP, false, true);
  EXPECT_EQ(tree_.GetTopRow(), 0);

  // Makes row 1 current and checks item 100; its notification is cleared so that only the one from
  // the space key is counted.
  tree_.ClickRow(1);
  host_.treeChanges.clear();
  gwes::test::Key(VK_SPACE);
  EXPECT_FALSE(tree_.GetCheck(100));
  ASSERT_EQ(host_.treeChanges.size(), 1u);
  EXPECT_EQ(host_.treeChanges[0].checked, 0);
}

TEST_F(OptionTreeTest, ScrollingStopsWithTheLastRowWholeAndRowsOutsideCannotBeHit) {
  MakeTree(4 * 16 + 4);
  AddRows();
  Paint();
  tree_.SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(tree_.GetTopRow(), 7 - 4);
  tree_.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(tree_.GetTopRow(), 3);
  // The high word carries the thumb position, which is the index of the new top row.
  tree_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1));
  EXPECT_EQ(tree_.GetTopRow(), 1);
  // A page up from row 1 would pass the start, so it stops at 0.
  tree_.SendMessage(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(tree_.GetTopRow(), 0);
  tree_.SendMessage(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(tree_.GetTopRow(), 0);
  // Row 5 lies below the four whole rows: no hit.
  const CRect& below = tree_.GetRow(5).rcRow;
  EXPECT_EQ(tree_.HitTest(CPoint(below.left + 25, below.top + 8)), -1);
  tree_.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  const CRect& above = tree_.GetRow(0).rcRow;  // now above the area
  EXPECT_EQ(tree_.HitTest(CPoint(above.left + 25, above.top + 8)), -1);
}

}  // namespace
