// The device screen: the window that is the handheld's screen, its
// orientation, the navigation bar, the menu-bar strip with the input panel
// button and the soft keyboard.
#pragma once

#include "gwes/winuser.h"

#include <functional>

// Display settings (orientation only, as the device offers it)
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
struct DEVMODEW {
  WCHAR dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  WCHAR dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmDisplayOrientation;
};
typedef DEVMODEW DEVMODE;
typedef DEVMODEW* LPDEVMODEW;
typedef DEVMODEW* LPDEVMODE;

#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYORIENTATION 0x00800000L
#define DM_DISPLAYQUERYORIENTATION 0x01000000L

#define DMDO_0 0
#define DMDO_90 1
#define DMDO_180 2
#define DMDO_270 4

#define CDS_UPDATEREGISTRY 0x00000001
#define CDS_TEST 0x00000002
#define CDS_FULLSCREEN 0x00000004
#define CDS_RESET 0x40000000
#define CDS_NORESET 0x10000000

#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)
#define DISP_CHANGE_NOTUPDATED (-3)
#define DISP_CHANGE_BADFLAGS (-4)
#define DISP_CHANGE_BADPARAM (-5)

// Changes (or, with CDS_TEST, queries into lpDevMode) the display
// orientation. A change resizes the screen, moves the shell's bars, sends
// WM_SETTINGCHANGE to every top-level window and resizes the windows that
// filled the work area or the screen (WM_SIZE).
LONG ChangeDisplaySettingsEx(LPCWSTR lpszDeviceName, LPDEVMODEW lpDevMode, HWND hwnd, DWORD dwflags, LPVOID lParam);
#define ChangeDisplaySettingsExW ChangeDisplaySettingsEx

// The input panel (soft keyboard)
#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
#define SIPF_DOCKED 0x00000002
#define SIPF_LOCKED 0x00000004
struct SIPINFO {
  DWORD cbSize;
  DWORD fdwFlags;
  RECT rcVisibleDesktop;
  RECT rcSipRect;
  DWORD dwImDataSize;
  void* pvImData;
};
BOOL SipShowIM(DWORD dwFlag);
BOOL SipGetInfo(SIPINFO* pSipInfo);

namespace gwes {

// Sizes of the device's screen furniture, in pixels.
constexpr int kNavigationBarHeight = 26;
constexpr int kMenuBarHeight = 26;
constexpr int kSipButtonWidth = 24;
constexpr int kSoftKeyboardHeight = 80;

// Creates the Qt application object on first use (the program's global
// objects are constructed before main, so anything may be first) and the
// device screen with it. Must be called on the thread that is to be the
// user-interface thread. Safe during static destruction (does nothing then).
void EnsureApplication();
// True once the application object exists and has not been torn down.
bool ApplicationRunning();
// True on the user-interface thread.
bool IsUiThread();
// Runs fn on the user-interface thread and waits for it (at once when
// already there, or before there is one). While waiting, the calling thread
// runs what is sent to it, so the user-interface thread may call back.
// False, with fn not run, once the user-interface thread has gone.
bool RunOnUiThread(const std::function<void()>& fn);

// Magnification of the device screen on the host (1 = 240 x 320 pixels).
// Takes effect when set before the application object is created.
void SetScreenScale(int scale);
int ScreenScale();

// Shows the device screen in a window on the host (headless under the
// offscreen platform). Windows work without it being shown.
void ShowDeviceScreen();

// Brings the device screen up from behind other windows or minimised, with
// the window the user was at. SIGUSR1 runs it on the user-interface thread:
// a second start of the program asks it of the running one.
void BringUpDeviceScreen();

// True in landscape (320 x 240).
bool IsLandscape();
// The screen and the work area (between the navigation bar and the menu-bar
// strip), in screen pixels.
RECT ScreenRect();
RECT WorkAreaRect();

// Shell elements (the full-screen switch of the shell layer uses these).
void ShowNavigationBar(bool show);
void ShowSipButton(bool show);
void ShowStartIcon(bool show);
bool NavigationBarVisible();
bool SipButtonVisible();
bool SoftKeyboardVisible();

// The shell's windows: the navigation bar ("HHTaskBar"), the input panel
// button ("MS_SIPBUTTON") and the soft keyboard ("SipWndClass").
HWND NavigationBarWindow();
HWND SipButtonWindow();
HWND SoftKeyboardWindow();

// Closing the device window or SIGTERM ends the program the device's way:
// the handler installed here runs on the user-interface thread (the
// program's shut-down, saving its settings). Without one, the program's
// windows are destroyed and the process exits normally, which runs the
// static destructors.
void SetCloseHandler(std::function<void()> handler);
// The exit status of a close (0 unless set): a program whose work a close
// cuts short says so. A close without a handler exits with it; a handler
// may read it.
void SetCloseExitStatus(int status);
int CloseExitStatus();
// The program's windows go, the topmost first, each with its WM_DESTROY (a
// dialog stops and joins its worker there); the shell's own windows stay.
// A close without a handler runs this before the exit; a handler may.
void DestroyProgramWindows();
// Runs what a close request runs (used by the device window and SIGTERM).
void RequestClose();

}  // namespace gwes
