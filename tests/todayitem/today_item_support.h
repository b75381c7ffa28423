// The Today item's caption tabs, measured as the item lays them out.
#pragma once

#include "gwes/gwes.h"

#include <string>
#include <vector>

struct ItemCaptions {
  std::vector<RECT> tabs;
  int height = 0;
};

// The caption rectangles of the item's window, measured with its own font.
inline ItemCaptions MeasureCaptions(HWND item) {
  ItemCaptions captions;
  LOGFONT lf = {};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  std::u16string(u"Tahoma").copy(lf.lfFaceName, LF_FACESIZE - 1);
  lf.lfFaceName[6] = 0;
  HDC dc = GetDC(item);
  lf.lfHeight = -((17 * GetDeviceCaps(dc, LOGPIXELSY)) / 72) / 2;
  lf.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  int x = 30;
  for (const char16_t* caption : {u"Item", u"Customer", u"Vendor", u"Bank", u"Staff"}) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, caption, int(std::u16string(caption).size()), &size);
    captions.tabs.push_back({x, 0, x + size.cx + 6, size.cy + 4});
    captions.height = size.cy + 4;
    x += size.cx + 6;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(item, dc);
  return captions;
}
