// Drawing objects and shapes: stock objects, selection and deletion,
// system colours, brushes, pens, clipping, origins and saved states.
#include "gdi_fixture.h"
#include "gwes/gdi_qt.h"

namespace {

using gdi_test::Canvas;

// Checks GDI objects and device context state by calling the API on small canvases and reading
// pixels back. A canvas starts white, so a white pixel means that nothing was drawn there. Objects
// that a test creates and selects are swapped out again before they are deleted, since deletion
// fails while a DC holds them. Where a test changes the origin or the clip, it undoes that before
// reading pixels in plain device coordinates.
TEST(GdiObjects, StockObjectsAreSharedAndSurviveDeleteObject) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  // Deleting a stock object reports success but does nothing, which the type query after it shows.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), DWORD(OBJ_BRUSH));
  for (int i : {BLACK_PEN, WHITE_PEN, NULL_PEN}) EXPECT_EQ(GetObjectType(GetStockObject(i)), DWORD(OBJ_PEN));
  for (int i : {SYSTEM_FONT, DEFAULT_GUI_FONT}) EXPECT_EQ(GetObjectType(GetStockObject(i)), DWORD(OBJ_FONT));
  LOGBRUSH lb{};
  ASSERT_EQ(GetObject(GetStockObject(BLACK_BRUSH), sizeof(lb), &lb), int(sizeof(lb)));
  EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));
}

TEST(GdiObjects, SelectedObjectsCannotBeDeletedOrSelectedTwice) {
  Canvas c(2, 2);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ previous = SelectObject(c.dc, brush);
  EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
  // The refused deletion must leave the handle usable; once the old brush is back, the same call
  // succeeds and the handle has no type any more.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  EXPECT_EQ(SelectObject(c.dc, previous), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);

  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, c.bitmap), nullptr);  // still in c.dc
  DeleteDC(other);
}

