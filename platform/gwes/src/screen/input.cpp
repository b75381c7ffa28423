// Stylus and keys from the host become window messages: hit testing with
// WM_NCHITTEST, capture, activation on tap, double taps, key codes.
#include <QKeyEvent>

#include "gwes/screen.h"
#include "screen/device_screen.h"
#include "window/window.h"

namespace gwes {
namespace {

// Right and bottom edges lie outside: a window from 0 to 240 contains x = 239 but not 240, so
// neighbours never share a pixel.
bool Contains(HWND w, POINT pt) {
  RECT r;
  GetWindowRect(w, &r);
  return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// The window under the point among `list` (top first) and their children;
// windows that answer HTTRANSPARENT let the point through to what lies
// beneath them.
HWND HitIn(const std::vector<HWND>& list, POINT pt, bool* blocked) {
  // The copy keeps the loop valid when a WM_NCHITTEST handler creates or destroys windows; IsLive
  // then skips those that have gone.
  std::vector<HWND> snapshot = list;
  for (HWND w : snapshot) {
    if (!IsLive(w) || !(w->style & WS_VISIBLE) || !Contains(w, pt)) continue;
    // A disabled window swallows the tap. The flag ends the search at all levels, so neither its
    // parent nor a window beneath gets the input.
    if (w->style & WS_DISABLED) {
      *blocked = true;
      return nullptr;
    }
    // Children are asked before their parent because they lie on top of it.
    HWND inner = HitIn(w->children, pt, blocked);
    if (inner || *blocked) return inner;
    LRESULT hit = SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (hit == HTTRANSPARENT) continue;
    return w;
  }
  return nullptr;
}

// Used only for comparison with the next double tap's target, so it may outlive its window.
HWND g_lastDownWindow = nullptr;

}  // namespace

void RouteMouse(UINT message, POINT pt) {
  SetCursorPosition(pt);
  // A window with capture gets the input without a hit test, even when the point is outside it;
  // its client coordinates can then be negative.
  HWND target = GetCapture();
  if (!target) {
    bool blocked = false;
    target = HitIn(TopLevelWindows(), pt, &blocked);
    if (!target) return;
  }
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The button state changes before the key flags are built, so a down message carries
    // MK_LBUTTON and an up message does not.
    SetKeyState(VK_LBUTTON, true);
    HWND top = TopLevelOf(target);
    // The shell's bars carry both excluded styles, so a tap on the soft keyboard leaves the
    // program's window active.
    if (top != GetActiveWindow() && !(top->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOPMOST)) &&
        !(top->style & WS_DISABLED))
      ActivateWindow(top);
    // A double tap becomes a plain tap unless the class asks for CS_DBLCLKS and the previous tap
    // hit the same window.
    if (message == WM_LBUTTONDBLCLK && (!(target->cls->style & CS_DBLCLKS) || target != g_lastDownWindow))
      message = WM_LBUTTONDOWN;
    g_lastDownWindow = target;
  } else if (message == WM_LBUTTONUP) {
    SetKeyState(VK_LBUTTON, false);
  }
  POINT client = pt;
  ScreenToClient(target, &client);
  WPARAM keys = (GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0) | (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
  PostInput(MSG{target, message, keys, MAKELPARAM(client.x, client.y), TickCount(), pt});
}

// The key state is updated even when no window can take the message, so a release is not lost. The
// focus window comes first, then the active one.
void RouteKey(bool down, UINT vk, char16_t ch) {
  SetKeyState(int(vk), down);
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target) return;
  // The low word is a repeat count of 1. A release also sets bits 30 and 31, for a key that was
  // down and is going up.
  LPARAM lp = down ? 1 : LPARAM(0xC0000001u);
  PostInput(MSG{target, UINT(down ? WM_KEYDOWN : WM_KEYUP), vk, lp, TickCount(), {}}, ch);
}

// Letters and digits use their ASCII capitals as key codes, so Key_C gives 'C' whatever the shift
// state. Zero means no key at all, and the callers drop it.
UINT VirtualKeyFromQt(int key, const QString& text) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return UINT('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return UINT('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return UINT(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    default: break;
  }
  return text.isEmpty() ? 0 : 0xE5;  // VK_PROCESSKEY: a character without a key of its own
}

}  // namespace gwes
