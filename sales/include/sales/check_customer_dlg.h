// The Check Customer screen: one customer looked up by name with its
// balance and notes; a missing one may be created here (and waits in the
// name index for its upload); details, a fresh download, and emptying the
// local customer table.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "store/layouts_lists.h"

class CCheckCustomerDlg : public CBaseDlg {
 public:
  explicit CCheckCustomerDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 132;
  static constexpr UINT kLandscapeTemplate = 204;
  static constexpr UINT kToolbar = 193;
  static constexpr UINT kToolbarBitmap = 215;
  static constexpr int kNameBox = 1016;
  static constexpr int kTitle = 1013;
  static constexpr int kNotes = 1123;
  static constexpr int kBalance = 1010;
  static constexpr int kDetailButton = 1051;
  static constexpr UINT kCmdDownload = 32863;
  static constexpr UINT kCmdClear = 32862;
  static constexpr UINT kCmdExit = 32897;

  CCustomerRecord m_customer;
  CAutoCompleteCombo m_nameBox;
  CString m_strName;
  CString m_strTitle = u"Customer Info";
  CString m_strNotes;
  CString m_strBalance;
  CButton m_queryButton;
  CButton m_detailButton;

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
