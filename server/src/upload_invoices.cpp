// Invoice upload: CMD_UPLOAD_INVOICE with the header and one list per line; the
// server's number, transaction id and amounts come back into the invoice.
#include "server/upload_invoices.h"

#include "app/appdata.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "server/upload_print.h"
#include "server/upload_writeback.h"
#include "store/record_write.h"

#include "soapH.h"

#include <vector>

namespace {

// The fields an accepted upload takes from the server, in this order.
constexpr WORD kReplyFields[] = {SALES_APPLIED_AMOUNT, SALES_REF_ID,   SALES_BALANCE,   SALES_BILLING_ADD,
                                 SALES_DUE_DATE,       SALES_SUBTOTAL, SALES_TAX_TOTAL, SALES_TAX_PER,
                                 SALES_DATE,           SALES_TXN_ID};

// On a "QuickBook" back end a price without tax included travels net of
// an active tax code's rate.
void ApplyLinePriceRule(CAppData& app, CLineItemRecord& line) {
  // A line whose price includes tax keeps it, as does each line on another back end.
  if (!app.IsQuickBookBackEnd() || line.GetBoolValue(LINE_INCLUDE_VAT)) return;
  // The flag is cleared first because it alone tells, after the lookup, whether the code was
  // found. A missing or inactive tax code leaves the price as entered.
  CTaxCodeRecord taxCode;
  taxCode.m_bValid = FALSE;
  app.m_taxCodeTable.FindByString(&taxCode, LIST_FULLNAME, line.GetStringValue(LINE_TAX), TRUE);
  if (!taxCode.m_bValid || !taxCode.GetBoolValue(TAXCODE_ACTIVE)) return;
  // The rate is a percentage on top of the net price: 107.00 at a rate of 7 gives 107.00 * 100 /
  // 107 = 100.00, and a rate of 0 changes nothing.
  double price = line.GetDoubleValue(LINE_PRICE) * 100.0 / (taxCode.GetDoubleValue(TAXCODE_RATE) + 100.0);
  line.SetDoubleById(LINE_PRICE, price);
}

// What became of a refused or unanswered invoice, for the status line.
CString FailureText(CAppData& app, const CSalesRecord& invoice) {
  // The status is looked up in the table by local id, since SendInvoice returns FALSE both for a
  // refusal and for a missing answer. Only a refusal leaves its reason in SALES_ERROR.
  const short id = invoice.GetShortValue(SALES_PDAID);
  if (ShownDocumentStatus(app.m_salesTable, id, DOC_LOCAL) == DOC_ANSWER_LOST) return kNoAnswerYetText;
  return invoice.GetStringValue(SALES_ERROR);
}

}  // namespace

// Sends one invoice and writes the outcome back into both the record and the table. TRUE means the
// server accepted it; FALSE covers a refusal, a missing answer and a note that could not be made.
// The three pointers may be null. *pStatus is not written when the note fails, so the caller must
// set it beforehand.
BOOL SendInvoice(CAppData& app, CSalesRecord& invoice, BOOL* pStatus, CString* pUnfitText,
                 CDownloadedCopies* pCopies) {
  CServerCall call;
  call.request.command = CMD_UPLOAD_INVOICE;
  call.request.intPara1 = invoice.GetShortValue(SALES_PDAID);
  RecordToNameValues(&invoice, &call.request.confPara1);
  for (int i = 0; i < invoice.m_items.GetSize(); ++i) {
    CLineItemRecord line;
    // The price rule works on a copy, so the net price goes into the request alone and the invoice
    // saved below keeps the price the user entered.
    line = invoice.m_items[i];
    ApplyLinePriceRule(app, line);
    CNameValueList list;
    RecordToNameValues(&line, &list);
    call.request.confsPara1.Add(list);
  }

  // The note must stand before the call goes out. If the answer is then lost, the table still
  // shows that this invoice may have reached the server; if the note cannot be made, nothing is
  // sent.
  CUploadAnswerNote note(app.m_salesTable, invoice.GetShortValue(SALES_PDAID));
  if (!note.Noted()) return FALSE;
  BOOL ok = ExecuteCall(app, call, FALSE);
  if (pStatus != nullptr) *pStatus = call.status;
  // Without an answer the invoice stays as it was sent, for its resend.
  if (!note.Answered(call)) return FALSE;
  CRecordWrite write;
  if (ok) {
    // Acceptance alone makes the invoice sent, even when the reply brings no fields with it.
    invoice.SetShortById(SALES_STATUS, DOC_SENT);
    if (call.replyMessage != nullptr && call.replyMessage->confPara1 != nullptr) {
      const CString unfit =
          TakeReplyFields(call.replyMessage->confPara1, invoice, kReplyFields, std::size(kReplyFields));
      if (!unfit.IsEmpty() && pUnfitText != nullptr)
        *pUnfitText = UnfitReplyText(u"invoice", invoice.GetStringValue(SALES_TXN_ID), unfit);
      invoice.SetStringById(SALES_ERROR, u"");
      invoice.SetBoolById(SALES_HAS_ERROR, FALSE);
      // This has to follow TakeReplyFields, which may have replaced the local number with the
      // server's.
      app.GetLastInvoiceNumber(invoice.GetStringValue(SALES_REF_ID));
      // A batch passes in one set of copies for all its invoices; a single upload builds its own
      // here. Both look for copies by SALES_TXN_ID, so the reply fields must be in the invoice
      // already.
      if (pCopies != nullptr) {
        pCopies->DropFor(invoice);
      } else {
        CDownloadedCopies copies(app.m_salesTable, SALES_TXN_ID, SALES_STATUS);
        copies.DropFor(invoice);
      }
    }
  } else {
    MarkUploadFailed(call, invoice, SALES_STATUS, SALES_ERROR, SALES_HAS_ERROR);
  }
  // The note is settled only after the invoice is saved: if SaveRecord fails, && skips Settle and
  // the note stays open.
  write.Finish(app.m_salesTable.SaveRecord(&invoice) && note.Settle());
  return ok;
}

