// The Check Customer screen: one customer looked up by name with its
// balance and notes; a missing one may be created here (and waits in the
// name index for its upload); details, a fresh download, and emptying the
// local customer table.
#pragma once

#include "app/frame/check_screen_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CCheckCustomerDlg : public CCheckScreenDlg {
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
  CString m_strNotes;
  CString m_strBalance;

  afx_msg void OnClearCustomers();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& NameTable() override;
  CRecord& Found() override { return m_customer; }
  void FindTyped() override;
  void ShowFound() override;
  void OnNameMissing() override;
  void ClearFields() override;
  void FillNames() override;
  void ForgetNames() override;
  BOOL StoreNew(CRecord& record) override;
  DECLARE_MESSAGE_MAP()
};
