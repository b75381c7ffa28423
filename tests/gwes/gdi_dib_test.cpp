// DIB sections: the rows as the caller's memory holds them, pixel formats,
// and what GetObject reports for bitmaps.
#include <cstring>

#include "gdi_fixture.h"

namespace {

// A positive height stores the rows from the bottom up, a negative one from the top down. The
// pointer put in bits belongs to the bitmap and is valid until the caller deletes it. Returns null
// for a format that is refused.
HBITMAP Section(int width, int height, int bits_per_pixel, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = WORD(bits_per_pixel);
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(GdiDib, BottomUpRowsStartWithTheBottomRowInBlueGreenRedOrder) {
  void* bits = nullptr;
  HBITMAP section = Section(3, 2, 24, &bits);  // 3 pixels: 9 bytes padded to 12
  ASSERT_NE(section, nullptr);
  auto* bytes = static_cast<unsigned char*>(bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 0, 0, RGB(0x11, 0x22, 0x33));  // top row lives in the second stored row
  // The bottom row is stored first, so x = 2 starts at byte 2 * 3 = 6, with blue at 6 and red at
  // 8.
  SetPixel(dc, 2, 1, RGB(0x44, 0x55, 0x66));
  EXPECT_EQ(bytes[12 + 0], 0x33);
  EXPECT_EQ(bytes[12 + 1], 0x22);
  EXPECT_EQ(bytes[12 + 2], 0x11);
  EXPECT_EQ(bytes[6], 0x66);
  EXPECT_EQ(bytes[8], 0x44);
  // Writing the memory directly shows through the DC.
  bytes[3] = 0xFF, bytes[4] = 0x00, bytes[5] = 0x80;  // bottom row, x = 1
  // The three bytes are read as blue, green, red: 0xFF, 0x00, 0x80 becomes RGB(0x80, 0x00, 0xFF).
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0x80, 0x00, 0xFF));
  // Drawing goes through the flip as well.
  RECT top = {0, 0, 3, 1};
  // The rectangle ends before y = 1, so only the stored row at byte 12 turns black and the byte
  // written at 3 keeps its value.
  FillRect(dc, &top, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(bytes[12], 0);
  EXPECT_EQ(bytes[3], 0xFF);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST(GdiDib, TopDownRowsStartWithTheTopRow) {
  void* bits = nullptr;
  HBITMAP section = Section(2, -2, 32, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 1, 0, RGB(1, 2, 3));
  uint32_t first_row[2];
  std::memcpy(first_row, bits, sizeof(first_row));
  // A 32-bit pixel holds red above green above blue, the reverse of a COLORREF, where RGB(1, 2, 3)
  // is 0x030201. The top byte carries no colour and is masked out.
  EXPECT_EQ(first_row[1] & 0xFFFFFF, 0x010203u);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST(GdiDib, SixteenBitSectionsKeepFiveBitsAColour) {
  void* bits = nullptr;
  HBITMAP section = Section(1, 1, 16, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 0, 0, RGB(0xFF, 0x00, 0xFF));
  uint16_t stored;
  std::memcpy(&stored, bits, 2);
  // Full red is 31 << 10 = 0x7C00 and full blue is 31, together 0x7C1F; the top bit stays clear.
  EXPECT_EQ(stored, 0x7C1F);
  COLORREF back = GetPixel(dc, 0, 0);
  // Reading back must widen 31 to 255; a plain shift by three would give 0xF8.
  EXPECT_EQ(GetRValue(back), 0xFF);
  EXPECT_EQ(GetGValue(back), 0x00);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(section);
}

TEST(GdiDib, GetObjectDescribesSectionsAndDeviceBitmaps) {
  void* bits = nullptr;
  HBITMAP section = Section(5, 3, 24, &bits);
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(section, sizeof(ds), &ds), int(sizeof(DIBSECTION)));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmHeight, 3);
  // Five pixels of three bytes make 15, rounded up to a multiple of four: 16.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 3);
  BITMAP bm{};
  // The size passed in selects the answer: room for just a BITMAP yields that part alone, still
  // with the pointer to the pixels.
  ASSERT_EQ(GetObject(section, sizeof(bm), &bm), int(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmBits, bits);
  DeleteObject(section);

  // A fresh memory DC holds a 1 x 1 monochrome bitmap, so bitmaps made
  // compatible with it are monochrome too.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
  ASSERT_EQ(GetObject(mono, sizeof(bm), &bm), int(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmBits, nullptr);
  HBITMAP colour = CreateBitmap(7, 2, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, colour);
  // With a 32-bit bitmap selected, the same DC now yields 32-bit bitmaps, and three pixels of four
  // bytes give rows of 12.
  HBITMAP compatible = CreateCompatibleBitmap(dc, 3, 3);
  ASSERT_EQ(GetObject(compatible, sizeof(bm), &bm), int(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidthBytes, 12);
  SelectObject(dc, old);
  DeleteObject(compatible);
  DeleteObject(colour);
  DeleteObject(mono);
  DeleteDC(dc);
}

TEST(GdiDib, UnsupportedFormatsAreRefused) {
  // Starts as a non-null value, so the null found afterwards must have been written by the refused
  // call.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(Section(4, 4, 8, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(Section(0, 4, 24, &bits), nullptr);
}

}  // namespace
