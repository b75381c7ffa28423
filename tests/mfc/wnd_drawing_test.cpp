// The drawing classes: an image list cut from a strip with light grey as
// its transparent colour draws only its own pixels, and the device context
// wrappers draw through to the bitmap they select.
#include "wnd_fixture.h"

using namespace wnd_test;

namespace {

// A 32-bit top-down bitmap of w x h filled by `colour(x, y)`.
template <typename F>
HBITMAP MakeBitmap(int w, int h, F colour) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = w;
  bmi.bmiHeader.biHeight = -h;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* px = static_cast<DWORD*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = colour(x, y);
      px[y * w + x] = (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
    }
  return bmp;
}

}  // namespace

TEST_F(WndTest, AnImageListLeavesOutItsTransparentColour) {
  const COLORREF grey = RGB(192, 192, 192), red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
  // Two 4 x 4 images: red and blue squares with a grey left column.
  CBitmap strip;
  ASSERT_TRUE(strip.Attach(MakeBitmap(8, 4, [&](int x, int) { return x % 4 == 0 ? grey : (x < 4 ? red : blue); })));
  CImageList images;
  ASSERT_TRUE(images.Create(4, 4, ILC_COLOR16 | ILC_MASK, 0, 1));
  EXPECT_EQ(images.Add(&strip, grey), 0);
  EXPECT_EQ(images.GetImageCount(), 2);

  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  CBitmap canvas;
  ASSERT_TRUE(canvas.Attach(MakeBitmap(10, 10, [](int, int) { return RGB(255, 255, 255); })));
  CBitmap* old = memory.SelectObject(&canvas);
  ASSERT_TRUE(images.Draw(&memory, 1, CPoint(2, 2), ILD_TRANSPARENT));
  EXPECT_EQ(memory.GetPixel(2, 3), RGB(255, 255, 255));  // grey column left out
  EXPECT_EQ(memory.GetPixel(4, 3), blue);
  memory.FillSolidRect(0, 8, 10, 2, red);
  EXPECT_EQ(memory.GetPixel(5, 9), red);
  memory.SelectObject(old);

  HIMAGELIST handle = images.Detach();
  EXPECT_EQ(images.m_hImageList, nullptr);
  CImageList again;
  ASSERT_TRUE(again.Attach(handle));
  EXPECT_EQ(again.GetImageCount(), 2);
  EXPECT_TRUE(again.DeleteImageList());
}
