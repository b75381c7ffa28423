// The upload chains, the pending check behind them and the sent checks.
#include "server/upload_chains.h"

#include "app/appdata.h"
#include "server/sync_jobs.h"
#include "server/upload_kinds.h"

namespace {

BOOL HasRowsWithStatus(CTable& table, WORD wStatusProp, short status) {
  CCeDBProp value(wStatusProp, CEVT_I2);
  value.SetShort(status);
  CDWordArray ids;
  return table.FindIdsWhere(ids, value) > 0;
}

// One chain: the documents that the kind's documents name first, then the
// kind itself and the refresh of the open documents it changes.
int RunChain(CAppData& app, CDownloadProgressDlg* pDlg, int kind) {
  // The kind must have an upload row: the lookup's result is dereferenced at once.
  const DocumentUpload& upload = *FindDocumentUpload(kind);
  CTable& table = upload.table(app);
  // Half-sent documents count as pending only for the kinds whose row says so.
  const BOOL pending = HasPendingDocuments(table, upload.statusProp) ||
                       (upload.halfSent && HasRowsWithStatus(table, upload.statusProp, DOC_PARTIAL_SENT));
  // Nothing pending counts as success, and ends the chain before the kind it refers to is looked
  // at, even if documents of that kind wait.
  if (!pending) return 1;
  // The named documents go first because TakeReference in the upload loop copies their server ids,
  // and skips a document whose named one still waits. If kind A refers to kind B and both have
  // pending rows, the order is B's upload, B's refresh, A's upload, A's refresh. The recursion
  // needs references that form no circle.
  if (upload.reference.kind != 0 && RunChain(app, pDlg, upload.reference.kind) == 0) return 0;
  int result = RunSyncJob(app, kind, pDlg, 0, 0, nullptr);
  if (result == 0) return 0;
  // The refresh's result replaces the upload's, so a failed refresh fails the chain and skips the
  // accounts, although the documents went up.
  if (upload.refresh != nullptr) result = upload.refresh(app, pDlg);
  // The accounts the documents name hold new balances now. A run that
  // queues several chains fetches them once, after all of its uploads.
  if (result != 0 && upload.movesBalances && pDlg == nullptr) result = SyncDownloadAccounts(app, nullptr);
  return result;
}

// The first row with a non-empty text in the given property and status 2.
BOOL HasSentDocument(CTable& table, WORD wTextProp, WORD wStatusProp) {
  if (!table.Open(0) || table.HasRows() == 0) return FALSE;
  // The scan reads into the table's own layout record, so whatever that held before is
  // overwritten.
  CRecord* layout = table.GetLayout();
  for (DWORD index = 0; index < table.HasRows(); ++index) {
    // Without this a row that cannot be read would be judged by the values of the row before it;
    // cleared, its text is empty and it does not match.
    layout->ClearValues();
    if (table.GetDatabase().SeekToIndex(index)) {
      CCeDBRecord row;
      if (table.ReadCurrentRow(&row) && !table.ConvertCeRecord(&row, layout)) layout->ClearValues();
    }
    CField* text = layout->FindField(wTextProp);
    CField* status = layout->FindField(wStatusProp);
    if (text != nullptr && status != nullptr && !text->m_strValue.IsEmpty() && status->m_sValue == DOC_SENT)
      return TRUE;
  }
  return FALSE;
}

}  // namespace

// Refused documents count as well as new ones, matching the two statuses that SendAll loads, so a
// refused document is tried again on the next upload.
BOOL HasPendingDocuments(CTable& table, WORD wStatusProp) {
  return HasRowsWithStatus(table, wStatusProp, DOC_LOCAL) || HasRowsWithStatus(table, wStatusProp, DOC_UPLOAD_FAILED);
}

// Returns 0 when a step of the chain failed; a result other than 0 does not tell whether anything
// was pending.
int UploadPendingDocuments(CAppData& app, CDownloadProgressDlg* pDlg, int kind) { return RunChain(app, pDlg, kind); }

int UploadPendingEstimates(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_ESTIMATES);
}
int UploadPendingInvoices(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_ALL_INVOICES);
}
int UploadPendingPurchaseOrders(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_PURCHASE_ORDERS);
}
int UploadPendingBills(CAppData& app, CDownloadProgressDlg* pDlg) { return RunChain(app, pDlg, SYNC_UPLOAD_BILLS); }
int UploadPendingChecks(CAppData& app, CDownloadProgressDlg* pDlg) { return RunChain(app, pDlg, SYNC_UPLOAD_CHECKS); }
int UploadPendingCheckRegister(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_CHECK_REGISTER);
}
int UploadPendingCreditCardCharges(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_CARD_CHARGES);
}
int UploadPendingIncomingStock(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_INCOMING);
}
int UploadPendingOutgoingStock(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_OUTGOING);
}
int UploadPendingReceivedPayments(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_RECEIVED_PAYMENTS);
}
int UploadPendingBillPayments(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_BILL_PAYMENTS);
}
int UploadPendingPaymentsToDeposit(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
}

// The text property differs by table, and a row without it is passed over even when its status is
// DOC_SENT.
BOOL HasSentPurchaseOrders(CAppData& app) { return HasSentDocument(app.m_purchaseOrderTable, PO_NUMBER, PO_STATUS); }
BOOL HasSentReceivedPayments(CAppData& app) {
  return HasSentDocument(app.m_receivePaymentTable, PAYMENT_TXN_ID, PAYMENT_STATUS);
}
BOOL HasSentInvoices(CAppData& app) { return HasSentDocument(app.m_salesTable, SALES_REF_ID, SALES_STATUS); }
BOOL HasSentBills(CAppData& app) { return HasSentDocument(app.m_billTable, BILL_TXN_ID, BILL_STATUS); }
