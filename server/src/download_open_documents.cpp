// The open purchase order and open invoice downloads: a list of numbers,
// then one detail request per document the handheld does not hold (and per
// held document that nothing here works on, for what is left of it), and a
// deletion pass for the documents the server no longer lists as open.
#include "app/appdata.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/sync_progress_dlg.h"
#include "store/answer_wait.h"
#include "store/record_write.h"

#include "download_documents_common.h"

namespace {

using docsync::Bracketed;

// What differs between the two downloads.
struct OpenDocumentKind {
  int listCommand;
  int detailCommand;
  WORD docIdProp;
  WORD statusProp;
  WORD numberProp;
  const TCHAR* first;      // "Downloading open PO..."
  const TCHAR* retrieving;
  const TCHAR* sizeFormat;
  const TCHAR* noun;       // "PO", "Invoice"
  const TCHAR* updating;
  // Brings a held document up to the server's copy where nothing here
  // works on it; null: a held document is left as it is.
  void (*refreshHeld)(CAppData&, const CString& number, const CRecord& held);
};

// Whether work here is not yet in the server's copy of a held order: the
// order's own upload, or a bill against it that the server has not taken.
BOOL IsOrderWorkedOnHere(CAppData& app, const CRecord& order) {
  CAnswerWaitTable waits;
  const short id = order.GetShortValue(PO_PDAID);
  if (order.GetShortValue(PO_STATUS) != DOC_SENT || waits.Holds(app.m_purchaseOrderTable, id)) return TRUE;
  CBillArray bills;
  app.m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, id);
  for (INT_PTR i = 0; i < bills.GetSize(); ++i) {
    if (bills[i].GetShortValue(BILL_STATUS) != DOC_SENT ||
        waits.Holds(app.m_billTable, bills[i].GetShortValue(BILL_PDAID)))
      return TRUE;
  }
  return FALSE;
}

// A held order that nothing here works on takes the server's copy: what is
// left of it after the bills of every handheld, another's too. The bills
// sent from here are in that copy already, so they let go of the order
// rather than count against it twice. The order keeps its local id.
void RefreshHeldOrder(CAppData& app, const CString& number, const CRecord& held) {
  if (IsOrderWorkedOnHere(app, held)) return;
  CPurchaseOrderRecord copy;
  const auto readLines = [](const ns1__ParaList* reply, CPurchaseOrderRecord& record) {
    docsync::ReadItemLines(reply, record.m_items);
  };
  // Not had now: the held copy stays until the next refresh. Numbers are
  // for people: another handheld's order may go by the same one, and only
  // the server's copy of this very order is taken.
  if (!docsync::FetchDetail(app, CMD_OPEN_PO_DETAIL, number, copy, readLines)) return;
  const CString txnId = held.GetStringValue(PO_TXN_ID);
  if (txnId.IsEmpty() || copy.GetStringValue(PO_TXN_ID) != txnId) return;
  const short id = held.GetShortValue(PO_PDAID);
  copy.SetShortById(PO_PDAID, id);
  copy.SetShortById(PO_STATUS, DOC_SENT);
  CBillArray bills;
  app.m_billTable.LoadByField(bills, BILL_PO_LOCAL_ID, id);
  CRecordWrite write;
  BOOL stored = write.Begun();
  for (INT_PTR i = 0; stored && i < bills.GetSize(); ++i) {
    bills[i].SetShortById(BILL_PO_LOCAL_ID, 0);
    stored = app.m_billTable.SaveRecord(&bills[i]);
  }
  write.Finish(stored && app.m_purchaseOrderTable.SaveRecord(&copy));
}

// The received payments stored here against an invoice.
WORD LoadPaymentsOfInvoice(CAppData& app, CReceivePaymentArray& payments, short sInvoiceId) {
  CCeDBProp value(PAYMENT_INVOICE_LOCAL_ID, CEVT_I2);
  value.SetShort(sInvoiceId);
  return LoadAllEqual<CReceivePaymentRecord>(app.m_receivePaymentTable, payments, value);
}

// Whether work here is not yet in the server's copy of a held invoice: the
// invoice's own upload, or a payment on it that the server has not taken.
BOOL IsInvoiceWorkedOnHere(CAppData& app, const CRecord& invoice) {
  CAnswerWaitTable waits;
  const short id = invoice.GetShortValue(SALES_PDAID);
  if (invoice.GetShortValue(SALES_STATUS) != DOC_SENT || waits.Holds(app.m_salesTable, id)) return TRUE;
  CReceivePaymentArray payments;
  LoadPaymentsOfInvoice(app, payments, id);
  for (INT_PTR i = 0; i < payments.GetSize(); ++i) {
    if (payments[i].GetShortValue(PAYMENT_STATUS) != DOC_SENT ||
        waits.Holds(app.m_receivePaymentTable, payments[i].GetShortValue(PAYMENT_PDAID)))
      return TRUE;
  }
  return FALSE;
}

