// Bitmaps and icons loaded from a module's resources: packed DIBs of each
// depth, icon groups with their masks, and drawing icons.
#include <QBuffer>
#include <QImage>

#include <cstring>
#include <vector>

#include "gdi_fixture.h"
#include "wince/errors.h"
#include "wince/rsrc.h"

namespace {

using gdi_test::Canvas;

// Builds bitmap and icon resources byte by byte in memory and checks what the GDI loaders and
// DrawIconEx make of them. The builder functions write their formats through the little-endian
// Bytes writer, and one static Resources object keeps the results. The suite's setup points the
// table entries at those buffers before the tests load them by id, so the buffers have to outlive
// the table. The tests then select or draw what was loaded and compare single pixels with the
// colours that went in.
struct Bytes {
  std::vector<BYTE> b;
  void Byte(unsigned v) { b.push_back(BYTE(v)); }
  void Word(unsigned v) { Byte(v & 0xFF), Byte(v >> 8); }
  void DWord(uint32_t v) { Word(v & 0xFFFF), Word(v >> 16); }
  // Writes the 40-byte BITMAPINFOHEADER; the image size may stay 0 for uncompressed pictures. A
  // negative height passes through uint32_t as two's complement, so -2 becomes 0xFFFFFFFE and
  // marks rows stored from the top down.
  void Header(int w, int h, int bpp, DWORD compression = BI_RGB, DWORD colours = 0) {
    DWord(40), DWord(uint32_t(w)), DWord(uint32_t(h)), Word(1), Word(unsigned(bpp));
    DWord(compression), DWord(0), DWord(0), DWord(0), DWord(colours), DWord(0);
  }
  // DIB rows end on a 4-byte boundary. This pads the whole buffer, which works for a row only
  // because the header and palette before it are multiples of 4: 40 + 6 bytes of 24-bit pixels =
  // 46, padded to 48.
  void Pad() {
    while (b.size() % 4) Byte(0);
  }
};

// 2 x 2 pictures: top row red, green; bottom row blue, white.
const COLORREF kTop[2] = {RGB(255, 0, 0), RGB(0, 255, 0)};
const COLORREF kBottom[2] = {RGB(0, 0, 255), RGB(255, 255, 255)};

std::vector<BYTE> EightBit() {
  Bytes d;
  d.Header(2, 2, 8, BI_RGB, 4);
  // Palette entries are stored blue, green, red, reserved. Their order fixes the pixel indices
  // below: 0 red, 1 green, 2 blue, 3 white.
  for (COLORREF c : {kTop[0], kTop[1], kBottom[0], kBottom[1]})
    d.Byte(GetBValue(c)), d.Byte(GetGValue(c)), d.Byte(GetRValue(c)), d.Byte(0);
  d.Byte(2), d.Byte(3), d.Pad();  // bottom row first
  d.Byte(0), d.Byte(1), d.Pad();
  return d.b;
}

std::vector<BYTE> TwentyFourBit() {
  Bytes d;
  d.Header(2, 2, 24);
  // The height is positive, so the bottom row comes first in the data.
  for (const COLORREF* row : {kBottom, kTop}) {
    for (int x = 0; x < 2; ++x) d.Byte(GetBValue(row[x])), d.Byte(GetGValue(row[x])), d.Byte(GetRValue(row[x]));
    d.Pad();
  }
  return d.b;
}

// A header that says 4096 x 4096 with no bits to a pixel, and a few bytes.
std::vector<BYTE> NoBitsToAPixel() {
  Bytes d;
  // 4096 pixels of 0 bits make a row of 0 bytes, so the few bytes present would satisfy a plain
  // length check; the depth itself has to be refused.
  d.Header(4096, 4096, 0);
  d.DWord(0), d.DWord(0);
  return d.b;
}

std::vector<BYTE> SixteenBit565TopDown() {
  Bytes d;
  d.Header(2, -2, 16, BI_BITFIELDS);
  // With BI_BITFIELDS the red, green and blue masks sit between the header and the pixels. Two
  // 16-bit pixels fill 4 bytes exactly, so these rows need no padding.
  d.DWord(0xF800), d.DWord(0x07E0), d.DWord(0x001F);
  auto pack = [](COLORREF c) {
    return unsigned((GetRValue(c) >> 3) << 11 | (GetGValue(c) >> 2) << 5 | (GetBValue(c) >> 3));
  };
  for (const COLORREF* row : {kTop, kBottom}) d.Word(pack(row[0])), d.Word(pack(row[1]));
  return d.b;
}

// An icon image: colour rows (24-bit), then the mask with its left column
// see-through (black in the colour rows, as icon files have it).
std::vector<BYTE> IconImage(int size, COLORREF colour) {
  Bytes d;
  // An icon's header counts colour rows and mask rows together, hence twice the height.
  d.Header(size, size * 2, 24);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      COLORREF c = x == 0 ? RGB(0, 0, 0) : colour;
      d.Byte(GetBValue(c)), d.Byte(GetGValue(c)), d.Byte(GetRValue(c));
    }
    d.Pad();
  }
  // The mask has one bit a pixel, rounded up to 32 bits a row: for both 16 and 32 pixels this
  // gives 4 bytes. The 0x80 below sets the highest bit of the first byte, which is the leftmost
  // pixel.
  int stride = ((size + 31) / 32) * 4;
  for (int y = 0; y < size; ++y)
    for (int i = 0; i < stride; ++i) d.Byte(i == 0 ? 0x80 : 0);
  return d.b;
}

