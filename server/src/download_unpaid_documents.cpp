// The unpaid bill, estimate and undeposited payment downloads: the list
// reply carries the documents themselves, matched with the local ones by
// the server's transaction id.
#include "app/appdata.h"
#include "app/invoice_payments.h"
#include "app/open_amount.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/sync_progress_dlg.h"
#include "store/answer_wait.h"
#include "store/record_write.h"

#include "download_documents_common.h"
#include "relink_brought_down.h"

#include <unordered_set>

namespace {

struct TxnDocumentKind {
  int listCommand;
  int detailCommand;
  WORD docIdProp;
  WORD statusProp;
  WORD txnIdProp;
  const TCHAR* first;
  const TCHAR* retrieving;
  const TCHAR* sizeFormat;  // null: no size text
  const TCHAR* lowerNoun;   // "bill", "estimate"
  const TCHAR* upperNoun;   // "Bill", "Estimate"
  const TCHAR* updating;
  // The held documents that the refresh leaves as they are; null: none.
  std::unordered_set<short> (*keptAsHeld)(CAppData&);
  // Beside those, the held documents that stay although the server no
  // longer lists them; null: none.
  std::unordered_set<short> (*keptUnlisted)(CAppData&);
  // After the deletion pass; null: nothing more.
  void (*afterDeletion)(CAppData&);
};

using docsync::Bracketed;

// The bills that a payment waiting for its answer names. The server may
// count that payment in what it lists, while here it counts against its
// bill until its resend is answered: such a bill stays as held, so that
// the payment is taken off once, by the resend's answer.
std::unordered_set<short> BillsOfPaymentsAwaitingAnswers(CAppData& app) {
  std::unordered_set<short> bills;
  CAnswerWaitTable waits;
  for (const short id : waits.Waiting(app.m_billPaymentTable)) {
    CBillPaymentRecord payment;
    if (app.m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, id, TRUE) &&
        payment.GetShortValue(BILLPAY_BILL_LOCAL_ID) != 0)
      bills.insert(payment.GetShortValue(BILLPAY_BILL_LOCAL_ID));
  }
  return bills;
}

// The sent bills of the orders still held: what an order has left open is
// its lines less what its bills took, so a bill paid in full stays while
// its order does, or the order would be offered whole again.
std::unordered_set<short> BillsOfHeldOrders(CAppData& app) {
  std::unordered_set<short> bills, orders, gone;
  ForEachInKeyOrder(app.m_billTable, BILL_PDAID, {BILL_PDAID, BILL_PO_LOCAL_ID}, [&](const CRecord& bill, DWORD) {
    const short order = bill.GetShortValue(BILL_PO_LOCAL_ID);
    if (order == 0 || gone.count(order) != 0) return;
    if (orders.count(order) == 0) {
      CPurchaseOrderRecord held;
      if (!app.m_purchaseOrderTable.FindByShort(&held, PO_PDAID, order, TRUE)) {
        gone.insert(order);
        return;
      }
      orders.insert(order);
    }
    bills.insert(bill.GetShortValue(BILL_PDAID));
  });
  return bills;
}

// A payment waiting here of a bill deleted here keeps paying it when it
// comes down again.
void RelinkPaymentsOfBillsBroughtDownAgain(CAppData& app) {
  docsync::RelinkToBroughtDownAgain<CBillPaymentRecord>(
      app.m_billTable, BILL_PDAID, BILL_TXN_ID, app.m_billPaymentTable,
      {BILLPAY_STATUS, BILLPAY_PDAID, BILLPAY_BILL_LOCAL_ID, BILLPAY_BILL_TXN_ID});
}

const TxnDocumentKind kUnpaidBill = {
    CMD_LIST_UNPAID_BILLS, CMD_UNPAID_BILL_DETAIL, BILL_PDAID, BILL_STATUS, BILL_TXN_ID,
    u"Downloading Unpaid bill...", u"Retrieving Unpaid bill list", u"Unpaid bill size: %d", u"bill", u"Bill",
    u"Updating Unpaid bill list", &BillsOfPaymentsAwaitingAnswers, &BillsOfHeldOrders,
    &RelinkPaymentsOfBillsBroughtDownAgain};
const TxnDocumentKind kEstimate = {
    CMD_LIST_ESTIMATES, CMD_ESTIMATE_DETAIL, ESTIMATE_PDAID, ESTIMATE_STATUS, ESTIMATE_TXN_ID,
    u"Downloading estimate...", u"Retrieving estimate list", nullptr, u"estimate", u"Estimate",
    u"Updating estimate list", nullptr, nullptr, nullptr};

