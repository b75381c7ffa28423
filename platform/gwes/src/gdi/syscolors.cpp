// The device's system colours: one palette that every control and the
// device screen draw with.
#include "gdi/gdi_state.h"

namespace {

// Indexed by the colour number without SYS_COLOR_INDEX_FLAG.
const COLORREF kSysColors[29] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 82, 156),     // background (desktop)
    RGB(0, 82, 156),     // active caption
    RGB(210, 210, 210),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 82, 156),     // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(214, 214, 206),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(236, 236, 230),  // 3D light
    RGB(0, 0, 0),        // tool-tip text
    RGB(255, 255, 225),  // tool-tip background
    RGB(255, 255, 255),  // static background
    RGB(0, 0, 0),        // static text
    RGB(16, 132, 208),   // active caption gradient
    RGB(230, 230, 230),  // inactive caption gradient
};

}  // namespace

DWORD GetSysColor(int nIndex) {
  int i = nIndex & ~SYS_COLOR_INDEX_FLAG;
  if (i < 0 || i >= int(sizeof(kSysColors) / sizeof(kSysColors[0]))) return 0;
  return kSysColors[i];
}

HBRUSH GetSysColorBrush(int nIndex) {
  return reinterpret_cast<HBRUSH>(gwes::gdi::SysColorBrush(nIndex));
}
