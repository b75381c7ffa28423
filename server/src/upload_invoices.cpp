// Invoice upload: command 120 with the header and one list per line; the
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

#include "soapH.h"

#include <vector>

namespace {

constexpr int kCmdUploadInvoice = 120;
constexpr WORD kPdaId = 0x72;
constexpr WORD kStatus = 0x7f;
constexpr WORD kRefId = 0x71;
constexpr WORD kError = 0x73;
constexpr WORD kHasError = 0x74;

// The fields an accepted upload takes from the server, in this order.
constexpr WORD kReplyFields[] = {0x85, 0x71, 0x86, 0x80, 0x81, 0x84, 0x83, 0x82, 0x8e, 0x8d};

// On a "QuickBook" back end a price without tax included travels net of
// an active tax code's rate.
void ApplyLinePriceRule(CAppData& app, CLineItemRecord& line) {
  if (!app.IsQuickBookBackEnd() || line.GetBoolValue(0x6f)) return;
  CTaxCodeRecord taxCode;
  taxCode.m_bValid = FALSE;
  app.m_taxCodeTable.FindByString(&taxCode, 0x51, line.GetStringValue(0x6c), TRUE);
  if (!taxCode.m_bValid || !taxCode.GetBoolValue(0xcd)) return;
  double price = line.GetDoubleValue(0x67) * 100.0 / (taxCode.GetDoubleValue(0xcb) + 100.0);
  line.SetDoubleById(0x67, price);
}

}  // namespace

BOOL SendInvoice(CAppData& app, CSalesRecord& invoice, BOOL* pStatus) {
  CServerCall call;
  call.request.command = kCmdUploadInvoice;
  call.request.intPara1 = invoice.GetShortValue(kPdaId);
  RecordToNameValues(&invoice, &call.request.confPara1);
  for (int i = 0; i < invoice.m_items.GetSize(); ++i) {
    CLineItemRecord line;
    line = invoice.m_items[i];
    ApplyLinePriceRule(app, line);
    CNameValueList list;
    RecordToNameValues(&line, &list);
    call.request.confsPara1.Add(list);
  }

  BOOL ok = ExecuteCall(app, call, FALSE);
  if (ok) {
    invoice.SetShortById(kStatus, DOC_SENT);
    if (call.replyMessage != nullptr && call.replyMessage->confPara1 != nullptr) {
      TakeReplyFields(call.replyMessage->confPara1, invoice, kReplyFields, std::size(kReplyFields));
      invoice.SetStringById(kError, u"");
      invoice.SetBoolById(kHasError, FALSE);
      app.GetLastInvoiceNumber(invoice.GetStringValue(kRefId));
    }
  } else {
    MarkUploadFailed(call, invoice, kStatus, kError, kHasError);
  }
  app.m_salesTable.SaveRecord(&invoice);
  if (pStatus != nullptr) *pStatus = call.status;
  return ok;
}

int UploadInvoice(CDownloadProgressDlg& dlg, short sInvoiceId) {
  CAppData& app = *GetAppData();
  dlg.SetStatusText(u"Uploading invoice...");
  CSalesRecord invoice;
  invoice.m_bValid = FALSE;
  app.m_salesTable.FindByShort(&invoice, kPdaId, sInvoiceId, TRUE);
  if (!invoice.m_bValid) return 0;
  if (invoice.GetShortValue(kStatus) == DOC_SENT) return 1;
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  BOOL status = FALSE;
  CString text;
  if (SendInvoice(app, invoice, &status)) {
    text.Format(u"Uploading invoice [%s] succeed!", static_cast<LPCTSTR>(invoice.GetStringValue(kRefId)));
    dlg.SetStatusText(text);
    return 1;
  }
  text.Format(u"Uploading invoice [%s] failed: %s", static_cast<LPCTSTR>(invoice.GetStringValue(kRefId)),
              static_cast<LPCTSTR>(invoice.GetStringValue(kError)));
  dlg.SetStatusText(text);
  return status;
}

int UploadAllInvoices(CDownloadProgressDlg& dlg, short /*sUnused*/) {
  CAppData& app = *GetAppData();
  dlg.SetStatusText(u"Uploading all local invoice...");
  std::vector<CSalesRecord> invoices;
  std::vector<CSalesRecord> failed;
  CCeDBProp waiting(kStatus, CEVT_I2);
  waiting.SetShort(DOC_LOCAL);
  LoadDocumentsByField(app.m_salesTable, invoices, waiting);
  CCeDBProp failedBefore(kStatus, CEVT_I2);
  failedBefore.SetShort(DOC_UPLOAD_FAILED);
  LoadDocumentsByField(app.m_salesTable, failed, failedBefore);
  invoices.insert(invoices.end(), failed.begin(), failed.end());

  const int count = static_cast<int>(invoices.size());
  if (count == 0) return 1;
  const BOOL printEach = app.m_bInvoiceAutoPrint && app.m_bPrintToServer;
  dlg.SetProgressRange(printEach ? 2 * count : count);
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  for (int i = 0; i < count; ++i) {
    dlg.StepProgress();
    CSalesRecord invoice;
    invoice = invoices[static_cast<size_t>(i)];
    CString text;
    text.Format(u"Uploading invoice [%s] %d/%d", static_cast<LPCTSTR>(invoice.GetStringValue(kRefId)), i + 1, count);
    dlg.SetStatusText(text);
    if (SendInvoice(app, invoice, nullptr)) {
      text.Format(u"Uploading invoice [%s] succeed!", static_cast<LPCTSTR>(invoice.GetStringValue(kRefId)));
      dlg.SetStatusText(text);
      if (printEach) {
        text.Format(u"Printing invoice [%s]", static_cast<LPCTSTR>(invoice.GetStringValue(kRefId)));
        dlg.SetStatusText(text);
        // On the run that is going, not in a second progress dialog opened
        // from this worker.
        PrintInvoiceOnServer(dlg, invoice.GetShortValue(kPdaId));
      }
    } else {
      // A refused invoice waits for the next run; the others and the rest
      // of the run still go.
      text.Format(u"Uploading invoice [%s] failed: %s", static_cast<LPCTSTR>(invoice.GetStringValue(kRefId)),
                  static_cast<LPCTSTR>(invoice.GetStringValue(kError)));
      dlg.SetStatusText(text);
    }
    if (printEach) dlg.StepProgress();
  }
  return 1;
}

void RegisterInvoiceUploads(CSyncRoutines& routines) {
  routines.Wire(SYNC_UPLOAD_INVOICE, &UploadInvoice);
  routines.Wire(SYNC_UPLOAD_ALL_INVOICES, &UploadAllInvoices);
  routines.Wire(SYNC_PRINT_INVOICE, &PrintInvoiceOnServer);
}
