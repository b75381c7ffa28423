// The stored stock transfers of one direction, one at a time: status,
// reference, date and lines; from here they are uploaded, deleted, taken
// back into the line-item screen or shown whole.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "app/transaction_kind.h"
#include "resources/resource.h"
#include "store/store.h"

class CStockTransferListDlg : public CListScreenDlg {
 public:
  explicit CStockTransferListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_STOCK_TRANSFER_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_STOCK_TRANSFER_LIST_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_STOCK_TRANSFER_LIST;
  static constexpr UINT kToolbarBitmap = IDB_STOCK_TRANSFER_LIST_TOOLBAR;
  static constexpr int kChooser = IDC_XFERLIST_CHOOSER;
  static constexpr int kStatus = IDC_XFERLIST_STATUS;
  static constexpr int kRefBox = IDC_XFERLIST_REF;
  static constexpr int kDate = IDC_XFERLIST_DATE;
  static constexpr int kGrid = IDC_XFERLIST_GRID;
  static constexpr int kDetailButton = IDC_XFERLIST_DETAIL;
  static constexpr UINT kCmdUpload = ID_XFERLIST_UPLOAD;
  static constexpr UINT kCmdDelete = ID_XFERLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_XFERLIST_EDIT;
  static constexpr UINT kCmdExit = ID_XFERLIST_EXIT;

  // TXN_INCOMING or TXN_OUTGOING; set by the opener.
  int m_nKind = TXN_INCOMING;
  // The local id of the transfer taken for editing, -1 for none.
  int m_nEditedId = -1;
  CComboBox m_chooser;
  CString m_strStatus;
  CString m_strRef;
  CString m_strDate;

  BOOL OnInitDialog() override;
  void FillChooser();

  afx_msg void OnTransferChosen();
  // The waiting transfers of this direction go up.
  afx_msg void OnUpload();
  // Not a transfer the server holds in part: its other half is still owed.
  afx_msg void OnDeleteTransfer();
  afx_msg void OnEdit();
  afx_msg void OnDetail();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  int ChosenId() override { return ChosenEntryId(m_chooser); }
  void Refill() override { FillChooser(); }
  void SizeColumns() override;
  // A turn of the screen puts the templates' label texts back.
  void ShowTextsAgain() override;
  DECLARE_MESSAGE_MAP()

 private:
  BOOL IsIncoming() const { return m_nKind == TXN_INCOMING; }
};
