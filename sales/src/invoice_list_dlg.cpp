// The invoice list: the sales table's invoices by customer (parent:job as a
// heading with its jobs), less those that stored payments have settled.
#include "sales/invoice_list_dlg.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "mfc/ddx.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_print.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "store/answer_wait.h"

#include <map>

BEGIN_MESSAGE_MAP(CInvoiceListDlg, CSalesListDlg)
  ON_COMMAND(CInvoiceListDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CInvoiceListDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CInvoiceListDlg::kCmdPrint, OnPrint)
  ON_COMMAND(CInvoiceListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CInvoiceListDlg::kCmdOpen, OpenInvoice)
  ON_COMMAND(CInvoiceListDlg::kCmdExit, OnCmdOK)
  ON_BN_CLICKED(CInvoiceListDlg::kDetailButton, OnDetail)
  ON_CBN_SELENDOK(CInvoiceListDlg::kInvoiceBox, OnInvoiceChosen)
END_MESSAGE_MAP()

// Every other invoice stays when one is deleted: a table that does not open
// again is left to report itself, never wiped and made anew.
CInvoiceListDlg::CInvoiceListDlg(CWnd* pParent)
    : CSalesListDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate, .nToolbar = kToolbar,
                     .nToolbarBitmap = kToolbarBitmap, .nExitCommand = kCmdExit, .nGrid = kGrid,
                     .nDetailButton = kDetailButton, .nPicture = IDC_LIST_PICTURE,
                     .nPictureBitmap = IDB_INVOICE_LIST_PICTURE, .wIdProp = SALES_PDAID, .words = kStatusWords,
                     .upload = &UploadPendingInvoices, .download = &SyncDownloadOpenInvoices,
                     .bRenewEmptiedTable = FALSE},
                    SALES_TOTAL_TO_PAY, SALES_STATUS, pParent) {}

CTable& CInvoiceListDlg::Table() { return GetAppData()->m_salesTable; }

BOOL CInvoiceListDlg::OnInitDialog() {
  InitSalesList(TRUE);
  FillList();
  return TRUE;
}

namespace {

// What the payments stored here have paid on each invoice, by the
// invoice's local id: one walk of the payments for the whole list, not a
// look-up for each invoice.
std::map<short, double> PaidByInvoice(CTable& payments) {
  std::map<short, double> paid;
  ForEachInKeyOrder(payments, PAYMENT_INVOICE_LOCAL_ID, {PAYMENT_INVOICE_LOCAL_ID, PAYMENT_AMOUNT}, [&](const CRecord& payment, DWORD) {
    if (payment.m_bValid)
      paid[payment.GetShortValue(PAYMENT_INVOICE_LOCAL_ID)] += payment.GetDoubleValue(PAYMENT_AMOUNT);
  });
  return paid;
}

}  // namespace

void CInvoiceListDlg::FillList() {
  CAppData* app = GetAppData();
  m_invoiceBox.ResetContent();
  CSalesTable& table = app->m_salesTable;
  const std::map<short, double> paidByInvoice = PaidByInvoice(app->m_receivePaymentTable);
  CString lastHeading;
  const std::initializer_list<WORD> reads = {SALES_PDAID, SALES_BALANCE, SALES_CUSTOMER, SALES_CUSTOMER_IC};
  ForEachInKeyOrder(table, SALES_CUSTOMER, reads, [&](const CRecord& invoice, DWORD i) {
    const short id = invoice.GetShortValue(SALES_PDAID);

    // Settled by the payments stored here: not listed.
    const auto payments = paidByInvoice.find(id);
    if (payments != paidByInvoice.end()) {
      const double paid = payments->second;
      if (OpenAmount(invoice.GetDoubleValue(SALES_BALANCE), paid) == 0.0) return;
    }

    CString text = invoice.GetStringValue(SALES_CUSTOMER);
    if (text.IsEmpty()) text = invoice.GetStringValue(SALES_CUSTOMER_IC);
    if (text.IsEmpty()) text.Format(u"cust %d", static_cast<int>(i));
    AddNamedEntry(m_invoiceBox, text, id, lastHeading);
  });
  ChooseAfterFill();
  ShowInvoice();
  m_grid.Refresh();
}

void CInvoiceListDlg::OnInvoiceChosen() { ShowInvoice(); }

void CInvoiceListDlg::ShowInvoice() {
  CSalesRecord invoice;
  ShowChosen(invoice);
}

void CInvoiceListDlg::OnDetail() {
  CSalesRecord invoice;
  if (!ReadChosen(invoice)) return;
  invoice.SetStringById(SALES_TAX_PER, invoice.GetStringValue(SALES_TAX_PER) + u"%");
  ShowDetail(invoice);
}

void CInvoiceListDlg::OnPrint() {
  const int id = ChosenId();
  if (id >= 0) BuildInvoiceHtml(static_cast<short>(id), nullptr);
}

void CInvoiceListDlg::OpenInvoice() {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(GetAppData()->m_salesTable, static_cast<short>(id))) return;
  EndDialog(IDOK);
  CInvoiceDlg screen(nullptr);
  if (!GetAppData()->m_salesTable.FindByShort(&screen.m_invoice, SALES_PDAID, static_cast<short>(id), TRUE)) return;
  screen.m_nReplacedId = id;
  screen.m_bSupplied = TRUE;
  screen.DoModal();
}
