// Tap-and-hold: while the stylus stays down and still on a window, a ring
// of dots fills in around it; when the ring is full the hold is a gesture.
#include <cstdlib>

#include "aygshell/aygshell.h"
#include "gwes/gdi.h"
#include "wince/systime.h"

namespace {

constexpr int kDotCount = 8;
constexpr int kDotRadius = 2;
constexpr int kStillDistance = 5;  // pixels the stylus may wander and still be held
constexpr COLORREF kDotColour = RGB(224, 0, 0);

// The dot positions on a ring of ten pixels round the point, clockwise from
// the top.
POINT DotAt(POINT centre, int index) {
  static const int kOffsets[kDotCount][2] = {{0, -10}, {7, -7}, {10, 0}, {7, 7}, {0, 10}, {-7, 7}, {-10, 0}, {-7, -7}};
  return POINT{centre.x + kOffsets[index][0], centre.y + kOffsets[index][1]};
}

void DrawDots(HWND hwnd, POINT centre, int from, int to) {
  HDC dc = ::GetDC(hwnd);
  if (dc == nullptr) return;
  HBRUSH brush = ::CreateSolidBrush(kDotColour);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
  for (int i = from; i < to; ++i) {
    const POINT dot = DotAt(centre, i);
    ::Ellipse(dc, dot.x - kDotRadius, dot.y - kDotRadius, dot.x + kDotRadius + 1, dot.y + kDotRadius + 1);
  }
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(brush);
  ::ReleaseDC(hwnd, dc);
}

// What the stylus did since it went down: true while it is still held.
bool StillHeld(POINT down) {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) {
    if (msg.message != WM_MOUSEMOVE) return false;
    if (std::abs(msg.pt.x - down.x) > kStillDistance || std::abs(msg.pt.y - down.y) > kStillDistance) return false;
    ::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);  // a tremble: taken, nothing more
  }
  return (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
}

void Notify(HWND hwnd, POINT screenPoint) {
  HWND parent = ::GetParent(hwnd);
  if (parent == nullptr) return;
  NMRGINFO info{};
  info.hdr.hwndFrom = hwnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hwnd));
  info.hdr.code = NM_RECOGNIZEGESTURE;
  info.ptAction = screenPoint;
  info.dwItemSpec = GN_CONTEXTMENU;
  ::SendMessageW(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

DWORD SHRecognizeGesture(SHRGINFO* shrg) {
  if (shrg == nullptr || shrg->cbSize < sizeof(SHRGINFO) || !::IsWindow(shrg->hwndClient)) return 0;
  HWND hwnd = shrg->hwndClient;
  POINT down = shrg->ptDown;
  ::ClientToScreen(hwnd, &down);
  const bool animate = (shrg->dwFlags & SHRG_NOANIMATION) == 0;
  const DWORD hold = (shrg->dwFlags & SHRG_LONGDELAY) ? 2 * aygshell::kHoldTimeMs : aygshell::kHoldTimeMs;
  const DWORD start = ::GetTickCount();
  int shown = 0;
  bool held = true;
  for (;;) {
    held = StillHeld(down);
    const DWORD elapsed = ::GetTickCount() - start;
    if (!held || elapsed >= hold) break;
    const int due = static_cast<int>(elapsed * kDotCount / hold);
    if (animate && due > shown) {
      DrawDots(hwnd, shrg->ptDown, shown, due);
      shown = due;
    }
    // Until the next dot is due, or the stylus does something.
    const DWORD nextDot = static_cast<DWORD>(shown + 1) * hold / kDotCount;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, nextDot > elapsed ? nextDot - elapsed : 1, QS_ALLINPUT);
  }
  if (shown > 0) ::InvalidateRect(hwnd, nullptr, TRUE);
  if (!held) return 0;
  if (shrg->dwFlags & SHRG_NOTIFYPARENT) Notify(hwnd, down);
  return GN_CONTEXTMENU;
}
