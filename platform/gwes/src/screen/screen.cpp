// The device screen: the Qt application, the host window, the desktop, the
// shell's bars and the soft keyboard, the orientation, and close requests.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTime>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "gdi/dc_target.h"
#include "gwes/controls.h"
#include "gwes/document_viewer.h"
#include "gwes/msgbox.h"
#include "gwes/qt.h"
#include "gwes/screen.h"
#include "screen/device_screen.h"
#include "window/window.h"
#include "wince/device.h"

namespace gwes {
namespace {

// Null until EnsureApplication has run. It may point to an application that the host program made.
QApplication* g_app = nullptr;
// Set when the process exits, so that late calls do not start Qt again.
std::atomic<bool> g_tearingDown{false};
DeviceWindow* g_device = nullptr;
// Read once, when EnsureApplication creates the application; a later change does not resize a
// running screen.
int g_scale = 1;
bool g_landscape = false;
bool g_navVisible = true;
bool g_sipButtonVisible = true;
bool g_startIconVisible = true;
bool g_keyboardVisible = false;
bool g_keyboardShift = false;
HWND g_navBar = nullptr;
HWND g_sipButton = nullptr;
HWND g_keyboard = nullptr;
// Null means that RequestClose does the closing itself.
std::function<void()>* g_closeHandler = nullptr;
std::atomic<int> g_closeExitStatus{0};
// Both ends are -1 until the pipe exists; OnSignal tests the write end before using it.
int g_signalPipe[2] = {-1, -1};

int ScreenW() { return g_landscape ? 320 : 240; }
int ScreenH() { return g_landscape ? 240 : 320; }

const QColor kNavColour(0, 51, 153);
const QColor kBarColour(222, 223, 231);

// Paints a shell window's surface with Qt directly (the shell windows have
// no border and draw nothing through GDI).
template <class Fn>
void PaintShell(HWND hwnd, Fn fn) {
  PAINTSTRUCT ps;
  // The empty paint cycle marks the window as painted; without it WM_PAINT would keep coming back.
  // The drawing itself goes straight to the surface.
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (hwnd->surface.isNull()) return;
  QPainter p(&hwnd->surface);
  p.setRenderHint(QPainter::Antialiasing, false);
  fn(p, hwnd->surface.width(), hwnd->surface.height());
  // The painter lets go of the surface before the window is reported as needing a blit.
  p.end();
  WidgetNeedsBlit(hwnd);
}

QFont ShellFont(int px, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// The title's font: a long title steps down a size or two before it is cut.
constexpr int kTitlePixels = 13, kSmallestTitlePixels = 11;
// Tries 13 and 12 pixels and settles for 11 without measuring, so the result may still be too wide
// and the bar then shortens the text.
QFont TitleFont(const QString& title, int room) {
  for (int px = kTitlePixels; px > kSmallestTitlePixels; --px)
    if (QFontMetrics(ShellFont(px, true)).horizontalAdvance(title) <= room) return ShellFont(px, true);
  return ShellFont(kSmallestTitlePixels, true);
}

// On a screen 240 wide the title gets 240 - 26 - 48 = 166 pixels, or 188 without the start icon.
// The 48 keeps the clock or the OK button clear.
int TitleRoom() { return ScreenW() - (g_startIconVisible ? 26 : 4) - 48; }

// The window in front when it asked the shell for the title's OK button
// (SHDoneButton); the bar shows the button at its right end in place of
// the clock, and a tap there is that window's OK.
constexpr int kDoneButtonWidth = 44;

// Worked out afresh from the active window on each call, so painting and tapping agree without a
// stored state.
HWND DoneButtonWindow() {
  HWND active = GetActiveWindow();
  if (!active || !IsLive(active)) return nullptr;
  return (GetWindowLongW(active, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) != 0 ? active : nullptr;
}

void PaintDoneButton(QPainter& p, int w, int h) {
  // In a bar 240 wide the frame starts at x = 204 and is 32 wide, which leaves 4 pixels at the
  // right. The area that takes the tap is wider and starts at 196.
  QRect frame(w - kDoneButtonWidth + 8, 5, kDoneButtonWidth - 12, h - 10);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  p.setFont(ShellFont(11, true));
  p.drawText(frame, Qt::AlignCenter, QStringLiteral("ok"));
}

void TapOnNavigationBar(LPARAM lp) {
  if (short(LOWORD(lp)) < ScreenW() - kDoneButtonWidth) return;
  // Posted in the form of a button click with no control handle, so the window handles it like its
  // own OK button.
  if (HWND done = DoneButtonWindow()) PostMessageW(done, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

LRESULT CALLBACK NavBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      PaintShell(hwnd, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, kNavColour);
        int x = 4;
        if (g_startIconVisible) {
          // The start button: a menu glyph in a rounded frame.
          p.setRenderHint(QPainter::Antialiasing, true);
          p.setPen(QPen(Qt::white, 1.5));
          p.setBrush(Qt::NoBrush);
          p.drawRoundedRect(QRectF(5.5, 5.5, 15, 15), 3, 3);
          for (int line = 0; line < 3; ++line) p.fillRect(9, 9 + line * 3, 8, 2, Qt::white);
          p.setRenderHint(QPainter::Antialiasing, false);
          x = 26;
        }
        // The title of the screen in front: a window without a caption text of
        // its own (a progress pop-up, a message box) shows its owner's.
        QString title = QStringLiteral("Start");
        // The class test is needed because a message box does have a text, its caption. If no
        // window up the owner chain qualifies, the title stays "Start".
        for (HWND w = GetActiveWindow(); w && IsLive(w); w = w->owner) {
          if (!w->text.empty() && !EqualsNoCase(w->cls->name, kMessageBoxClass)) {
            title = ToQString(w->text);
            break;
          }
        }
        if (DoneButtonWindow()) {
          PaintDoneButton(p, w, h);
        } else {
          QString clock =
              wince::TestMode() ? QStringLiteral("12:00") : QTime::currentTime().toString(QStringLiteral("H:mm"));
          p.setPen(Qt::white);
          p.setFont(ShellFont(12, false));
          QRect clockRect(w - 44, 0, 40, h);
          p.drawText(clockRect, Qt::AlignRight | Qt::AlignVCenter, clock);
        }
        p.setPen(Qt::white);
        QRect titleRect(x, 0, TitleRoom(), h);
        p.setFont(TitleFont(title, titleRect.width()));
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
      });
      return 0;
    // The timer from CreateShellWindows repaints the bar every 30 seconds to keep the clock
    // current.
    case WM_TIMER:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
      TapOnNavigationBar(lp);
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK SipButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      PaintShell(hwnd, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, kBarColour);
        p.setPen(QColor(160, 160, 170));
        p.drawLine(0, 0, w - 1, 0);
        // A small keyboard.
        QRect key(4, 8, w - 8, 11);
        p.fillRect(key, g_keyboardVisible ? QColor(0, 51, 153) : QColor(250, 250, 250));
        p.setPen(QColor(60, 60, 60));
        p.drawRect(key.adjusted(0, 0, -1, -1));
        for (int i = 0; i < 4; ++i) p.drawPoint(key.left() + 3 + i * 4, key.top() + 3);
        p.drawLine(key.left() + 4, key.top() + 7, key.right() - 4, key.top() + 7);
      });
      return 0;
    case WM_LBUTTONUP:
      // The key's colour needs no repaint here, since SipShowIM invalidates this window when the
      // state changes.
      SipShowIM(g_keyboardVisible ? SIPF_OFF : SIPF_ON);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

// Soft keyboard layout: four rows of ten keys.
const char* const kKeyRows[2][4] = {
    {"1234567890", "qwertyuiop", "asdfghjkl\b", "^zxcvbnm \r"},
    {"!@#$%^&*()", "QWERTYUIOP", "ASDFGHJKL\b", "^ZXCVBNM \r"},
};

// Maps a point to the character of its key. With a width of 240, x = 100 gives column 1000 / 240 =
// 4, which in the second row is 't'; x = 240 gives column 10, outside the grid, and the result is
// 0. The lower bound of 1 prevents a division by zero.
char KeyAt(int x, int y, int w, int h) {
  int row = y * 4 / std::max(1, h), col = x * 10 / std::max(1, w);
  if (row < 0 || row > 3 || col < 0 || col > 9) return 0;
  return kKeyRows[g_keyboardShift ? 1 : 0][row][col];
}

UINT VirtualKeyOfChar(char c) {
  // Small and capital letters share a key code: 'a' is 97, and 97 - 32 is 'A'.
  if (c >= 'a' && c <= 'z') return UINT(c - 32);
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return UINT(c);
  switch (c) {
    case '\b': return VK_BACK;
    case '\r': return VK_RETURN;
    case ' ': return VK_SPACE;
    // Symbols such as '!' have no code of their own here; the character itself travels beside the
    // code through RouteKey.
    default: return 0xE5;
  }
}

LRESULT CALLBACK KeyboardProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      PaintShell(hwnd, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, QColor(200, 204, 214));
        p.setFont(ShellFont(11, false));
        for (int row = 0; row < 4; ++row)
          for (int col = 0; col < 10; ++col) {
            // With a width of 240 each cell is 24 pixels and its key 22, which leaves a gap of 2
            // between keys.
            QRect r(col * w / 10 + 1, row * h / 4 + 1, w / 10 - 2, h / 4 - 2);
            char c = kKeyRows[g_keyboardShift ? 1 : 0][row][col];
            bool active = c == '^' && g_keyboardShift;
            p.fillRect(r, active ? QColor(0, 51, 153) : QColor(250, 250, 250));
            p.setPen(QColor(120, 120, 130));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(active ? Qt::white : Qt::black);
            QString label = c == '\b' ? QStringLiteral("<-") : c == '\r' ? QStringLiteral("Ent")
                            : c == ' '  ? QStringLiteral("sp")
                            : c == '^'  ? QStringLiteral("Sh")
                                        : QString(QChar(c));
            p.drawText(r, Qt::AlignCenter, label);
          }
      });
      return 0;
    // Keys act when the stylus goes down. Shift holds for one key: '^' toggles it, and the next
    // character clears it again.
    case WM_LBUTTONDOWN: {
      char c = KeyAt(short(LOWORD(lp)), short(HIWORD(lp)), ClientWidth(hwnd), ClientHeight(hwnd));
      if (!c) return 0;
      if (c == '^') {
        g_keyboardShift = !g_keyboardShift;
      } else {
        UINT vk = VirtualKeyOfChar(c);
        // RouteKey sends to the focus window, which is still the program's because a tap here
        // activates nothing. The character goes with the press alone.
        RouteKey(true, vk, char16_t(c));
        RouteKey(false, vk, 0);
        g_keyboardShift = false;
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return 3;  // MA_NOACTIVATE
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

// Reads the size through ScreenW and ScreenH, so the orientation flag must be changed before this
// runs. Hidden windows are moved too and so reappear in the right place.
void PlaceShellWindows() {
  int w = ScreenW(), h = ScreenH();
  if (g_navBar) SetWindowPos(g_navBar, nullptr, 0, 0, w, kNavigationBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  if (g_sipButton)
    SetWindowPos(g_sipButton, nullptr, w - kSipButtonWidth, h - kMenuBarHeight, kSipButtonWidth, kMenuBarHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (g_keyboard)
    SetWindowPos(g_keyboard, nullptr, 0, h - kMenuBarHeight - kSoftKeyboardHeight, w, kSoftKeyboardHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// One WNDCLASSW is reused for the three classes, with procedure and name replaced before each
// registration. The keyboard is created without WS_VISIBLE to match g_keyboardVisible.
void CreateShellWindows() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = NavBarProc;
  wc.lpszClassName = u"HHTaskBar";
  wc.style = CS_GLOBALCLASS;
  RegisterClassW(&wc);
  wc.lpfnWndProc = SipButtonProc;
  wc.lpszClassName = u"MS_SIPBUTTON";
  RegisterClassW(&wc);
  wc.lpfnWndProc = KeyboardProc;
  wc.lpszClassName = u"SipWndClass";
  RegisterClassW(&wc);
  // RouteMouse looks at these styles: a tap on a bar must not take the activation away from the
  // program.
  DWORD ex = WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  g_navBar = CreateWindowExW(ex, u"HHTaskBar", u"", WS_POPUP | WS_VISIBLE, 0, 0, ScreenW(), kNavigationBarHeight,
                             nullptr, nullptr, nullptr, nullptr);
  g_sipButton = CreateWindowExW(ex, u"MS_SIPBUTTON", u"MS_SIPBUTTON", WS_POPUP | WS_VISIBLE,
                                ScreenW() - kSipButtonWidth, ScreenH() - kMenuBarHeight, kSipButtonWidth,
                                kMenuBarHeight, nullptr, nullptr, nullptr, nullptr);
  g_keyboard = CreateWindowExW(ex, u"SipWndClass", u"", WS_POPUP, 0, ScreenH() - kMenuBarHeight - kSoftKeyboardHeight,
                               ScreenW(), kSoftKeyboardHeight, nullptr, nullptr, nullptr, nullptr);
  // Tests show a fixed time and need no timer.
  if (!wince::TestMode()) SetTimer(g_navBar, 1, 30000, nullptr);
}

// What a signal asks of the user-interface thread, one byte on the pipe.
constexpr char kCloseRequest = 1;
constexpr char kBringUpRequest = 2;

// Runs inside a signal handler, where few calls are allowed; write is one of them. All other work
// waits for the notifier on the user-interface thread.
void OnSignal(int sig) {
  const char c = sig == SIGUSR1 ? kBringUpRequest : kCloseRequest;
  if (g_signalPipe[1] >= 0) (void)!::write(g_signalPipe[1], &c, 1);
}

void InstallSignalHandler() {
  // Without a pipe the handlers are not installed, and the signals keep the effect they had.
  if (::pipe(g_signalPipe) != 0) return;
  ::fcntl(g_signalPipe[0], F_SETFL, O_NONBLOCK);
  ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char buf[16];
    bool close = false, bringUp = false;
    // Reads until the pipe is empty, which relies on O_NONBLOCK: a blocking read would hang here.
    // Repeated requests merge into one of each kind.
    for (ssize_t n; (n = ::read(g_signalPipe[0], buf, sizeof buf)) > 0;)
      for (ssize_t i = 0; i < n; ++i) (buf[i] == kBringUpRequest ? bringUp : close) = true;
    // Bringing up comes first because RequestClose may end the process.
    if (bringUp) BringUpDeviceScreen();
    if (close) RequestClose();
  });
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGUSR1, &sa, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The host window and the desktop

DesktopWidget::DesktopWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Promises Qt that paintEvent covers the whole widget, so its first fill must not be removed.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves arrive only while a button is held, as with a stylus that has no hover.
  setMouseTracking(false);
}

// Draws just the empty desktop and the strip for the menu bar. ComposeScreen repeats the same
// background, so a change here belongs there too.
void DesktopWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int w = width(), h = height();
  p.fillRect(0, 0, w, h, Qt::white);
  p.fillRect(0, h - kMenuBarHeight, w, kMenuBarHeight, kBarColour);
  p.setPen(QColor(160, 160, 170));
  p.drawLine(0, h - kMenuBarHeight, w, h - kMenuBarHeight);
}

// Qt reports logical pixels, so the point is in device-screen units even when the scale factor is
// above 1.
static POINT PointOf(QMouseEvent* e) {
  QPointF pos = e->position();
  return POINT{LONG(pos.x()), LONG(pos.y())};
}

void DesktopWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) RouteMouse(WM_LBUTTONDOWN, PointOf(e));
}
void DesktopWidget::mouseMoveEvent(QMouseEvent* e) { RouteMouse(WM_MOUSEMOVE, PointOf(e)); }
void DesktopWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) RouteMouse(WM_LBUTTONUP, PointOf(e));
}
// Qt delivers this in place of the second press, so without it the second tap of a pair would have
// no down message.
void DesktopWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) RouteMouse(WM_LBUTTONDBLCLK, PointOf(e));
}