// The image data is a whole PNG stream with no DIB header or mask, so its transparency comes from
// the alpha of pixel (0, 0) alone.
std::vector<BYTE> PngIcon() {
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(qRgba(0, 128, 0, 255));
  image.setPixel(0, 0, qRgba(0, 0, 0, 0));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<BYTE>(png.begin(), png.end());
}

// Writes the 6-byte directory head and then 14 bytes per image, ending in the id of the icon
// resource that holds it. The sizes array must follow the order of the images, one pointer for
// each.
std::vector<BYTE> Group(std::initializer_list<std::pair<int, WORD>> images, const std::vector<BYTE>* sizes[]) {
  Bytes g;
  g.Word(0), g.Word(1), g.Word(unsigned(images.size()));
  int i = 0;
  for (auto [size, id] : images) {
    g.Byte(unsigned(size)), g.Byte(unsigned(size)), g.Byte(0), g.Byte(0);
    g.Word(1), g.Word(24), g.DWord(uint32_t(sizes[i++]->size())), g.Word(id);
  }
  return g.b;
}

// Members are initialised in declaration order, and the groups read the sizes of the icon images
// through the pointer arrays, so images and arrays must stay above the groups. The arrays point
// into this same object, so a copy would still refer to the original.
struct Resources {
  std::vector<BYTE> eight = EightBit(), twenty_four = TwentyFourBit(), sixteen = SixteenBit565TopDown();
  std::vector<BYTE> broken = {1, 2, 3}, no_bits = NoBitsToAPixel();
  std::vector<BYTE> small = IconImage(16, RGB(255, 0, 0)), large = IconImage(32, RGB(0, 0, 255));
  std::vector<BYTE> png = PngIcon();
  const std::vector<BYTE>* two[2] = {&small, &large};
  const std::vector<BYTE>* one[1] = {&png};
  std::vector<BYTE> group = Group({{16, 901}, {32, 902}}, two);
  std::vector<BYTE> png_group = Group({{8, 903}}, one);
};

Resources& Data() {
  static Resources r;
  return r;
}

// The table must live in the test program's image so that it counts as
// the program's resources.
wince::ResourceEntry g_entries[10];

class GdiImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gdi_test::EnsureApplication();
    Resources& d = Data();
    // The entry stores only a pointer and a length, not the bytes. Type 2 is a bitmap, 3 a single
    // icon image and 14 an icon group; id 805 is left out on purpose for the lookup that must
    // fail.
    auto entry = [](WORD type, WORD id, const std::vector<BYTE>& data) {
      return wince::ResourceEntry{nullptr, type, nullptr, id, 0x409, data.data(), DWORD(data.size())};
    };
    g_entries[0] = entry(2, 801, d.eight);
    g_entries[1] = entry(2, 802, d.twenty_four);
    g_entries[2] = entry(2, 803, d.sixteen);
    g_entries[3] = entry(2, 804, d.broken);
    g_entries[4] = entry(3, 901, d.small);
    g_entries[5] = entry(3, 902, d.large);
    g_entries[6] = entry(3, 903, d.png);
    g_entries[7] = entry(14, 900, d.group);
    g_entries[8] = entry(14, 910, d.png_group);
    g_entries[9] = entry(2, 806, d.no_bits);
    table_ = new wince::ResourceTable(g_entries, 10);
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }
  static wince::ResourceTable* table_;
};
wince::ResourceTable* GdiImages::table_ = nullptr;

