// Shared set-up for the drawing tests: the application object that fonts
// need, and memory DCs with a bitmap to draw on.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include "gwes/gdi.h"

namespace gdi_test {

inline void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_gwes";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives for the whole test run
}

// A memory DC with a colour bitmap of the given size, filled white.
class Canvas {
 public:
  Canvas(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    HDC screen_like = CreateCompatibleDC(nullptr);
    // A bitmap made for a fresh memory DC would be monochrome; make a colour one.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap = CreateDIBSection(screen_like, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    DeleteDC(screen_like);
    old = SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  void Fill(int l, int t, int r, int b, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc = {l, t, r, b};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
  }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;

 private:
  HGDIOBJ old = nullptr;
};

}  // namespace gdi_test
