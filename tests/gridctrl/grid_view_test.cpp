// Geometry, scroll bars, scrolling to a cell, images and the look of a full
// list on the device screen.
#include "grid_fixture.h"
#include "gwes/scrollbar.h"

using namespace grid_test;

namespace {

SCROLLINFO BarOf(HWND grid, int bar) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(grid, bar, &si);
  return si;
}

bool BarShown(HWND grid, int bar) {
  SCROLLINFO si = BarOf(grid, bar);
  return si.nMax > si.nMin && si.nPage > 0 && int(si.nPage) <= si.nMax - si.nMin;
}

// Squares of solid colours, 13 pixels wide, with magenta as the see-through colour.
HBITMAP MakeStrip(std::initializer_list<COLORREF> colours) {
  const int n = int(colours.size());
  std::vector<DWORD> bits(size_t(13 * n * 13));
  int i = 0;
  for (COLORREF c : colours) {
    DWORD px = (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) bits[size_t(y * 13 * n + i * 13 + x)] = (x < 2 || x > 10) ? 0xFF00FF : px;
    ++i;
  }
  return CreateBitmap(13 * n, 13, 1, 32, bits.data());
}

LOGFONT DialogFont() {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  const char16_t face[] = u"System";
  for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

}  // namespace

TEST_F(GridTest, CellRectanglesFollowWidthsHeightsAndTheFixedRows) {
  MakeGrid(3, 3, CRect(0, 0, 200, 150));
  grid.SetColumnWidth(0, 50);
  grid.SetColumnWidth(1, 70);
  grid.SetRowHeight(0, 18);
  grid.SetRowHeight(1, 20);
  CRect rect;
  ASSERT_TRUE(grid.GetCellRect(2, 1, &rect));
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 38);
  EXPECT_EQ(rect.Width(), 69);  // the last pixel is the grid line
  EXPECT_EQ(rect.Height(), grid.GetRowHeight(2) - 1);
  EXPECT_EQ(grid.GetCellFromPt(CPoint(55, 40)), CCellID(2, 1));
  EXPECT_EQ(grid.GetCellFromPt(CPoint(199, 149)), CCellID());  // beyond the cells
  EXPECT_FALSE(grid.GetCellRect(9, 0, &rect));
}

TEST_F(GridTest, ScrollBarsComeAndGoWithTheSpaceAndColumnsKeepTheirWidths) {
  MakeGrid(3, 3, CRect(0, 0, 200, 120));
  for (int c = 0; c < 3; ++c) grid.SetColumnWidth(c, 60);
  EXPECT_FALSE(BarShown(grid, SB_HORZ));
  EXPECT_FALSE(BarShown(grid, SB_VERT));
  EXPECT_EQ(grid.GetDataArea().Width(), 198);  // the border takes a pixel each side

  // Narrower than the columns: a horizontal bar, and the data area loses its height.
  grid.MoveWindow(0, 0, 150, 120);
  gwes::test::Pump();
  EXPECT_TRUE(BarShown(grid, SB_HORZ));
  EXPECT_FALSE(BarShown(grid, SB_VERT));
  EXPECT_EQ(grid.GetDataArea().Height(), 118 - GetSystemMetrics(SM_CYHSCROLL));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.GetColumnWidth(c), 60);

  // Widths set from the new width (as the screens do on WM_SIZE) fit again.
  CRect client;
  grid.GetClientRect(&client);
  grid.SetColumnWidth(1, client.Width() - 120);
  EXPECT_FALSE(BarShown(grid, SB_HORZ));
  EXPECT_EQ(grid.GetVirtualWidth(), client.Width());

  // Rows beyond the height bring the vertical bar.
  for (int i = 0; i < 10; ++i) grid.InsertRow(u"more");
  EXPECT_TRUE(BarShown(grid, SB_VERT));
  EXPECT_EQ(grid.GetDataArea().Width(), client.Width() - GetSystemMetrics(SM_CXVSCROLL));
}

