// The vendor check: one vendor looked up by name with its balance and notes;
// a missing one may be created here (and waits in the name index for its
// upload); details, a fresh download of the vendor lists, and emptying the
// local vendor table.
#pragma once

#include "app/frame/check_screen_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CVendorCheckDlg : public CCheckScreenDlg {
 public:
  explicit CVendorCheckDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_VENDOR_CHECK;
  static constexpr UINT kLandscapeTemplate = IDD_VENDOR_CHECK_LANDSCAPE;
  static constexpr int kNameBox = IDC_VENDCHK_NAME;
  static constexpr int kTitle = IDC_VENDCHK_TITLE;
  static constexpr int kNotes = IDC_VENDCHK_NOTES;
  static constexpr int kBalance = IDC_VENDCHK_BALANCE;
  static constexpr int kDetailButton = IDC_VENDCHK_DETAIL;
  static constexpr UINT kCmdDownload = ID_VENDCHK_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_VENDCHK_CLEAR;
  static constexpr UINT kCmdExit = ID_VENDCHK_EXIT;

  CVendorRecord m_vendor;
  CString m_strNotes;
  CString m_strBalance;

  afx_msg void OnRecreateTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& NameTable() override;
  CRecord& Found() override { return m_vendor; }
  void FindTyped() override;
  void ShowFound() override;
  void OnNameMissing() override;
  void ClearFields() override;
  void FillNames() override;
  void ForgetNames() override;
  BOOL SaveChanged(CRecord& record) override;
  BOOL StoreNew(CRecord& record) override;
  DECLARE_MESSAGE_MAP()
};
