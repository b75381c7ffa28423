// The invoice uploads: one invoice by its local id (SYNC_UPLOAD_INVOICE)
// and every waiting or failed invoice (SYNC_UPLOAD_ALL_INVOICES), run on the synchronisation worker.
#pragma once

#include "server/sync_progress_dlg.h"

class CAppData;
class CDownloadedCopies;
class CSalesRecord;

// 1 when the invoice was sent now or before; 0 when it is missing, no
// log-on could be made or the server did not take it (a refusal that lets
// the run go on answers 1).
int UploadInvoice(CSyncRun& dlg, short sInvoiceId);
// 1 when every waiting invoice went through (or none waited); 0 when any
// failed, so that uploads that depend on invoices do not run after it.
int UploadAllInvoices(CSyncRun& dlg, short sUnused);

// Sends one invoice and writes the outcome back into its record and table.
// Returns the call's ok; *pStatus gets the call's status, *pUnfitText the
// status text of a reply value the invoice kept its own value for. The
// downloaded copies that give way are looked up in pCopies when given (one
// index for a run of many), else in the table.
BOOL SendInvoice(CAppData& app, CSalesRecord& invoice, BOOL* pStatus, CString* pUnfitText = nullptr,
                 CDownloadedCopies* pCopies = nullptr);

// Makes SYNC_UPLOAD_ALL_INVOICES and SYNC_UPLOAD_INVOICE run these routines.
void RegisterInvoiceUploads(CSyncRoutines& routines);
