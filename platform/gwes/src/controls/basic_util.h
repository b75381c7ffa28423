// Small helpers shared by the button, static and edit controls and the
// message box.
#pragma once

#include <string>

#include "gwes/controls.h"
#include "gwes/gdi.h"
#include "gwes/winuser.h"

namespace gwes {

// A control's state object kept in its first extra bytes.
template <class T>
T* BasicState(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
}

// Asks the parent for the control's colours and background brush
// (WM_CTLCOLOR*); the DC gets the colours the parent chose. A parent that
// answers with no brush gets the system colours and background.
HBRUSH ParentColorBrush(HWND control, HDC dc, UINT message);

// The control's font (WM_GETFONT), or the system font.
HFONT FontOfControl(HWND control);

// The window text as a string.
std::u16string WindowTextOf(HWND hwnd);

// A resource ordinal title (0xFFFF, id) as given by the dialog manager.
inline bool IsOrdinalTitle(LPCWSTR title) { return title && title[0] == 0xFFFF; }

}  // namespace gwes
