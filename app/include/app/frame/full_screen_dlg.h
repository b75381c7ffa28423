// A dialog that covers the whole screen: while its switch is on it hides
// the navigation bar, the input panel button, the start icon and its own
// command bar, and applies that again on every activation. Its modal run
// keeps the dialog under an invisible top-level window with the
// application's name.
#pragma once

#include "mfc/dialog.h"

// Flag bits of the full-screen state.
#define FSF_COMMANDBAR 0x1
#define FSF_TASKBAR 0x2
#define FSF_SIPBUTTON 0x4
#define FSF_STARTICON 0x8

#define WM_ENTER_FULLSCREEN (WM_USER + 1)

class CFullScreenDlg : public CDialog {
 public:
  CFullScreenDlg(UINT nIDTemplate, CWnd* pParent);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  virtual DWORD EnterFullScreen();

  DWORD m_nFullScreenFlags;
  BOOL m_bFullScreen;

 protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg LRESULT OnEnterFullScreen(WPARAM wParam, LPARAM lParam);
  afx_msg void OnToggleFullScreen();
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
};

void GetScreenSize(SIZE* pSize);
void GetFullScreenRect(RECT* pRect, DWORD nFlags, BOOL bFullScreen);
BOOL SetFullScreen(CWnd* pDialog, HWND hCommandBar, DWORD nFlags, BOOL bFullScreen);
