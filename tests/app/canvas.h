// A memory drawing context for the program's window tests.
#pragma once

#include "gwes/gdi.h"

#include <algorithm>

namespace app_test {

// A memory context with a bitmap of its own, filled with one colour.
struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  Canvas(int w, int h, COLORREF fill) {
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    bitmap = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
    old = ::SelectObject(dc, bitmap);
    HBRUSH brush = ::CreateSolidBrush(fill);
    RECT r = {0, 0, w, h};
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
  }
  ~Canvas() {
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
  }
  // The box of the pixels that are not `background`, inside a margin.
  RECT InkBox(int w, int h, COLORREF background, int margin) const {
    RECT box = {w, h, -1, -1};
    for (int y = margin; y < h - margin; ++y)
      for (int x = margin; x < w - margin; ++x)
        if (::GetPixel(dc, x, y) != background) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x);
          box.bottom = std::max<LONG>(box.bottom, y);
        }
    return box;
  }
};

}  // namespace app_test