void DesktopWidget::keyPressEvent(QKeyEvent* e) {
  UINT vk = VirtualKeyFromQt(e->key(), e->text());
  if (!vk) return;
  QString text = e->text();
  // Just a text of exactly one UTF-16 unit is passed on; anything longer travels as 0.
  char16_t ch = text.size() == 1 ? char16_t(text.at(0).unicode()) : 0;
  RouteKey(true, vk, ch);
}

void DesktopWidget::keyReleaseEvent(QKeyEvent* e) {
  UINT vk = VirtualKeyFromQt(e->key(), e->text());
  if (vk) RouteKey(false, vk, 0);
}

DeviceWindow::DeviceWindow() {
  setWindowTitle(QStringLiteral("Pocket PC"));
  desktop_ = new DesktopWidget(this);
  Resize(ScreenW(), ScreenH());
}

// The window is fixed in size, and the desktop fills it, so widget coordinates equal screen
// coordinates.
void DeviceWindow::Resize(int width, int height) {
  setFixedSize(width, height);
  desktop_->setGeometry(0, 0, width, height);
}

void DeviceWindow::closeEvent(QCloseEvent* event) {
  // The host window stays open; what happens next is up to RequestClose.
  event->ignore();
  RequestClose();
}

// ---------------------------------------------------------------------------
// Application

