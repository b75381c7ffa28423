// The test driver: input into the device screen, finding windows, scripted
// modal windows with time-outs, pumping messages and screenshots.
#include "gwes/testdriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "dialog/dialog_state.h"
#include "gwes/controls.h"
#include "gwes/msgbox.h"
#include "screen/device_screen.h"
#include "window/window.h"
#include "check_texts.h"

namespace gwes::test {
namespace {

// Drives the device screen for tests: it routes stylus and key input, pumps messages, finds
// windows, takes screenshots and answers modal windows. InstallWatchdog sets three hooks for the
// modal windows: Entered pairs a window with the first matching Script and records it as a Watch,
// Idle runs the action or ends the window once its time is up, and Left drops the record. Matching
// happens only on entry, so a script must be queued before the call that opens its window. Trouble
// goes through Fail, to the test's handler or else into the exit status.
struct Script {
  bool box = false;
  int templateId = 0;
  std::u16string caption;
  std::function<void(HWND)> action;
};

// The record of one modal window between Entered and Left. ran keeps the action from starting
// twice; running keeps Idle away from the window while the action itself pumps messages.
struct Watch {
  HWND window;
  std::function<void(HWND)> action;
  bool box = false;
  bool ran = false;
  bool running = false;
  DWORD deadline = 0;
};

// Allocated once and not freed, as are the two lists below, so no static destructor takes them
// from code that still runs during exit.
std::deque<Script>& Scripts() {
  static auto* s = new std::deque<Script>;
  return *s;
}
std::vector<Watch>& Watches() {
  static auto* w = new std::vector<Watch>;
  return *w;
}
std::vector<std::string>& FailureList() {
  static auto* f = new std::vector<std::string>;
  return *f;
}
std::function<void(const std::string&)>* g_failureHandler = nullptr;
int g_timeout = 2000;
bool g_installed = false;

bool g_unhandledFailure = false;

// The failure is recorded in the list in either case; the handler only decides whether the exit
// status is touched as well.
void Fail(const std::string& what) {
  FailureList().push_back(what);
  if (g_failureHandler && *g_failureHandler) {
    (*g_failureHandler)(what);
    return;
  }
  // Nobody reports it: the program's exit status does, so the run that
  // met it fails instead of passing quietly.
  std::fprintf(stderr, "test driver: %s\n", what.c_str());
  if (!g_unhandledFailure) {
    g_unhandledFailure = true;
    std::atexit([] {
      // The flag is read again at exit, so a ClearFailures after the failure leaves the program
      // its own status. _Exit is used because the program is already inside its exit handlers.
      if (g_unhandledFailure) std::_Exit(1);
    });
  }
}

bool IsBox(HWND w) { return IsLive(w) && EqualsNoCase(w->cls->name, kMessageBoxClass); }

Watch* WatchOf(HWND w) {
  for (Watch& x : Watches())
    if (x.window == w) return &x;
  return nullptr;
}

// Scripts are tried in the order they were queued, and one is used up by the window it matches:
// two for the same template answer its first and second opening. A box script with an empty
// caption matches any message box. A window without a script is still watched, so that it can time
// out.
void Entered(HWND dlg) {
  Watch w{dlg, nullptr, IsBox(dlg), false, false, TickCount() + DWORD(g_timeout)};
  auto& scripts = Scripts();
  for (auto it = scripts.begin(); it != scripts.end(); ++it) {
    bool match = w.box ? (it->box && (it->caption.empty() || it->caption == dlg->text))
                       : (!it->box && it->templateId == DialogTemplateId(dlg));
    if (!match) continue;
    w.action = it->action;
    scripts.erase(it);
    break;
  }
  Watches().push_back(w);
}

void Idle(HWND dlg) {
  Watch* w = WatchOf(dlg);
  if (!w || w->running) return;
  if (w->action && !w->ran) {
    w->ran = true;
    w->running = true;
    // Copied because the action may open or close modal windows. That changes the Watches vector
    // and could destroy the stored function while it runs.
    auto action = w->action;
    action(dlg);
    // The old pointer may dangle after the action, so the record is looked up again; none is left
    // if the window has gone.
    w = WatchOf(dlg);
    if (!w) return;
    w->running = false;
    // The time-out starts afresh, so time spent in the action does not count against the window.
    w->deadline = TickCount() + DWORD(g_timeout);
    return;
  }
  if (!w->action && w->box) {
    // A box nothing was scripted for answers with its default button.
    LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
    // The low word holds the default button's id only when the high word is DC_HASDEFID; otherwise
    // the box is answered with IDOK.
    EndDialog(dlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
    return;
  }
  // The signed difference stays right when the tick counter wraps: at 0xFFFFFFF0 with a deadline
  // of 0x10 it is -32, so the window is not yet due.
  if (int32_t(TickCount() - w->deadline) >= 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s modal dialog (template %d, \"%s\") still open after %d ms; ended with IDCANCEL",
                  w->action ? "scripted" : "unscripted", int(DialogTemplateId(dlg)), Utf8(dlg->text).c_str(),
                  g_timeout);
    Fail(buf);
    EndDialog(dlg, IDCANCEL);
  }
}

void Left(HWND dlg) {
  auto& v = Watches();
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Watch& w) { return w.window == dlg; }), v.end());
}

