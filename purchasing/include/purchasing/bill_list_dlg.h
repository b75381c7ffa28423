// The bills on the handheld that their stored payments do not pay in full,
// one at a time: the chosen bill's amount, state, reference, due date and
// lines. Download, upload, pay, delete, edit and inspect it; or, as the Pay
// Bill screen's chooser, only hand back the chosen bill's local id.
#pragma once

#include "mfc/listctrls.h"
#include "purchasing/txn_list_dlg.h"
#include "resources/resource.h"

class CTable;

class CBillListDlg : public CTxnListDlg {
 public:
  explicit CBillListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_BILL_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_BILL_LIST_LANDSCAPE;
  static constexpr int kBillBox = IDC_BILLLIST_BILLS;
  static constexpr int kContentBox = IDC_BILLLIST_CONTENT;
  static constexpr int kGrid = IDC_BILLLIST_GRID;
  static constexpr int kDetailButton = IDC_BILLLIST_DETAIL;
  static constexpr int kAmountBox = IDC_BILLLIST_AMOUNT;
  static constexpr int kStateText = IDC_BILLLIST_STATE;
  static constexpr int kRefBox = IDC_BILLLIST_REF;
  static constexpr int kDueText = IDC_BILLLIST_DUE;
  static constexpr UINT kCmdDownload = ID_BILLLIST_DOWNLOAD;
  static constexpr UINT kCmdUpload = ID_BILLLIST_UPLOAD;
  static constexpr UINT kCmdPay = ID_BILLLIST_PAY;
  static constexpr UINT kCmdDelete = ID_BILLLIST_DELETE;
  static constexpr UINT kCmdEdit = ID_BILLLIST_EDIT;
  static constexpr UINT kCmdExit = ID_BILLLIST_EXIT;

  // 1: the Pay Bill screen's chooser, whose commands all hand back the
  // chosen bill's local id (m_nChosenId, -1 for none) with IDOK.
  int m_nChooserMode = 0;
  // The payment being changed on Pay Bill, -1 for none: Save replaces it,
  // so what it pays is open again to its new amount.
  int m_nLeftOutPaymentId = -1;
  CComboBox m_contentBox;
  CString m_strAmount;
  CString m_strState;
  CString m_strRef;
  CString m_strDue;
  // While set, showing a bill takes the content type from its lines.
  BOOL m_bAutoContentType = TRUE;

  BOOL OnInitDialog() override;
  // Refills the bill box and shows the selected bill.
  void Reload();
  // The selected bill's local id; -1 when none is selected.
  int SelectedId() { return ChosenId(); }

  afx_msg void OnSelectBill();
  afx_msg void OnContentType();
  afx_msg void OnDownloadBills();
  afx_msg void OnUploadBills();
  afx_msg void OnPayBill();
  afx_msg void OnEdit();
  afx_msg void OnDetail();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  void Refill() override { Reload(); }
  // The other template brings its own (empty) texts for the two statics.
  void ShowTextsAgain() override;
  DECLARE_MESSAGE_MAP()

 private:
  void ShowContentType();
};

// Positions the table on the first row whose PDAID equals the value (exact)
// or the nearest one; nonzero when positioned.
int SeekBillByKey(CTable& table, short sValue, BOOL bExact);
