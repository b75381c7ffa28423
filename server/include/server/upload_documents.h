// The uploads of the local documents other than invoices and stock
// transfers (kinds 17 to 27 but 22 and 23): one request per waiting or
// refused document, the outcome written back into it; a document whose
// answer was lost stays as it was sent, for its resend. A routine answers 0
// when it cannot begin (the log-on failed). Otherwise bills, bill payments,
// check register entries, received payments and payments to deposit answer
// what the call of their last document left, so that a lost link stops the
// uploads that depend on them; the other kinds answer 1.
#pragma once

#include "server/sync_progress_dlg.h"

int UploadBills(CSyncRun& dlg, short sUnused);
int UploadEstimates(CSyncRun& dlg, short sUnused);
int UploadPurchaseOrders(CSyncRun& dlg, short sUnused);
int UploadCreditCardCharges(CSyncRun& dlg, short sUnused);
int UploadChecks(CSyncRun& dlg, short sUnused);
int UploadBillPayments(CSyncRun& dlg, short sUnused);
int UploadCheckRegister(CSyncRun& dlg, short sUnused);
int UploadReceivedPayments(CSyncRun& dlg, short sUnused);
int UploadPaymentsToDeposit(CSyncRun& dlg, short sUnused);

void RegisterDocumentUploads(CSyncRoutines& routines);
