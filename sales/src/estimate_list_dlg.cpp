// The estimate list: the estimate table's estimates by customer (parent:job
// as a heading with its jobs), and the roads to the invoice screen.
#include "sales/estimate_list_dlg.h"

#include "app/appdata.h"
#include "app/dialogs/detail_info_dlg.h"
#include "mfc/ddx.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_list_dlg.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

BEGIN_MESSAGE_MAP(CEstimateListDlg, CBaseDlg)
  ON_COMMAND(CEstimateListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CEstimateListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CEstimateListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CEstimateListDlg::kCmdOpen, OpenEstimate)
  ON_COMMAND(CEstimateListDlg::kCmdExit, OnCmdOK)
  ON_BN_CLICKED(CEstimateListDlg::kDetailButton, OnDetail)
  ON_BN_CLICKED(CEstimateListDlg::kInvoiceButton, ConvertToInvoice)
  ON_CBN_SELENDOK(CEstimateListDlg::kEstimateBox, OnEstimateChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CEstimateListDlg::CEstimateListDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CEstimateListDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kInvoiceButton, m_invoiceButton);
  DDX_Control(pDX, kDetailButton, m_detailButton);
  DDX_Control(pDX, kEstimateBox, m_estimateBox);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_Text(pDX, kStatus, m_strStatus);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL CEstimateListDlg::OnInitDialog() {
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  SetUpDetailButton(m_detailButton, *this);
  m_invoiceButton.SetFlatStyle(FALSE, FALSE);
  m_invoiceButton.SetFont(GetFont());
  m_invoiceButton.SetIcon(IDI_INVOICE, 16, 16);
  m_skin.RegisterControl(this, IDC_LIST_CUSTOMER_LABEL);
  m_skin.RegisterControl(this, IDC_LIST_STATUS_LABEL);
  m_skin.SetControlImage(this, IDC_LIST_PICTURE, IDB_INVOICE_LIST_PICTURE);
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

void CEstimateListDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  if (m_estimateBox.GetSafeHwnd() != nullptr) UpdateData(FALSE);
  SetColumnWidths();
}

void CEstimateListDlg::FillList() {
  CAppData* app = GetAppData();
  m_estimateBox.ResetContent();
  CEstimateTable& table = app->m_estimateTable;
  CString lastHeading;
  ForEachInKeyOrder(table, ESTIMATE_CUSTOMER, [&](const CRecord& estimate, DWORD i) {
    CString text = estimate.GetStringValue(ESTIMATE_CUSTOMER);
    if (text.IsEmpty()) text.Format(u"cust %d", static_cast<int>(i));
    const int colon = text.Find(u':');
    if (colon >= 0) {
      const CString heading = text.Left(colon);
      if (heading != lastHeading) {
        m_estimateBox.SetItemData(m_estimateBox.AddString(heading), static_cast<DWORD_PTR>(-1));
        lastHeading = heading;
      }
      text = u"   " + text.Mid(colon + 1);
    }
    const LONG id = estimate.GetShortValue(ESTIMATE_PDAID);
    m_estimateBox.SetItemData(m_estimateBox.AddString(text), static_cast<DWORD_PTR>(id));
  });
  if (m_estimateBox.GetCount() > 0) {
    m_estimateBox.SetCurSel(m_estimateBox.GetCount() - 1);
  } else {
    m_strTotal.Empty();
    m_strStatus.Empty();
    UpdateData(FALSE);
  }
  ShowEstimate();
}

int CEstimateListDlg::ChosenId() {
  const int sel = m_estimateBox.GetCurSel();
  if (sel < 0) return -1;
  return static_cast<int>(static_cast<LONG>(m_estimateBox.GetItemData(sel)));
}

void CEstimateListDlg::OnEstimateChosen() { ShowEstimate(); }

void CEstimateListDlg::ShowEstimate() {
  if (m_estimateBox.GetCurSel() < 0 && m_estimateBox.GetCount() > 0)
    m_estimateBox.SetCurSel(m_estimateBox.GetCount() - 1);
  m_grid.SetRowCount(1);
  if (m_estimateBox.GetCurSel() >= 0) {
    CEstimateRecord estimate;
    const int id = ChosenId();
    if (id < 0 || !GetAppData()->m_estimateTable.FindByShort(&estimate, ESTIMATE_PDAID, static_cast<short>(id), TRUE))
      estimate.ClearValues();
    m_strTotal.Format(u"%.2f", estimate.GetDoubleValue(ESTIMATE_TOTAL_TO_PAY));
    const CString word =
        SalesStatusWord(ShownDocumentStatus(GetAppData()->m_estimateTable, static_cast<short>(id),
                                            estimate.GetShortValue(ESTIMATE_STATUS)));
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
  const int id = ChosenId();
  if (id < 0) return;
  CEstimateRecord estimate;
  if (!GetAppData()->m_estimateTable.FindByShort(&estimate, ESTIMATE_PDAID, static_cast<short>(id), TRUE)) return;
  estimate.SetStringById(ESTIMATE_TAX_PER, estimate.GetStringValue(ESTIMATE_TAX_PER) + u"%");
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &estimate;
  detail.DoModal();
}

void CEstimateListDlg::OnDelete() {
  if (m_estimateBox.GetCurSel() < 0) return;
  const int id = ChosenId();
  if (id >= 0 && RefuseWhileAnswerLost(GetAppData()->m_estimateTable, static_cast<short>(id))) return;
  // The other estimates stay whatever happens: the table is never made anew.
  if (id >= 0) GetAppData()->m_estimateTable.DeleteWhereShort(ESTIMATE_PDAID, static_cast<short>(id));
  FillList();
}

void CEstimateListDlg::OnDownload() {
  SyncDownloadEstimates(*GetAppData(), nullptr);
  FillList();
}

void CEstimateListDlg::OnUpload() {
  if (UploadPendingEstimates(*GetAppData(), nullptr)) FillList();
}

void CEstimateListDlg::OpenEstimate() {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_estimateTable, static_cast<short>(id))) return;
  EndDialog(IDOK);
  CInvoiceDlg screen(nullptr);
  screen.m_nTransactionKind = CInvoiceDlg::kEstimate;
  if (!GetAppData()->m_estimateTable.FindByShort(&screen.m_estimate, ESTIMATE_PDAID, static_cast<short>(id), TRUE))
    return;
  // An estimate the server holds is not edited here.
  if (screen.m_estimate.GetShortValue(ESTIMATE_STATUS) == DOC_SENT) return;
  screen.m_nReplacedId = id;
  screen.m_bSupplied = TRUE;
  screen.DoModal();
}

void CEstimateListDlg::ConvertToInvoice() {
  const int id = ChosenId();
  if (id < 0) return;
  CEstimateRecord estimate;
  if (!GetAppData()->m_estimateTable.FindByShort(&estimate, ESTIMATE_PDAID, static_cast<short>(id), TRUE)) return;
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
