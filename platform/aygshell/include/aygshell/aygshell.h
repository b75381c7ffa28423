// The Pocket PC shell's calls for applications: dialog set-up, full-screen
// switches, menu bars, the input panel preference and the activation
// bookkeeping that restores the input panel.
#pragma once

#include "gwes/screen.h"
#include "gwes/winuser.h"
// SHGetShortcutTarget and SHCreateShortcut are the core services' (wince/process.h).

// SHInitDialog
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020
#define SHIDIF_WANTSCROLLBAR 0x0040

struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};
typedef SHINITDLGINFO* PSHINITDLGINFO;

// Sizes the dialog to the screen as the flags say, gives it the Done
// button, lowers the input panel and makes an empty menu bar when asked.
BOOL SHInitDialog(PSHINITDLGINFO pshidi);

// SHFullScreen
#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

// Shows or hides the navigation bar, the input panel button and the start
// icon for the window.
BOOL SHFullScreen(HWND hwndRequester, DWORD dwState);

// Menu bars
#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_COLORBK 0x0008
#define SHCMBF_HMENU 0x0010

struct SHMENUBARINFO {
  DWORD cbSize;
  HWND hwndParent;
  DWORD dwFlags;
  UINT nToolBarId;  // the menu resource the bar shows (unless SHCMBF_EMPTYBAR)
  HINSTANCE hInstRes;
  int nBmpId;
  int cBmpImages;
  HWND hwndMB;  // out: the menu bar
  COLORREF clrBk;
};
typedef SHMENUBARINFO* PSHMENUBARINFO;

BOOL SHCreateMenuBar(SHMENUBARINFO* pmbi);

// The input panel
enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };
BOOL SHSipPreference(HWND hwnd, SIPSTATE st);

// Activation: the shell remembers the input panel's state when a window
// loses activation and restores it when the window is active again.
struct SHACTIVATEINFO {
  DWORD cbSize;
  HWND hwndLastFocus;
  UINT fSipUp : 1;
  UINT fSipOnDeactivation : 1;
  UINT fActive : 1;
  UINT fReserved : 29;
};
typedef SHACTIVATEINFO* PSHACTIVATEINFO;

#define SHA_INPUTDIALOG 0x00000001
#define SPI_SETSIPINFO 224
#define SPI_GETSIPINFO 225

BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* psai, DWORD dwFlags);
BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* psai);

// The Done button in the navigation bar
#define SHDB_SHOW 0x0001
#define SHDB_HIDE 0x0002
BOOL SHDoneButton(HWND hwndRequester, DWORD dwState);

// Tap-and-hold: a tap held still past the device's hold time, shown by the
// shell's ring of dots filling in around the stylus.
#define SHRG_RETURNCMD 0x00000001
#define SHRG_NOTIFYPARENT 0x00000002
#define SHRG_LONGDELAY 0x00000008
#define SHRG_NOANIMATION 0x00000010
#define GN_CONTEXTMENU 1000
#define NM_RECOGNIZEGESTURE (0U - 16U)

struct SHRGINFO {
  DWORD cbSize;
  HWND hwndClient;
  POINT ptDown;  // client coordinates of hwndClient
  DWORD dwFlags;
};
typedef SHRGINFO* PSHRGINFO;

struct NMRGINFO {
  NMHDR hdr;  // code NM_RECOGNIZEGESTURE
  POINT ptAction;  // screen coordinates
  DWORD dwItemSpec;  // GN_CONTEXTMENU
};
typedef NMRGINFO* PNMRGINFO;

// Called while the stylus is down on hwndClient: waits until the stylus is
// lifted or moved away (no gesture: 0, the stylus's messages stay queued
// for the caller) or the hold time has passed (GN_CONTEXTMENU; with
// SHRG_NOTIFYPARENT the parent is told first by WM_NOTIFY).
DWORD SHRecognizeGesture(SHRGINFO* shrg);

namespace aygshell {
// How long a tap must be held, in milliseconds (twice as long with
// SHRG_LONGDELAY).
constexpr DWORD kHoldTimeMs = 500;
}  // namespace aygshell

namespace aygshell {
// True when SHInitDialog or SHDoneButton gave the window the Done button.
bool HasDoneButton(HWND hwnd);
}  // namespace aygshell