// A held invoice that nothing here works on takes the server's copy: its
// balance after the payments of every handheld, another's too, and its
// lines as the server has them. The payments sent from here are in that
// balance already, so they let go of the invoice rather than count against
// it twice. The invoice keeps its local id.
void RefreshHeldInvoice(CAppData& app, const CString& number, const CRecord& held) {
  if (IsInvoiceWorkedOnHere(app, held)) return;
  CSalesRecord copy;
  const auto readLines = [](const ns1__ParaList* reply, CSalesRecord& record) {
    docsync::ReadItemLines(reply, record.m_items);
  };
  // Not had now: the held copy stays until the next refresh. Only the
  // server's copy of this very invoice is taken, never another of its number.
  if (!docsync::FetchDetail(app, CMD_OPEN_INVOICE_DETAIL, number, copy, readLines)) return;
  const CString txnId = held.GetStringValue(SALES_TXN_ID);
  if (txnId.IsEmpty() || copy.GetStringValue(SALES_TXN_ID) != txnId) return;
  const short id = held.GetShortValue(SALES_PDAID);
  copy.SetShortById(SALES_PDAID, id);
  copy.SetShortById(SALES_STATUS, DOC_SENT);
  CReceivePaymentArray payments;
  LoadPaymentsOfInvoice(app, payments, id);
  CRecordWrite write;
  BOOL stored = write.Begun();
  for (INT_PTR i = 0; stored && i < payments.GetSize(); ++i) {
    payments[i].SetShortById(PAYMENT_INVOICE_LOCAL_ID, 0);
    stored = app.m_receivePaymentTable.SaveRecord(&payments[i]);
  }
  write.Finish(stored && app.m_salesTable.SaveRecord(&copy));
}

const OpenDocumentKind kOpenPO = {CMD_LIST_OPEN_PO, CMD_OPEN_PO_DETAIL, PO_PDAID, PO_STATUS, PO_NUMBER,
                                  u"Downloading open PO...", u"Retrieving open PO list",
                                  u"Open PO size: %d", u"PO", u"Updating open PO list", &RefreshHeldOrder};
const OpenDocumentKind kOpenInvoice = {
    CMD_LIST_OPEN_INVOICES, CMD_OPEN_INVOICE_DETAIL, SALES_PDAID, SALES_STATUS, SALES_REF_ID,
    u"Downloading open Invoice...", u"Retrieving open Invoice list", u"Open Invoice size: %d", u"Invoice",
    u"Updating open Invoice list", &RefreshHeldInvoice};

template <class TRecord>
int DownloadOpen(CSyncRun& dlg, CTable& table, const OpenDocumentKind& kind,
                 void (*store)(CAppData&, TRecord*), CString (*offerNumber)(CAppData&, LPCTSTR)) {
  CAppData& app = *GetAppData();
  const CString noun(kind.noun);
  dlg.SetStatusText(kind.first);
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  CServerCall list;
  list.request.command = kind.listCommand;
  docsync::CSeenKeys seen;
  dlg.SetStatusText(kind.retrieving);
  if (!ExecuteCall(app, list, TRUE)) return 0;

  const CStringArray& numbers = list.reply.keyPara1.idlist;
  const int n = static_cast<int>(numbers.GetSize());
  CString text;
  text.Format(kind.sizeFormat, n);
  dlg.SetStatusText(text);
  dlg.SetProgressRange(n + 2);

  for (int i = 0; i < n; ++i) {
    const CString number = numbers[i];
    dlg.StepProgress();
    dlg.SetStatusText(Bracketed(u"Processing " + noun + u" ", number, u""));
    // Whether it is held is all that is asked: a plain record of the
    // table's layout, so that its lines are not read.
    CRecord local(*table.GetLayout());
    if (table.FindByString(&local, kind.numberProp, number, TRUE)) {
      if (kind.refreshHeld != nullptr) kind.refreshHeld(app, number, local);
      dlg.SetStatusText(Bracketed(noun + u" ", number, u" processed"));
      seen.Add(number);
      continue;
    }
    dlg.SetStatusText(Bracketed(u"Downloading " + noun + u" ", number, u""));
    TRecord document;
    const auto readLines = [](const ns1__ParaList* reply, TRecord& record) {
      docsync::ReadItemLines(reply, record.m_items);
    };
    BOOL refusedNow = FALSE;
    if (!docsync::DownloadDetail(app, kind.detailCommand, number, kind.docIdProp, document, readLines, &refusedNow)) {
      dlg.SetStatusText(Bracketed(u"Cannot download " + noun + u" ", number, u""));
      // Left out alone; the others still come.
      if (refusedNow) dlg.NoteUnfitEntry(TRUE, Bracketed(noun + u" ", number, u""));
      continue;
    }
    const CString own = document.GetStringValue(kind.numberProp);
    offerNumber(app, own);
    seen.Add(own);
    document.SetShortValue(document.FindField(kind.statusProp), DOC_SENT);
    store(app, &document);
    dlg.SetStatusText(Bracketed(u"Add " + noun + u" ", own, u""));
  }

  dlg.SetStatusText(kind.updating);
  dlg.StepProgress();
  docsync::DeleteClosed(table, kind.numberProp, kind.statusProp, seen, [&](const CString& key) {
    dlg.SetStatusText(Bracketed(u"Delete closed " + noun + u" ", key, u""));
  });
  return 1;
}

void StorePO(CAppData& app, CPurchaseOrderRecord* record) { app.AddPurchaseOrder(record); }
void StoreSale(CAppData& app, CSalesRecord* record) { app.AddSale(record); }
CString OfferPONumber(CAppData& app, LPCTSTR number) { return app.GetLastPONumber(number); }
CString OfferInvoiceNumber(CAppData& app, LPCTSTR number) { return app.GetLastInvoiceNumber(number); }

}  // namespace

int CSyncRun::DownloadOpenPurchaseOrders() {
  return DownloadOpen<CPurchaseOrderRecord>(*this, GetAppData()->m_purchaseOrderTable, kOpenPO, StorePO,
                                            OfferPONumber);
}

int CSyncRun::DownloadOpenInvoices() {
  return DownloadOpen<CSalesRecord>(*this, GetAppData()->m_salesTable, kOpenInvoice, StoreSale, OfferInvoiceNumber);
}
