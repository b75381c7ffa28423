// The shell's dialog set-up, full-screen switches, input panel preference
// and activation bookkeeping, on the device screen of the window system.
#include <mutex>
#include <unordered_map>

#include "aygshell/aygshell.h"

#if __has_include("gwes/commctrl.h")
#include "gwes/commctrl.h"  // also links the control classes in
#include "wince/rsrc.h"
// Implements the shell calls on top of the window system: Done button, dialog sizing, menu bar,
// full-screen switches and input panel. SHInitDialog places a dialog and records its flags in the
// shared ShellState; SHHandleWMSettingChange later looks them up to place it again. A window's own
// SHACTIVATEINFO carries panel state and focus from deactivation to the next activation. The
// shared maps are guarded by one mutex that is not recursive, so it must not be held across Forget
// or calls that send window messages. Menu bars depend on the macro defined here; without it
// SHCreateMenuBar returns FALSE.
#define BQ_HAVE_COMMAND_BAR 1
#endif

namespace {

// The dialogs that SHInitDialog sized, with their flags, so that a turn of
// the screen sizes them again; and the windows with a Done button.
struct ShellState {
  // Guards both maps below.
  std::mutex mutex;
  std::unordered_map<HWND, DWORD> sizedDialogs;
  // False marks a button that was hidden explicitly; HasDoneButton treats it like a missing entry.
  std::unordered_map<HWND, bool> doneButtons;
};
ShellState& State() {
  // Allocated once and not deleted, so the state stays usable while static objects are destroyed
  // at exit.
  static ShellState* state = new ShellState;
  return *state;
}

bool SipVisible() {
  SIPINFO info{};
  info.cbSize = sizeof info;
  // A failed query counts as a hidden panel.
  return ::SipGetInfo(&info) && (info.fdwFlags & SIPF_ON) != 0;
}

// The rectangle a dialog set up with these flags fills, in screen pixels.
RECT DialogRect(DWORD flags) {
  const RECT screen = gwes::ScreenRect();
  RECT r = gwes::WorkAreaRect();
  if ((flags & SHIDIF_FULLSCREENNOMENUBAR) != 0) {
    // Without a menu bar the dialog also covers the strip below the work area, down to the
    // screen's edge.
    r.bottom = screen.bottom;
  } else if ((flags & SHIDIF_SIZEDLG) != 0 && (flags & SHIDIF_SIZEDLGFULLSCREEN) == 0) {
    // SHIDIF_SIZEDLG alone keeps clear of the raised input panel by taking the visible desktop.
    // With SHIDIF_SIZEDLGFULLSCREEN, or if the query fails, the work area stands.
    SIPINFO info{};
    info.cbSize = sizeof info;
    if (::SipGetInfo(&info)) r = info.rcVisibleDesktop;
  }
  return r;
}

void PlaceDialog(HWND hDlg, DWORD flags) {
  RECT r = DialogRect(flags);
  // SetWindowPos takes a child's position in its parent's client coordinates, so the screen
  // rectangle is converted first, as two points.
  if ((::GetWindowLongW(hDlg, GWL_STYLE) & WS_CHILD) != 0) {
    HWND parent = ::GetParent(hDlg);
    if (parent != nullptr) ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  }
  ::SetWindowPos(hDlg, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Drops entries whose windows are gone; a non-null hWnd also loses its sizing entry, though not
// its button entry. It takes the mutex itself, so a caller holding it would deadlock.
void Forget(HWND hWnd) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (auto it = s.sizedDialogs.begin(); it != s.sizedDialogs.end();) {
    it = ::IsWindow(it->first) && it->first != hWnd ? std::next(it) : s.sizedDialogs.erase(it);
  }
  for (auto it = s.doneButtons.begin(); it != s.doneButtons.end();) {
    it = ::IsWindow(it->first) ? std::next(it) : s.doneButtons.erase(it);
  }
}

}  // namespace

namespace aygshell {
bool HasDoneButton(HWND hwnd) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.doneButtons.find(hwnd);
  // An entry can outlast its window until the next Forget, hence the check that the window still
  // exists.
  return it != s.doneButtons.end() && it->second && ::IsWindow(hwnd);
}
}  // namespace aygshell

BOOL SHDoneButton(HWND hwndRequester, DWORD dwState) {
  if (!::IsWindow(hwndRequester)) return FALSE;
  // SHDB_SHOW wins when both flags are given; without it the button is hidden.
  const bool show = (dwState & SHDB_SHOW) != 0;
  const LONG ex = ::GetWindowLongW(hwndRequester, GWL_EXSTYLE);
  ::SetWindowLongW(hwndRequester, GWL_EXSTYLE, show ? (ex | static_cast<LONG>(WS_EX_CAPTIONOKBTN))
                                                    : (ex & ~static_cast<LONG>(WS_EX_CAPTIONOKBTN)));
  Forget(nullptr);
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.doneButtons[hwndRequester] = show;
  // The navigation bar shows the button or the clock.
  if (HWND bar = gwes::NavigationBarWindow()) ::InvalidateRect(bar, nullptr, FALSE);
  return TRUE;
}