// A bill the server knows already takes what the list says is still open
// on it: the payments that paid the rest have left the handheld once sent.
void RefreshHeld(CAppData&, CTable& table, const TxnDocumentKind&, CBillRecord& held, const CBillRecord& listed) {
  const double open = OpenAmount(listed.GetDoubleValue(BILL_AMOUNT), 0.0);
  if (held.GetShortValue(BILL_STATUS) != DOC_SENT || open == 0.0 || SameAmount(open, held.GetDoubleValue(BILL_AMOUNT)))
    return;
  held.SetDoubleById(BILL_AMOUNT, open);
  table.SaveRecord(&held);
}
// Bill lines: item lines up to the "-8" separator, expense lines after it.
void ReadBillLines(const ns1__ParaList* reply, CBillRecord& bill) {
  if (reply == nullptr || reply->__sizeconfsPara1 <= 0) return;
  const ns1__ConfigList* names = reply->confsPara1[0];
  BOOL expenses = FALSE;
  for (int i = 0; i < reply->__sizeconfsPara1; ++i) {
    if (reply->confsPara1[i] == nullptr) continue;
    CLineItemRecord line = docsync::ReadLine(reply->confsPara1[i], names);
    if (!expenses && line.GetStringValue(LINE_CODE).CompareNoCase(kExpenseSeparatorProductId) == 0) {
      expenses = TRUE;
      continue;
    }
    if (expenses) {
      bill.m_expenses.Add(line);
    } else {
      docsync::ZeroQuantityToOne(line);
      bill.m_items.Add(line);
    }
  }
}

void ReadLines(const ns1__ParaList* reply, CBillRecord& bill) { ReadBillLines(reply, bill); }
void ReadLines(const ns1__ParaList* reply, CEstimateRecord& estimate) {
  docsync::ReadItemLines(reply, estimate.m_items);
}
// An estimate the server holds takes the server's copy, lines and all, so
// that the list and an invoice made of it show it as it now stands there; it
// keeps its local id. Not had now: the held copy stays until the next run.
void RefreshHeld(CAppData& app, CTable& table, const TxnDocumentKind& kind, CEstimateRecord& held,
                 const CEstimateRecord&) {
  if (held.GetShortValue(kind.statusProp) != DOC_SENT) return;
  CEstimateRecord copy;
  const auto readLines = [](const ns1__ParaList* reply, CEstimateRecord& record) { ReadLines(reply, record); };
  if (docsync::FetchHeldCopy(app, kind.detailCommand, held.GetStringValue(kind.txnIdProp), held, kind.txnIdProp,
                             kind.docIdProp, kind.statusProp, copy, readLines))
    table.SaveRecord(&copy);
}

void Store(CAppData& app, CBillRecord* bill) { app.AddBill(bill); }
void Store(CAppData& app, CEstimateRecord* estimate) { app.AddEstimate(estimate); }

template <class TRecord>
int DownloadTxnDocuments(CSyncRun& dlg, CTable& table, const TxnDocumentKind& kind) {
  CAppData& app = *GetAppData();
  const CString lower(kind.lowerNoun), upper(kind.upperNoun);
  dlg.SetStatusText(kind.first);
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  CServerCall list;
  list.request.command = kind.listCommand;
  docsync::CSeenKeys seen;
  dlg.SetStatusText(kind.retrieving);
  if (!ExecuteCall(app, list, TRUE)) return 0;

  const ns1__ParaList* listReply = list.replyMessage;
  const int n = listReply != nullptr ? listReply->__sizeconfsPara1 : 0;
  if (kind.sizeFormat != nullptr) {
    CString text;
    text.Format(kind.sizeFormat, n);
    dlg.SetStatusText(text);
  }
  dlg.SetProgressRange(n + 2);
  const ns1__ConfigList* names = n > 0 ? listReply->confsPara1[0] : nullptr;
  docsync::CHeldIndex heldIndex(table, kind.txnIdProp);
  const std::unordered_set<short> kept =
      kind.keptAsHeld != nullptr ? kind.keptAsHeld(app) : std::unordered_set<short>();

  for (int i = 0; i < n; ++i) {
    dlg.StepProgress();
    const ns1__ConfigList* entry = listReply->confsPara1[i];
    if (entry == nullptr) continue;
    TRecord header;
    header.ClearValues();
    const bool fits = docsync::ListFits(entry, header, names != nullptr ? names : entry);
    const CString key = header.GetStringValue(kind.txnIdProp);
    if (key.IsEmpty()) {
      dlg.NoteUnfitEntry(TRUE, docsync::UnnamedEntry(i, lower, u"TxnID"));
      continue;
    }
    dlg.SetStatusText(Bracketed(u"Processing " + lower + u" ", key, u""));
    if (!fits) {
      // Neither taken nor a reason to let a held copy go.
      dlg.NoteUnfitEntry(TRUE, Bracketed(lower + u" ", key, u""));
      seen.Add(key);
      continue;
    }
    TRecord held;
    if (heldIndex.Find(key, held)) {
      if (kept.count(held.GetShortValue(kind.docIdProp)) == 0) RefreshHeld(app, table, kind, held, header);
      dlg.SetStatusText(Bracketed(upper + u" ", key, u" processed"));
      seen.Add(key);
      continue;
    }
    dlg.SetStatusText(Bracketed(u"Downloading " + lower + u" ", key, u""));
    TRecord document;
    const auto readLines = [](const ns1__ParaList* reply, TRecord& record) { ReadLines(reply, record); };
    BOOL refusedNow = FALSE;
    if (!docsync::DownloadDetail(app, kind.detailCommand, key, kind.docIdProp, document, readLines, &refusedNow)) {
      dlg.SetStatusText(Bracketed(u"Cannot download " + lower + u" ", key, u""));
      // Left out alone; the others still come.
      if (refusedNow) dlg.NoteUnfitEntry(TRUE, Bracketed(lower + u" ", key, u""));
      continue;
    }
    // A detail of another document, or of none, would come again beside it.
    if (document.GetStringValue(kind.txnIdProp) != key) {
      dlg.SetStatusText(Bracketed(u"Cannot download " + lower + u" ", key, u""));
      dlg.NoteUnfitEntry(TRUE, Bracketed(lower + u" ", key, u""));
      continue;
    }
    seen.Add(key);
    dlg.SetStatusText(Bracketed(u"Add " + lower + u" ", key, u""));
    document.SetShortValue(document.FindField(kind.statusProp), DOC_SENT);
    Store(app, &document);
    heldIndex.Added(document.GetStringValue(kind.txnIdProp));
  }

  dlg.SetStatusText(kind.updating);
  dlg.StepProgress();
  std::unordered_set<short> unlisted = kept;
  if (kind.keptUnlisted != nullptr) unlisted.merge(kind.keptUnlisted(app));
  docsync::DeleteClosed(table, kind.txnIdProp, kind.statusProp, seen, nullptr, &unlisted);
  if (kind.afterDeletion != nullptr) kind.afterDeletion(app);
  return 1;
}

}  // namespace