// The grid keeps the sum of its row heights as rows come and go and change
// height; rows added with drawing off get their scroll bar once it is on.
TEST_F(GridTest, VirtualHeightFollowsEveryRowChangeAndAFillWithDrawingOffGetsItsBar) {
  MakeGrid(3, 2, CRect(0, 0, 200, 120));
  auto summed = [&] {
    long h = 0;
    for (int r = 0; r < grid.GetRowCount(); ++r) h += grid.GetRowHeight(r);
    return h;
  };
  EXPECT_EQ(grid.GetVirtualHeight(), summed());
  grid.InsertRow(u"first", 1);
  grid.SetRowHeight(2, 40);
  grid.DeleteRow(0);
  grid.SetRowCount(6);
  EXPECT_EQ(grid.GetVirtualHeight(), summed());
  grid.SetRowCount(2);
  EXPECT_EQ(grid.GetVirtualHeight(), summed());

  grid.SetRedraw(FALSE);
  for (int i = 0; i < 20; ++i) grid.InsertRow(u"more");
  EXPECT_FALSE(BarShown(grid, SB_VERT));  // not yet: drawing is off
  grid.SetRedraw(TRUE, TRUE);
  EXPECT_TRUE(BarShown(grid, SB_VERT));
  EXPECT_EQ(grid.GetVirtualHeight(), summed());
  grid.DeleteAllItems();
  EXPECT_EQ(grid.GetVirtualHeight(), 0);
}

TEST_F(GridTest, AutoSizeColumnFitsTheWidestTextAndImage) {
  MakeGrid(3, 2, CRect(0, 0, 220, 150));
  grid.SetItemText(2, 1, u"a much longer text");
  ASSERT_TRUE(grid.AutoSizeColumn(1));
  const int fitted = grid.GetColumnWidth(1);
  EXPECT_GT(fitted, grid.GetCell(2, 1)->GetTextExtent(u"a much longer text").cx);

  ASSERT_TRUE(grid.AutoSizeColumn(1, GVS_HEADER));  // the header alone is narrower
  EXPECT_LT(grid.GetColumnWidth(1), fitted);

  CImageList images;
  ASSERT_TRUE(images.Create(13, 13, ILC_COLOR32 | ILC_MASK, 1, 1));
  HBITMAP strip = MakeStrip({RGB(255, 0, 0)});
  ImageList_AddMasked(images.GetSafeHandle(), strip, RGB(255, 0, 255));
  DeleteObject(strip);
  grid.SetImageList(&images);
  grid.SetItemImage(2, 1, 0);
  ASSERT_TRUE(grid.AutoSizeColumn(1));
  EXPECT_GE(grid.GetColumnWidth(1), fitted + 13);
  grid.SetImageList(nullptr);
}

TEST_F(GridTest, EnsureVisibleScrollsACellIntoViewAndTheBarScrollsBack) {
  MakeGrid(50, 3);
  ASSERT_TRUE(BarShown(grid, SB_VERT));
  EXPECT_TRUE(grid.IsCellVisible(1, 0));
  EXPECT_FALSE(grid.IsCellVisible(45, 0));

  grid.EnsureVisible(45, 1);
  EXPECT_TRUE(grid.IsCellVisible(45, 1));
  CRect rect;
  ASSERT_TRUE(grid.GetCellRect(45, 1, &rect));
  EXPECT_LE(rect.bottom, grid.GetDataArea().bottom);  // whole, not cut at the bottom
  EXPECT_FALSE(grid.GetCellRect(1, 0, &rect));        // scrolled out at the top
  ASSERT_TRUE(grid.GetCellRect(0, 0, &rect));         // the header stays
  EXPECT_EQ(rect.top, 0);
  EXPECT_GT(grid.GetTopleftNonFixedCell().row, 1);
  EXPECT_GT(BarOf(grid, SB_VERT).nPos, 0);

  // The last row cannot be scrolled above the bottom of the view.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  EXPECT_TRUE(grid.IsCellVisible(50, 0));
  CCellRange shown = grid.GetVisibleNonFixedCellRange();
  EXPECT_EQ(shown.GetMaxRow(), 50);

  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 1);
  EXPECT_EQ(BarOf(grid, SB_VERT).nPos, 0);
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 2);
  const int rowPixels = grid.GetRowHeight(1);
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9 * rowPixels), 0);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 10);

  // A tap on the bar's lower arrow scrolls one row.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  HWND bar = gwes::test::FindByClass(u"SCROLLBAR", grid.GetSafeHwnd());
  ASSERT_NE(bar, nullptr);
  RECT barRect;
  ::GetWindowRect(bar, &barRect);
  gwes::test::Tap(POINT{(barRect.left + barRect.right) / 2, barRect.bottom - 3});
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, 2);

  // Keys and edits bring their cell into view too.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  grid.SetFocus();
  grid.SetFocusCell(1, 0);
  gwes::test::Key(VK_NEXT);
  EXPECT_GT(grid.GetFocusCell().row, 5);
  EXPECT_TRUE(grid.IsCellVisible(grid.GetFocusCell().row, 0));
  grid.OnEditCell(30, 2, CPoint(-1, -1), VK_LBUTTON);
  EXPECT_TRUE(grid.IsCellVisible(30, 2));
  EXPECT_NE(Editor(), nullptr);
  grid.EndEditing();
}

