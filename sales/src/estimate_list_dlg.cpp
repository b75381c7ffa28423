// The estimate list: the estimate table's estimates by customer (parent:job
// as a heading with its jobs), and the roads to the invoice screen.
#include "sales/estimate_list_dlg.h"

#include "app/appdata.h"
#include "mfc/ddx.h"
#include "sales/invoice_dlg.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

// Lists the stored estimates in a box and leads from the chosen one to its detail view, to
// editing, or to a new invoice. FillList() puts each estimate's local id behind its entry, and the
// base's ChosenId() and ReadChosen() go from the entry back to the stored record. Opening and
// converting both end this dialog, fill a CInvoiceDlg with the record and run it from inside the
// handler.
BEGIN_MESSAGE_MAP(CEstimateListDlg, CSalesListDlg)
  ON_COMMAND(CEstimateListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CEstimateListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CEstimateListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CEstimateListDlg::kCmdOpen, OpenEstimate)
  ON_COMMAND(CEstimateListDlg::kCmdExit, OnCmdOK)
  ON_BN_CLICKED(CEstimateListDlg::kDetailButton, OnDetail)
  ON_BN_CLICKED(CEstimateListDlg::kInvoiceButton, ConvertToInvoice)
  ON_CBN_SELENDOK(CEstimateListDlg::kEstimateBox, OnEstimateChosen)
END_MESSAGE_MAP()

// The other estimates stay whatever happens to one: the table is never made
// anew.
CEstimateListDlg::CEstimateListDlg(CWnd* pParent)
    : CSalesListDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                     .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                     .nDetailButton = kDetailButton, .nPicture = IDC_LIST_PICTURE,
                     .nPictureBitmap = IDB_INVOICE_LIST_PICTURE, .wIdProp = ESTIMATE_PDAID, .words = kStatusWords,
                     .upload = &UploadPendingEstimates, .download = &SyncDownloadEstimates,
                     .bRenewEmptiedTable = FALSE},
                    ESTIMATE_TOTAL_TO_PAY, ESTIMATE_STATUS, pParent) {}

void CEstimateListDlg::DoDataExchange(CDataExchange* pDX) {
  CSalesListDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kInvoiceButton, m_invoiceButton);
}

CTable& CEstimateListDlg::Table() { return GetAppData()->m_estimateTable; }

BOOL CEstimateListDlg::OnInitDialog() {
  InitSalesList(FALSE);
  m_invoiceButton.SetFlatStyle(FALSE, FALSE);
  m_invoiceButton.SetFont(GetFont());
  m_invoiceButton.SetIcon(IDI_INVOICE, 16, 16);
  // Estimates are not printed.
  EnableToolbarButton(kCmdPrint, FALSE);
  FillList();
  return TRUE;
}

void CEstimateListDlg::FillList() {
  CAppData* app = GetAppData();
  m_estimateBox.ResetContent();
  CEstimateTable& table = app->m_estimateTable;
  // Carries the last parent heading from one row to the next. The walk is in customer order, so
  // jobs of the same parent come together and can share one heading.
  CString lastHeading;
  ForEachInKeyOrder(table, ESTIMATE_CUSTOMER, [&](const CRecord& estimate, DWORD i) {
    CString text = estimate.GetStringValue(ESTIMATE_CUSTOMER);
    // An estimate without a customer name still needs an entry to be chosen by, so it is named by
    // its position counted from 0: the fourth row becomes "cust 3".
    if (text.IsEmpty()) text.Format(u"cust %d", static_cast<int>(i));
    AddNamedEntry(m_estimateBox, text, estimate.GetShortValue(ESTIMATE_PDAID), lastHeading);
  });
  ChooseAfterFill();
  // Filling the box from code sends no selection message, so the chosen estimate has to be shown
  // here.
  ShowEstimate();
}

void CEstimateListDlg::OnEstimateChosen() { ShowEstimate(); }

void CEstimateListDlg::ShowEstimate() {
  CEstimateRecord estimate;
  ShowChosen(estimate);
}

void CEstimateListDlg::OnDetail() {
  CEstimateRecord estimate;
  if (!ReadChosen(estimate)) return;
  // The sign is added to this local copy for display, so "6.63" shows as "6.63%".
  estimate.SetStringById(ESTIMATE_TAX_PER, estimate.GetStringValue(ESTIMATE_TAX_PER) + u"%");
  ShowDetail(estimate);
}

void CEstimateListDlg::OpenEstimate() {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_estimateTable, static_cast<short>(id))) return;
  // EndDialog() only marks the dialog to close; its box lasts until this handler returns, so
  // ReadChosen() below can still use the selection.
  EndDialog(IDOK);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kEstimate;
  if (!ReadChosen(screen.m_estimate)) return;
  // An estimate the server holds is not edited here.
  if (screen.m_estimate.GetShortValue(ESTIMATE_STATUS) == DOC_SENT) return;
  // Names the stored estimate being edited; ConvertToInvoice() leaves this unset, as its invoice
  // is a new document.
  screen.m_nReplacedId = id;
  screen.m_bSupplied = TRUE;
  screen.DoModal();
}

void CEstimateListDlg::ConvertToInvoice() {
  // Read before the dialog is ended, so with nothing readable chosen the list stays open.
  CEstimateRecord estimate;
  if (!ReadChosen(estimate)) return;
  EndDialog(IDOK);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  screen.m_invoice.SetStringById(SALES_NOTES, estimate.GetStringValue(ESTIMATE_NOTES));
  screen.m_invoice.SetStringById(SALES_TAX, estimate.GetStringValue(ESTIMATE_TAX));
  // The rate travels with the tax item, so the screen can hold the sale to it: an estimate taken
  // at 6.63 keeps 6.63 even if the item now stands at 7.00.
  screen.m_invoice.SetStringById(SALES_TAX_PER, estimate.GetStringValue(ESTIMATE_TAX_PER));
  screen.m_invoice.SetStringById(SALES_CUSTOMER, estimate.GetStringValue(ESTIMATE_CUSTOMER));
  screen.m_invoice.SetStringById(SALES_DATE, estimate.GetStringValue(ESTIMATE_DATE));
  screen.m_invoice.m_items.Append(estimate.m_items);
  screen.m_invoice.m_bValid = TRUE;
  screen.m_bSupplied = TRUE;
  screen.DoModal();
}