int CSyncRun::DownloadUnpaidBills() {
  return DownloadTxnDocuments<CBillRecord>(*this, GetAppData()->m_billTable, kUnpaidBill);
}

int CSyncRun::DownloadEstimates() {
  return DownloadTxnDocuments<CEstimateRecord>(*this, GetAppData()->m_estimateTable, kEstimate);
}

int CSyncRun::DownloadUndepositedPayments() {
  CAppData& app = *GetAppData();
  CTable& table = app.m_receivePaymentTable;
  SetStatusText(u"Downloading UnDeposit payment...");
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  CServerCall list;
  list.request.command = CMD_LIST_UNDEPOSITED_PAYMENTS;
  docsync::CSeenKeys seen;
  SetStatusText(u"Retrieving UnDeposit payment list");
  if (!ExecuteCall(app, list, TRUE)) return 0;

  const ns1__ParaList* reply = list.replyMessage;
  const int n = reply != nullptr ? reply->__sizeconfsPara1 : 0;
  const ns1__ConfigList* names = n > 0 ? reply->confsPara1[0] : nullptr;
  docsync::CHeldIndex heldIndex(table, PAYMENT_TXN_ID);
  for (int i = 0; i < n; ++i) {
    const ns1__ConfigList* entry = reply->confsPara1[i];
    if (entry == nullptr) continue;
    CReceivePaymentRecord payment;
    payment.ClearValues();
    const bool fits =
        docsync::ListFits(entry, payment, names != nullptr ? names : entry) && docsync::DatesRead(payment);
    const CString key = payment.GetStringValue(PAYMENT_TXN_ID);
    // Without its id a payment could never be matched, so it would come
    // again on every run.
    if (key.IsEmpty()) {
      NoteUnfitEntry(TRUE, docsync::UnnamedEntry(i, u"payment", u"TxnID"));
      continue;
    }
    seen.Add(key);
    if (!fits) {
      // Left out alone; the others still come.
      NoteUnfitEntry(TRUE, Bracketed(u"payment ", key, u""));
      continue;
    }
    CReceivePaymentRecord held;
    if (heldIndex.Find(key, held)) continue;
    payment.SetShortValue(payment.FindField(PAYMENT_PDAID), static_cast<short>(app.NextTransactionId()));
    payment.SetShortValue(payment.FindField(PAYMENT_STATUS), DOC_SENT);
    payment.m_bValid = TRUE;
    if (!table.AddRecord(&payment)) {
      SetStatusText(u"Updating local database error!");
      return 0;
    }
    heldIndex.Added(key);
  }

  SetStatusText(u"Updating UnDeposit payment list");
  // A payment the server has deposited goes, and what it paid stays off its
  // invoice: both land or neither.
  CRecordWrite write;
  docsync::DeleteClosed(table, PAYMENT_TXN_ID, PAYMENT_STATUS, seen, [&](const CString& key) {
    CReceivePaymentRecord deposited;
    deposited.m_bValid = FALSE;
    if (heldIndex.Find(key, deposited)) KeepPaidOnInvoice(app, deposited);
  });
  write.Finish(TRUE);
  // A deposit waiting here of a payment cleared here keeps depositing it
  // when it comes down again, rather than leave it to be deposited twice.
  docsync::RelinkToBroughtDownAgain<CPaymentDepositRecord>(
      table, PAYMENT_PDAID, PAYMENT_TXN_ID, app.m_paymentDepositTable,
      {DEPOSIT_STATUS, DEPOSIT_PDAID, DEPOSIT_PAYMENT_LOCAL_ID, DEPOSIT_PAYMENT_TXN_ID});
  return 1;
}
