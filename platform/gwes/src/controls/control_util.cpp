/*
 * Does the work the control window procedures have in common: registering a class, asking the
 * parent for colours and notifying it, copying text out, and drawing boxes, arrows and text.
 * Nothing is kept here between calls. Messages to the parent are sent, not posted, so its handlers
 * have run, and may have changed or destroyed the control, by the time NotifyParent or SendNotify
 * returns.
 */
#include "controls/control_util.h"

#include <algorithm>

#include "gwes/controls.h"
#include "window/window.h"

namespace gwes {

HBRUSH ParentColorBrush(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  auto wp = reinterpret_cast<WPARAM>(dc);
  auto lp = reinterpret_cast<LPARAM>(control);
  HBRUSH brush = nullptr;
  if (parent && IsLive(parent)) brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, wp, lp));
  // No brush from the parent: the system's colours and background.
  if (!brush) brush = reinterpret_cast<HBRUSH>(DefWindowProcW(parent ? parent : control, message, wp, lp));
  return brush;
}

std::u16string WindowTextOf(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  std::u16string s(size_t(n) + 1, u'\0');
  // The buffer has one place more than the length, for the terminating zero; the string is then
  // cut to the count really copied.
  int got = GetWindowTextW(hwnd, s.data(), n + 1);
  s.resize(size_t(std::max(0, got)));
  return s;
}

void NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

void RegisterControl(LPCWSTR name, WNDPROC proc, UINT style) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = name;
  RegisterControlClass(wc);
}

LRESULT AnswerGetText(std::u16string text, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETTEXTLENGTH) return LRESULT(text.size());
  if (int(wParam) <= 0 || !lParam) return 0;
  // One place is kept for the zero that CopyOut adds: with a wParam of 5, "Monday" is copied as
  // "Mond".
  text.resize(std::min(text.size(), size_t(wParam) - 1));
  return CopyOut(text, lParam);
}

RECT PaintField(HWND hwnd, HDC dc) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolid(dc, rc, IsWindowEnabled(hwnd) ? kWindowColor : kFaceColor);
  FrameSolid(dc, rc, kFrameColor);
  return rc;
}

void ClosePopup(HWND& popup) {
  // The parameter is a reference that is cleared next, so the handle is saved for the two calls
  // that still need it.
  HWND window = popup;
  popup = nullptr;
  if (GetCapture() == window) ReleaseCapture();
  DestroyWindow(window);
}

std::u16string TextArg(LPARAM lParam) {
  auto* s = reinterpret_cast<const WCHAR*>(lParam);
  return s ? std::u16string(s) : std::u16string();
}

int CopyOut(const std::u16string& text, LPARAM buffer) {
  auto* out = reinterpret_cast<WCHAR*>(buffer);
  if (!out) return int(text.size());
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return int(text.size());
}

HFONT ControlFont(HWND hwnd) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int LineHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // tm starts zeroed, so the floor of 10 gives a usable height even if the metrics could not be
  // read.
  return std::max<int>(tm.tmHeight, 10);
}

// The header must be the first member of the caller's record, as the parent gets only the header's
// address. Without a parent the header is still filled, and the answer is 0.
LRESULT SendNotify(HWND control, NMHDR* header, UINT code) {
  header->hwndFrom = control;
  header->idFrom = UINT_PTR(GetDlgCtrlID(control));
  header->code = code;
  HWND parent = GetParent(control);
  if (!parent) return 0;
  return SendMessageW(parent, WM_NOTIFY, WPARAM(header->idFrom), reinterpret_cast<LPARAM>(header));
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void FrameSolid(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FrameRect(dc, &r, b);
  DeleteObject(b);
}

void DrawArrow(HDC dc, const RECT& r, bool down, COLORREF color) {
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // Half the base is a quarter of the box's width, held between 2 and 4. A box 14 wide gives 3, so
  // a down arrow has its base at cy - 1 and its tip at cy + 2.
  int w = std::max(2, std::min<int>((r.right - r.left) / 4, 4));
  POINT pts[3];
  if (down) {
    pts[0] = {cx - w, cy - w / 2};
    pts[1] = {cx + w, cy - w / 2};
    pts[2] = {cx, cy + w / 2 + 1};
  } else {
    pts[0] = {cx - w, cy + w / 2};
    pts[1] = {cx + w, cy + w / 2};
    pts[2] = {cx, cy - w / 2 - 1};
  }
  HBRUSH b = CreateSolidBrush(color);
  HPEN p = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
  Polygon(dc, pts, 3);
  // The old brush and pen go back first, since GDI objects should not be deleted while a DC has
  // them selected.
  SelectObject(dc, ob);
  SelectObject(dc, op);
  DeleteObject(b);
  DeleteObject(p);
}

void DrawTextIn(HDC dc, const std::u16string& text, RECT r, UINT format, COLORREF color) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), int(text.size()), &r, format);
}

}  // namespace gwes
