// Block transfers: raster operations, stretching, transparent copies and
// the colour rules between monochrome and colour bitmaps.
#include "gdi_fixture.h"

namespace {

using gdi_test::Canvas;

TEST(GdiBlit, RasterOperationsCombinePatternSourceAndDestination) {
  const COLORREF src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0xCC, 0x33, 0xAA), pat = RGB(0x12, 0x34, 0x56);
  struct Case {
    DWORD rop;
    COLORREF expected;
  };
  // Inverting a COLORREF also sets its unused high byte. The source is 0x00550FF0, its inverse
  // 0xFFAAF00F, and the mask leaves 0x00AAF00F, the form in which a pixel is read back.
  auto bits = [](COLORREF c) { return c & 0xFFFFFF; };
  const Case cases[] = {
      {SRCCOPY, src},
      {SRCAND, bits(src & dst)},
      {SRCPAINT, bits(src | dst)},
      {SRCINVERT, bits(src ^ dst)},
      {NOTSRCCOPY, bits(~src)},
      {SRCERASE, bits(src & ~dst)},
      {DSTINVERT, bits(~dst)},
      {PATCOPY, pat},
      {PATINVERT, bits(pat ^ dst)},
      {MERGECOPY, bits(pat & src)},
      {BLACKNESS, RGB(0, 0, 0)},
      {WHITENESS, RGB(255, 255, 255)},
  };
  Canvas from(4, 4), to(4, 4);
  from.Fill(0, 0, 4, 4, src);
  HBRUSH brush = CreateSolidBrush(pat);
  // The pattern of a raster operation is the brush selected in the destination DC, not in the
  // source.
  HGDIOBJ old_brush = SelectObject(to.dc, brush);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    // Restores the destination before each operation; otherwise a row would be combined with the
    // result of the row before it.
    to.Fill(0, 0, 4, 4, dst);
    // A 2 x 2 block at (1, 1) covers x and y from 1 to 2, so (0, 0) and (3, 3) are the nearest
    // diagonal pixels that must stay unchanged.
    ASSERT_TRUE(BitBlt(to.dc, 1, 1, 2, 2, from.dc, 0, 0, c.rop));
    EXPECT_EQ(to.At(1, 1), c.expected) << std::hex << c.rop;
    EXPECT_EQ(to.At(2, 2), c.expected) << std::hex << c.rop;
    EXPECT_EQ(to.At(0, 0), dst) << "outside the block " << std::hex << c.rop;
    EXPECT_EQ(to.At(3, 3), dst) << "outside the block " << std::hex << c.rop;
  }
  // The brush has to leave the DC before it is deleted, because an object still selected cannot be
  // freed properly.
  SelectObject(to.dc, old_brush);
  DeleteObject(brush);
}

TEST(GdiBlit, PatBltRefusesOperationsThatNeedASource) {
  Canvas c(2, 2);
  EXPECT_FALSE(PatBlt(c.dc, 0, 0, 2, 2, SRCCOPY));
  // The canvas starts white, so a black pixel shows that the operation without a source really
  // drew.
  EXPECT_TRUE(PatBlt(c.dc, 0, 0, 2, 2, BLACKNESS));
  EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
}