void EnsureApplication() {
  // Makes repeated calls harmless. Since g_app is set before the windows are made, a call that
  // comes back here during the setup returns at once.
  if (g_app || g_tearingDown) return;
  // An application made by the host program is adopted. If it is a QCoreApplication without
  // widgets, g_app stays null and ApplicationRunning reports false.
  if (QCoreApplication::instance()) {
    g_app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!g_app) return;
  } else {
    // Qt reads this variable when the application object is created, so it must be set before
    // that.
    if (g_scale > 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(g_scale));
    // QApplication keeps references to argc and argv for its whole life, hence the statics.
    static int argc = 1;
    static char arg0[] = "bqppc";
    static char* argv[] = {arg0, nullptr};
    g_app = new QApplication(argc, argv);
  }
  std::atexit([] { g_tearingDown = true; });
  // The thread that gets here first becomes the user-interface thread, and this is settled before
  // any window is created.
  SetUiThread();
  gdi::SetScreenSize(ScreenW(), ScreenH());
  g_device = new DeviceWindow;
  CreateShellWindows();
  if (!wince::TestMode()) {
    InstallMessageBoxPresenter();
    InstallDocumentViewer();
  } else {
    test::InstallWatchdog();
  }
  // Comes after the application exists, because a QSocketNotifier needs its thread's event
  // dispatcher.
  InstallSignalHandler();
}

