// The received payments not yet put to deposit, in customer order: choose
// one to see its status, delete, edit or view it; download and upload.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "mfc/imagelist.h"

class CReceivePaymentListDlg : public CBaseDlg {
 public:
  explicit CReceivePaymentListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 236;
  static constexpr UINT kLandscapeTemplate = 237;
  static constexpr UINT kToolbar = 245;
  static constexpr UINT kToolbarBitmap = 246;
  static constexpr int kGrid = 1022;
  static constexpr int kDetailButton = 1049;
  static constexpr int kStatus = 1066;
  static constexpr UINT kCmdDownload = 32959;
  static constexpr UINT kCmdUpload = 32955;
  static constexpr UINT kCmdDelete = 32956;
  static constexpr UINT kCmdEdit = 32957;
  static constexpr UINT kCmdExit = 32958;

  CGridCtrlEx m_grid;
  CImageList m_marks;
  CIconButton m_detailButton;
  CString m_strStatus;

  BOOL OnInitDialog() override;
  void Fill();
  void SetColumnWidths();
  // The chosen row's local id; -1 for none.
  int ChosenId();

  afx_msg void OnDownload();
  afx_msg void OnUpload();
  afx_msg void OnDelete();
  afx_msg void OnEdit();
  afx_msg void OnDetail();
  afx_msg void OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// The status word of a received payment; empty for another value.
CString PaymentStatusWord(short sStatus);
