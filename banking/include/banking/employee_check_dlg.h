// The Employee Check screen: one employee looked up by name with the SSN
// (masked) and notes; details, a fresh download, and emptying the local
// employee table.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CEmployeeCheckDlg : public CBaseDlg {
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
  CAutoCompleteCombo m_nameBox;
  CString m_strName;
  CString m_strTitle = u"Employee Info";
  CString m_strNotes;
  CString m_strSsn;
  CPresetIconButton m_queryButton;
  CIconButton m_detailButton;

  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnDetail();
  afx_msg void OnDownload();
  afx_msg void OnRecreateTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void RefillNames();
  void Reload();
};
