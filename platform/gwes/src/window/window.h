// The window object behind every HWND, the class table and the helpers the
// rest of the window system shares.
#pragma once

#include <QImage>
#include <QRegion>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gwes/dialogs.h"
#include "gwes/screen.h"
#include "gwes/winuser.h"
#include "wince/errors.h"

class QWidget;

namespace gwes {

struct WindowClass {
  std::u16string name;  // as registered
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  ATOM atom = 0;
  bool global = false;
};

struct DialogState;
class HostWidget;

}  // namespace gwes

struct HWND__ {
  gwes::WindowClass* cls = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  HWND lastActivePopup = nullptr;  // top-level: the window it owns that was active last, or itself
  std::vector<HWND> children;  // z-order, top first
  std::u16string text;
  RECT rect{};  // parent client coordinates; screen coordinates for top-level
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  DWORD thread = 0;
  bool destroying = false;
  bool created = false;  // WM_NCCREATE/WM_CREATE ran
  HFONT font = nullptr;  // WM_SETFONT for windows that do not keep their own
  // Painting
  QRegion update;        // client coordinates
  bool erasePending = false;
  bool inPaint = false;
  bool noRedraw = false;  // WM_SETREDRAW FALSE: keep the update region, paint nothing
  bool surfaceResized = false;  // old pixels kept only until the next paint clears them
  QImage surface;        // whole window, border included
  gwes::HostWidget* widget = nullptr;
  // Dialogs
  gwes::DialogState* dialog = nullptr;
  HWND lastFocus = nullptr;  // focus to give back on activation
};

namespace gwes {

// Live windows. A handle is followed only when it is live.
bool IsLive(HWND hwnd);
// All live top-level windows, top of the z-order first.
const std::vector<HWND>& TopLevelWindows();
// The class of a name (registered by this module or globally).
WindowClass* FindClass(const std::u16string& name, HINSTANCE instance);

// Border width for the styles (0 or 1 or 2 pixels).
int BorderWidth(HWND hwnd);
// Client rectangle size.
int ClientWidth(HWND hwnd);
int ClientHeight(HWND hwnd);
// Offset of the client area in the window, and of the window on the screen.
QPoint ClientOffset(HWND hwnd);
QPoint ScreenOrigin(HWND hwnd);  // window's top-left in screen pixels
HWND TopLevelOf(HWND hwnd);
bool IsTopLevel(HWND hwnd);
bool IsVisibleChain(HWND hwnd);  // visible with all its ancestors
bool IsDescendant(HWND ancestor, HWND hwnd);  // hwnd is ancestor or below it
bool IsOwnedBy(HWND hwnd, HWND owner);        // owner is hwnd's owner or its owner's, on up

// Window-widget link
void SyncWidgetGeometry(HWND hwnd);
void RestackTopLevels();
void RestackChildren(HWND parent);
void SurfaceChanged(HWND hwnd);  // surface resized: contents lost

// Painting (paint.cpp)
void InvalidateInternal(HWND hwnd, const QRegion& region, bool erase, bool children);
void PaintWindow(HWND hwnd);  // sends WM_PAINT now if it needs painting
void DrawNonClient(HWND hwnd);
void WidgetNeedsBlit(HWND hwnd);
HWND NextWindowToPaint(DWORD thread);
void ForgetPaint(HWND hwnd);

// Focus and activation (focus.cpp)
void ActivateWindow(HWND hwnd, bool sendMessages = true);
void WindowGone(HWND hwnd);   // focus, capture and activation let go of it
// A hidden active window hands activation on, unless the caller activates
// the next one itself.
void WindowHidden(HWND hwnd, bool activateAnother = true);
// Activates the window that takes over from the active one that went.
void ActivateAfter(HWND leaving, HWND owner);
void WindowDisabled(HWND hwnd);
void SetKeyState(int vk, bool down);
void SetCursorPosition(POINT pt);

// Threads (message/queue.cpp)
DWORD CurrentThreadId();
DWORD UiThreadId();
template <class R, class F>
R OnUi(F&& f) {
  R r{};
  RunOnUiThread([&] { r = f(); });
  return r;
}
// Posts an input message to the user-interface thread's queue.
void PostInput(const MSG& msg, char16_t character = 0);
void WakeThread(DWORD thread);
// Processes sent messages waiting for this thread.
void ProcessSentMessages();
// The character a WM_KEYDOWN that was just taken from the queue makes.
char16_t TakeKeyCharacter(const MSG& msg);
// A window and the windows below it begin to be destroyed: what other
// threads have sent them and what they send them from now on comes back at
// once with 0. EndClosing: the window is gone.
void BeginClosing(HWND hwnd, const std::vector<HWND>& tree);
void EndClosing(HWND hwnd);
// Drops the queued messages of a window that goes away.
void PurgeWindowMessages(HWND hwnd);
// Timer bookkeeping
void KillWindowTimers(HWND hwnd);
// Milliseconds since the start.
DWORD TickCount();

// A dialog's DWL_* slot.
LONG_PTR* DialogSlot(HWND hwnd, int index);

// How long an idle modal loop waits before it looks again (-1: until a
// message comes); the test driver's time-outs shorten it.
int& ModalWaitLimit();

// Modal loops running now (innermost last).
std::vector<HWND>& ModalStack();

// Nav bar text may have changed.
void TitleChanged();

// Notifies interested parties (the test driver) that a dialog became modal.
using ModalHook = std::function<void(HWND)>;
void SetModalHooks(ModalHook entered, ModalHook idle, ModalHook left);
void ModalEntered(HWND dlg);
void ModalIdle(HWND dlg);
void ModalLeft(HWND dlg);

// Text helpers
std::u16string ToU16(const WCHAR* s);
std::u16string ToU16(const WCHAR* s, int len);
QString ToQString(const std::u16string& s);
bool EqualsNoCase(const std::u16string& a, const std::u16string& b);

}  // namespace gwes

namespace gwes {
void SetUiThread();
void WaitForMessages(int ms);
}  // namespace gwes
namespace gwes { bool IsShellWindow(HWND hwnd); }
namespace gwes {
// Whether the navigation bar shows a screen's caption whole.
bool NavigationTitleFits(const std::u16string& title);
}
namespace gwes {
// The device screen as it looks now, composed from the windows' surfaces.
QImage ComposeScreen();
namespace test {
// Arms the time-outs for unscripted modal windows (test mode).
void InstallWatchdog();
}
}  // namespace gwes
