// Set-up shared by the screens that show a table as a grid list.
#include "app/controls/list_grid.h"

#include "app/controls/grid_ctrl_ex.h"
#include "resources/resource.h"

#include <algorithm>
#include <vector>

// Clears the grid down to its title row, which is row 0 and fixed; data rows start at 1.
void SetUpListGrid(CGridCtrl& grid, std::initializer_list<LPCTSTR> headers) {
  const int count = static_cast<int>(headers.size());
  grid.DeleteAllItems();
  grid.SetColumnCount(count);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(0);
  grid.SetRowCount(1);
  int col = 0;
  for (LPCTSTR title : headers) grid.SetItemText(0, col++, title);
  grid.SetRowHeight(0, 18);
}

void SizeDepositListColumns(CGridCtrl& grid) {
  // Column 2 takes what is left of the width. The 148 kept from it covers the other columns (25 +
  // 75 + 40 = 140) and 8 more.
  SizeListColumns(grid, {25, 75, 0, 40}, 2, 148);
}

void SetListSelection(CGridCtrl& grid) {
  grid.SetEditable(TRUE);
  grid.SetListMode(TRUE);
  grid.SetSingleRowSelection(TRUE);
  grid.SetSingleColSelection(TRUE);
}

namespace {

constexpr int kTickedImage = 2, kUntickedImage = 3;

}  // namespace

// The item data of column 0 is what FirstTickedRow and TapTickColumn read, and the image only
// shows it. Ticks should change through here so that the two agree.
void SetRowTick(CGridCtrl& grid, int row, BOOL ticked) {
  grid.SetItemData(row, 0, ticked ? 1 : 0);
  grid.SetItemImage(row, 0, ticked ? kTickedImage : kUntickedImage);
  grid.RedrawCell(row, 0);
}

// The title row is skipped even for a fromRow of 0 or less. To go on to the next ticked row, pass
// the last one found plus 1.
int FirstTickedRow(CGridCtrl& grid, int fromRow) {
  for (int row = std::max(fromRow, 1); row < grid.GetRowCount(); ++row)
    if (grid.GetItemData(row, 0) == 1) return row;
  return -1;
}

// Returns the id that AddTickListRow stored in column 1, or -1 with *pRow left as it was when no
// row is ticked.
int TickedRowId(CGridCtrl& grid, int fromRow, int* pRow) {
  const int row = FirstTickedRow(grid, fromRow);
  if (row < 0) return -1;
  if (pRow != nullptr) *pRow = row;
  return static_cast<short>(grid.GetItemData(row, 1));
}

int AddTickListRow(CGridCtrl& grid, BOOL ticked, const CString& date, short sLocalId, const CString& name,
                   const CString& amount) {
  const int row = grid.InsertRow(u"");
  SetRowTick(grid, row, ticked);
  grid.SetItemText(row, 1, date);
  // The id sits beside the date because the item data of column 0 already holds the tick.
  grid.SetItemData(row, 1, sLocalId);
  grid.SetItemText(row, 2, name);
  grid.SetItemText(row, 3, amount);
  for (int col = 0; col < 4; ++col) SetCellReadOnly(&grid, row, col, TRUE);
  return row;
}

void SetUpTickList(CGridCtrl& grid, CImageList& marks, std::initializer_list<LPCTSTR> headers) {
  // Each glyph is 13 pixels wide, and magenta marks its transparent parts.
  marks.Create(IDB_CHECK_GLYPHS, 13, 1, RGB(255, 0, 255));
  grid.SetImageList(&marks);
  SetUpListGrid(grid, headers);
  SetListSelection(grid);
}

// Keeps to one ticked row: with row 3 ticked, a tap on row 5 moves the tick there, and a second
// tap on row 5 leaves none.
void TapTickColumn(CGridCtrl& grid, int row, int col) {
  if (col != 0 || row < 1 || row >= grid.GetRowCount()) return;
  if (grid.GetItemData(row, 0) == 1) {
    SetRowTick(grid, row, FALSE);
    return;
  }
  const int ticked = FirstTickedRow(grid);
  // Clears only the first ticked row, which is enough while no more than one is ticked.
  if (ticked > 0) SetRowTick(grid, ticked, FALSE);
  SetRowTick(grid, row, TRUE);
}

namespace {

// The width a column needs for its title in the grid's font, its grid line
// included.
int TitleWidth(CGridCtrl& grid, int col) {
  CGridCellBase* title = grid.GetCell(0, col);
  return title != nullptr ? title->GetCellExtent(nullptr).cx + 1 : 0;
}

}  // namespace

// The stretch index must lie within widths, and the width given at that place is ignored.
void SizeListColumns(CGridCtrl& grid, std::initializer_list<int> widths, int stretch, int spare) {
  const int count = static_cast<int>(widths.size());
  if (grid.GetSafeHwnd() == nullptr || grid.GetColumnCount() < count) return;
  CRect rect;
  grid.GetWindowRect(&rect);
  // A column narrower than its title grows to it; the stretched column gives
  // up what the others grew by, down to its own title.
  std::vector<int> sizes;
  int grown = 0;
  int col = 0;
  for (int width : widths) {
    const int size = col == stretch ? 0 : std::max(width, TitleWidth(grid, col));
    grown += size - (col == stretch ? 0 : width);
    sizes.push_back(size);
    ++col;
  }
  // In a window 240 wide with 148 to spare the stretched column gets 92. If another column grew
  // from 40 to 50 for its title, it gets 82.
  sizes[static_cast<size_t>(stretch)] = std::max(rect.Width() - spare - grown, TitleWidth(grid, stretch));
  for (col = 0; col < count; ++col) grid.SetColumnWidth(col, sizes[static_cast<size_t>(col)]);
}

void SetUpDetailButton(CIconButton& button, CWnd& dialog) {
  // No repaint is asked for here, since SetIcon below invalidates the button anyway.
  button.SetFlatStyle(FALSE, FALSE);
  button.SetFont(dialog.GetFont());
  button.SetIcon(IDI_FIND, 16, 16);
}
