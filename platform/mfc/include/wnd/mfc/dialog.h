// CDialog: a dialog from a template resource, run modally (DoModal) or
// modeless (Create), with the framework's modal steps exposed so that a
// derived class can run its own modal procedure from them.
#pragma once

#include "mfc/wnd.h"

class CCommandBar;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless creation from a template resource or a template in memory.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Modal run from a template in memory.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The empty command bar that every dialog gets on the device (made in
  // OnInitDialog; null when the window system has no command bar).
  CCommandBar* m_pWndEmptyCB;

  // The template: by resource name (or MAKEINTRESOURCE id), or in memory.
  LPCTSTR m_lpszTemplateName;
  HGLOBAL m_hDialogTemplate;
  LPCDLGTEMPLATE m_lpDialogTemplate;
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;
  HWND m_hWndTop;  // the top-level window disabled for a modal run

  // The framework's modal steps, in the order DoModal runs them:
  // PreModal (owner, and the top-level window disabled), CreateDlgIndirect,
  // RunModalLoop, then PostModal.
  virtual HWND PreModal();
  virtual void PostModal();
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
  // The empty command bar's clean-up, which the modal run does before the
  // window is destroyed.
  void DestroyEmptyCommandBar();

 protected:
  // The template's DLGINIT, then the data exchange towards the controls.
  BOOL HandleInitDialog();
  // True while this dialog (or a part of it) is the active window.
  bool IsActiveHere() const;
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

 private:
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  bool m_bModalCreate = false;  // the next CreateDlgIndirect makes a modal dialog
};

// The dialog procedure of framework dialogs: binds the window to its object
// on the first message and runs OnInitDialog.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
