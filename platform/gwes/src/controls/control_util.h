// Small helpers shared by the control window procedures.
#pragma once

#include <string>

#include "gwes/gdi.h"
#include "gwes/controls.h"
#include "gwes/winuser.h"

namespace gwes {

// A control's own state object, kept in the first pointer of its window
// extra bytes (the class reserves sizeof(void*)).
template <class T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
}
template <class T>
void SetState(HWND hwnd, T* state) {
  SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}

// Asks the parent for the control's colours and background brush
// (WM_CTLCOLOR*); the DC gets the colours the parent chose. A parent that
// answers with no brush gets the system colours and background.
HBRUSH ParentColorBrush(HWND control, HDC dc, UINT message);
// The window text as a string.
std::u16string WindowTextOf(HWND hwnd);
// A resource ordinal title (0xFFFF, id) as given by the dialog manager.
inline bool IsOrdinalTitle(LPCWSTR title) { return title && title[0] == 0xFFFF; }
// Text of a WCHAR string argument (empty for null).
std::u16string TextArg(LPARAM lParam);
// Copies text with its terminating zero into a caller's buffer; returns the
// length.
int CopyOut(const std::u16string& text, LPARAM buffer);
// The font the control draws with (WM_GETFONT, or the system font).
HFONT ControlFont(HWND hwnd);
// Height of a line of text in the control's font.
int LineHeight(HWND hwnd);
// Sends WM_NOTIFY with a record whose header is filled for the control.
LRESULT SendNotify(HWND control, NMHDR* header, UINT code);
// Colours of the device's controls.
constexpr COLORREF kFaceColor = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kFrameColor = RGB(0x7A, 0x7A, 0x7A);
constexpr COLORREF kSelectColor = RGB(0x00, 0x5A, 0xB4);
constexpr COLORREF kSelectTextColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kGrayTextColor = RGB(0x8C, 0x8C, 0x8C);
constexpr COLORREF kWindowColor = RGB(0xFF, 0xFF, 0xFF);
void FillSolid(HDC dc, const RECT& r, COLORREF color);
void FrameSolid(HDC dc, const RECT& r, COLORREF color);
// A small filled triangle pointing down (or up) centred in r.
void DrawArrow(HDC dc, const RECT& r, bool down, COLORREF color);
// Draws text in r with DrawText flags in the given colour, transparent.
void DrawTextIn(HDC dc, const std::u16string& text, RECT r, UINT format, COLORREF color);

}  // namespace gwes
