// The invoices kept on the handheld, by customer: the chosen one's status,
// total and lines, and the commands to download, upload, print, delete,
// view or open it.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/icon_button.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"

class CInvoiceListDlg : public CBaseDlg {
 public:
  explicit CInvoiceListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_INVOICE_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_INVOICE_LIST_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_INVOICE_LIST;
  static constexpr UINT kToolbarBitmap = IDB_INVOICE_LIST_TOOLBAR;
  static constexpr int kDetailButton = IDC_LIST_DETAIL;
  static constexpr int kInvoiceBox = IDC_LIST_DOCUMENTS;
  static constexpr int kTotal = IDC_LIST_TOTAL;
  static constexpr int kStatus = IDC_LIST_STATUS;
  static constexpr int kGrid = IDC_LIST_GRID;
  static constexpr UINT kCmdDownload = ID_INVOICE_LIST_DOWNLOAD;
  static constexpr UINT kCmdUpload = ID_INVOICE_LIST_UPLOAD;
  static constexpr UINT kCmdPrint = ID_INVOICE_LIST_PRINT;
  static constexpr UINT kCmdDelete = ID_INVOICE_LIST_DELETE;
  static constexpr UINT kCmdOpen = ID_INVOICE_LIST_OPEN;
  static constexpr UINT kCmdExit = ID_INVOICE_LIST_EXIT;

  CIconButton m_detailButton;
  CComboBox m_invoiceBox;
  CString m_strTotal;
  CString m_strStatus;
  CGridCtrlEx m_grid;

  BOOL OnInitDialog() override;
  void FillList();
  void ShowInvoice();
  void SetColumnWidths();

  afx_msg void OnDownload();
  afx_msg void OnUpload();
  afx_msg void OnPrint();
  afx_msg void OnDelete();
  afx_msg void OpenInvoice();
  afx_msg void OnDetail();
  afx_msg void OnInvoiceChosen();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  // The local id of the chosen invoice; -1 for none or a heading.
  int ChosenId();
  void AddLineRow(const CLineItemRecord& line);
};

// The status word of a sales document's status; empty for another value.
CString SalesStatusWord(short sStatus);
