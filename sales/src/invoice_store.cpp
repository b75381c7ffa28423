// The invoice screen's command-bar buttons: store the sale as paid in full,
// store and print it, or leave the screen (asking first when a sale is on
// it). A stored document waits in its table, status 1, for the upload.
#include "app/appdata.h"
#include "app/table_walk.h"
#include "sales/invoice_dlg.h"
#include "sales/invoice_print.h"
#include "sales/receive_payment_dlg.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "store/document_status.h"
#include "store/record_write.h"
#include "store/stored_again.h"

namespace {

// The payments taken against an invoice follow it to the local id it is
// stored under now, so that they still count against it and go up naming
// it. A payment of a customer the invoice is no longer for lets it go: it
// is not that customer's to pay.
BOOL MovePaymentsToInvoice(CAppData& app, short sFromId, const CSalesRecord& invoice) {
  CReceivePaymentArray payments;
  LoadPaymentsByField(app.m_receivePaymentTable, payments, PAYMENT_INVOICE_LOCAL_ID, sFromId);
  return FollowOrLetGo(
      app.m_receivePaymentTable, payments, PAYMENT_INVOICE_LOCAL_ID, invoice.GetShortValue(SALES_PDAID),
      [&](const CReceivePaymentRecord& payment) {
        return IsCustomersInvoice(app, invoice, payment.GetStringValue(PAYMENT_CUSTOMER));
      },
      [](CReceivePaymentRecord& payment) {
        payment.SetShortById(PAYMENT_INVOICE_LOCAL_ID, 0);
        payment.SetStringById(PAYMENT_INVOICE_TXN_ID, u"");
      });
}

}  // namespace

// A new invoice still under the number its header proposed takes the next
// one when a held invoice carries it already (a run on the screen brought
// another handheld's of that number): stored, printed and sent under it,
// it would be a second invoice of one number.
void CInvoiceDlg::ProposeFreeNumber() {
  CAppData* app = GetAppData();
  if (m_nReplacedId >= 0 || m_strProposedNumber.IsEmpty() ||
      m_invoice.GetStringValue(SALES_REF_ID) != m_strProposedNumber)
    return;
  CSalesRecord held;
  for (int tries = 0; tries < 100 && app->m_salesTable.FindByString(&held, SALES_REF_ID, m_strProposedNumber, TRUE);
       ++tries)
    m_strProposedNumber = app->NextInvoiceNumber();
  m_invoice.SetStringById(SALES_REF_ID, m_strProposedNumber);
}

BOOL CInvoiceDlg::HasSale() {
  if (m_grid.GetRowCount() < 2) return FALSE;
  return !m_grid.GetItemText(1, kColName).IsEmpty();
}

// Fills the document of the mode for storing; the local id goes to nId and
// the status text to strStatus.
BOOL CInvoiceDlg::PrepareDocument(BOOL bStoreButton, int& nId, CString& strStatus) {
  if (m_nTransactionKind == kEstimate) {
    m_estimate.SetDoubleById(ESTIMATE_TOTAL_TO_PAY, m_dTotal);
  } else {
    m_invoice.SetDoubleById(SALES_TOTAL_TO_PAY, m_dTotal);
    const double total = m_invoice.GetDoubleValue(SALES_TOTAL_TO_PAY);
    m_invoice.SetDoubleById(SALES_CASH, total);
    if (bStoreButton) {
      m_invoice.SetDoubleById(SALES_CASH_BOX, 0);
      m_invoice.SetDoubleById(SALES_VISA_BOX, 0);
      m_invoice.SetDoubleById(SALES_NET_BOX, total);
    }
  }
  if (m_nTransactionKind == kInvoice) ProposeFreeNumber();
  CTxnRecord& doc = Document();
  doc.m_items.RemoveAll();
  doc.m_items.Append(m_lines);
  strStatus.Format(u"Amount: %.2f", doc.GetDoubleValue(DocumentProp(ESTIMATE_TOTAL_TO_PAY, SALES_TOTAL_TO_PAY)));
  nId = GetAppData()->NextTransactionId();
  doc.SetShortById(DocumentProp(ESTIMATE_PDAID, SALES_PDAID), static_cast<short>(nId));
  doc.SetShortById(DocumentProp(ESTIMATE_STATUS, SALES_STATUS), DOC_LOCAL);
  // A refused document stored again waits as a new one; its old refusal
  // is no word about it any more.
  doc.SetStringById(DocumentProp(ESTIMATE_ERROR, SALES_ERROR), u"");
  doc.SetBoolById(DocumentProp(ESTIMATE_HAS_ERROR, SALES_HAS_ERROR), FALSE);
  doc.m_bValid = TRUE;
  return TRUE;
}

