// The purchase orders stored on the handheld that are not yet fully billed,
// one at a time: number, date, total, status and lines of the chosen one,
// and the commands to download, upload, print, delete, view or edit it. As
// a picker (a bill received against an order) it offers Choose and Exit.
#pragma once

#include "purchasing/txn_list_dlg.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"

class CAppData;

class CPurchaseOrderListDlg : public CTxnListDlg {
 public:
  explicit CPurchaseOrderListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_PO_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_PO_LIST_LANDSCAPE;
  static constexpr int kOrderBox = IDC_POLIST_ORDERS;
  static constexpr int kTotal = IDC_POLIST_TOTAL;
  static constexpr int kStatus = IDC_POLIST_STATUS;
  static constexpr int kNumber = IDC_POLIST_NUMBER;
  static constexpr int kDate = IDC_POLIST_DATE;
  static constexpr int kGrid = IDC_POLIST_GRID;
  static constexpr int kDetailButton = IDC_POLIST_DETAIL;
  static constexpr UINT kCmdDownload = ID_POLIST_DOWNLOAD;
  static constexpr UINT kCmdUpload = ID_POLIST_UPLOAD;
  static constexpr UINT kCmdPrint = ID_POLIST_PRINT;
  static constexpr UINT kCmdDelete = ID_POLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_POLIST_EDIT;  // Choose in picker mode
  static constexpr UINT kCmdExit = ID_POLIST_EXIT;

  // In: the order to show first (-1 for none); out (m_nChosenId): the
  // order chosen by Edit or Choose. 1 for picker mode.
  int m_bPicker = 0;
  CString m_strTotal;
  CString m_strStatus;
  CString m_strNumber;
  CString m_strDate;

  BOOL OnInitDialog() override;
  void Fill();

  afx_msg void ShowChosenOrder();
  afx_msg void OnPrint();
  afx_msg void OnEdit();
  afx_msg void OnDetail();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  void Refill() override { Fill(); }
  void SizeColumns() override;
  DECLARE_MESSAGE_MAP()

 private:
  void AddLineRow(const CLineItemRecord& line);
};

// The list as a picker for a bill's Receive: TRUE with the chosen order.
BOOL PickPurchaseOrder(CAppData& app, int nCurrentId, int& nChosenId);
