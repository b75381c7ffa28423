// The helpers that talk to the window system: the screen's orientation, the
// main window's title and close, the default backgrounds, the shell's
// notification of the Today screen, and the input panel's style with the
// soft reset it needs.
#include "app/appdata.h"

#include "app/registry_key.h"
#include "gwes/winuser.h"
#include "mfc/winapp.h"
#include "window_side.h"
#include "wince/device.h"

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

void CAppData::SetInputPanelDragStyle(BOOL bFloating) {
  if ((m_bSipDragStyle ? TRUE : FALSE) == (bFloating ? TRUE : FALSE)) return;
  CRegistryKey key(HKEY_CURRENT_USER, u"ControlPanel\\Sip", TRUE);
  key.SetDword(u"DragStyle", bFloating ? 1 : 0);
  m_bSipDragStyle = bFloating ? TRUE : FALSE;
  if (AfxMessageBox(u"System needs to soft-reset to activate keyboard setting. Do you want to reset now?",
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The restart ends the program before its shut-down saves the
    // settings: the ones chosen with this one are saved first, as the
    // shut-down would (only settings that were loaded).
    if (m_bSettingsLoaded) SaveLoadSettings(TRUE);
    SoftReset();
  }
}

int CAppData::SoftReset() {
  ::KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
  return 1;
}