bool ApplicationRunning() { return g_app != nullptr && !g_tearingDown; }

// Limits the scale to 1 to 8: 0 becomes 1 and 12 becomes 8.
void SetScreenScale(int scale) { g_scale = std::max(1, std::min(scale, 8)); }
int ScreenScale() { return g_scale; }

void ShowDeviceScreen() {
  EnsureApplication();
  if (!g_device) return;
  g_device->show();
  g_device->desktop()->setFocus();
}

// Starts the application on demand; the result is null if that was not possible.
QWidget* ScreenWidget() {
  EnsureApplication();
  return g_device ? g_device->desktop() : nullptr;
}

// Unlike ShowDeviceScreen it does not start the application; with no screen there is nothing to
// bring up.
void BringUpDeviceScreen() {
  if (!g_device) return;
  g_device->showNormal();
  g_device->raise();
  g_device->activateWindow();
  // The window the user was at comes back with it.
  if (HWND active = GetActiveWindow()) SetForegroundWindow(active);
}

bool IsLandscape() { return g_landscape; }
RECT ScreenRect() { return RECT{0, 0, ScreenW(), ScreenH()}; }
// The part between the navigation bar and the menu bar. It does not shrink for the soft keyboard;
// SipGetInfo accounts for that.
RECT WorkAreaRect() { return RECT{0, kNavigationBarHeight, ScreenW(), ScreenH() - kMenuBarHeight}; }

