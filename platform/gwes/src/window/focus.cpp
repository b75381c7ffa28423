// Keyboard focus, activation of top-level windows, mouse capture and the
// key and cursor state.
#include <atomic>

#include "gwes/screen.h"
#include "window/window.h"

namespace gwes {
namespace {

HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
HCURSOR g_cursor = nullptr;
// Atomic because GetKeyState reads them on the calling thread, without a switch to the UI thread.
std::atomic<bool> g_keys[256];
POINT g_cursorPos{0, 0};

bool CanActivate(HWND w) {
  return IsLive(w) && !w->destroying && IsTopLevel(w) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
         !(w->exStyle & WS_EX_NOACTIVATE) && !(w->exStyle & WS_EX_TOPMOST);
}

// Where windows the owner owns lie over it (the pages over a main window),
// the user sees the topmost of them, not the owner.
HWND ShownOverItsOwner(HWND owner, HWND leaving) {
  for (HWND top : TopLevelWindows()) {
    // The list runs from the top down, so reaching the owner first means that nothing it owns lies
    // above it.
    if (top == owner) return nullptr;
    if (top != leaving && IsOwnedBy(top, owner) && CanActivate(top)) return top;
  }
  return nullptr;
}

}  // namespace

// Picks the successor in order: a window shown over the owner, the owner itself, then the topmost
// other window that can be activated. If there is none, nothing stays active.
void ActivateAfter(HWND leaving, HWND owner) {
  if (owner && IsLive(owner)) {
    if (HWND over = ShownOverItsOwner(owner, leaving)) {
      ActivateWindow(over);
      return;
    }
    if (CanActivate(owner)) {
      ActivateWindow(owner);
      return;
    }
  }
  for (HWND top : TopLevelWindows())
    if (top != leaving && CanActivate(top)) {
      ActivateWindow(top);
      return;
    }
  ActivateWindow(nullptr);
}

void ActivateWindow(HWND hwnd, bool sendMessages) {
  if (hwnd && !IsLive(hwnd)) return;
  if (hwnd == g_active) return;
  HWND old = g_active;
  // Set before any message goes out, so that handlers see the new state and a nested call for the
  // same window returns at once.
  g_active = hwnd;
  if (hwnd) {
    // Its owners remember it, so that a window opened over them goes over it.
    hwnd->lastActivePopup = hwnd;
    // The step limit ends the walk even if the owner links form a loop.
    int steps = 0;
    for (HWND o = hwnd->owner; o != nullptr && steps < 64; o = o->owner, ++steps) o->lastActivePopup = hwnd;
  }
  if (old && IsLive(old)) {
    if (g_focus && IsDescendant(old, g_focus)) old->lastFocus = g_focus;
    if (sendMessages) SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd && IsLive(hwnd) && sendMessages) {
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    // The WM_ACTIVATE handler may have destroyed the window, activated another or placed the focus
    // itself; the window gets the focus only if none of that happened.
    if (IsLive(hwnd) && g_active == hwnd && !(g_focus && IsDescendant(hwnd, g_focus))) SetFocus(hwnd);
  }
  if (!hwnd && g_focus) SetFocus(nullptr);
  TitleChanged();
}

// Clears the references directly and sends no messages, unlike WindowHidden, which releases
// capture with a notice.
void WindowGone(HWND hwnd) {
  if (g_focus && IsDescendant(hwnd, g_focus)) g_focus = nullptr;
  if (g_capture && IsDescendant(hwnd, g_capture)) g_capture = nullptr;
  if (g_active == hwnd) g_active = nullptr;
  for (HWND top : TopLevelWindows())
    if (top->lastFocus && IsDescendant(hwnd, top->lastFocus)) top->lastFocus = nullptr;
}

void WindowHidden(HWND hwnd, bool activateAnother) {
  if (g_capture && IsDescendant(hwnd, g_capture)) ReleaseCapture();
  if (!activateAnother) return;
  if (IsTopLevel(hwnd) && g_active == hwnd && !hwnd->destroying) ActivateAfter(hwnd, hwnd->owner);
  else if (IsTopLevel(hwnd) && g_active == hwnd) g_active = nullptr;
}

void WindowDisabled(HWND hwnd) {
  if (g_focus && IsDescendant(hwnd, g_focus)) SetFocus(nullptr);
  if (g_capture && IsDescendant(hwnd, g_capture)) ReleaseCapture();
}

// The mask keeps any code within the 256 entries.
void SetKeyState(int vk, bool down) { g_keys[vk & 0xFF] = down; }

void SetCursorPosition(POINT pt) { g_cursorPos = pt; }

}  // namespace gwes

