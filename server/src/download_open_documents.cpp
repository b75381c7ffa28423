// The open purchase order and open invoice downloads: a list of numbers,
// then one detail request per document the handheld does not hold (and per
// held document that no upload here holds back, for what is left of it),
// and a deletion pass for the documents the server no longer lists as open.
#include "app/appdata.h"
#include "app/bill_order.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/sync_progress_dlg.h"
#include "store/answer_wait.h"
#include "store/record_write.h"

#include "download_documents_common.h"
#include "relink_brought_down.h"

namespace {

using docsync::Bracketed;

// How a held document is known in the server's copy, and the properties
// of the documents recorded here against it (an order's bills, an
// invoice's payments).
struct HeldDocumentLinks {
  WORD txnIdProp;
  WORD againstLinkProp;  // the held document's local id
  WORD againstStatusProp;
  WORD againstIdProp;
};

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
  // How a held document is brought up to the server's copy where nothing
  // here works on it; null: a held document is left as it is.
  const HeldDocumentLinks* held;
  // After the deletion pass; null: nothing more.
  void (*afterDeletion)(CAppData&);
};

// The documents stored here against the held one.
template <class TAgainst>
void LoadAgainst(CTable& against, const HeldDocumentLinks& links, short id, CArray<TAgainst, const TAgainst&>& out) {
  CCeDBProp value(links.againstLinkProp, CEVT_I2);
  value.SetShort(id);
  LoadAllEqual<TAgainst>(against, out, value);
}

// Whether the server's copy of a held document may not be what is held:
// its own upload waits, or an answer to one against it (a bill, a payment)
// was lost, so the copy may count it already. One against it that simply
// waits is not in the copy and counts against it as it did against the
// held one.
template <class TAgainst>
BOOL IsHeldBackHere(CTable& table, CTable& against, const OpenDocumentKind& kind, const CRecord& held) {
  const HeldDocumentLinks& links = *kind.held;
  CAnswerWaitTable waits;
  const short id = held.GetShortValue(kind.docIdProp);
  if (held.GetShortValue(kind.statusProp) != DOC_SENT || waits.Holds(table, id)) return TRUE;
  CArray<TAgainst, const TAgainst&> documents;
  LoadAgainst(against, links, id, documents);
  for (INT_PTR i = 0; i < documents.GetSize(); ++i)
    if (waits.Holds(against, documents[i].GetShortValue(links.againstIdProp))) return TRUE;
  return FALSE;
}

// A held document that no upload here holds back takes the server's copy:
// what is left of it after the bills or payments of every handheld,
// another's too, and its lines as the server has them. Those sent from here are in
// that copy already, so they let go of the document rather than count
// against it twice; those still waiting here keep counting against it.
// The document keeps its local id.
template <class TRecord, class TAgainst>
void RefreshHeld(CAppData& app, CTable& table, CTable& against, const OpenDocumentKind& kind, const CString& number,
                 const CRecord& held) {
  if (IsHeldBackHere<TAgainst>(table, against, kind, held)) return;
  const HeldDocumentLinks& links = *kind.held;
  TRecord copy;
  const auto readLines = [](const ns1__ParaList* reply, TRecord& record) {
    docsync::ReadItemLines(reply, record.m_items);
  };
  // Not had now: the held copy stays until the next refresh. Numbers are
  // for people: another handheld's document may go by the same one, and
  // only the server's copy of this very document is taken.
  if (!docsync::FetchHeldCopy(app, kind.detailCommand, number, held, links.txnIdProp, kind.docIdProp,
                              kind.statusProp, copy, readLines))
    return;
  CArray<TAgainst, const TAgainst&> documents;
  LoadAgainst(against, links, held.GetShortValue(kind.docIdProp), documents);
  CRecordWrite write;
  BOOL stored = write.Begun();
  for (INT_PTR i = 0; stored && i < documents.GetSize(); ++i) {
    if (documents[i].GetShortValue(links.againstStatusProp) != DOC_SENT) continue;
    documents[i].SetShortById(links.againstLinkProp, 0);
    stored = against.SaveRecord(&documents[i]);
  }
  write.Finish(stored && table.SaveRecord(&copy));
}

// The bills not yet on the server that were received against an order the
// server closed since: no order is held under their link any more. They go
// up on their own; sent against the closed order, the server would count
// what they received twice. An order deleted here that the server still
// has open comes down again under a new local id: its bills take that one.
// A bill whose answer is awaited stays as it was sent.
void LetGoOfClosedOrders(CAppData& app) {
  CAnswerWaitTable waits;
  for (short status : {DOC_LOCAL, DOC_UPLOAD_FAILED}) {
    CBillArray bills;
    app.m_billTable.LoadByField(bills, BILL_STATUS, status);
    for (INT_PTR i = 0; i < bills.GetSize(); ++i) {
      CBillRecord& bill = bills[i];
      if (bill.GetShortValue(BILL_PO_LOCAL_ID) <= 0 || waits.Holds(app.m_billTable, bill.GetShortValue(BILL_PDAID)))
        continue;
      if (FollowOrderOfBill(app, bill)) app.m_billTable.SaveRecord(&bill);
    }
  }
}

