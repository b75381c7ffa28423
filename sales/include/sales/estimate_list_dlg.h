// The estimates kept on the handheld, by customer: the chosen one's status,
// total and lines; download, upload, delete, detail, open for editing, and
// turn into a new invoice.
#pragma once

#include "app/controls/icon_button.h"
#include "resources/resource.h"
#include "sales/sales_list_dlg.h"
#include "store/layouts_documents.h"

// Declares the estimate list as a specialisation of CSalesListDlg. The base class reaches the
// estimate table, the document box and the refill through the protected overrides, while the
// handlers for opening, converting, detail and choosing belong to this class.
class CEstimateListDlg : public CSalesListDlg {
 public:
  explicit CEstimateListDlg(CWnd* pParent = nullptr);

  // One set of control ids serves both orientations, so a control added to one template needs the
  // same id in the other.
  static constexpr UINT kPortraitTemplate = IDD_ESTIMATE_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_ESTIMATE_LIST_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_ESTIMATE_LIST;
  static constexpr UINT kToolbarBitmap = IDB_ESTIMATE_LIST_TOOLBAR;
  static constexpr int kInvoiceButton = IDC_LIST_TO_INVOICE;
  static constexpr int kDetailButton = IDC_LIST_DETAIL;
  static constexpr int kEstimateBox = IDC_LIST_DOCUMENTS;
  static constexpr int kTotal = IDC_LIST_TOTAL;
  static constexpr int kStatus = IDC_LIST_STATUS;
  static constexpr int kGrid = IDC_LIST_GRID;
  static constexpr UINT kCmdDownload = ID_ESTIMATE_LIST_DOWNLOAD;
  static constexpr UINT kCmdUpload = ID_ESTIMATE_LIST_UPLOAD;
  static constexpr UINT kCmdPrint = ID_ESTIMATE_LIST_PRINT;
  static constexpr UINT kCmdDelete = ID_ESTIMATE_LIST_DELETE;
  static constexpr UINT kCmdOpen = ID_ESTIMATE_LIST_OPEN;
  static constexpr UINT kCmdExit = ID_ESTIMATE_LIST_EXIT;

  CIconButton m_invoiceButton;
  CComboBox m_estimateBox;

  BOOL OnInitDialog() override;
  void FillList();
  void ShowEstimate();

  afx_msg void OpenEstimate();
  afx_msg void ConvertToInvoice();
  afx_msg void OnDetail();
  afx_msg void OnEstimateChosen();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  // Returned by reference, so the base class works on the very box this screen fills.
  CComboBox& DocumentBox() override { return m_estimateBox; }
  // A refill asked for by the base class takes the same path as a direct call of FillList, so both
  // give the same list.
  void Refill() override { FillList(); }
  DECLARE_MESSAGE_MAP()
};