// Returns 1 for an invoice that is accepted or was sent earlier, and 0 when it is not found or
// there is no session. After a failed send it returns the status the call carried, or FALSE if no
// call was made.
int UploadInvoice(CSyncRun& dlg, short sInvoiceId) {
  CAppData& app = *GetAppData();
  dlg.SetStatusText(u"Uploading invoice...");
  CSalesRecord invoice;
  invoice.m_bValid = FALSE;
  app.m_salesTable.FindByShort(&invoice, SALES_PDAID, sInvoiceId, TRUE);
  if (!invoice.m_bValid) return 0;
  if (invoice.GetShortValue(SALES_STATUS) == DOC_SENT) return 1;
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  BOOL status = FALSE;
  CString text;
  CString unfit;
  if (SendInvoice(app, invoice, &status, &unfit)) {
    text.Format(u"Uploading invoice [%s] succeed!", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)));
    dlg.SetStatusText(text);
    if (!unfit.IsEmpty()) dlg.SetStatusText(unfit);
    return 1;
  }
  text.Format(u"Uploading invoice [%s] failed: %s", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)),
              static_cast<LPCTSTR>(FailureText(app, invoice)));
  dlg.SetStatusText(text);
  return status;
}

int UploadAllInvoices(CSyncRun& dlg, short /*sUnused*/) {
  CAppData& app = *GetAppData();
  dlg.SetStatusText(u"Uploading all local invoice...");
  std::vector<CSalesRecord> invoices;
  std::vector<CSalesRecord> failed;
  CCeDBProp waiting(SALES_STATUS, CEVT_I2);
  waiting.SetShort(DOC_LOCAL);
  LoadDocumentsByField(app.m_salesTable, invoices, waiting);
  CCeDBProp failedBefore(SALES_STATUS, CEVT_I2);
  failedBefore.SetShort(DOC_UPLOAD_FAILED);
  LoadDocumentsByField(app.m_salesTable, failed, failedBefore);
  // Refused invoices from earlier runs join the new ones, then PutResendsFirst orders the joined
  // list, so it must run after the insert.
  invoices.insert(invoices.end(), failed.begin(), failed.end());
  PutResendsFirst(app.m_salesTable, invoices);
  CDownloadedCopies copies(app.m_salesTable, SALES_TXN_ID, SALES_STATUS);

  const int count = static_cast<int>(invoices.size());
  // With nothing to send the run succeeds before the logon, so no session is needed.
  if (count == 0) return 1;
  const BOOL printEach = app.m_bInvoiceAutoPrint && app.m_bPrintToServer;
  // Printing doubles the steps: 3 invoices make a range of 6, one step at the top of each pass and
  // one at its end.
  dlg.SetProgressRange(printEach ? 2 * count : count);
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  for (int i = 0; i < count; ++i) {
    dlg.StepProgress();
    CSalesRecord invoice;
    invoice = invoices[static_cast<size_t>(i)];
    CString text;
    text.Format(u"Uploading invoice [%s] %d/%d", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)), i + 1,
                count);
    dlg.SetStatusText(text);
    CString unfit;
    if (SendInvoice(app, invoice, nullptr, &unfit, &copies)) {
      text.Format(u"Uploading invoice [%s] succeed!", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)));
      dlg.SetStatusText(text);
      if (!unfit.IsEmpty()) dlg.SetStatusText(unfit);
      if (printEach) {
        text.Format(u"Printing invoice [%s]", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)));
        dlg.SetStatusText(text);
        // On the run that is going, not in a second progress dialog opened
        // from this worker.
        PrintInvoiceOnServer(dlg, invoice.GetShortValue(SALES_PDAID));
      }
    } else {
      // A refused invoice waits for the next run; the others and the rest
      // of the run still go.
      text.Format(u"Uploading invoice [%s] failed: %s", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)),
                  static_cast<LPCTSTR>(FailureText(app, invoice)));
      dlg.SetStatusText(text);
    }
    // The second step is taken for a failed invoice too, although nothing was printed, so that the
    // bar still reaches its end.
    if (printEach) dlg.StepProgress();
  }
  // Refused invoices do not change this result; they are reported in the status line only. A
  // missing session is what returns 0.
  return 1;
}

// The routines share one signature, which is why UploadAllInvoices takes a short it does not use.
void RegisterInvoiceUploads(CSyncRoutines& routines) {
  routines.Wire(SYNC_UPLOAD_INVOICE, &UploadInvoice);
  routines.Wire(SYNC_UPLOAD_ALL_INVOICES, &UploadAllInvoices);
  routines.Wire(SYNC_PRINT_INVOICE, &PrintInvoiceOnServer);
}