void ShowNavigationBar(bool show) {
  g_navVisible = show;
  if (g_navBar) ShowWindow(g_navBar, show ? SW_SHOWNA : SW_HIDE);
}
void ShowSipButton(bool show) {
  g_sipButtonVisible = show;
  if (g_sipButton) ShowWindow(g_sipButton, show ? SW_SHOWNA : SW_HIDE);
}
void ShowStartIcon(bool show) {
  // The icon also decides where the title starts and how much room it has, so the bar is
  // repainted.
  g_startIconVisible = show;
  if (g_navBar) InvalidateRect(g_navBar, nullptr, FALSE);
}
bool NavigationBarVisible() { return g_navVisible; }
bool SipButtonVisible() { return g_sipButtonVisible; }
bool SoftKeyboardVisible() { return g_keyboardVisible; }
HWND NavigationBarWindow() { return g_navBar; }
HWND SipButtonWindow() { return g_sipButton; }
HWND SoftKeyboardWindow() { return g_keyboard; }

void TitleChanged() {
  if (g_navBar && IsLive(g_navBar)) InvalidateRect(g_navBar, nullptr, FALSE);
}

void SetCloseExitStatus(int status) { g_closeExitStatus = status; }

int CloseExitStatus() { return g_closeExitStatus.load(); }

