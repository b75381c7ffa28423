// The helpers that talk to the window system: the screen's orientation, the
// main window's title and close, the default backgrounds and the shell's
// notification of the Today screen.
#include "app/appdata.h"

#include "gwes/winuser.h"
#include "mfc/winapp.h"
#include "window_side.h"

void PostCancelToMainWindow() {
  CWnd* main = AfxGetMainWnd();
  if (main != nullptr && main->m_hWnd != nullptr) PostMessageW(main->m_hWnd, WM_COMMAND, IDCANCEL, 2);
}

void NotifyTodayScreen() { SendMessageW(HWND_BROADCAST, WM_WININICHANGE, 0xF2, 0); }

BOOL CAppData::IsLandscapeScreen() { return GetSystemMetrics(SM_CYSCREEN) < 320; }

void CAppData::SetMainTitle(LPCTSTR pszTitle) {
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr || main->m_hWnd == nullptr) return;
  SendMessageW(main->m_hWnd, 0x052F, 0, reinterpret_cast<LPARAM>(pszTitle));
}

HBITMAP CAppData::GetDefaultBackground() {
  return IsLandscapeScreen() ? m_hLandscapeBackground : m_hPortraitBackground;
}

