/*
 * Lets controls talk to their parent and read their own font and text through window messages.
 * Colours come from the parent first and from default handling when it gives no brush; fonts fall
 * back in the same way.
 */
#include "controls/basic_util.h"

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

HFONT FontOfControl(HWND control) {
  auto f = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  return f ? f : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

std::u16string WindowTextOf(HWND hwnd) {
  int n = GetWindowTextLengthW(hwnd);
  // The extra element is for the terminator that GetWindowTextW writes; the resize below drops it
  // again and trims to what was really copied.
  std::u16string s(size_t(n) + 1, u'\0');
  int got = GetWindowTextW(hwnd, s.data(), n + 1);
  s.resize(size_t(std::max(0, got)));
  return s;
}

void NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

}  // namespace gwes
