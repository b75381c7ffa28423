// The common base of the program's dialogs: the command bar with the
// "&Tool" menu bar and a tool bar whose images come from one bitmap, the
// gap that pushes the right-hand buttons against the input panel button
// in portrait, the skin (pictures, labels, tap zones, relayout), the title
// handed to the main window on activation, and the shared Exit and OK
// handlers.
#pragma once

#include <initializer_list>

#include "app/frame/dialog_skin.h"
#include "mfc/commctrls.h"
#include "mfc/dialog.h"
#include "mfc/imagelist.h"

class CBaseDlg : public CDialog {
 public:
  CBaseDlg(UINT nIDTemplate, CWnd* pParent);
  ~CBaseDlg() override;

  BOOL OnInitDialog() override;
  // The opening every screen shares: the tool menu bar, this tool bar with
  // the images of its bitmap, the right-hand button and the two layouts,
  // then the base set-up.
  void InitScreen(UINT nToolbarId, UINT nToolbarBitmapId, UINT nRightButtonId, UINT nPortraitId, UINT nLandscapeId);
  // Hands these labels to the skin, which paints and lays them out.
  void RegisterLabels(std::initializer_list<UINT> ids);
  void SetToolbarBitmap(UINT nBitmapId);
  CCommandBar* GetCommandBar() const { return m_pWndEmptyCB; }
  void ShowCommandBar(BOOL bShow);
  void EnableToolbarButton(UINT nCommandId, BOOL bEnable);
  BOOL CreateModeless(CWnd* pParent);

  // A tap zone (or the space key on a focused zone) chose this screen id;
  // the base remembers it as the current screen.
  virtual void OnZoneSelected(int nScreenId);
  // A tap in the client area hit no zone.
  virtual void OnTapOutsideZones();
  // A command of the Tool menu ran over this screen and may have changed
  // what is stored or current (a synchronisation, the configuration, a
  // log-on, a location change): a screen that shows stored rows reads them
  // again.
  virtual void ShowStoredAgain() {}
  // Whether the document the screen is working against (an invoice, a
  // bill) is held now, under its own local id or under a new one.
  virtual BOOL HoldsDocument() { return FALSE; }
  // In ShowStoredAgain: whether the synchronisation just run took away the
  // document the screen held when it began (closed on the server). The
  // Data Manager deleting it here is no closing.
  BOOL RunClosedDocument() { return m_bHeldBeforeRun && !HoldsDocument(); }

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Shared command handlers: end as cancel does, or as OK does.
  afx_msg void OnCmdExit();
  afx_msg void OnCmdOK();

  UINT m_nToolbarId;
  UINT m_nMenuBarId;
  UINT m_nRightButtonId;
  CDialogSkin m_skin;
  CImageList m_toolbarImages;
  int m_nImageSize;
  BOOL m_bUseToolbarImages;
  BOOL m_bShowCommandBar;

  // The command id of the gap button and its button and image sizes.
  static constexpr int kGapButtonId = 100;
  static constexpr int kButtonSize = 23;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SetupCommandBar();
  void FitSpacerButton();

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);

  DECLARE_MESSAGE_MAP()

 private:
  // While a synchronisation from the Tool menu runs: whether the document
  // the screen works against was held when it began.
  BOOL m_bHeldBeforeRun = FALSE;
};
