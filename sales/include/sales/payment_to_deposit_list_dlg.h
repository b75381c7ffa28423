// The deposits held on the handheld, one row per deposited payment in local
// id order: choose one to delete, re-open or view it; upload the pending ones.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "mfc/imagelist.h"

class CPaymentToDepositListDlg : public CBaseDlg {
 public:
  explicit CPaymentToDepositListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = 239;
  static constexpr UINT kLandscapeTemplate = 240;
  static constexpr UINT kToolbar = 249;
  static constexpr UINT kToolbarBitmap = 250;
  static constexpr int kGrid = 1022;
  static constexpr int kDetailButton = 1049;
  static constexpr int kPicture = 1117;
  static constexpr UINT kCmdUpload = 32963;
  static constexpr UINT kCmdDelete = 32964;
  static constexpr UINT kCmdEdit = 32965;
  static constexpr UINT kCmdExit = 32966;

  CGridCtrlEx m_grid;
  CImageList m_marks;
  CIconButton m_detailButton;

  BOOL OnInitDialog() override;
  void Fill();
  // The chosen row's local id; -1 for none.
  int ChosenId();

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

// Column widths of the deposit list: only "Customer" follows the grid's width.
void SizeDepositListColumns(CGridCtrl& grid);
