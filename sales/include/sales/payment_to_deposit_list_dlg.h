// The deposits held on the handheld, one row per deposited payment in local
// id order: choose one to delete, re-open or view it; upload the pending ones.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"

class CPaymentToDepositListDlg : public CListScreenDlg {
 public:
  explicit CPaymentToDepositListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_DEPOSIT_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_DEPOSIT_LIST_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_DEPOSIT_LIST;
  static constexpr UINT kToolbarBitmap = IDB_DEPOSIT_LIST_TOOLBAR;
  static constexpr int kGrid = IDC_DEPLIST_GRID;
  static constexpr int kDetailButton = IDC_DEPLIST_DETAIL;
  static constexpr int kPicture = IDC_DEPLIST_PICTURE;
  static constexpr UINT kCmdUpload = ID_DEPLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_DEPLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_DEPLIST_EDIT;
  static constexpr UINT kCmdExit = ID_DEPLIST_EXIT;

  CImageList m_marks;

  BOOL OnInitDialog() override;
  void Fill();
  // The chosen row's local id; -1 for none.
  int ChosenId() override;

  afx_msg void OnEdit();
  afx_msg void OnDetail();
  afx_msg void OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);

 protected:
  CTable& Table() override;
  void Refill() override { Fill(); }
  void SizeColumns() override;
  DECLARE_MESSAGE_MAP()
};