TEST(GdiObjects, SystemColoursWithOrWithoutTheIndexFlag) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW & ~SYS_COLOR_INDEX_FLAG));
  EXPECT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
  LOGBRUSH lb{};
  GetObject(GetSysColorBrush(COLOR_HIGHLIGHT), sizeof(lb), &lb);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_HIGHLIGHT));
  Canvas c(2, 2);
  RECT all = {0, 0, 2, 2};
  // FillRect takes a system colour index plus one in place of a brush handle; the one keeps index
  // 0 apart from a null handle.
  ASSERT_TRUE(FillRect(c.dc, &all, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_HIGHLIGHT + 1))));
  EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(GdiObjects, PatternBrushesRepeatFromTheDcOriginAndKeepTheirOwnCopy) {
  Canvas pattern(2, 1);
  pattern.Fill(0, 0, 1, 1, RGB(255, 0, 0));
  pattern.Fill(1, 0, 2, 1, RGB(0, 0, 255));
  HBRUSH brush = CreatePatternBrush(pattern.bitmap);
  pattern.Fill(0, 0, 2, 1, RGB(0, 255, 0));  // later drawing does not reach the brush
  Canvas c(5, 1);
  // Starting at x = 1 tells the two possible alignments apart: counted from the DC origin, 1 % 2
  // picks the blue column, while counting from the rectangle's edge would give red.
  RECT from_one = {1, 0, 5, 1};
  FillRect(c.dc, &from_one, brush);
  EXPECT_EQ(c.At(1, 0), RGB(0, 0, 255));  // x = 1 is the pattern's second column
  EXPECT_EQ(c.At(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  DeleteObject(brush);
}

TEST(GdiObjects, ShapesLeaveOutTheirRightAndBottomEdges) {
  Canvas c(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old_pen = SelectObject(c.dc, pen);
  HGDIOBJ old_brush = SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // Covers 1 to 4 in both directions: the pen takes 1 and 4, the brush 2 and 3.
  Rectangle(c.dc, 1, 1, 5, 5);
  EXPECT_EQ(c.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(c.At(4, 4), RGB(255, 0, 0));
  EXPECT_EQ(c.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(c.At(5, 5), RGB(255, 255, 255));
  // Without a pen the fill ends one pixel earlier.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  // With a pen this would cover 6 to 8; without one the fill covers 6 and 7.
  Rectangle(c.dc, 6, 6, 9, 9);
  EXPECT_EQ(c.At(7, 7), RGB(0, 0, 0));
  EXPECT_EQ(c.At(8, 8), RGB(255, 255, 255));
  // A line leaves out its end point.
  SelectObject(c.dc, pen);
  MoveToEx(c.dc, 0, 9, nullptr);
  LineTo(c.dc, 4, 9);
  EXPECT_EQ(c.At(0, 9), RGB(255, 0, 0));
  EXPECT_EQ(c.At(3, 9), RGB(255, 0, 0));
  EXPECT_EQ(c.At(4, 9), RGB(255, 255, 255));
  SelectObject(c.dc, old_pen);
  SelectObject(c.dc, old_brush);
  DeleteObject(pen);
}

TEST(GdiObjects, ClippingOriginsAndSavedStates) {
  Canvas c(10, 10);
  int saved = SaveDC(c.dc);
  // The clip covers 2 and 3 only, as 4 is its open end. Reading a pixel outside it gives
  // CLR_INVALID, so whether (1, 1) stayed white can be seen only after RestoreDC.
  IntersectClipRect(c.dc, 2, 2, 4, 4);
  c.Fill(0, 0, 10, 10, RGB(0, 0, 0));
  EXPECT_EQ(c.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(c.At(1, 1), CLR_INVALID);  // outside the clip
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 4);
  ASSERT_TRUE(RestoreDC(c.dc, saved));
  EXPECT_EQ(c.At(1, 1), RGB(255, 255, 255));

  // The viewport origin moves drawing; clip regions stay in device coordinates.
  SetViewportOrgEx(c.dc, 5, 5, nullptr);
  c.Fill(0, 0, 1, 1, RGB(0, 255, 0));
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  EXPECT_EQ(c.At(5, 5), RGB(0, 255, 0));
  // The region is selected before the origin moves. If it moved along, the clip would end at 5 and
  // the pixel at x = 3 would turn blue.
  HRGN region = CreateRectRgn(0, 0, 3, 10);
  SelectClipRgn(c.dc, region);
  SetViewportOrgEx(c.dc, 2, 0, nullptr);
  c.Fill(0, 0, 5, 1, RGB(0, 0, 255));  // device x 2 to 7, clipped at 3
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  // A null region removes the clip; with it in place, x = 3 could not be read back.
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(c.At(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.At(3, 0), RGB(255, 255, 255));
  DeleteObject(region);
}

TEST(GdiObjects, EdgesFocusRectanglesAndFrameControls) {
  Canvas c(12, 12);
  RECT r = {0, 0, 12, 12};
  // The raised edge is two rings, at 0 and 11 and at 1 and 10. BF_ADJUST shrinks the rectangle by
  // both, to 2 to 10, and without BF_MIDDLE the inside is not filled.
  ASSERT_TRUE(DrawEdge(c.dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(c.At(11, 11), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(c.At(10, 10), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 10);
  EXPECT_EQ(c.At(5, 5), RGB(255, 255, 255));

  // A focus rectangle inverts every other frame pixel; twice removes it.
  Canvas f(6, 6);
  RECT fr = {0, 0, 6, 6};
  DrawFocusRect(f.dc, &fr);
  EXPECT_EQ(f.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(f.At(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(f.At(2, 2), RGB(255, 255, 255));
  DrawFocusRect(f.dc, &fr);
  EXPECT_EQ(f.At(0, 0), RGB(255, 255, 255));

  Canvas box(13, 13);
  RECT br = {0, 0, 13, 13};
  ASSERT_TRUE(DrawFrameControl(box.dc, &br, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
  // Counts text-coloured pixels inside the box's border, so the test asks for a visible mark
  // without fixing its shape.
  int marked = 0;
  for (int y = 2; y < 11; ++y)
    for (int x = 2; x < 11; ++x) marked += box.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(marked, 5);
  EXPECT_TRUE(DrawFrameControl(box.dc, &br, DFC_SCROLL, DFCS_SCROLLDOWN));
}

TEST(GdiObjects, QtPainterOfADcDrawsInItsCoordinatesUntilTheNextCall) {
  Canvas c(10, 10);
  SetViewportOrgEx(c.dc, 2, 2, nullptr);
  IntersectClipRect(c.dc, 0, 0, 4, 4);  // device 2..6
  QPainter* p = gwes::gdi::PainterOf(c.dc);
  ASSERT_NE(p, nullptr);
  // In device coordinates this asks for 2 to 11, but the DC's clip lets only 2 to 5 through. The
  // painter must not be used after the Fill below, whose blue pixel has to land on top of the red.
  p->fillRect(QRect(0, 0, 10, 10), Qt::red);
  // The next GDI call on the DC ends the painter and sees its drawing.
  c.Fill(0, 0, 1, 1, RGB(0, 0, 255));
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(c.At(2, 2), RGB(0, 0, 255));
  EXPECT_EQ(c.At(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(c.At(7, 7), RGB(255, 255, 255));  // outside the clip
  EXPECT_EQ(c.At(1, 1), RGB(255, 255, 255));
}

}  // namespace