void EnsureInstalled() {
  EnsureApplication();
  InstallWatchdog();
}

void CollectAll(HWND w, std::vector<HWND>& out) {
  out.push_back(w);
  for (HWND c : w->children) CollectAll(c, out);
}

// A given parent is left out of its own result, while a null parent lists the top-level windows
// too. Windows come before their descendants.
std::vector<HWND> AllWindows(HWND parent) {
  std::vector<HWND> out;
  if (parent) {
    if (!IsLive(parent)) return out;
    for (HWND c : parent->children) CollectAll(c, out);
    return out;
  }
  for (HWND top : TopLevelWindows()) CollectAll(top, out);
  return out;
}

POINT CentreOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

UINT VirtualKeyOf(char16_t c, bool* shift) {
  *shift = false;
  // Virtual key codes of letters are the capitals' codes, so 'a' (97) gives 65.
  if (c >= 'a' && c <= 'z') return UINT(c - 32);
  if (c >= 'A' && c <= 'Z') {
    *shift = true;
    return UINT(c);
  }
  if (c >= '0' && c <= '9') return UINT(c);
  switch (c) {
    case u' ': return VK_SPACE;
    case u'\r':
    case u'\n': return VK_RETURN;
    case u'\t': return VK_TAB;
    case 8: return VK_BACK;
    case u'.': return VK_OEM_PERIOD;
    case u',': return VK_OEM_COMMA;
    case u'-': return VK_OEM_MINUS;
    // Characters without a case above share this code; Type passes the character itself along with
    // the key.
    default: return 0xE5;
  }
}

void TurnScreen(bool landscape) {
  DEVMODE dm = {};
  dm.dmSize = sizeof dm;
  dm.dmFields = DM_DISPLAYORIENTATION;
  dm.dmDisplayOrientation = landscape ? DMDO_90 : DMDO_0;
  if (ChangeDisplaySettingsEx(nullptr, &dm, nullptr, CDS_RESET, nullptr) != DISP_CHANGE_SUCCESSFUL)
    Fail("the screen did not turn");
  Pump();
}

}  // namespace

// The environment is read only on the first call. A value that is not a positive number leaves the
// time-out as it was.
void InstallWatchdog() {
  if (g_installed) return;
  g_installed = true;
  // A program run by a test may be given a longer time-out than a screen
  // under test: a silent synchronisation keeps its dialog open for a while.
  if (const char* env = std::getenv("BQ_MODAL_TIMEOUT_MS"); env && std::atoi(env) > 0) g_timeout = std::atoi(env);
  ModalWaitLimit() = 25;
  SetModalHooks(Entered, Idle, Left);
}

void Tap(POINT pt) {
  EnsureInstalled();
  // A tap: the stylus is up again before the window has seen it go down,
  // so nothing waits for a tap-and-hold.
  RouteMouse(WM_LBUTTONDOWN, pt);
  RouteMouse(WM_LBUTTONUP, pt);
  Pump();
}

void TapAndHold(HWND w) {
  if (!IsLive(w)) {
    Fail("tap-and-hold on a window that does not exist");
    return;
  }
  // Settles pending messages first, since they may move the window whose centre is taken next.
  // StylusDown then pumps before StylusUp is routed, so unlike in Tap the window can handle the
  // press while the stylus is still down.
  Pump();
  const POINT pt = CentreOf(w);
  StylusDown(pt);
  StylusUp(pt);
}

void Tap(HWND w) {
  if (!IsLive(w)) {
    Fail("tap on a window that does not exist");
    return;
  }
  Pump();
  Tap(CentreOf(w));
}

