// The payroll item check: one wage item looked up by name with its type and
// expense account; a fresh download, and emptying the local payroll items.
#pragma once

#include "app/frame/check_screen_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CPayRollItemCheckDlg : public CCheckScreenDlg {
 public:
  explicit CPayRollItemCheckDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_PAYROLL_CHECK;
  static constexpr UINT kLandscapeTemplate = IDD_PAYROLL_CHECK_LANDSCAPE;
  static constexpr int kNameBox = IDC_PAYCHK_NAME;
  static constexpr int kTitle = IDC_PAYCHK_TITLE;
  static constexpr int kType = IDC_PAYCHK_TYPE;
  static constexpr int kAccount = IDC_PAYCHK_ACCOUNT;
  static constexpr UINT kCmdDownload = ID_PAYCHK_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_PAYCHK_CLEAR;
  static constexpr UINT kCmdExit = ID_PAYCHK_EXIT;

  CPayrollItemRecord m_payrollItem;
  CString m_strType;
  CString m_strAccount;

  afx_msg void OnRecreateTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& NameTable() override;
  CRecord& Found() override { return m_payrollItem; }
  void FindTyped() override;
  void ShowFound() override;
  void ClearFields() override;
  void FillNames() override;
  // Payroll items are not made on the handheld.
  BOOL StoreNew(CRecord&) override { return FALSE; }
  DECLARE_MESSAGE_MAP()
};