TEST_F(GdiImages, BitmapsOfEachDepthLoadUpright) {
  for (WORD id : {801, 802, 803}) {
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP bm{};
    GetObject(bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), kTop[0]) << id;
    EXPECT_EQ(GetPixel(dc, 1, 0), kTop[1]) << id;
    EXPECT_EQ(GetPixel(dc, 0, 1), kBottom[0]) << id;
    COLORREF white = GetPixel(dc, 1, 1);
    // White's 5-bit channel is 255 >> 3 = 31, and 31 << 3 = 248, so the bound accepts a plain
    // shift back as well as a full expansion to 255.
    EXPECT_GE(GetRValue(white), 248) << id;  // 5-6-5 keeps the top bits only
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(804)), nullptr);  // not a DIB
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(805)), nullptr);  // not there
  // Clearing the error first proves that the refused load set the code checked below.
  SetLastError(0);
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(806)), nullptr);  // no bits to a pixel
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  HANDLE section = LoadImageW(nullptr, MAKEINTRESOURCE(802), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  DIBSECTION ds{};
  // Only a DIB section fills the whole DIBSECTION structure; a plain bitmap would return a smaller
  // size.
  ASSERT_EQ(GetObject(section, sizeof(ds), &ds), int(sizeof(ds)));
  EXPECT_NE(ds.dsBm.bmBits, nullptr);
  DeleteObject(section);
}

TEST_F(GdiImages, IconsPickTheirSizeAndKeepTheirMask) {
  HICON standard = LoadIconW(nullptr, MAKEINTRESOURCE(900));
  ASSERT_NE(standard, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(standard, &info));
  BITMAP bm{};
  GetObject(info.hbmColor, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  // GetIconInfo hands out bitmaps that the caller owns, so they are deleted apart from the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  HICON small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(900), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(small, nullptr);
  Canvas c(20, 20);
  c.Fill(0, 0, 20, 20, RGB(0, 255, 0));
  // Zero width and height without DI_DEFAULTSIZE draw at the icon's own size: 16 pixels from x = 2
  // cover 2 to 17, so 18 is untouched.
  ASSERT_TRUE(DrawIconEx(c.dc, 2, 2, small, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(c.At(2, 5), RGB(0, 255, 0));   // the see-through column
  EXPECT_EQ(c.At(3, 5), RGB(255, 0, 0));   // the small icon is the red one
  EXPECT_EQ(c.At(18, 5), RGB(0, 255, 0));  // beside the icon
  DestroyIcon(small);
  DestroyIcon(standard);

  HICON png = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(910), IMAGE_ICON, 0, 0, 0));
  ASSERT_NE(png, nullptr);
  c.Fill(0, 0, 20, 20, RGB(255, 255, 255));
  DrawIconEx(c.dc, 0, 0, png, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(c.At(1, 0), RGB(0, 128, 0));
  EXPECT_EQ(c.At(8, 0), RGB(255, 255, 255));
  DestroyIcon(png);
  // The first call ended the handle, so a second one must fail.
  EXPECT_FALSE(DestroyIcon(png));
}

TEST_F(GdiImages, IconsMadeFromAColourBitmapAndAMask) {
  Canvas colour(4, 4), mask(4, 4);
  colour.Fill(0, 0, 4, 4, RGB(0, 0, 200));
  mask.Fill(0, 0, 4, 4, RGB(0, 0, 0));
  // White mask pixels keep the background and black ones take the icon's colour. The colour bitmap
  // is black under the white part because it is combined with the kept background, and black
  // leaves that unchanged.
  mask.Fill(0, 0, 2, 4, RGB(255, 255, 255));
  colour.Fill(0, 0, 2, 4, RGB(0, 0, 0));  // see-through where the mask is white
  ICONINFO info = {TRUE, 0, 0, mask.bitmap, colour.bitmap};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  Canvas c(8, 8);
  c.Fill(0, 0, 8, 8, RGB(9, 9, 9));
  // Doubling maps mask columns 0 and 1 to x = 0 to 3, so x = 1 shows the background and x = 6
  // comes from opaque column 3.
  DrawIconEx(c.dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);  // stretched to 8 x 8
  EXPECT_EQ(c.At(1, 1), RGB(9, 9, 9));
  EXPECT_EQ(c.At(6, 6), RGB(0, 0, 200));
  DestroyIcon(icon);
}

}  // namespace