using namespace gwes;

HWND SetFocus(HWND hWnd) {
  if (!IsUiThread()) return OnUi<HWND>([&] { return SetFocus(hWnd); });
  HWND old = g_focus;
  if (hWnd == old) return old;
  if (hWnd) {
    if (!IsLive(hWnd) || hWnd->destroying) return nullptr;
    // A disabled ancestor blocks the focus just as a disabled window does.
    for (HWND p = hWnd; p; p = p->parent)
      if (p->style & WS_DISABLED) return nullptr;
    HWND top = TopLevelOf(hWnd);
    if (top != g_active && !(top->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOPMOST))) {
      ActivateWindow(top);
      // Activation can move the focus through handlers or its own nested SetFocus. If it already
      // reached hWnd the work is done; otherwise old is read again, so WM_KILLFOCUS goes to the
      // window that holds the focus now.
      if (g_focus == hWnd) return old;
      old = g_focus;
    }
  }
  g_focus = hWnd;
  if (old && IsLive(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus on, and then hWnd must not be told that it
  // has it.
  if (hWnd && IsLive(hWnd) && g_focus == hWnd) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return IsLive(g_focus) ? g_focus : nullptr; }

HWND SetActiveWindow(HWND hWnd) {
  if (!IsUiThread()) return OnUi<HWND>([&] { return SetActiveWindow(hWnd); });
  HWND old = g_active;
  if (hWnd && !IsLive(hWnd)) return nullptr;
  ActivateWindow(hWnd ? TopLevelOf(hWnd) : nullptr);
  return old;
}

HWND GetActiveWindow() { return IsLive(g_active) ? g_active : nullptr; }

BOOL SetForegroundWindow(HWND hWnd) {
  if (!IsLive(hWnd)) return FALSE;
  if (!IsUiThread()) return OnUi<BOOL>([&] { return SetForegroundWindow(hWnd); });
  HWND top = TopLevelOf(hWnd);
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A disabled window is still raised, but not activated.
  if (!(top->style & WS_DISABLED)) ActivateWindow(top);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND hWnd) {
  HWND old = g_capture;
  if (hWnd && !IsLive(hWnd)) return old;
  g_capture = hWnd;
  // Taking capture again for the same window sends no notice.
  if (old && old != hWnd && IsLive(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = g_capture;
  // Cleared before the message, so the handler already finds no capture.
  g_capture = nullptr;
  if (old && IsLive(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return IsLive(g_capture) ? g_capture : nullptr; }

SHORT GetKeyState(int vk) {
  // The generic code counts as down if it or either sided key is. 0x8000 is the sign bit of a
  // SHORT, so a held key reads as negative.
  if (vk == VK_SHIFT) return SHORT((g_keys[VK_SHIFT] || g_keys[VK_LSHIFT] || g_keys[VK_RSHIFT]) ? 0x8000 : 0);
  if (vk == VK_CONTROL)
    return SHORT((g_keys[VK_CONTROL] || g_keys[VK_LCONTROL] || g_keys[VK_RCONTROL]) ? 0x8000 : 0);
  return SHORT(g_keys[vk & 0xFF] ? 0x8000 : 0);
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  *p = g_cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  g_cursorPos = POINT{x, y};
  return TRUE;
}

HCURSOR SetCursor(HCURSOR c) {
  HCURSOR old = g_cursor;
  g_cursor = c;
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

// Makes no sound, but reports success.
BOOL MessageBeep(UINT) { return TRUE; }