void Tap(HWND parent, int id) {
  HWND w = FindControl(parent, id);
  if (!w) {
    Fail("tap on control " + std::to_string(id) + ", which the window does not hold");
    return;
  }
  Tap(w);
}

void DoubleTap(HWND w) {
  if (!IsLive(w)) return;
  EnsureInstalled();
  POINT pt = CentreOf(w);
  // The second press comes as WM_LBUTTONDBLCLK in place of another button-down, the sequence
  // Windows gives a window that takes double clicks.
  RouteMouse(WM_LBUTTONDOWN, pt);
  RouteMouse(WM_LBUTTONUP, pt);
  RouteMouse(WM_LBUTTONDBLCLK, pt);
  RouteMouse(WM_LBUTTONUP, pt);
  Pump();
}

void StylusDown(POINT pt) {
  EnsureInstalled();
  RouteMouse(WM_LBUTTONDOWN, pt);
  Pump();
}
void StylusMove(POINT pt) {
  RouteMouse(WM_MOUSEMOVE, pt);
  Pump();
}
void StylusUp(POINT pt) {
  RouteMouse(WM_LBUTTONUP, pt);
  Pump();
}

void Key(UINT vk, bool shift, bool control) {
  EnsureInstalled();
  if (shift) RouteKey(true, VK_SHIFT, 0);
  if (control) RouteKey(true, VK_CONTROL, 0);
  RouteKey(true, vk, 0);
  // Pumped while the modifiers are still down, so a handler that asks for their state during the
  // key press finds them held.
  Pump();
  RouteKey(false, vk, 0);
  if (control) RouteKey(false, VK_CONTROL, 0);
  if (shift) RouteKey(false, VK_SHIFT, 0);
  Pump();
}

void Type(const std::u16string& text) {
  EnsureInstalled();
  for (char16_t c : text) {
    bool shift;
    UINT vk = VirtualKeyOf(c, &shift);
    // The Enter key produces a carriage return, so a line feed in the text is typed as one.
    char16_t ch = c == u'\n' ? u'\r' : c;
    RouteKey(true, vk, ch);
    RouteKey(false, vk, 0);
    // Pumping after each character lets what its handler changes take effect before the next is
    // routed.
    Pump();
  }
}

void Type(const char* utf8) { Type(QString::fromUtf8(utf8).toStdU16String()); }

void Command(HWND w, int id) {
  if (!IsLive(w)) {
    Fail("command " + std::to_string(id) + " to a window that does not exist");
    return;
  }
  EnsureInstalled();
  // Looks like a button click, with the control's handle in lParam. For an id without a control,
  // such as a menu item's, lParam is null, as in a menu command.
  PostMessageW(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, id)));
  Pump();
}

// Returns as soon as the queue is empty; maxMs only bounds a queue that keeps filling. With 0 or
// less nothing is dispatched.
void Pump(int maxMs) {
  EnsureInstalled();
  DWORD end = TickCount() + DWORD(std::max(0, maxMs));
  MSG msg;
  while (int32_t(TickCount() - end) < 0) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      // The quit message was taken off the queue here, so it is posted again for the loop it was
      // meant for.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (!FilterMessage(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void RunFor(int ms) {
  EnsureInstalled();
  DWORD end = TickCount() + DWORD(std::max(0, ms));
  for (;;) {
    Pump(ms);
    int left = int(end - TickCount());
    if (left <= 0) break;
    // Pump comes back early on an empty queue, so the rest of the time is slept away in slices of
    // at most 20 ms, with messages pumped in between.
    WaitForMessages(std::min(left, 20));
  }
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  EnsureInstalled();
  DWORD end = TickCount() + DWORD(std::max(0, timeoutMs));
  for (;;) {
    Pump(100);
    // Tested before the deadline, so the condition is tried at least once even with a time-out of
    // 0.
    if (done()) return true;
    if (int32_t(TickCount() - end) >= 0) return false;
    WaitForMessages(10);
  }
}

HWND FindDialog(int templateId) {
  for (HWND w : AllWindows(nullptr))
    if (w->dialog && !w->destroying && DialogTemplateId(w) == templateId) return w;
  return nullptr;
}

HWND FindByClass(const std::u16string& cls, HWND parent) {
  for (HWND w : AllWindows(parent))
    if (!w->destroying && EqualsNoCase(w->cls->name, cls)) return w;
  return nullptr;
}

HWND FindByCaption(const std::u16string& caption, HWND parent) {
  for (HWND w : AllWindows(parent))
    if (!w->destroying && w->text == caption) return w;
  return nullptr;
}

