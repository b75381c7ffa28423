// The upload chains: one per document kind, each uploading the kind's
// waiting documents (local or refused) after the documents they name and
// refreshing afterwards the open documents the upload changes, as the
// kind's row says (server/upload_kinds.h). With a
// progress dialog a chain only queues (and answers 1); without one every
// step is a run of its own and the chain stops at the first that fails.
// Also the pending-record readers and the sent-document checks.
#pragma once

#include "store/document_status.h"
#include "store/table.h"

#include <vector>

class CAppData;
class CDownloadProgressDlg;

// Every row whose property equals the value, documents with their lines,
// in the table's order for that property.
template <class TRecord>
WORD LoadDocumentsByField(CTable& table, std::vector<TRecord>& out, const CCeDBProp& value);

// At least one document with status 1 or 3 on the table's status property.
BOOL HasPendingDocuments(CTable& table, WORD wStatusProp);

// The chain of one document upload kind (server/upload_kinds.h).
int UploadPendingDocuments(CAppData& app, CDownloadProgressDlg* pDlg, int kind);
int UploadPendingEstimates(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingInvoices(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingPurchaseOrders(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingBills(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingChecks(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingCheckRegister(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingCreditCardCharges(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingIncomingStock(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingOutgoingStock(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingReceivedPayments(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingBillPayments(CAppData& app, CDownloadProgressDlg* pDlg);
int UploadPendingPaymentsToDeposit(CAppData& app, CDownloadProgressDlg* pDlg);

// A table already holds a document that the server knows (status 2 and
// its number or server id set).
BOOL HasSentPurchaseOrders(CAppData& app);
BOOL HasSentReceivedPayments(CAppData& app);
BOOL HasSentInvoices(CAppData& app);
BOOL HasSentBills(CAppData& app);

// ---- implementation of the reader template -----------------------------------

#include "mfc/winapp.h"

template <class TRecord>
WORD LoadDocumentsByField(CTable& table, std::vector<TRecord>& out, const CCeDBProp& value) {
  out.clear();
  if (!table.OpenFirst(value.GetIdent())) return 0;
  if (!table.GetDatabase().SeekFirstEqual(value)) return 0;
  for (;;) {
    TRecord record;
    if (!table.IsOpen()) break;
    CCeDBRecord row;
    if (!table.ReadCurrentRow(&row)) {
      AfxMessageBox(u"get current record error");
      break;
    }
    // The table's read hook loads the document's lines here.
    if (!table.ConvertCeRecord(&row, &record)) break;
    out.push_back(record);
    if (!table.GetDatabase().SeekNextEqual(value)) break;
  }
  return static_cast<WORD>(out.size());
}