void SetCloseHandler(std::function<void()> handler) {
  // The old handler is freed first. An empty function leaves null and so brings back the default
  // closing.
  delete g_closeHandler;
  g_closeHandler = handler ? new std::function<void()>(std::move(handler)) : nullptr;
}

void DestroyProgramWindows() {
  // Bounds the number of rounds, so a program that opens a new window for each one destroyed
  // cannot keep this going for ever. With 5 windows in the list there are at most 18 rounds.
  for (size_t guard = TopLevelWindows().size() * 2 + 8; guard > 0; --guard) {
    HWND next = nullptr;
    // The list is searched from the start in each round, because DestroyWindow can change it.
    // Windows already being destroyed are passed over.
    for (HWND top : TopLevelWindows())
      if (!IsShellWindow(top) && !top->destroying) {
        next = top;
        break;
      }
    if (!next) return;
    DestroyWindow(next);
  }
}

namespace {

// A window lower than the area and centred in it, give or take the pixels
// an odd difference and a border leave. It may be as wide as the area: a
// portrait box of the screen's width is centred too.
bool CentredIn(const RECT& r, const RECT& area) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w > area.right - area.left + 4 || h >= area.bottom - area.top) return false;
  // The difference between the left and right margins, 0 when exactly centred. In an area 240
  // wide, a box from 4 to 236 has margins of 4 and 4; one from 10 to 236 gives 6 and is not
  // centred.
  const int dx = (r.left - area.left) - (area.right - r.right);
  const int dy = (r.top - area.top) - (area.bottom - r.bottom);
  return std::abs(dx) <= 4 && std::abs(dy) <= 4;
}

}  // namespace

// A handler replaces the whole default and is called for each request. Without one, the program's
// windows are destroyed and the process exits with the stored status.
void RequestClose() {
  if (g_closeHandler) {
    RunOnUiThread(*g_closeHandler);
    return;
  }
  static bool closing = false;
  // Destroying windows runs program code, which may ask for the close again; the second request
  // must not start over.
  if (closing) return;  // asked again while the windows go
  closing = true;
  RunOnUiThread(DestroyProgramWindows);
  std::exit(g_closeExitStatus.load());
}

// Uses the same font choice and room as the bar's painting, so the answer matches whether the
// title would be cut there.
bool NavigationTitleFits(const std::u16string& title) {
  const QString text = ToQString(title);
  return QFontMetrics(TitleFont(text, TitleRoom())).horizontalAdvance(text) <= TitleRoom();
}

bool IsShellWindow(HWND hwnd) { return hwnd == g_navBar || hwnd == g_sipButton || hwnd == g_keyboard; }

}  // namespace gwes

using namespace gwes;

// ---------------------------------------------------------------------------
// Orientation

