// Rows, columns, cell values and states, and the notification record.
#include <cstddef>

#include "grid_fixture.h"

using namespace grid_test;

TEST_F(GridTest, RowsAreAppendedInsertedAndDeletedWithTheirCells) {
  MakeGrid(3, 4);
  EXPECT_EQ(grid.GetRowCount(), 4);
  EXPECT_EQ(grid.GetColumnCount(), 4);
  EXPECT_EQ(grid.InsertRow(u"new"), 4);  // appends and returns the index
  EXPECT_EQ(grid.GetItemText(4, 0), CString(u"new"));

  EXPECT_EQ(grid.InsertRow(u"first", 1), 1);
  EXPECT_EQ(grid.GetItemText(2, 1), CString(u"r1c1"));  // the old row 1 moved down

  grid.SetFocusCell(3, 2);
  ASSERT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(grid.GetItemText(2, 1), CString(u"r2c1"));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));  // the focus stays on its row
  ASSERT_TRUE(grid.DeleteRow(2));
  EXPECT_FALSE(grid.GetFocusCell().IsValid());  // its row is gone

  ASSERT_TRUE(grid.DeleteNonFixedRows());
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_EQ(grid.GetItemText(0, 3), CString(u"head3"));
  ASSERT_TRUE(grid.DeleteAllItems());
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.InsertRow(u"alone"), 0);  // a column is made for it
  EXPECT_EQ(grid.GetColumnCount(), 1);
}

TEST_F(GridTest, CellOperationsOutsideTheGridFailAndChangeNothing) {
  MakeGrid(2, 2);
  struct Case {
    int row, col;
  } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}};
  for (const Case& c : outside) {
    EXPECT_FALSE(grid.SetItemText(c.row, c.col, u"x"));
    EXPECT_FALSE(grid.SetItemData(c.row, c.col, 5));
    EXPECT_FALSE(grid.SetItemImage(c.row, c.col, 1));
    EXPECT_FALSE(grid.SetItemState(c.row, c.col, GVIS_READONLY));
    EXPECT_EQ(grid.GetItemText(c.row, c.col), CString());
    EXPECT_EQ(grid.GetCell(c.row, c.col), nullptr);
  }
  EXPECT_FALSE(grid.DeleteRow(3));
  EXPECT_EQ(grid.InsertRow(u"x", 7), -1);
  EXPECT_FALSE(grid.SetColumnWidth(2, 10));
  EXPECT_EQ(grid.GetRowCount(), 3);
}

TEST_F(GridTest, ValuesAndStatesAreKeptPerCell) {
  MakeGrid(2, 3);
  ASSERT_TRUE(grid.SetItemData(1, 1, 42));
  ASSERT_TRUE(grid.SetItemImage(2, 0, 3));
  EXPECT_EQ(grid.GetItemData(1, 1), 42);
  EXPECT_EQ(grid.GetItemData(1, 2), 0);
  EXPECT_EQ(grid.GetItemImage(2, 0), 3);
  EXPECT_EQ(grid.GetItemImage(1, 0), -1);

  // Read-only set and cleared the way the screens do: read, change a bit,
  // write back.
  grid.SetItemState(1, 0, grid.GetItemState(1, 0) | GVIS_READONLY);
  EXPECT_TRUE(grid.GetItemState(1, 0) & GVIS_READONLY);
  EXPECT_FALSE(grid.IsCellEditable(1, 0));
  grid.SetItemState(1, 0, grid.GetItemState(1, 0) & ~GVIS_READONLY);
  EXPECT_TRUE(grid.IsCellEditable(1, 0));

  // A state written whole keeps the fixed bits that the structure gives.
  grid.SetItemState(0, 1, GVIS_FOCUSED | GVIS_SELECTED);
  EXPECT_EQ(grid.GetItemState(0, 1), UINT(GVIS_FOCUSED | GVIS_SELECTED | GVIS_FIXED | GVIS_FIXEDROW));
  EXPECT_FALSE(grid.IsCellEditable(0, 1));  // headers never edit

  GV_ITEM item;
  item.row = 2;
  item.col = 2;
  item.mask = GVIF_TEXT | GVIF_PARAM;
  item.strText = u"set";
  item.lParam = 9;
  ASSERT_TRUE(grid.SetItem(&item));
  GV_ITEM back;
  back.row = 2;
  back.col = 2;
  back.mask = GVIF_TEXT | GVIF_PARAM | GVIF_IMAGE;
  ASSERT_TRUE(grid.GetItem(&back));
  EXPECT_EQ(back.strText, CString(u"set"));
  EXPECT_EQ(back.lParam, 9);
  EXPECT_EQ(back.iImage, -1);
}

TEST_F(GridTest, FixedRowsAndColumnsFollowTheCounts) {
  MakeGrid(3, 3);
  grid.SetFixedColumnCount(1);
  EXPECT_TRUE(grid.IsCellFixed(2, 0));
  EXPECT_TRUE(grid.GetItemState(2, 0) & GVIS_FIXEDCOL);
  EXPECT_FALSE(grid.IsCellFixed(2, 1));
  grid.SetFixedRowCount(0);
  EXPECT_FALSE(grid.GetItemState(0, 1) & GVIS_FIXEDROW);
  EXPECT_TRUE(grid.IsCellEditable(0, 1));
  grid.SetFixedRowCount(6);  // more fixed rows than rows adds rows
  EXPECT_EQ(grid.GetRowCount(), 6);
}

TEST(GridRecord, EveryNotificationReadsAsTheShortGridViewRecord) {
  // Handlers read row and column through either record.
  GV_DISPINFO info;
  info.item.row = 7;
  info.item.col = 3;
  const auto* shortView = reinterpret_cast<const NM_GRIDVIEW*>(&info);
  EXPECT_EQ(shortView->iRow, 7);
  EXPECT_EQ(shortView->iColumn, 3);
  EXPECT_EQ(int(GVN_SELCHANGED), -101);
  EXPECT_EQ(int(GVN_BEGINLABELEDIT), -175);
  EXPECT_EQ(int(GVN_ENDLABELEDIT), -176);
}
