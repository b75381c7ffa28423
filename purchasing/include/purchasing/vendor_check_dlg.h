// The vendor check: one vendor looked up by name with its balance and notes;
// a missing one may be created here (and waits in the name index for its
// upload); details, a fresh download of the vendor lists, and emptying the
// local vendor table.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_lists.h"

class CVendorCheckDlg : public CBaseDlg {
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
  CAutoCompleteCombo m_nameBox;
  CIconButton m_detailButton;
  CPresetIconButton m_queryButton;
  CString m_strName;
  CString m_strTitle = u"Vendor Info";
  CString m_strNotes;
  CString m_strBalance;

  BOOL OnInitDialog() override;
  // Query.
  void OnOK() override;

  afx_msg void OnVendorDetail();
  afx_msg void OnDownloadVendors();
  afx_msg void OnRecreateTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void CreateVendor();
  // Removes a vendor made on the handheld and not sent yet; a vendor that
  // came from the server is never removed here.
  void DeleteHandheldVendor(const CString& name);
  BOOL IsHandheldVendor(const CString& name);
  void RefillNames();
  void ShowEmptyName();
};
