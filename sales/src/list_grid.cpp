// Set-up shared by the sales screens that show a table as a grid list.
#include "sales/list_grid.h"

// Gives the sales lists one layout: an emptied grid under a single fixed header row, column widths
// with one column taking what is left, and the look of the detail button. Set-up comes before
// sizing, since sizing does nothing while the grid has fewer columns than widths.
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

void SizeListColumns(CGridCtrl& grid, std::initializer_list<int> widths, int stretch, int spare) {
  const int count = static_cast<int>(widths.size());
  // A resize can arrive before the grid window exists or has its columns.
  if (grid.GetSafeHwnd() == nullptr || grid.GetColumnCount() < count) return;
  CRect rect;
  grid.GetWindowRect(&rect);
  int col = 0;
  for (int width : widths) {
    // The width given for the stretch column is ignored: a grid 240 wide with spare 157 gives it
    // 83.
    grid.SetColumnWidth(col, col == stretch ? rect.Width() - spare : width);
    ++col;
  }
}

void SetUpDetailButton(CIconButton& button, CWnd& dialog) {
  button.SetFlatStyle(FALSE, FALSE);
  button.SetFont(dialog.GetFont());
  button.SetIcon(2022, 16, 16);
}
