// The uploads of the local documents other than invoices (kinds 17 to 27
// but 22 and 23): one request per waiting or failed document, the outcome
// written back into it. A routine answers 1 only when every document went
// through, so that the uploads depending on it do not run after a failure.
#pragma once

#include "server/sync_progress_dlg.h"

int UploadBills(CDownloadProgressDlg& dlg, short sUnused);
int UploadEstimates(CDownloadProgressDlg& dlg, short sUnused);
int UploadPurchaseOrders(CDownloadProgressDlg& dlg, short sUnused);
int UploadCreditCardCharges(CDownloadProgressDlg& dlg, short sUnused);
int UploadChecks(CDownloadProgressDlg& dlg, short sUnused);
int UploadBillPayments(CDownloadProgressDlg& dlg, short sUnused);
int UploadCheckRegister(CDownloadProgressDlg& dlg, short sUnused);
int UploadReceivedPayments(CDownloadProgressDlg& dlg, short sUnused);
int UploadPaymentsToDeposit(CDownloadProgressDlg& dlg, short sUnused);

void RegisterDocumentUploads(CSyncRoutines& routines);
