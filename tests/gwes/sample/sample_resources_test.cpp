// The sample's compiled resources through the common controls: a tool-bar
// strip cut into an image list with light grey transparent, and a menu read
// from its template.
#include "sample_fixture.h"

using namespace sample_test;

namespace {

TEST_F(SampleTest, AToolbarStripBecomesAnImageListWithLightGreyTransparent) {
  constexpr COLORREF kGrey = RGB(192, 192, 192), kBlue = RGB(0, 0, 255);
  HIMAGELIST il =
      ImageList_LoadBitmap(sample::Module(), MAKEINTRESOURCE(IDB_SAMPLE_TOOLBAR), 20, 1, kGrey);
  ASSERT_NE(il, nullptr);
  // The strip is cut every 20 pixels, so six images mean a strip 120 pixels wide.
  EXPECT_EQ(ImageList_GetImageCount(il), 6);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(il, &cx, &cy);
  EXPECT_EQ(cx, 20);
  EXPECT_EQ(cy, 20);

  // Where the strip is light grey, the drawn image shows what lies below.
  HBITMAP strip = LoadBitmapW(sample::Module(), MAKEINTRESOURCE(IDB_SAMPLE_TOOLBAR));
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSrc = SelectObject(src, strip);
  HDC dst = CreateCompatibleDC(nullptr);
  // Made compatible with src, which already holds the strip. A fresh memory context such as dst
  // holds a monochrome bitmap, and a canvas made from it would have no colours.
  HBITMAP canvas = CreateCompatibleBitmap(src, 20, 20);
  HGDIOBJ oldDst = SelectObject(dst, canvas);
  RECT all{0, 0, 20, 20};
  HBRUSH blue = CreateSolidBrush(kBlue);
  // Blue lies under the image, so a pixel left undrawn can be told from one drawn in grey.
  FillRect(dst, &all, blue);
  ASSERT_TRUE(ImageList_Draw(il, 0, dst, 0, 0, ILD_TRANSPARENT));
  int grey = 0, kept = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // Image 0 is the leftmost part of the strip, so the same x and y name the same pixel in both
      // contexts.
      COLORREF s = GetPixel(src, x, y), d = GetPixel(dst, x, y);
      if (s == kGrey) {
        ++grey;
        EXPECT_EQ(d, kBlue) << x << "," << y;
      } else if (d == s) {
        ++kept;
      }
    }
  // Without these two counts, a strip with no grey or an image never drawn could pass the loop
  // unnoticed.
  EXPECT_GT(grey, 0) << "the strip has a transparent background";
  EXPECT_GT(kept, 0) << "the picture itself is drawn";
  SelectObject(src, oldSrc);
  SelectObject(dst, oldDst);
  DeleteObject(blue);
  DeleteObject(canvas);
  DeleteObject(strip);
  DeleteDC(src);
  DeleteDC(dst);
  ImageList_Destroy(il);
}

TEST_F(SampleTest, TheMenuTemplateReadsBackWithItsPopupAndSeparator) {
  HMENU menu = LoadMenuW(sample::Module(), MAKEINTRESOURCE(IDM_SAMPLE));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  HMENU tool = GetSubMenu(menu, 0);
  // The separator counts as an entry: it sits at position 3, which puts Exit at position 4.
  ASSERT_EQ(GetMenuItemCount(tool), 5);
  EXPECT_EQ(GetMenuItemID(tool, 0), UINT(ID_MENU_DETAILS));
  EXPECT_TRUE(GetMenuState(tool, 3, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(tool, 4), UINT(ID_MENU_EXIT));
  WCHAR text[32];
  GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(text), u"&Tool");
  EXPECT_EQ(LoadMenuW(sample::Module(), MAKEINTRESOURCE(9999)), nullptr);
  // Destroying the menu also destroys its pop-up, so tool needs no call of its own.
  DestroyMenu(menu);
}

}  // namespace
