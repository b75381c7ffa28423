// Small helpers shared by the control window procedures.
#pragma once

#include <string>

#include "controls/control_trace.h"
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

// Child ids of the scroll-bar controls that stand for a window's own scroll
// bars (WS_VSCROLL / WS_HSCROLL).
constexpr int kWindowVScrollId = 0xFFF1;
constexpr int kWindowHScrollId = 0xFFF2;

// Asks the parent for the control's colours and background brush
// (WM_CTLCOLOR*); the DC gets the colours the parent chose. A parent that
// answers with no brush gets the system colours and background.
HBRUSH ParentColorBrush(HWND control, HDC dc, UINT message);
// The window text as a string.
std::u16string WindowTextOf(HWND hwnd);
// A resource ordinal title (0xFFFF, id) as given by the dialog manager.
inline bool IsOrdinalTitle(LPCWSTR title) { return title && title[0] == 0xFFFF; }
// Registers a control class; the window's extra bytes hold its state pointer.
void RegisterControl(LPCWSTR name, WNDPROC proc, UINT style);
// Deletes the control's state object as its window goes.
template <class T>
void DeleteState(HWND hwnd) {
  delete StateOf<T>(hwnd);
  SetState<T>(hwnd, nullptr);
}
// Runs a control's message switch: traces the message, makes the control's
// state object at WM_NCCREATE and deletes it after WM_NCDESTROY. A message
// that comes before the state is made is left to the default.
template <class T>
LRESULT RunControl(const ControlTrace& trace, LRESULT (*handle)(HWND, T*, UINT, WPARAM, LPARAM), HWND hwnd,
                   UINT msg, WPARAM wParam, LPARAM lParam) {
  trace.Message(hwnd, msg, wParam, lParam);
  if (msg == WM_NCCREATE) SetState(hwnd, new T);
  T* state = StateOf<T>(hwnd);
  if (!state) return trace.Default(hwnd, msg, wParam, lParam);
  LRESULT result = handle(hwnd, state, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) DeleteState<T>(hwnd);
  return result;
}
// The window procedure of a control class whose messages `handle` answers.
template <class T, const ControlTrace& trace, LRESULT (*handle)(HWND, T*, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return RunControl(trace, handle, hwnd, msg, wParam, lParam);
}
// Answers WM_PAINT with the control's paint function.
template <class T>
LRESULT PaintControl(HWND hwnd, T* s, void (*paint)(HWND, T*, HDC)) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  paint(hwnd, s, dc);
  EndPaint(hwnd, &ps);
  return 0;
}
// Answers WM_GETTEXT (into the caller's buffer, cut to its size) or
// WM_GETTEXTLENGTH with the given text.
LRESULT AnswerGetText(std::u16string text, UINT msg, WPARAM wParam, LPARAM lParam);
// Fills a field-like control (combo box, date picker) white, or grey when
// disabled, inside its frame; returns its client rectangle.
RECT PaintField(HWND hwnd, HDC dc);
// Takes down a drop-down popup (a combo box's list, a date picker's
// calendar): it lets go of the stylus it holds and goes; `popup` is cleared
// first, so that what the window's going sets off finds it closed.
void ClosePopup(HWND& popup);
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