BOOL SHInitDialog(PSHINITDLGINFO pshidi) {
  if (pshidi == nullptr || (pshidi->dwMask & SHIDIM_FLAGS) == 0 || !::IsWindow(pshidi->hDlg)) return FALSE;
  const DWORD flags = pshidi->dwFlags;
  HWND hDlg = pshidi->hDlg;
  if ((flags & SHIDIF_DONEBUTTON) != 0) SHDoneButton(hDlg, SHDB_SHOW);
  // Lowered before PlaceDialog, because the visible desktop it may size to depends on the panel.
  if ((flags & SHIDIF_SIPDOWN) != 0) ::SipShowIM(SIPF_OFF);
  if ((flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) != 0) {
    PlaceDialog(hDlg, flags);
    Forget(nullptr);
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A repeated SHInitDialog replaces the flags, so later placements follow the latest call.
    s.sizedDialogs[hDlg] = flags;
  }
  if ((flags & SHIDIF_EMPTYMENU) != 0) {
    SHMENUBARINFO mbi{};
    mbi.cbSize = sizeof mbi;
    mbi.hwndParent = hDlg;
    mbi.dwFlags = SHCMBF_EMPTYBAR;
    SHCreateMenuBar(&mbi);
  }
  return TRUE;
}

BOOL SHFullScreen(HWND hwndRequester, DWORD dwState) {
  if (hwndRequester != nullptr && !::IsWindow(hwndRequester)) return FALSE;
  // Each hide comes before its show, so with both flags set the part ends up shown.
  if ((dwState & SHFS_HIDETASKBAR) != 0) gwes::ShowNavigationBar(false);
  if ((dwState & SHFS_SHOWTASKBAR) != 0) gwes::ShowNavigationBar(true);
  if ((dwState & SHFS_HIDESIPBUTTON) != 0) gwes::ShowSipButton(false);
  if ((dwState & SHFS_SHOWSIPBUTTON) != 0) gwes::ShowSipButton(true);
  if ((dwState & SHFS_HIDESTARTICON) != 0) gwes::ShowStartIcon(false);
  if ((dwState & SHFS_SHOWSTARTICON) != 0) gwes::ShowStartIcon(true);
  return TRUE;
}

BOOL SHCreateMenuBar(SHMENUBARINFO* pmbi) {
  if (pmbi == nullptr || !::IsWindow(pmbi->hwndParent)) return FALSE;
  // Cleared first, so after a later failure the caller finds null and not a stale handle.
  pmbi->hwndMB = nullptr;
#ifdef BQ_HAVE_COMMAND_BAR
  // A null module is the program's own (the controls take null as "no module").
  HINSTANCE module = pmbi->hInstRes != nullptr ? pmbi->hInstRes : wince::ProgramModule();
  HWND bar = ::CommandBar_Create(module, pmbi->hwndParent, 0);
  if (bar == nullptr) return FALSE;
  // An empty bar, or one without a resource id, is created but gets no menu.
  if ((pmbi->dwFlags & SHCMBF_EMPTYBAR) == 0 && pmbi->nToolBarId != 0)
    ::CommandBar_InsertMenubar(bar, module, static_cast<WORD>(pmbi->nToolBarId), 0);
  if ((pmbi->dwFlags & SHCMBF_HIDESIPBUTTON) != 0) gwes::ShowSipButton(false);
  ::CommandBar_Show(bar, (pmbi->dwFlags & SHCMBF_HIDDEN) == 0);
  pmbi->hwndMB = bar;
  return TRUE;
#else
  return FALSE;
#endif
}

BOOL SHSipPreference(HWND hwnd, SIPSTATE st) {
  (void)hwnd;
  switch (st) {
    case SIP_UP:
      return ::SipShowIM(SIPF_ON);
    case SIP_DOWN:
    case SIP_FORCEDOWN:
      return ::SipShowIM(SIPF_OFF);
    case SIP_UNCHANGED:
    // These two ask for no change, so the panel stays as it is.
    case SIP_INPUTDIALOG:
      return TRUE;
  }
  return FALSE;
}

BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* psai, DWORD dwFlags) {
  (void)lParam;
  (void)dwFlags;
  if (psai == nullptr) return FALSE;
  if (LOWORD(wParam) == WA_INACTIVE) {
    // Leaving: remember the panel and the focus for the return.
    psai->fSipOnDeactivation = SipVisible() ? 1 : 0;
    // The activation branch restores the panel from this bit.
    psai->fSipUp = psai->fSipOnDeactivation;
    psai->fActive = 0;
    HWND focus = ::GetFocus();
    // Focus outside this window is not remembered, so the return does not pull it back to a
    // foreign window.
    psai->hwndLastFocus = (focus != nullptr && (focus == hwnd || ::IsChild(hwnd, focus))) ? focus : nullptr;
    return TRUE;
  }
  // Repeated activations change nothing until a deactivation clears fActive. With a zeroed record,
  // the first activation lowers the panel.
  if (psai->fActive) return TRUE;
  psai->fActive = 1;
  ::SipShowIM(psai->fSipUp ? SIPF_ON : SIPF_OFF);
  // The remembered control may have been destroyed in the meantime.
  if (psai->hwndLastFocus != nullptr && ::IsWindow(psai->hwndLastFocus)) ::SetFocus(psai->hwndLastFocus);
  return TRUE;
}

BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* psai) {
  (void)lParam;
  // Followed only while active; a panel moved for another window must not alter what this one
  // restores.
  if (psai != nullptr && wParam == SPI_SETSIPINFO && psai->fActive) psai->fSipUp = SipVisible() ? 1 : 0;
  // A turn of the screen or a moved panel: dialogs the shell sized follow.
  DWORD flags = 0;
  {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sizedDialogs.find(hwnd);
    if (it == s.sizedDialogs.end()) return TRUE;
    // Copied out so that the lock is released before PlaceDialog: SetWindowPos sends messages to
    // the dialog, whose handlers may call back into the shell.
    flags = it->second;
  }
  if (::IsWindow(hwnd) && (wParam == SPI_SETSIPINFO || wParam == SETTINGCHANGE_RESET || wParam == SPI_SETWORKAREA))
    PlaceDialog(hwnd, flags);
  return TRUE;
}