LONG ChangeDisplaySettingsEx(LPCWSTR, LPDEVMODEW dm, HWND, DWORD flags, LPVOID) {
  if (!dm) return DISP_CHANGE_SUCCESSFUL;
  // A test call changes nothing. It fills in either the set of supported orientations or the
  // current one, and the size of the screen with it.
  if (flags & CDS_TEST) {
    if (dm->dmFields & DM_DISPLAYQUERYORIENTATION) {
      dm->dmDisplayOrientation = DMDO_0 | DMDO_90 | DMDO_180 | DMDO_270;
    } else {
      dm->dmDisplayOrientation = g_landscape ? DMDO_90 : DMDO_0;
    }
    dm->dmPelsWidth = DWORD(ScreenW());
    dm->dmPelsHeight = DWORD(ScreenH());
    return DISP_CHANGE_SUCCESSFUL;
  }
  if (!(dm->dmFields & DM_DISPLAYORIENTATION)) return DISP_CHANGE_SUCCESSFUL;
  bool landscape;
  switch (dm->dmDisplayOrientation) {
    // The screen knows two shapes only, so a turn by 180 degrees counts as upright and 270 as 90.
    case DMDO_0:
    case DMDO_180: landscape = false; break;
    case DMDO_90:
    case DMDO_270: landscape = true; break;
    default: return DISP_CHANGE_BADMODE;
  }
  EnsureApplication();
  return OnUi<LONG>([&]() -> LONG {
    if (landscape == g_landscape) return DISP_CHANGE_SUCCESSFUL;
    // Both rectangles depend on g_landscape, so they must be taken before it flips; the windows
    // are matched against them below.
    RECT oldScreen = ScreenRect(), oldWork = WorkAreaRect();
    g_landscape = landscape;
    gdi::SetScreenSize(ScreenW(), ScreenH());
    if (g_device) g_device->Resize(ScreenW(), ScreenH());
    PlaceShellWindows();
    // A copy, because the message handlers and the moves below may change the list. IsLive is
    // tested again in each loop for the same reason.
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND w : tops)
      if (IsLive(w) && !IsShellWindow(w)) SendMessageW(w, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    RECT screen = ScreenRect(), work = WorkAreaRect();
    for (HWND w : tops) {
      if (!IsLive(w) || IsShellWindow(w)) continue;
      // Read after the WM_SETTINGCHANGE round, so a window that has already rearranged itself is
      // judged by its new place.
      RECT r = w->rect;
      auto same = [&](const RECT& a) {
        return r.left == a.left && r.top == a.top && r.right == a.right && r.bottom == a.bottom;
      };
      // Windows that filled the work area or the screen fill the new one.
      if (same(oldWork)) r = work;
      else if (same(oldScreen)) r = screen;
      else if (r.bottom == oldScreen.bottom && r.left == 0 && r.right == oldScreen.right) {
        // A bar along the bottom (a menu bar) stays along the bottom.
        int h = r.bottom - r.top;
        // The height is kept: turning to landscape, a bar 26 high goes from 294..320 to 214..240
        // and becomes 320 wide.
        r = RECT{0, screen.bottom - h, screen.right, screen.bottom};
      } else if (CentredIn(r, oldWork)) {
        // A box centred in the work area (a progress box, a message box) is
        // centred in the new one.
        int cw = r.right - r.left, ch = r.bottom - r.top;
        // A box 232 wide moves to x = (320 - 232) / 2 = 44 in landscape. One 312 wide would get
        // -36 in portrait, so the limit puts it at 0 and its left edge stays visible.
        int x = std::max(0, int(work.left + (work.right - work.left - cw) / 2));
        int y = std::max(int(work.top), int(work.top + (work.bottom - work.top - ch) / 2));
        r = RECT{x, y, x + cw, y + ch};
      } else {
        // Pushed back by as much as sticks out: a window 100 wide at x = 200 moves to 140 on a
        // screen 240 wide. If it is larger than the screen, its top left corner wins.
        int cw = r.right - r.left, ch = r.bottom - r.top;
        // Other windows stay where they were as far as the new screen allows;
        // one that lay below the navigation bar stays below it.
        int x = std::max(0, std::min<int>(r.left, screen.right - cw));
        int floor = r.top >= oldWork.top ? int(work.top) : 0;
        int y = std::max(floor, std::min<int>(r.top, screen.bottom - ch));
        r = RECT{x, y, x + cw, y + ch};
      }
      SetWindowPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A null window invalidates all windows; the desktop behind them is a Qt widget and needs its
    // own update.
    InvalidateRect(nullptr, nullptr, TRUE);
    if (g_device) g_device->desktop()->update();
    return DISP_CHANGE_SUCCESSFUL;
  });
}

// Shows or hides the soft keyboard; flags without SIPF_ON hide it. Asking for the present state
// succeeds without telling any window.
BOOL SipShowIM(DWORD flags) {
  EnsureApplication();
  return OnUi<BOOL>([&]() -> BOOL {
    bool on = (flags & SIPF_ON) != 0;
    if (on == g_keyboardVisible) return TRUE;
    // Set before the messages go out, so a handler that calls SipGetInfo sees the new state.
    g_keyboardVisible = on;
    if (g_keyboard) ShowWindow(g_keyboard, on ? SW_SHOWNA : SW_HIDE);
    if (g_sipButton) InvalidateRect(g_sipButton, nullptr, FALSE);
    // Windows learn of the input panel as on the device.
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND w : tops)
      if (IsLive(w) && !IsShellWindow(w)) SendMessageW(w, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    return TRUE;
  });
}

BOOL SipGetInfo(SIPINFO* info) {
  if (!info) return FALSE;
  info->fdwFlags = (g_keyboardVisible ? SIPF_ON : 0) | SIPF_DOCKED;
  RECT work = WorkAreaRect();
  info->rcVisibleDesktop = work;
  // The visible desktop ends above the keyboard while it is shown. The keyboard's own rectangle
  // below is its docked place and is filled in even while it is hidden.
  if (g_keyboardVisible) info->rcVisibleDesktop.bottom -= kSoftKeyboardHeight;
  int top = ScreenH() - kMenuBarHeight - kSoftKeyboardHeight;
  info->rcSipRect = RECT{0, top, ScreenW(), top + kSoftKeyboardHeight};
  info->dwImDataSize = 0;
  info->pvImData = nullptr;
  return TRUE;
}

// Sizes that follow the orientation are computed on each call, so a program should ask again after
// a turn. An unknown index gives 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return ScreenW();
    case SM_CYSCREEN: return ScreenH();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 13;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 13;
    case SM_CYCAPTION: return kNavigationBarHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return kMenuBarHeight;
    case SM_CXFULLSCREEN: return ScreenW();
    // The height left between the two bars, equal to that of the work area.
    case SM_CYFULLSCREEN: return ScreenH() - kNavigationBarHeight - kMenuBarHeight;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 43;
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID param, UINT) {
  if (!param) return FALSE;
  switch (action) {
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(param) = WorkAreaRect();
      return TRUE;
    case SPI_GETSIPINFO:
      return SipGetInfo(static_cast<SIPINFO*>(param));
    case SPI_SETSIPINFO:
      // Of the structure only the on flag is used; a rectangle given by the caller has no effect.
      return SipShowIM((static_cast<SIPINFO*>(param)->fdwFlags & SIPF_ON) ? SIPF_ON : SIPF_OFF);
    default:
      return FALSE;
  }
}

