// The Check Customer screen: one customer looked up by name with its
// balance and notes; a missing one may be created here (and waits in the
// name index for its upload); details, a fresh download, and emptying the
// local customer table.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CCheckCustomerDlg : public CBaseDlg {
 public:
  explicit CCheckCustomerDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CHECK_CUSTOMER;
  static constexpr UINT kLandscapeTemplate = IDD_CHECK_CUSTOMER_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_CHECK_CUSTOMER;
  static constexpr UINT kToolbarBitmap = IDB_CHECK_CUSTOMER_TOOLBAR;
  static constexpr int kNameBox = IDC_CHECK_NAME;
  static constexpr int kTitle = IDC_CHECK_TITLE;
  static constexpr int kNotes = IDC_CHECK_NOTES;
  static constexpr int kBalance = IDC_CHECK_BALANCE;
  static constexpr int kDetailButton = IDC_CHECK_DETAIL;
  static constexpr UINT kCmdDownload = ID_CHECK_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_CHECK_CLEAR;
  static constexpr UINT kCmdExit = ID_CHECK_EXIT;

  CCustomerRecord m_customer;
  CAutoCompleteCombo m_nameBox;
  CString m_strName;
  CString m_strTitle = u"Customer Info";
  CString m_strNotes;
  CString m_strBalance;
  CPresetIconButton m_queryButton;
  CIconButton m_detailButton;

  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnDetail();
  afx_msg void OnDownload();
  afx_msg void OnClearCustomers();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void RefillNames();
  void DeleteCustomer(const CString& name);
  void Reload();
};
