// Text: pinned font metrics, measuring, and DrawText's layout rules.
#include <string>

#include "gdi_fixture.h"

namespace {

using gdi_test::Canvas;

// Checks text measuring and drawing with a font made from a fixed height. The fixture selects that
// font into a 120 x 60 canvas, and Width measures with whichever font is selected at the time, so
// most expected widths come from the same measuring instead of fixed numbers. For drawn text,
// FindInk returns the bounds of the pixels that are not white. It cannot tell one drawing from
// another, so tests wipe the canvas before they draw and measure again.
HFONT MakeFont(LONG height, LONG weight = FW_NORMAL, const char16_t* face = u"Tahoma") {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  // The zeroed structure supplies the terminator, so a face name must be shorter than the
  // lfFaceName array.
  for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

// The columns and rows that hold text-coloured pixels.
struct Ink {
  // The start values are inverted so that the first pixel found replaces all four. A blank canvas
  // leaves right and bottom at -1, which would pass a check for an upper bound alone.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
Ink FindInk(const Canvas& c, int width, int height) {
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (c.At(x, y) != RGB(255, 255, 255)) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

class GdiText : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi_test::EnsureApplication();
    font = MakeFont(-11);
    old = SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
  }
  void TearDown() override {
    // The font must leave the DC first, because a selected object cannot be deleted.
    SelectObject(c.dc, old);
    DeleteObject(font);
  }
  int Width(const std::u16string& s) {
    SIZE size{};
    GetTextExtentPoint32W(c.dc, s.c_str(), int(s.size()), &size);
    return size.cx;
  }
  Canvas c{120, 60};
  HFONT font = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(GdiText, MetricsArePinnedToTheBundledFont) {
  // Layout of every dialog depends on these numbers; they change only with the font.
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmDescent, 3);
  // Ascent 10 plus descent 3 make the height 13, and 13 less this leading of 2 is the 11 asked for
  // by the negative height.
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(Width(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), 317);
  // Any face maps to the same family, so a face the machine lacks changes nothing.
  HFONT other = MakeFont(-11, FW_NORMAL, u"No Such Face");
  SelectObject(c.dc, other);
  // The lambda puts the fixture's font back, which also frees the other font for deletion.
  EXPECT_EQ(Width(u"Invoice"), [&] { SelectObject(c.dc, font); return Width(u"Invoice"); }());
  DeleteObject(other);
  // A positive height is the cell height.
  HFONT cell = MakeFont(13);
  SelectObject(c.dc, cell);
  TEXTMETRICW tm_cell{};
  GetTextMetricsW(c.dc, &tm_cell);
  EXPECT_EQ(tm_cell.tmHeight, 13);
  SelectObject(c.dc, font);
  DeleteObject(cell);
}

TEST_F(GdiText, ExtentsFitAndPartialWidthsAddUp) {
  const std::u16string s = u"Customer";
  int fit = 0;
  int dx[16] = {};
  SIZE size{};
  // The limit is exactly the width of the first four characters, so a fit of 4 shows that the
  // limit itself still counts as fitting. Each dx entry is the width from the start through that
  // character.
  int limit = Width(u"Cust");
  ASSERT_TRUE(GetTextExtentExPointW(c.dc, s.c_str(), int(s.size()), limit, &fit, dx, &size));
  EXPECT_EQ(fit, 4);
  EXPECT_EQ(dx[3], limit);
  EXPECT_EQ(dx[7], Width(s));
  EXPECT_EQ(size.cx, Width(s));
}

TEST_F(GdiText, CalcRectMeasuresLinesPrefixesAndWrapping) {
  struct Case {
    std::u16string text;
    UINT format;
    int width;          // rectangle width given
    int expect_width;   // -1: measure expect_text
    std::u16string expect_text;
    int lines;
  };
  const Case cases[] = {
      {u"Open file", DT_SINGLELINE, 200, -1, u"Open file", 1},
      {u"&File", DT_SINGLELINE, 200, -1, u"File", 1},
      {u"&&File", DT_SINGLELINE, 200, -1, u"&File", 1},
      {u"&File", DT_SINGLELINE | DT_NOPREFIX, 200, -1, u"&File", 1},
      {u"one\ntwo\r\nthree", 0, 200, -1, u"three", 3},
      // Line breaks in a one-line text show as one mark each.
      {u"one\ntwo", DT_SINGLELINE, 200, -1, u"one\u00B6two", 1},
      {u"one\r\ntwo\rthree", DT_SINGLELINE, 200, -1, u"one\u00B6two\u00B6three", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&k - &cases[0]));
    // The rectangle starts away from zero and with no height, to show that measuring moves only
    // the right and bottom edges. Three lines give 3 * 13 = 39 and a bottom of 44, and the width
    // is that of the widest line.
    RECT r = {10, 5, 10 + k.width, 5};
    int h = DrawTextW(c.dc, k.text.c_str(), -1, &r, k.format | DT_CALCRECT);
    EXPECT_EQ(h, 13 * k.lines) << std::string(k.text.begin(), k.text.end());
    EXPECT_EQ(r.bottom, 5 + 13 * k.lines);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, Width(k.expect_text)) << std::string(k.text.begin(), k.text.end());
  }
  // Word break: each line as wide as fits, breaking at blanks.
  const std::u16string text = u"Synchronize with server now";
  // The first line fits to the pixel and the rest wraps, giving 2 * 13 = 26. The blank at the
  // break must not count, or the right edge would pass the limit.
  int limit = Width(u"Synchronize with");
  RECT r = {0, 0, limit, 0};
  EXPECT_EQ(DrawTextW(c.dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_CALCRECT), 26);
  EXPECT_EQ(r.right, limit);
  // A word wider than the rectangle stays whole.
  RECT narrow = {0, 0, 5, 0};
  EXPECT_EQ(DrawTextW(c.dc, u"Inventory", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 13);
  EXPECT_EQ(narrow.right, Width(u"Inventory"));
}

TEST_F(GdiText, AlignmentPlacesTheTextInItsRectangle) {
  SetTextColor(c.dc, RGB(0, 0, 0));
  RECT r = {0, 0, 120, 60};
  int w = Width(u"OK");
  DrawTextW(c.dc, u"OK", -1, &r, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
  Ink right = FindInk(c, 120, 60);
  EXPECT_LE(right.right, 119);
  EXPECT_GE(right.left, 120 - w - 1);
  // Bottom alignment puts the 13-pixel line at 60 - 13 = 47, so ink starts below row 45.
  EXPECT_GT(right.top, 45);
  c.Fill(0, 0, 120, 60, RGB(255, 255, 255));
  int offset = DrawTextW(c.dc, u"OK", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(offset, (60 - 13) / 2 + 13);  // from the top to the bottom of the text
  Ink centre = FindInk(c, 120, 60);
  // Glyphs need not fill their advance widths evenly, hence the tolerance of 2 pixels.
  EXPECT_NEAR((centre.left + centre.right) / 2, 60, 2);
  EXPECT_GE(centre.top, (60 - 13) / 2);
  EXPECT_LE(centre.bottom, (60 - 13) / 2 + 13);
}

TEST_F(GdiText, EllipsisKeepsTextInsideAndOpaqueModeFillsTheBackground) {
  RECT r = {0, 0, 40, 13};
  // DT_NOCLIP turns clipping off, so only shortening the text can keep its ink left of 40.
  DrawTextW(c.dc, u"A very long customer name", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  Ink ink = FindInk(c, 120, 60);
  EXPECT_LT(ink.right, 40);
  c.Fill(0, 0, 120, 60, RGB(255, 255, 255));
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(0, 0, 255));
  TextOutW(c.dc, 10, 10, u"Hi", 2);
  // The corner of the text cell holds no glyph pixel, so it shows the background colour alone; the
  // fill ends where the measured width ends.
  EXPECT_EQ(c.At(10, 10), RGB(0, 0, 255));
  EXPECT_EQ(c.At(10 + Width(u"Hi"), 10), RGB(255, 255, 255));
  SetBkMode(c.dc, TRANSPARENT);
  c.Fill(0, 0, 120, 60, RGB(255, 255, 255));
  TextOutW(c.dc, 10, 10, u"Hi", 2);
  EXPECT_EQ(c.At(10, 10), RGB(255, 255, 255));
}

TEST_F(GdiText, PrefixedCharacterIsUnderlined) {
  SetTextColor(c.dc, RGB(0, 0, 0));
  RECT r = {0, 0, 120, 60};
  DrawTextW(c.dc, u"&Tool", -1, &r, DT_SINGLELINE);
  int underline_row = 10 + 1;  // ascent + 1
  int tw = Width(u"T");
  int inked = 0;
  // An underline fills this row across the whole advance of the T, so the count must equal tw.
  // Without prefix handling the row has gaps.
  for (int x = 0; x < tw; ++x) inked += c.At(x, underline_row) == RGB(0, 0, 0);
  EXPECT_EQ(inked, tw);
  c.Fill(0, 0, 120, 60, RGB(255, 255, 255));
  DrawTextW(c.dc, u"&Tool", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  inked = 0;
  for (int x = 0; x < tw; ++x) inked += c.At(x, underline_row) == RGB(0, 0, 0);
  EXPECT_LT(inked, tw);
}

}  // namespace