// A payment waiting here against an invoice deleted here keeps paying it
// when it comes down again.
void RelinkPaymentsOfInvoicesBroughtDownAgain(CAppData& app) {
  docsync::RelinkToBroughtDownAgain<CReceivePaymentRecord>(
      app.m_salesTable, SALES_PDAID, SALES_TXN_ID, app.m_receivePaymentTable,
      {PAYMENT_STATUS, PAYMENT_PDAID, PAYMENT_INVOICE_LOCAL_ID, PAYMENT_INVOICE_TXN_ID});
}

const HeldDocumentLinks kHeldOrder = {PO_TXN_ID, BILL_PO_LOCAL_ID, BILL_STATUS, BILL_PDAID};
const HeldDocumentLinks kHeldInvoice = {SALES_TXN_ID, PAYMENT_INVOICE_LOCAL_ID, PAYMENT_STATUS, PAYMENT_PDAID};

const OpenDocumentKind kOpenPO = {CMD_LIST_OPEN_PO, CMD_OPEN_PO_DETAIL, PO_PDAID, PO_STATUS, PO_NUMBER,
                                  u"Downloading open PO...", u"Retrieving open PO list",
                                  u"Open PO size: %d", u"PO", u"Updating open PO list", &kHeldOrder,
                                  &LetGoOfClosedOrders};
const OpenDocumentKind kOpenInvoice = {
    CMD_LIST_OPEN_INVOICES, CMD_OPEN_INVOICE_DETAIL, SALES_PDAID, SALES_STATUS, SALES_REF_ID,
    u"Downloading open Invoice...", u"Retrieving open Invoice list", u"Open Invoice size: %d", u"Invoice",
    u"Updating open Invoice list", &kHeldInvoice, &RelinkPaymentsOfInvoicesBroughtDownAgain};

// TAgainst: the kind of document recorded here against a held one.
template <class TRecord, class TAgainst>
int DownloadOpen(CSyncRun& dlg, CTable& table, CTable& against, const OpenDocumentKind& kind,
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
    if (number.IsEmpty()) {
      dlg.NoteUnfitEntry(TRUE, docsync::UnnamedEntry(i, u"open " + noun, u"number"));
      continue;
    }
    dlg.SetStatusText(Bracketed(u"Processing " + noun + u" ", number, u""));
    // Whether it is held is all that is asked: a plain record of the
    // table's layout, so that its lines are not read.
    CRecord local(*table.GetLayout());
    if (table.FindByString(&local, kind.numberProp, number, TRUE)) {
      if (kind.held != nullptr) RefreshHeld<TRecord, TAgainst>(app, table, against, kind, number, local);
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
    // A detail under another number, or none, would not be found by the
    // listed one next time and would come again beside this one.
    if (own != number) {
      dlg.SetStatusText(Bracketed(u"Cannot download " + noun + u" ", number, u""));
      dlg.NoteUnfitEntry(TRUE, Bracketed(noun + u" ", number, u""));
      continue;
    }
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
  if (kind.afterDeletion != nullptr) kind.afterDeletion(app);
  return 1;
}

void StorePO(CAppData& app, CPurchaseOrderRecord* record) { app.AddPurchaseOrder(record); }
void StoreSale(CAppData& app, CSalesRecord* record) { app.AddSale(record); }
CString OfferPONumber(CAppData& app, LPCTSTR number) { return app.GetLastPONumber(number); }
CString OfferInvoiceNumber(CAppData& app, LPCTSTR number) { return app.GetLastInvoiceNumber(number); }

}  // namespace

int CSyncRun::DownloadOpenPurchaseOrders() {
  CAppData& app = *GetAppData();
  return DownloadOpen<CPurchaseOrderRecord, CBillRecord>(*this, app.m_purchaseOrderTable, app.m_billTable, kOpenPO,
                                                         StorePO, OfferPONumber);
}

int CSyncRun::DownloadOpenInvoices() {
  CAppData& app = *GetAppData();
  return DownloadOpen<CSalesRecord, CReceivePaymentRecord>(*this, app.m_salesTable, app.m_receivePaymentTable,
                                                           kOpenInvoice, StoreSale, OfferInvoiceNumber);
}
