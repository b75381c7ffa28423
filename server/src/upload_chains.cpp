// The upload chains, the pending check behind them and the sent checks.
#include "server/upload_chains.h"

#include "app/appdata.h"
#include "server/sync_jobs.h"
#include "server/upload_stock_transfers.h"

namespace {

BOOL HasRowsWithStatus(CTable& table, WORD wStatusProp, short status) {
  CCeDBProp value(wStatusProp, CEVT_I2);
  value.SetShort(status);
  CDWordArray ids;
  return table.FindIdsWhere(ids, value) > 0;
}

int RunPendingChain(CAppData& app, CDownloadProgressDlg* pDlg, int (*dependency)(CAppData&, CDownloadProgressDlg*),
                    int kind, int (*refresh)(CAppData&, CDownloadProgressDlg*)) {
  if (dependency != nullptr && dependency(app, pDlg) == 0) return 0;
  int result = RunSyncJob(app, kind, pDlg, 0, 0, nullptr);
  if (result == 0) return 0;
  return refresh != nullptr ? refresh(app, pDlg) : result;
}

// One chain: pending documents first, then its dependency, its own kind and
// the refresh of the open documents.
int RunChain(CAppData& app, CDownloadProgressDlg* pDlg, CTable& table, WORD wStatusProp,
             int (*dependency)(CAppData&, CDownloadProgressDlg*), int kind,
             int (*refresh)(CAppData&, CDownloadProgressDlg*)) {
  if (!HasPendingDocuments(table, wStatusProp)) return 1;
  return RunPendingChain(app, pDlg, dependency, kind, refresh);
}

// The first row with a non-empty text in the given property and status 2.
BOOL HasSentDocument(CTable& table, WORD wTextProp, WORD wStatusProp) {
  if (!table.Open(0) || table.HasRows() == 0) return FALSE;
  CRecord* layout = table.GetLayout();
  for (DWORD index = 0; index < table.HasRows(); ++index) {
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

BOOL HasPendingDocuments(CTable& table, WORD wStatusProp) {
  return HasRowsWithStatus(table, wStatusProp, DOC_LOCAL) || HasRowsWithStatus(table, wStatusProp, DOC_UPLOAD_FAILED);
}

int UploadPendingEstimates(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_estimateTable, ESTIMATE_STATUS, nullptr, SYNC_UPLOAD_ESTIMATES, nullptr);
}

int UploadPendingInvoices(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_salesTable, SALES_STATUS, nullptr, SYNC_UPLOAD_ALL_INVOICES, nullptr);
}

int UploadPendingPurchaseOrders(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_purchaseOrderTable, PO_STATUS, nullptr, SYNC_UPLOAD_PURCHASE_ORDERS, nullptr);
}

int UploadPendingBills(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_billTable, BILL_STATUS, &UploadPendingPurchaseOrders, SYNC_UPLOAD_BILLS,
                  &SyncDownloadOpenPurchaseOrders);
}

int UploadPendingChecks(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_checkTable, BANKING_STATUS, nullptr, SYNC_UPLOAD_CHECKS, nullptr);
}

int UploadPendingCheckRegister(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_checkRegisterTable, REGISTER_STATUS, nullptr, SYNC_UPLOAD_CHECK_REGISTER, nullptr);
}

int UploadPendingCreditCardCharges(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_cardChargeTable, BANKING_STATUS, nullptr, SYNC_UPLOAD_CARD_CHARGES, nullptr);
}

// A transfer left half applied counts as pending too.
int UploadPendingIncomingStock(CAppData& app, CDownloadProgressDlg* pDlg) {
  if (!HasPendingTransfers(app.m_incomingTable)) return 1;
  return RunPendingChain(app, pDlg, nullptr, SYNC_UPLOAD_INCOMING, nullptr);
}

int UploadPendingOutgoingStock(CAppData& app, CDownloadProgressDlg* pDlg) {
  if (!HasPendingTransfers(app.m_outgoingTable)) return 1;
  return RunPendingChain(app, pDlg, nullptr, SYNC_UPLOAD_OUTGOING, nullptr);
}

int UploadPendingReceivedPayments(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_receivePaymentTable, PAYMENT_STATUS, &UploadPendingInvoices,
                  SYNC_UPLOAD_RECEIVED_PAYMENTS, &SyncDownloadOpenInvoices);
}

int UploadPendingBillPayments(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_billPaymentTable, BILLPAY_STATUS, &UploadPendingBills, SYNC_UPLOAD_BILL_PAYMENTS,
                  &SyncDownloadUnpaidBills);
}

int UploadPendingPaymentsToDeposit(CAppData& app, CDownloadProgressDlg* pDlg) {
  return RunChain(app, pDlg, app.m_paymentDepositTable, DEPOSIT_STATUS, &UploadPendingReceivedPayments,
                  SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, &SyncDownloadUndepositedPayments);
}

BOOL HasSentPurchaseOrders(CAppData& app) { return HasSentDocument(app.m_purchaseOrderTable, PO_NUMBER, PO_STATUS); }
BOOL HasSentReceivedPayments(CAppData& app) {
  return HasSentDocument(app.m_receivePaymentTable, PAYMENT_TXN_ID, PAYMENT_STATUS);
}
BOOL HasSentInvoices(CAppData& app) { return HasSentDocument(app.m_salesTable, SALES_REF_ID, SALES_STATUS); }
BOOL HasSentBills(CAppData& app) { return HasSentDocument(app.m_billTable, BILL_TXN_ID, BILL_STATUS); }
