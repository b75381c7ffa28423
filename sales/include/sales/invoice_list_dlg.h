// The invoices kept on the handheld, by customer: the chosen one's status,
// total and lines, and the commands to download, upload, print, delete,
// view or open it.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "resources/resource.h"
#include "store/layouts_documents.h"

// The status words of the sales documents (invoices, estimates).
inline constexpr CListScreenDlg::StatusWords kSalesStatusWords = {u"Not pay", u"Local", u"Open", u"Send Fail",
                                                                  nullptr};

class CInvoiceListDlg : public CListScreenDlg {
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
  CString m_strTotal;
  CString m_strStatus;

  BOOL OnInitDialog() override;
  void FillList();
  void ShowInvoice();
  void SetColumnWidths();

  afx_msg void OnPrint();
  afx_msg void OpenInvoice();
  afx_msg void OnDetail();
  afx_msg void OnInvoiceChosen();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  // The local id of the chosen invoice; -1 for none or a heading.
  int ChosenId() override { return ChosenEntryId(m_invoiceBox); }
  void Refill() override { FillList(); }
  void SizeColumns() override { SetColumnWidths(); }
  DECLARE_MESSAGE_MAP()

 private:
  void AddLineRow(const CLineItemRecord& line);
};