// Direct children are tried first, so a control nested deeper under an earlier sibling does not
// win over the window's own control with the same id.
HWND FindControl(HWND parent, int id) {
  if (!IsLive(parent)) return nullptr;
  for (HWND c : parent->children)
    if (int(c->id) == id) return c;
  for (HWND w : AllWindows(parent))
    if (int(w->id) == id) return w;
  return nullptr;
}

HWND ActiveModal() { return ModalStack().empty() ? nullptr : ModalStack().back(); }

std::u16string WindowText(HWND w) {
  if (!IsLive(w)) return {};
  int n = GetWindowTextLengthW(w);
  // One character more than the length, for the closing zero that GetWindowTextW writes; the
  // resize below drops it again.
  std::u16string s(size_t(n) + 1, u'\0');
  int got = GetWindowTextW(w, s.data(), n + 1);
  s.resize(size_t(std::max(0, got)));
  return s;
}

void OnModal(int templateId, std::function<void(HWND)> action) {
  EnsureInstalled();
  Scripts().push_back(Script{false, templateId, {}, std::move(action)});
}

void OnMessageBox(const std::u16string& caption, std::function<void(HWND)> action) {
  EnsureInstalled();
  Scripts().push_back(Script{true, 0, caption, std::move(action)});
}

void ClearScripts() { Scripts().clear(); }
void SetModalTimeout(int ms) {
  EnsureInstalled();  // a test that sets a time-out wants it kept, in test mode or not
  g_timeout = std::max(10, ms);
}

void SetFailureHandler(std::function<void(const std::string&)> handler) {
  // Removing the handler with an empty function does not install the watchdog.
  if (handler) EnsureInstalled();
  delete g_failureHandler;
  g_failureHandler = handler ? new std::function<void(const std::string&)>(std::move(handler)) : nullptr;
}
std::vector<std::string> Failures() { return FailureList(); }
void ClearFailures() {
  FailureList().clear();
  g_unhandledFailure = false;  // seen and dealt with by the test
}

ScreenImage GrabScreen() {
  Pump();
  QImage img = ComposeScreen();
  ScreenImage out;
  out.width = img.width();
  out.height = img.height();
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y) {
    // Rows are read as 32-bit QRgb, so ComposeScreen must deliver a 32-bit format. The colours are
    // repacked because RGB puts red in the low byte and QRgb does not.
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < out.width; ++x)
      out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
  }
  return out;
}

void CheckLayout(HWND dialog) {
  for (const std::string& fault : LayoutFaults(dialog)) Fail("layout: " + fault);
}

std::string Screenshot(const std::string& name) {
  Pump();
  // Layout faults are reported through Fail but do not stop the picture, which may help to explain
  // them. The returned path is empty only when saving failed.
  if (HWND shown = ScreenDialog()) CheckLayout(shown);
  QString dir;
  if (const char* env = std::getenv("BQ_SCREENSHOT_DIR"); env && *env) dir = QString::fromUtf8(env);
  else dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
  QDir().mkpath(dir);
  QString path = QDir(dir).absoluteFilePath(QString::fromStdString(name) + QStringLiteral(".png"));
  if (!ComposeScreen().save(path, "PNG")) return {};
  return QDir::cleanPath(path).toStdString();
}

namespace {

void CheckStates(HWND dialog, const ControlStates& before, const std::string& when, bool scrollToo) {
  for (const std::string& fault : ControlStateChanges(dialog, before, when, scrollToo)) Fail("turn: " + fault);
}

}  // namespace

// The states are read once, before any turn, and later checks compare with that reading. Starting
// in portrait, the first pass turns nothing and skips the check, the second checks landscape, and
// the last step returns to portrait.
void ScreenshotsInBothOrientations(const std::string& name) {
  const bool wasLandscape = IsLandscape();
  Pump();
  HWND shown = ScreenDialog();
  const ControlStates before = ReadControlStates(shown);
  for (bool landscape : {false, true}) {
    const bool turns = IsLandscape() != landscape;
    TurnScreen(landscape);
    if (turns)
      CheckStates(shown, before, landscape ? "after the turn to landscape" : "after the turn to portrait", false);
    Screenshot(name + (landscape ? "_landscape" : "_portrait"));
  }
  TurnScreen(wasLandscape);
  // Only this check passes true for scrollToo: the screen is back in the orientation in which the
  // states were read.
  CheckStates(shown, before, "after the turn back", true);
}

}  // namespace gwes::test
