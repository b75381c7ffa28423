// The Employee Check screen: one employee looked up by name with the SSN
// (masked) and notes; details, a fresh download, and emptying the local
// employee table.
#pragma once

#include "app/frame/check_screen_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CEmployeeCheckDlg : public CCheckScreenDlg {
 public:
  explicit CEmployeeCheckDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_EMPLOYEE_CHECK;
  static constexpr UINT kLandscapeTemplate = IDD_EMPLOYEE_CHECK_LANDSCAPE;
  static constexpr int kNameBox = IDC_EMPCHK_NAME;
  static constexpr int kTitle = IDC_EMPCHK_TITLE;
  static constexpr int kNotes = IDC_EMPCHK_NOTES;
  static constexpr int kSsn = IDC_EMPCHK_SSN;
  static constexpr int kDetailButton = IDC_EMPCHK_DETAIL;
  static constexpr UINT kCmdDownload = ID_EMPCHK_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_EMPCHK_CLEAR;
  static constexpr UINT kCmdExit = ID_EMPCHK_EXIT;

  CStaffRecord m_employee;
  CString m_strNotes;
  CString m_strSsn;

  // The employee read-only, the SSN masked as on the screen.
  afx_msg void OnDetail();
  afx_msg void OnRecreateTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& NameTable() override;
  CRecord& Found() override { return m_employee; }
  void FindTyped() override;
  void ShowFound() override;
  void ClearFields() override;
  void FillNames() override;
  void ForgetNames() override;
  // Employees are not made on the handheld.
  BOOL StoreNew(CRecord&) override { return FALSE; }
  DECLARE_MESSAGE_MAP()
};