TEST_F(GridTest, ImagesAreDrawnLeftOfTheTextAndHeadersAreRaised) {
  MakeGrid(3, 2, CRect(0, 0, 200, 100));
  CImageList images;
  ASSERT_TRUE(images.Create(13, 13, ILC_COLOR32 | ILC_MASK, 2, 1));
  HBITMAP strip = MakeStrip({RGB(255, 0, 0), RGB(0, 0, 255)});
  ImageList_AddMasked(images.GetSafeHandle(), strip, RGB(255, 0, 255));
  DeleteObject(strip);
  grid.SetImageList(&images);
  grid.SetItemImage(1, 0, 0);
  grid.SetItemImage(2, 0, 1);
  grid.Refresh();
  gwes::test::Pump();

  gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  auto at = [&](int row, int col, int dx) {
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(row, col, &rect));
    POINT pt{rect.left + dx, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(grid.GetSafeHwnd(), &pt);
    return screen.At(pt.x, pt.y);
  };
  const int margin = int(grid.GetCell(1, 0)->GetMargin());
  EXPECT_EQ(at(1, 0, margin + 6), RGB(255, 0, 0));
  EXPECT_EQ(at(2, 0, margin + 6), RGB(0, 0, 255));
  EXPECT_EQ(at(1, 0, margin), GetSysColor(COLOR_WINDOW));  // the see-through edge of the image
  EXPECT_EQ(at(3, 0, margin + 6), GetSysColor(COLOR_WINDOW));  // no image
  EXPECT_EQ(at(0, 1, 0), GetSysColor(COLOR_BTNHIGHLIGHT));    // the header's raised edge
  EXPECT_EQ(at(0, 1, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(at(0, 1, -1), GetSysColor(COLOR_BTNSHADOW));  // and the shadow of the one before
  grid.SetImageList(nullptr);
}

TEST_F(GridTest, OnlyChosenCellsAreFilledWithTheHighlight) {
  MakeGrid(4, 2, CRect(0, 0, 200, 100));
  grid.SetFocusCell(3, 1);
  // Chosen (selected), unticked (focused and selected, the focus elsewhere)
  // and plain cells.
  grid.SetItemState(1, 0, GVIS_SELECTED);
  grid.SetItemState(2, 0, GVIS_FOCUSED | GVIS_SELECTED);
  grid.Refresh();
  gwes::test::Pump();
  const gwes::test::ScreenImage screen = gwes::test::GrabScreen();
  auto inside = [&](int row, int col) {
    CRect rect;
    EXPECT_TRUE(grid.GetCellRect(row, col, &rect));
    POINT pt{rect.right - 5, rect.top + 3};  // clear of the text and the grid lines
    ::ClientToScreen(grid.GetSafeHwnd(), &pt);
    return screen.At(pt.x, pt.y);
  };
  EXPECT_EQ(inside(1, 0), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(inside(2, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(inside(3, 0), GetSysColor(COLOR_WINDOW));
}

namespace {

// The payment list of the sales screens: a tick image, date, customer and
// amount, fifty rows, the columns sized from the grid's width.
void FillPaymentList(CGridCtrl& grid, CImageList& images) {
  HBITMAP strip = MakeStrip({RGB(0, 160, 60), RGB(200, 200, 200)});
  ImageList_AddMasked(images.GetSafeHandle(), strip, RGB(255, 0, 255));
  DeleteObject(strip);
  grid.SetImageList(&images);
  grid.SetColumnCount(4);
  grid.SetFixedRowCount(1);
  grid.SetRowHeight(0, 18);
  grid.SetListMode(TRUE);
  grid.SetSingleRowSelection(TRUE);
  grid.SetSingleColSelection(TRUE);
  const char16_t* heads[] = {u"v", u"Date", u"Customer", u"Amount"};
  for (int c = 0; c < 4; ++c) grid.SetItemText(0, c, heads[c]);
  const char* names[] = {"Abbott Hardware", "Baker & Sons", "Carver Cafe", "Dale Kitchen Supplies", "Evans"};
  char buf[32];
  for (int i = 1; i <= 50; ++i) {
    int row = grid.InsertRow(u"");
    grid.SetItemImage(row, 0, i % 7 == 0 ? 0 : 1);
    snprintf(buf, sizeof buf, "2026-12-%02d", 1 + i % 28);
    grid.SetItemText(row, 1, CString(buf));
    grid.SetItemText(row, 2, CString(names[i % 5]));
    snprintf(buf, sizeof buf, "%d.%02d", 12 * i + 3, (i * 37) % 100);
    grid.SetItemText(row, 3, CString(buf));
    grid.SetItemFormat(row, 3, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

void SizePaymentColumns(CGridCtrl& grid) {
  CRect client;
  grid.GetClientRect(&client);
  const int rest = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
  grid.SetColumnWidth(0, 25);
  grid.SetColumnWidth(1, 75);
  grid.SetColumnWidth(3, 50);
  grid.SetColumnWidth(2, rest - 150);
}

}  // namespace

TEST_F(GridTest, AListOfFiftyRowsReadsWellOnTheDeviceScreen) {
  CFont font;
  LOGFONT lf = DialogFont();
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  parent.SetFont(&font, FALSE);
  CRect client;
  parent.GetClientRect(&client);
  client.DeflateRect(4, 4);
  ASSERT_TRUE(grid.Create(client, &parent, kGridId));
  grid.SetFont(&font, FALSE);
  CImageList images;
  ASSERT_TRUE(images.Create(13, 13, ILC_COLOR32 | ILC_MASK, 2, 1));
  FillPaymentList(grid, images);
  SizePaymentColumns(grid);
  grid.SetFocusCell(3, 2);
  grid.Refresh();
  gwes::test::Pump();

  EXPECT_TRUE(BarShown(grid, SB_VERT));
  EXPECT_FALSE(BarShown(grid, SB_HORZ));
  EXPECT_FALSE(gwes::test::Screenshot("gridctrl_list_50_rows").empty());

  grid.SetColumnWidth(2, 140);  // too wide: both bars
  gwes::test::Pump();
  EXPECT_TRUE(BarShown(grid, SB_HORZ));
  EXPECT_TRUE(BarShown(grid, SB_VERT));
  EXPECT_FALSE(gwes::test::Screenshot("gridctrl_list_both_bars").empty());

  // Turned to landscape, the screen lays the grid out again and the widths follow.
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = DMDO_90;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  RECT work = gwes::WorkAreaRect();
  parent.MoveWindow(work.left, work.top, work.right - work.left, work.bottom - work.top);
  parent.GetClientRect(&client);
  client.DeflateRect(4, 4);
  grid.MoveWindow(&client);
  SizePaymentColumns(grid);
  grid.EnsureVisible(30, 0);
  grid.SetFocusCell(30, 1);
  gwes::test::Pump();
  EXPECT_FALSE(BarShown(grid, SB_HORZ));
  EXPECT_TRUE(grid.IsCellVisible(30, 3));
  EXPECT_FALSE(gwes::test::Screenshot("gridctrl_list_50_rows_landscape").empty());

  mode.dmDisplayOrientation = DMDO_0;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_SUCCESSFUL);
  grid.SetImageList(nullptr);
  grid.DestroyWindow();
}
