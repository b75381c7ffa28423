// The bill payments held on the handheld, one row per payment in vendor
// order: tick one to delete, re-open or view it; upload the waiting ones.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"

class CPayBillListDlg : public CBaseDlg {
 public:
  explicit CPayBillListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_PAY_BILL_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_PAY_BILL_LIST_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_PAY_BILL_LIST;
  static constexpr UINT kToolbarBitmap = IDB_PAY_BILL_LIST_TOOLBAR;
  static constexpr int kGrid = IDC_BILLPAYLIST_GRID;
  static constexpr int kDetailButton = IDC_BILLPAYLIST_DETAIL;
  static constexpr UINT kCmdUpload = ID_BILLPAYLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_BILLPAYLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_BILLPAYLIST_EDIT;
  static constexpr UINT kCmdExit = ID_BILLPAYLIST_EXIT;

  CImageList m_marks;
  CIconButton m_detailButton;
  CGridCtrlEx m_grid;

  BOOL OnInitDialog() override;
  void Fill();
  // The local id of the first ticked row from `fromRow` down; -1 for none.
  int TickedId(int fromRow = 1, int* pRow = nullptr);

  afx_msg void OnUpload();
  afx_msg void OnDelete();
  afx_msg void OnEdit();
  afx_msg void OnDetail();
  afx_msg void OnCellSelected(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
