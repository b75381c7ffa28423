// The received payments not yet put to deposit, in customer order: choose
// one to see its status, delete, edit or view it; download and upload.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"

class CReceivePaymentListDlg : public CListScreenDlg {
 public:
  explicit CReceivePaymentListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_RECEIVE_PAYMENT_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_RECEIVE_PAYMENT_LIST_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_RECEIVE_PAYMENT_LIST;
  static constexpr UINT kToolbarBitmap = IDB_RECEIVE_PAYMENT_LIST_TOOLBAR;
  static constexpr int kGrid = IDC_PAYLIST_GRID;
  static constexpr int kDetailButton = IDC_PAYLIST_DETAIL;
  static constexpr int kStatus = IDC_PAYLIST_STATUS;
  static constexpr UINT kCmdDownload = ID_PAYLIST_DOWNLOAD;
  static constexpr UINT kCmdUpload = ID_PAYLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_PAYLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_PAYLIST_EDIT;
  static constexpr UINT kCmdExit = ID_PAYLIST_EXIT;

  CImageList m_marks;
  CString m_strStatus;

  BOOL OnInitDialog() override;
  void Fill();
  void SizeColumns() override;
  // The chosen row's local id; -1 for none.
  int ChosenId() override;

  afx_msg void OnEdit();
  afx_msg void OnDetail();
  afx_msg void OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  void Refill() override { Fill(); }
  DECLARE_MESSAGE_MAP()
};
