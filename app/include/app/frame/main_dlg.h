// The program's main window: a full-screen picture menu with seven zones
// (the five centre pages, Exit and the about box), the five pages shown one
// at a time over it, the title and company labels, the restored page and
// screen of the previous run, and the two unattended start modes.
#pragma once

#include "app/frame/center_pages.h"
#include "app/frame/dialog_skin.h"
#include "app/frame/full_screen_dlg.h"

#define UWM_RESTORE_SCREEN 0x052E
#define UWM_SET_TITLE 0x052F

// The picture menu's zones; a page's number is also kept as the page the
// next start opens ("lastMainMenu").
enum MainMenuZone : int {
  MAIN_ZONE_VENDOR = 1,
  MAIN_ZONE_INVENTORY = 2,
  MAIN_ZONE_COMPANY = 3,
  MAIN_ZONE_EMPLOYEE = 4,
  MAIN_ZONE_CUSTOMER = 5,
  MAIN_ZONE_EXIT = 6,
  MAIN_ZONE_ABOUT = 7,
};

class CMainDlg : public CFullScreenDlg {
 public:
  explicit CMainDlg(CWnd* pParent = nullptr);
  ~CMainDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  virtual void OpenZone(int nZoneId);
  void ShowPage(CBaseDlg* pPage);

  CBaseDlg* GetCurrentPage() const { return m_pCurrentPage; }
  CBaseDlg* GetPage(int nPageNumber);

  CDialogSkin m_skin;
  CString m_strTitle;
  CString m_strCompany;
  CCompanyCenterDlg m_companyPage;
  CInventoryCenterDlg m_inventoryPage;
  CVendorCenterDlg m_vendorPage;
  CEmployeeCenterDlg m_employeePage;
  CCustomerCenterDlg m_customerPage;
  CBaseDlg* m_pCurrentPage;
  // Set by Exit, whose path ends the process without the log-off.
  BOOL m_bEndedByExit = FALSE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SwitchToPage(int nPageNumber, CBaseDlg* pPage);
  // Runs the unattended part of a start by the desktop server; true when
  // the dialog has ended.
  bool RunStartMode();
  // Ends the program with the exit status, as Exit does.
  void ExitWith(int nStatus);

  afx_msg void OnCompanyPage() { SwitchToPage(MAIN_ZONE_COMPANY, &m_companyPage); }
  afx_msg void OnInventoryPage() { SwitchToPage(MAIN_ZONE_INVENTORY, &m_inventoryPage); }
  afx_msg void OnVendorPage() { SwitchToPage(MAIN_ZONE_VENDOR, &m_vendorPage); }
  afx_msg void OnEmployeePage() { SwitchToPage(MAIN_ZONE_EMPLOYEE, &m_employeePage); }
  afx_msg void OnCustomerPage() { SwitchToPage(MAIN_ZONE_CUSTOMER, &m_customerPage); }
  afx_msg void OnHome();
  afx_msg void OnExit();
  afx_msg LRESULT OnRestoreScreen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetTitle(WPARAM wParam, LPARAM lParam);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnPaint();
  afx_msg LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  // The caption and the title box both show it.
  void ShowTitle(const CString& strTitle);
};
