// The invoices kept on the handheld, by customer: the chosen one's status,
// total and lines, and the commands to download, upload, print, delete,
// view or open it.
#pragma once

#include "resources/resource.h"
#include "sales/sales_list_dlg.h"
#include "store/layouts_documents.h"

// Gives the shared sales document list its invoice side: the ids of its templates, toolbar and
// controls, its own box, and the refill. The base finds the chosen invoice by asking DocumentBox()
// for the box and reading the entry's local id from it, so that box must hold this screen's
// entries. Its handlers and FillList() work on the same m_invoiceBox.
class CInvoiceListDlg : public CSalesListDlg {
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

  CComboBox m_invoiceBox;

  BOOL OnInitDialog() override;
  void FillList();
  void ShowInvoice();

  afx_msg void OnPrint();
  afx_msg void OpenInvoice();
  afx_msg void OnDetail();
  afx_msg void OnInvoiceChosen();

 protected:
  CTable& Table() override;
  CComboBox& DocumentBox() override { return m_invoiceBox; }
  // Base code rebuilds the list through this hook, without knowing which kind of document it
  // shows.
  void Refill() override { FillList(); }
  DECLARE_MESSAGE_MAP()
};