BOOL CInvoiceDlg::SaveDocument() {
  CAppData* app = GetAppData();
  m_keypad.EndEditQuietly();
  const BOOL estimate = m_nTransactionKind == kEstimate;
  CTable& table = estimate ? static_cast<CTable&>(app->m_estimateTable) : app->m_salesTable;
  const WORD idProp = estimate ? WORD{ESTIMATE_PDAID} : WORD{SALES_PDAID};
  const WORD statusProp = estimate ? WORD{ESTIMATE_STATUS} : WORD{SALES_STATUS};
  // A document the server holds (an invoice opened from its list, or one
  // sent while it was on the screen) would go up again as a second one.
  if (m_nReplacedId >= 0 && RefuseStoringAgain(GetSafeHwnd(), table, idProp, statusProp,
                                               static_cast<short>(m_nReplacedId), estimate ? u"estimate" : u"invoice"))
    return FALSE;
  BOOL added = FALSE;
  // The new row and the going of the row it replaces land together: a kill
  // between them would leave both waiting for upload, the sale sent twice.
  CRecordWrite write;
  if (estimate) {
    added = app->m_estimateTable.AddRecord(&m_estimate);
  } else {
    m_invoice.SetDoubleById(SALES_BALANCE, m_invoice.GetDoubleValue(SALES_TOTAL_TO_PAY));
    added = app->m_salesTable.AddRecord(&m_invoice);
  }
  // Only once the new row is written does the row it replaces go.
  if (added && m_nReplacedId >= 0) {
    const short oldId = static_cast<short>(m_nReplacedId);
    table.DeleteWhereShort(idProp, oldId);
    CLineItemTable lines;
    lines.DeleteWhereShort(LINE_DOC_ID, oldId);
    if (!estimate)
      added = MovePaymentsToInvoice(*app, oldId, m_invoice);
  }
  if (!write.Finish(added)) {
    // The document stays on the screen, and a stored row it replaces stays.
    ::MessageBoxW(GetSafeHwnd(), u"add error!", NULL, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_nReplacedId = -1;
  m_strProposedNumber.Empty();
  ForgetHeldTaxItem();

  m_grid.SetRowCount(1);
  m_grid.Refresh();
  if (m_nTransactionKind == kEstimate) {
    m_estimate.ClearValues();
    m_estimate.m_items.RemoveAll();
  } else {
    m_invoice.ClearValues();
    m_invoice.m_items.RemoveAll();
    if (!app->m_strStaffId.IsEmpty()) {
      m_invoice.SetStringById(SALES_STAFF_ID, app->m_strStaffId);
      m_invoice.SetStringById(SALES_STAFF_NAME, app->m_strStaffName);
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
  if (!m_keypad.TakeEdit()) return;
  if (!HasSale()) {
    RefreshLines();  // the entry row's editor again
    return;
  }
  int id = 0;
  StoreAndClear(TRUE, id);
}

void CInvoiceDlg::OnPayAndPrint() {
  if (!m_keypad.TakeEdit()) return;
  if (!HasSale()) {
    RefreshLines();
    return;
  }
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
  if (!m_keypad.TakeEdit()) return;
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