namespace gwes {
namespace {

// Draws a window's stored surface and then its children. A hidden window, or one wholly clipped
// away, takes its whole subtree with it.
void DrawTree(QPainter& p, HWND w, QPoint origin, const QRect& clip) {
  if (!(w->style & WS_VISIBLE)) return;
  QPoint at = origin + QPoint(w->rect.left, w->rect.top);
  QRect area(at, QSize(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top));
  QRect visible = area & clip;
  if (visible.isEmpty()) return;
  p.save();
  p.setClipRect(visible);
  if (!w->surface.isNull()) p.drawImage(at, w->surface);
  p.restore();
  // Children are placed relative to the client area, so its offset inside the window is added
  // before going down.
  QPoint client = at + ClientOffset(w);
  QRect clientRect(client, QSize(ClientWidth(w), ClientHeight(w)));
  // The lists run from top to bottom, so they are drawn backwards and the topmost window is
  // painted last. The clip narrows at each level, which keeps a child inside its parent's client
  // area.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) DrawTree(p, *it, client, visible & clientRect);
}

}  // namespace

// Builds a picture of the screen from the window surfaces as they were last painted. It sends no
// paint messages, so pending repaints do not show.
QImage ComposeScreen() {
  QImage img(ScreenW(), ScreenH(), QImage::Format_RGB32);
  QPainter p(&img);
  int w = ScreenW(), h = ScreenH();
  p.fillRect(0, 0, w, h, Qt::white);
  p.fillRect(0, h - kMenuBarHeight, w, kMenuBarHeight, kBarColour);
  p.setPen(QColor(160, 160, 170));
  p.drawLine(0, h - kMenuBarHeight, w, h - kMenuBarHeight);
  const auto& tops = TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) DrawTree(p, *it, QPoint(), QRect(0, 0, w, h));
  // The painter is ended before the image it draws on is handed out.
  p.end();
  return img;
}

}  // namespace gwes