TEST(GdiBlit, StretchBltPicksPixelsAndMirrorsOnNegativeWidth) {
  Canvas from(2, 1), to(4, 2);
  from.Fill(0, 0, 1, 1, RGB(255, 0, 0));
  from.Fill(1, 0, 2, 1, RGB(0, 0, 255));
  // Twice the size in both directions: source pixel 0 fills columns 0 and 1, pixel 1 fills columns
  // 2 and 3, and the single row fills both rows.
  ASSERT_TRUE(StretchBlt(to.dc, 0, 0, 4, 2, from.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(to.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(to.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(to.At(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(to.At(3, 1), RGB(0, 0, 255));
  // A negative destination width draws the source mirrored, ending at x.
  ASSERT_TRUE(StretchBlt(to.dc, 4, 0, -4, 2, from.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(to.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(to.At(3, 0), RGB(255, 0, 0));
}

TEST(GdiBlit, TransparentImageLeavesOutTheKeyColourAlsoWhenStretched) {
  const COLORREF key = RGB(192, 192, 192);
  // Scaled by two, source pixel (x, y) covers 2x to 2x + 1 across and 2y to 2y + 1 down. The red
  // square at 1 to 2 lands on 2 to 5, while (7, 0) and (2, 7) come from key-coloured pixels and
  // keep the screen's blue.
  Canvas picture(4, 4), screen(8, 8);
  picture.Fill(0, 0, 4, 4, key);
  picture.Fill(1, 1, 3, 3, RGB(200, 0, 0));
  picture.Fill(0, 0, 1, 1, RGB(193, 192, 192));  // one off from the key: drawn
  screen.Fill(0, 0, 8, 8, RGB(0, 0, 255));
  ASSERT_TRUE(TransparentImage(screen.dc, 0, 0, 8, 8, picture.dc, 0, 0, 4, 4, key));
  EXPECT_EQ(screen.At(0, 0), RGB(193, 192, 192));
  EXPECT_EQ(screen.At(1, 1), RGB(193, 192, 192));
  EXPECT_EQ(screen.At(7, 0), RGB(0, 0, 255));
  EXPECT_EQ(screen.At(2, 7), RGB(0, 0, 255));
  EXPECT_EQ(screen.At(2, 2), RGB(200, 0, 0));
  EXPECT_EQ(screen.At(5, 5), RGB(200, 0, 0));
  // The source may also be the bitmap itself.
  screen.Fill(0, 0, 8, 8, RGB(0, 255, 0));
  // Drawn at its own size from (2, 2): (3, 3) takes the red source pixel (1, 1), (5, 2) falls on
  // the key colour at (3, 0), and (0, 0) lies outside.
  ASSERT_TRUE(TransparentImage(screen.dc, 2, 2, 4, 4, picture.bitmap, 0, 0, 4, 4, key));
  EXPECT_EQ(screen.At(3, 3), RGB(200, 0, 0));
  EXPECT_EQ(screen.At(5, 2), RGB(0, 255, 0));
  EXPECT_EQ(screen.At(0, 0), RGB(0, 255, 0));
}

TEST(GdiBlit, TransparentImageKeysA16BitSourceByItsStoredColour) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, section);
  SetPixel(src, 0, 0, RGB(192, 192, 192));  // stored as 5-5-5, no longer exactly 0xC0C0C0
  SetPixel(src, 1, 0, RGB(0, 0, 0));
  Canvas screen(2, 1);
  screen.Fill(0, 0, 2, 1, RGB(0, 0, 255));
  // Five bits keep 192 as 192 >> 3 = 24, so the key matches only if it is reduced in the same way
  // as the stored pixel. Blue left at x = 0 shows the match, black at x = 1 a pixel that was
  // drawn.
  ASSERT_TRUE(TransparentImage(screen.dc, 0, 0, 2, 1, src, 0, 0, 2, 1, RGB(192, 192, 192)));
  EXPECT_EQ(screen.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(screen.At(1, 0), RGB(0, 0, 0));
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(section);
}

TEST(GdiBlit, MonochromeBitmapsTakeTheColoursOfTheDcs) {
  // Colour to monochrome: the source's background colour turns white, the rest black.
  Canvas colour(2, 1);
  colour.Fill(0, 0, 1, 1, RGB(10, 20, 30));
  colour.Fill(1, 0, 2, 1, RGB(200, 100, 50));
  // This colour is read from the source DC. The way back, further down, takes both of its colours
  // from the destination DC.
  SetBkColor(colour.dc, RGB(10, 20, 30));
  HDC mono_dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mono_dc, mono);
  ASSERT_TRUE(BitBlt(mono_dc, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono_dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono_dc, 1, 0), RGB(0, 0, 0));
  // Monochrome to colour: black takes the text colour, white the background colour.
  Canvas out(2, 1);
  SetTextColor(out.dc, RGB(1, 2, 3));
  SetBkColor(out.dc, RGB(4, 5, 6));
  ASSERT_TRUE(BitBlt(out.dc, 0, 0, 2, 1, mono_dc, 0, 0, SRCCOPY));
  EXPECT_EQ(out.At(0, 0), RGB(4, 5, 6));
  EXPECT_EQ(out.At(1, 0), RGB(1, 2, 3));
  SelectObject(mono_dc, old);
  DeleteObject(mono);
  DeleteDC(mono_dc);
}

}  // namespace
