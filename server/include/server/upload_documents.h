// The uploads of the local documents but stock transfers, one loop driven by
// each kind's row (server/upload_kinds.h): one request per waiting or
// refused document, the outcome written back into it; a document whose
// answer was lost stays as it was sent, for its resend. A routine answers 0
// when it cannot begin (the log-on failed). Otherwise bills, bill payments,
// check register entries, received payments and payments to deposit answer
// what the call of their last document left, so that a lost link stops the
// uploads that depend on them; the other kinds answer 1.
#pragma once

#include "server/sync_progress_dlg.h"

#include <vector>

class CAppData;

// The customers or vendors (by their table's database type) made on the
// handheld and not on the server yet, read once for a run: a document that
// names one waits for it to go first.
class CWaitingNewNames {
 public:
  CWaitingNewNames(CAppData& app, DWORD dwDbType);
  // Letter case ignored, as the server takes names.
  BOOL Holds(const CString& name) const;

 private:
  std::vector<CString> m_names;
};

int UploadAllInvoices(CSyncRun& run, short sUnused);
int UploadBills(CSyncRun& run, short sUnused);
int UploadEstimates(CSyncRun& run, short sUnused);
int UploadPurchaseOrders(CSyncRun& run, short sUnused);
int UploadCreditCardCharges(CSyncRun& run, short sUnused);
int UploadChecks(CSyncRun& run, short sUnused);
int UploadBillPayments(CSyncRun& run, short sUnused);
int UploadCheckRegister(CSyncRun& run, short sUnused);
int UploadReceivedPayments(CSyncRun& run, short sUnused);
int UploadPaymentsToDeposit(CSyncRun& run, short sUnused);

// One invoice by its local id, through the same steps: 1 when it was sent
// now or before; 0 when it is missing, no log-on could be made or the
// server did not take it (a refusal that lets the run go on answers 1).
int UploadInvoice(CSyncRun& run, short sInvoiceId);
