/*
 * Asks the server to print an invoice it already holds: the stored record is found by its local
 * id, must be marked sent, and goes into the request by its reference id with three print settings
 * from the application state. Returns 0 when no request was made.
 */
#include "server/upload_print.h"

#include "app/appdata.h"
#include "mfc/winapp.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "store/layouts_documents.h"
#include "server/upload_chains.h"

int PrintInvoiceOnServer(CSyncRun& dlg, short sInvoiceId) {
  CAppData& app = *GetAppData();
  CSalesRecord invoice;
  // Cleared first because the lookup's result is not used: only this flag tells whether a record
  // was found.
  invoice.m_bValid = FALSE;
  app.m_salesTable.FindByShort(&invoice, SALES_PDAID, sInvoiceId, TRUE);
  if (!invoice.m_bValid) return 0;
  dlg.SetStatusText(u"Printing invoice...");
  const CField* status = invoice.FindField(SALES_STATUS);
  if (status == nullptr || status->m_sValue != DOC_SENT) {
    AfxMessageBox(u"Please upload transaction to server first!", MB_OK);
    return 0;
  }
  if (!EnsureLoggedOn(app, FALSE)) return 0;
  CString text;
  text.Format(u"Printing invoice [%s]", static_cast<LPCTSTR>(invoice.GetStringValue(SALES_REF_ID)));
  dlg.SetStatusText(text);

  CParaList request;
  request.command = CMD_PRINT_INVOICE;
  request.strPara1 = invoice.GetStringValue(SALES_REF_ID);
  request.boolPara1 = app.m_bPrintBackground & 0xFF;
  request.boolPara2 = app.m_bPrintSelectPrint & 0xFF;
  request.boolPara3 = app.m_bPrintPreview & 0xFF;
  // A refusal is reported by the executor and does not stop the run.
  CallServer(app, request);
  return 1;
}
