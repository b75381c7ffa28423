// The invoice screen's command-bar buttons: store the sale as paid in full,
// store and print it, or leave the screen (asking first when a sale is on
// it). A stored document waits in its table, status 1, for the upload.
#include "app/appdata.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_print.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"

namespace {

// Invoice fields.
constexpr WORD kTotalToPay = 0x6c, kCash = 0x6d, kCashBox = 0x6e, kNetBox = 0x6f, kVisaBox = 0x70, kBalance = 0x86,
               kInvId = 0x72, kInvStatus = 0x7f, kInvStaffId = 0x67, kInvStaffName = 0x68;
// Estimate fields.
constexpr WORD kEstTotalToPay = 0x65, kEstId = 0x67, kEstStatus = 0x6a;

}  // namespace

BOOL CInvoiceDlg::HasSale() {
  if (m_grid.GetRowCount() < 2) return FALSE;
  return !m_grid.GetItemText(1, kColName).IsEmpty();
}

// Fills the document of the mode for storing; the local id goes to nId and
// the status text to strStatus.
BOOL CInvoiceDlg::PrepareDocument(BOOL bStoreButton, int& nId, CString& strStatus) {
  CAppData* app = GetAppData();
  if (m_nTransactionKind == kEstimate) {
    m_estimate.SetDoubleById(kEstTotalToPay, m_dTotal);
    m_estimate.m_items.RemoveAll();
    m_estimate.m_items.Append(m_lines);
    strStatus.Format(u"Amount: %.2f", m_estimate.GetDoubleValue(kEstTotalToPay));
    nId = app->NextTransactionId();
    m_estimate.SetShortById(kEstId, static_cast<short>(nId));
    m_estimate.SetShortById(kEstStatus, 1);
    m_estimate.m_bValid = TRUE;
    return TRUE;
  }
  m_invoice.SetDoubleById(kTotalToPay, m_dTotal);
  const double total = m_invoice.GetDoubleValue(kTotalToPay);
  m_invoice.SetDoubleById(kCash, total);
  if (bStoreButton) {
    m_invoice.SetDoubleById(kCashBox, 0);
    m_invoice.SetDoubleById(kVisaBox, 0);
    m_invoice.SetDoubleById(kNetBox, total);
  }
  m_invoice.m_items.RemoveAll();
  m_invoice.m_items.Append(m_lines);
  strStatus.Format(u"Amount: %.2f", total);
  nId = app->NextTransactionId();
  m_invoice.SetShortById(kInvId, static_cast<short>(nId));
  m_invoice.SetShortById(kInvStatus, 1);
  m_invoice.m_bValid = TRUE;
  return TRUE;
}

BOOL CInvoiceDlg::SaveDocument() {
  CAppData* app = GetAppData();
  EndCellEdit();
  CTable* table = nullptr;
  WORD idProp = 0;
  BOOL added = FALSE;
  if (m_nTransactionKind == kEstimate) {
    table = &app->m_estimateTable;
    idProp = kEstId;
    added = app->m_estimateTable.AddRecord(&m_estimate);
  } else {
    m_invoice.SetDoubleById(kBalance, m_invoice.GetDoubleValue(kTotalToPay));
    table = &app->m_salesTable;
    idProp = kInvId;
    added = app->m_salesTable.AddRecord(&m_invoice);
  }
  if (!added) {
    // The document stays on the screen, and a stored row it replaces stays.
    ::MessageBoxW(GetSafeHwnd(), u"add error!", NULL, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Only now that the new row is written does the row it replaces go.
  if (m_nReplacedId >= 0) {
    const short oldId = static_cast<short>(m_nReplacedId);
    table->DeleteWhereShort(idProp, oldId);
    CLineItemTable lines;
    lines.DeleteWhereShort(LINE_DOC_ID, oldId);
    m_nReplacedId = -1;
  }

  m_grid.SetRowCount(1);
  m_grid.Refresh();
  if (m_nTransactionKind == kEstimate) {
    m_estimate.ClearValues();
    m_estimate.m_items.RemoveAll();
  } else {
    m_invoice.ClearValues();
    m_invoice.m_items.RemoveAll();
    if (!app->m_strStaffId.IsEmpty()) {
      m_invoice.SetStringById(kInvStaffId, app->m_strStaffId);
      m_invoice.SetStringById(kInvStaffName, app->m_strStaffName);
    }
  }
  ShowCompanyName();
  m_customerButton.SetWindowText(u"Customer");
  return TRUE;
}

BOOL CInvoiceDlg::StoreAndClear(BOOL bStoreButton, int& nId) {
  CString status;
  PrepareDocument(bStoreButton, nId, status);
  if (!SaveDocument()) return FALSE;
  m_lines.RemoveAll();
  m_netPrices.clear();
  RefreshTotals();
  RefreshLines();
  SetStatus(status);
  return TRUE;
}

void CInvoiceDlg::OnPayAmount() {
  if (!HasSale()) return;
  int id = 0;
  StoreAndClear(TRUE, id);
}

void CInvoiceDlg::OnPayAndPrint() {
  if (!HasSale()) return;
  int id = 0;
  if (!StoreAndClear(FALSE, id)) return;
  if (m_nTransactionKind == kEstimate) return;

  CAppData* app = GetAppData();
  if (app->m_bPrintToServer) {
    // The server must hold the invoice before it can print it.
    CDownloadProgressDlg runner(nullptr);
    SyncUploadInvoice(*app, static_cast<short>(id), &runner);
    BuildInvoiceHtml(static_cast<short>(id), &runner);
    runner.Run();
  } else {
    BuildInvoiceHtml(static_cast<short>(id), nullptr);
  }
}

void CInvoiceDlg::OnSaveQuery() {
  if (!HasSale()) {
    CBaseDlg::OnCmdOK();
    return;
  }
  switch (::MessageBoxW(GetSafeHwnd(), u"Save record?", u"Invoice", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      OnPayAmount();
      break;
    case IDNO:
      EndDialog(IDOK);
      break;
    default:
      break;
  }
}
