// The payroll item check: one wage item looked up by name with its type and
// expense account; a fresh download, and emptying the local payroll items.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CPayRollItemCheckDlg : public CBaseDlg {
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
  CAutoCompleteCombo m_nameBox;
  CPresetIconButton m_queryButton;
  CString m_strName;
  CString m_strType;
  // One blank until an item is found, two after (as the heading has always read).
  CString m_strTitle = u"Pay Roll Item Info";
  CString m_strAccount;

  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnDownload();
  afx_msg void OnRecreateTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void RefillNames();
};
