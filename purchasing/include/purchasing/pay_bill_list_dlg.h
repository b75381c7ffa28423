// The bill payments held on the handheld, one row per payment in vendor
// order: tick one to delete, re-open or view it; upload the waiting ones.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"

class CPayBillListDlg : public CListScreenDlg {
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

  BOOL OnInitDialog() override;
  void Fill();
  // The local id of the first ticked row from `fromRow` down; -1 for none.
  int TickedId(int fromRow = 1, int* pRow = nullptr);

  afx_msg void OnEdit();
  afx_msg void OnDetail();
  afx_msg void OnCellSelected(NMHDR* pNotifyStruct, LRESULT* pResult);

 protected:
  CTable& Table() override;
  int ChosenId() override { return TickedId(); }
  void Refill() override { Fill(); }
  void SizeColumns() override;
  DECLARE_MESSAGE_MAP()
};
