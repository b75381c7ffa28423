/*
 * Runs a modal dialog in full screen, with the taskbar, command bar, input panel button and Start
 * icon hidden as its flags say. The mode is applied through a posted message after initialisation
 * and at each activation, and ends in SetFullScreen, which resizes the main window and not the
 * dialog. The toggle command flips the mode and applies it directly. DoModal carries out the modal
 * sequence itself, so that a placeholder window can be the parent.
 */
#include "app/frame/full_screen_dlg.h"

#include "aygshell/aygshell.h"
#include "mfc/commctrls.h"
#include "mfc/exception.h"
#include "mfc/winapp.h"
#include "resources/resource.h"

namespace {

constexpr int kBarHeight = 26;

}  // namespace

BEGIN_MESSAGE_MAP(CFullScreenDlg, CDialog)
  ON_WM_ACTIVATE()
  ON_MESSAGE(WM_ENTER_FULLSCREEN, OnEnterFullScreen)
  ON_COMMAND(ID_TOGGLE_FULLSCREEN, OnToggleFullScreen)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void GetScreenSize(SIZE* pSize) {
  // Without a main window the handle stays null, and GetDC then gives the context of the whole
  // screen.
  HWND main = nullptr;
  if (CWnd* wnd = AfxGetMainWnd()) main = wnd->m_hWnd;
  HDC dc = ::GetDC(main);
  pSize->cx = ::GetDeviceCaps(dc, HORZRES);
  pSize->cy = ::GetDeviceCaps(dc, VERTRES);
  ::ReleaseDC(main, dc);
}

// A bar's strip is given up only in full screen and with its flag set. On a 240 by 320 screen the
// rectangle runs from 0 to 320 with both flags, and from 26 to 294 outside full screen.
void GetFullScreenRect(RECT* pRect, DWORD nFlags, BOOL bFullScreen) {
  SIZE screen;
  GetScreenSize(&screen);
  pRect->left = 0;
  pRect->right = screen.cx;
  pRect->top = (bFullScreen && (nFlags & FSF_TASKBAR)) ? 0 : kBarHeight;
  pRect->bottom = (bFullScreen && (nFlags & FSF_COMMANDBAR)) ? screen.cy : screen.cy - kBarHeight;
}

BOOL SetFullScreen(CWnd* pDialog, HWND hCommandBar, DWORD nFlags, BOOL bFullScreen) {
  const bool hideBar = bFullScreen && (nFlags & FSF_COMMANDBAR);
  // The input panel is forced down before the window takes over the bottom strip.
  if (hideBar && pDialog != nullptr) ::SHSipPreference(pDialog->m_hWnd, SIP_FORCEDOWN);
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr || main->m_hWnd == nullptr) return FALSE;
  // The main window comes to the front as the user left it: with a page
  // shown over it, that page keeps the keys.
  ::SetForegroundWindow(::GetLastActivePopup(main->m_hWnd));
  RECT rect;
  GetFullScreenRect(&rect, nFlags, bFullScreen);
  if (hideBar) {
    main->MoveWindow(&rect, TRUE);
    if (hCommandBar != nullptr) ::ShowWindow(hCommandBar, SW_HIDE);
  } else {
    if (hCommandBar != nullptr) ::ShowWindow(hCommandBar, SW_SHOW);
    main->MoveWindow(&rect, TRUE);
  }
  ::SHFullScreen(main->m_hWnd, (bFullScreen && (nFlags & FSF_TASKBAR)) ? SHFS_HIDETASKBAR : SHFS_SHOWTASKBAR);
  ::SHFullScreen(main->m_hWnd, (bFullScreen && (nFlags & FSF_SIPBUTTON)) ? SHFS_HIDESIPBUTTON : SHFS_SHOWSIPBUTTON);
  ::SHFullScreen(main->m_hWnd, (bFullScreen && (nFlags & FSF_STARTICON)) ? SHFS_HIDESTARTICON : SHFS_SHOWSTARTICON);
  return TRUE;
}

CFullScreenDlg::CFullScreenDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nFullScreenFlags(15), m_bFullScreen(TRUE) {}

DWORD CFullScreenDlg::EnterFullScreen() {
  HWND bar = m_pWndEmptyCB != nullptr ? m_pWndEmptyCB->m_hWnd : nullptr;
  return static_cast<DWORD>(SetFullScreen(this, bar, m_nFullScreenFlags, m_bFullScreen));
}

BOOL CFullScreenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Applied once the dialog has finished initialising and is shown.
  PostMessage(WM_ENTER_FULLSCREEN, 0, 0);
  return TRUE;
}

void CFullScreenDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CDialog::OnActivate(nState, pWndOther, bMinimized);
  // Every activation applies the current mode again, also when the user has switched full screen
  // off.
  if (nState != WA_INACTIVE) PostMessage(WM_ENTER_FULLSCREEN, 0, 0);
}

LRESULT CFullScreenDlg::OnEnterFullScreen(WPARAM, LPARAM) { return static_cast<LRESULT>(EnterFullScreen()); }

void CFullScreenDlg::OnToggleFullScreen() {
  m_bFullScreen = m_bFullScreen == 0 ? 1 : 0;
  EnterFullScreen();
}

void CFullScreenDlg::OnDestroy() { CDialog::OnDestroy(); }

INT_PTR CFullScreenDlg::DoModal() {
  // An invisible top-level window with the application's name is the
  // dialog's parent for the run.
  LPCTSTR className = AfxRegisterWndClass(0);
  HWND placeholder = ::CreateWindowExW(0, className, AfxGetAppName(), WS_VISIBLE, -1, -1, 0, 0, nullptr, nullptr,
                                       AfxGetInstanceHandle(), nullptr);

  HINSTANCE hInst = AfxGetResourceHandle();
  LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
  // The template comes from a named resource or from a handle; failing both, the pointer given as
  // m_lpDialogTemplate is used.
  if (m_lpszTemplateName != nullptr) {
    HRSRC resource = ::FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(hInst, resource) : nullptr;
    lpTemplate = loaded != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(loaded)) : nullptr;
  } else if (m_hDialogTemplate != nullptr) {
    lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(m_hDialogTemplate));
  }
  if (lpTemplate == nullptr) {
    if (placeholder != nullptr) ::DestroyWindow(placeholder);
    return -1;
  }

  HWND hWndOwner = PreModal();
  bool enableOwner = false;
  if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner)) {
    ::EnableWindow(hWndOwner, FALSE);
    // Remembered so that an owner already disabled by someone else is not enabled at the end.
    enableOwner = true;
  }
  try {
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(placeholder), hInst)) {
      // The flag is gone if the dialog was ended while being created; the loop is then skipped.
      if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        DWORD dwFlags = MLF_SHOWONIDLE;
        if ((GetStyle() & DS_NOIDLEMSG) != 0) dwFlags |= MLF_NOIDLEMSG;
        RunModalLoop(dwFlags);
      }
      if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } catch (CException* e) {
    e->Delete();
    // An exception during creation or the loop ends as result -1, and the clean-up below still
    // runs.
    m_nModalResult = -1;
  }
  DestroyEmptyCommandBar();
  // The owner is enabled before the dialog is destroyed; a disabled window could not take the
  // activation, and another program's window might get it.
  if (enableOwner) ::EnableWindow(hWndOwner, TRUE);
  if (hWndOwner != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndOwner);
  DestroyWindow();
  PostModal();
  const INT_PTR result = m_nModalResult;
  // The placeholder goes last, because destroying a parent would take the dialog with it.
  if (placeholder != nullptr) ::DestroyWindow(placeholder);
  return result;
}
