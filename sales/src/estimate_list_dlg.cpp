// The estimate list: the estimate table's estimates by customer (parent:job
// as a heading with its jobs), and the roads to the invoice screen.
#include "sales/estimate_list_dlg.h"

#include "app/appdata.h"
#include "mfc/ddx.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

BEGIN_MESSAGE_MAP(CEstimateListDlg, CListScreenDlg)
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
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                      .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                      .nDetailButton = kDetailButton, .nPicture = IDC_LIST_PICTURE,
                      .nPictureBitmap = IDB_INVOICE_LIST_PICTURE, .wIdProp = ESTIMATE_PDAID,
                      .words = kSalesStatusWords, .upload = &UploadPendingEstimates,
                      .download = &SyncDownloadEstimates, .bRenewEmptiedTable = FALSE},
                     pParent) {}

void CEstimateListDlg::DoDataExchange(CDataExchange* pDX) {
  CListScreenDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kInvoiceButton, m_invoiceButton);
  DDX_Control(pDX, kEstimateBox, m_estimateBox);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_Text(pDX, kStatus, m_strStatus);
}

CTable& CEstimateListDlg::Table() { return GetAppData()->m_estimateTable; }

BOOL CEstimateListDlg::OnInitDialog() {
  InitListScreen();
  m_invoiceButton.SetFlatStyle(FALSE, FALSE);
  m_invoiceButton.SetFont(GetFont());
  m_invoiceButton.SetIcon(IDI_INVOICE, 16, 16);
  RegisterLabels({IDC_LIST_CUSTOMER_LABEL, IDC_LIST_STATUS_LABEL});
  // Estimates are not printed.
  EnableToolbarButton(kCmdPrint, FALSE);

  SetUpListGrid(m_grid, {u"code", u"desc", u"qty", u"price"});
  m_grid.SetEditable(FALSE);
  m_grid.SetListMode(TRUE);
  SetColumnWidths();
  FillList();
  return TRUE;
}

void CEstimateListDlg::SetColumnWidths() {
  SizeListColumns(m_grid, {70, 0, 30, 40}, 1, 148);
}

void CEstimateListDlg::FillList() {
  CAppData* app = GetAppData();
  m_estimateBox.ResetContent();
  CEstimateTable& table = app->m_estimateTable;
  CString lastHeading;
  ForEachInKeyOrder(table, ESTIMATE_CUSTOMER, [&](const CRecord& estimate, DWORD i) {
    CString text = estimate.GetStringValue(ESTIMATE_CUSTOMER);
    if (text.IsEmpty()) text.Format(u"cust %d", static_cast<int>(i));
    AddNamedEntry(m_estimateBox, text, estimate.GetShortValue(ESTIMATE_PDAID), lastHeading);
  });
  if (!ChooseEntry(m_estimateBox, -1)) {
    m_strTotal.Empty();
    m_strStatus.Empty();
    UpdateData(FALSE);
  }
  ShowEstimate();
}

void CEstimateListDlg::OnEstimateChosen() { ShowEstimate(); }

void CEstimateListDlg::ShowEstimate() {
  ChooseLastIfNone(m_estimateBox);
  m_grid.SetRowCount(1);
  if (m_estimateBox.GetCurSel() >= 0) {
    CEstimateRecord estimate;
    if (!ReadChosen(estimate)) estimate.ClearValues();
    m_strTotal.Format(u"%.2f", estimate.GetDoubleValue(ESTIMATE_TOTAL_TO_PAY));
    const CString word = ShownStatusWord(static_cast<short>(ChosenId()), estimate.GetShortValue(ESTIMATE_STATUS));
    if (!word.IsEmpty()) m_strStatus = word;
    UpdateData(FALSE);
    CString text;
    for (INT_PTR i = 0; i < estimate.m_items.GetSize(); ++i) {
      const CLineItemRecord& line = estimate.m_items[i];
      const int row = m_grid.InsertRow(line.GetStringValue(LINE_CODE));
      m_grid.SetItemText(row, 1, line.GetStringValue(LINE_DES));
      text.Format(u"%d", static_cast<int>(line.GetShortValue(LINE_QUANTITY)));
      m_grid.SetItemText(row, 2, text);
      const double price = line.GetDoubleValue(LINE_PRICE);
      if (price > 0.0001) text.Format(u"%.2f", price);
      else text = u"0";
      m_grid.SetItemText(row, 3, text);
    }
  }
  m_grid.Refresh();
}

void CEstimateListDlg::OnDetail() {
  CEstimateRecord estimate;
  if (!ReadChosen(estimate)) return;
  estimate.SetStringById(ESTIMATE_TAX_PER, estimate.GetStringValue(ESTIMATE_TAX_PER) + u"%");
  ShowDetail(estimate);
}

void CEstimateListDlg::OpenEstimate() {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_estimateTable, static_cast<short>(id))) return;
  EndDialog(IDOK);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kEstimate;
  if (!ReadChosen(screen.m_estimate)) return;
  // An estimate the server holds is not edited here.
  if (screen.m_estimate.GetShortValue(ESTIMATE_STATUS) == DOC_SENT) return;
  screen.m_nReplacedId = id;
  screen.m_bSupplied = TRUE;
  screen.DoModal();
}

void CEstimateListDlg::ConvertToInvoice() {
  CEstimateRecord estimate;
  if (!ReadChosen(estimate)) return;
  EndDialog(IDOK);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kInvoice;
  screen.m_invoice.SetStringById(SALES_NOTES, estimate.GetStringValue(ESTIMATE_NOTES));
  screen.m_invoice.SetStringById(SALES_TAX, estimate.GetStringValue(ESTIMATE_TAX));
  screen.m_invoice.SetStringById(SALES_CUSTOMER, estimate.GetStringValue(ESTIMATE_CUSTOMER));
  screen.m_invoice.SetStringById(SALES_DATE, estimate.GetStringValue(ESTIMATE_DATE));
  screen.m_invoice.m_items.Append(estimate.m_items);
  screen.m_invoice.m_bValid = TRUE;
  screen.m_bSupplied = TRUE;
  screen.DoModal();
}
