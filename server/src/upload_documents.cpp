// The upload loop of the local documents, which every kind's row drives.
#include "server/upload_documents.h"

#include "app/appdata.h"
#include "app/naming_documents.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "server/upload_kinds.h"
#include "server/upload_print.h"
#include "server/upload_writeback.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "store/record_write.h"
#include "wince/errors.h"

#include "soapH.h"

#include <type_traits>
#include <vector>

namespace {

// What became of the document that a record names: its server id taken
// (or none needed), still waiting to go up, or deleted here before it went.
enum class NamedDocument { Taken, Waits, Gone };

// Fills an empty server id from the local document that the record names.
// Without its id the server could not link the two: the record waits with
// a document that waits.
NamedDocument TakeReference(CAppData& app, const UploadReference& reference, CRecord& record) {
  const DocumentUpload* named = FindDocumentUpload(reference.kind);
  CField* target = record.FindField(reference.txnIdProp);
  CField* localId = record.FindField(reference.localIdProp);
  if (named == nullptr || target == nullptr || localId == nullptr || !target->m_strValue.IsEmpty())
    return NamedDocument::Taken;
  CTable& table = named->table(app);
  // The header alone, in a record of the table's layout.
  CRecord source(*table.GetLayout());
  source.m_bValid = FALSE;
  table.FindByShort(&source, named->localIdProp, localId->m_sValue, TRUE);
  if (!source.m_bValid) return localId->m_sValue > 0 ? NamedDocument::Gone : NamedDocument::Taken;
  if (IsStillWaiting(source.GetShortValue(named->statusProp))) return NamedDocument::Waits;
  target->m_strValue = source.GetStringValue(named->txnIdProp);
  if (CField* to = record.FindField(reference.toProp)) to->m_strValue = source.GetStringValue(reference.fromProp);
  return NamedDocument::Taken;
}

// The name the document carries when it was made on the handheld and has
// not reached the server yet; empty otherwise.
CString WaitingNewName(const CWaitingNewNames& waiting, const DocumentUpload& upload, const CRecord& record) {
  if (upload.nameProp == kNoField) return CString();
  const CString name = record.GetStringValue(upload.nameProp);
  return waiting.Holds(name) ? name : CString();
}

// The lines travel as one list each, expense lines after a separator.
template <class TRecord>
void AddLineLists(CAppData& app, const DocumentUpload& upload, const TRecord& record, CNameValueListArray& target) {
  if constexpr (std::is_base_of_v<CExpenseTxnRecord, TRecord>) {
    LineItemsToRequestLists(record.m_items, &record.m_expenses, target);
  } else if constexpr (std::is_base_of_v<CTxnRecord, TRecord>) {
    if (upload.lineForRequest == nullptr) {
      LineItemsToRequestLists(record.m_items, nullptr, target);
      return;
    }
    CLineItemArray lines;
    for (int i = 0; i < record.m_items.GetSize(); ++i) {
      CLineItemRecord line;
      line = record.m_items[i];
      upload.lineForRequest(app, line);
      lines.Add(line);
    }
    LineItemsToRequestLists(lines, nullptr, target);
  }
}

// What became of one document: held back unsent (its note could not be
// written), taken by the server, refused or left without an answer, or
// answered with an answer that could not be stored.
enum class SendResult { Held, Sent, NotTaken, NotStored };

// One routine's uploads of a kind: its table, the downloaded copies read once
// for all its documents, and what the routine answers.
class CDocumentUploadRun {
 public:
  CDocumentUploadRun(CSyncRun& run, const DocumentUpload& upload)
      : m_run(run),
        m_upload(upload),
        m_app(*GetAppData()),
        m_table(upload.table(m_app)),
        m_copies(m_table, upload.txnIdProp, upload.statusProp),
        m_waitingNames(m_app, upload.nameDbType) {}

  // Sends one document and writes the outcome back into it; *pStatus gets
  // the call's status flag.
  template <class TRecord>
  SendResult Send(TRecord& record, BOOL* pStatus);
  // Every waiting and refused document, resends first.
  template <class TRecord>
  int SendAll();

  // TRUE, said, when the document waits for its new name to go first.
  BOOL WaitsForItsName(const CRecord& record);
  // Marks the document refused with that text, unsent, and says so; FALSE
  // when that cannot be stored.
  BOOL RefuseUnsent(CRecord& record, LPCTSTR pszWhy);

 private:
  void Say(LPCTSTR pszFormat, const CRecord& record, LPCTSTR pszMore = u"");
  void SayNotStored(LPCTSTR pszWhat);

  CSyncRun& m_run;
  const DocumentUpload& m_upload;
  CAppData& m_app;
  CTable& m_table;
  CDownloadedCopies m_copies;
  const CWaitingNewNames m_waitingNames;
};

void CDocumentUploadRun::Say(LPCTSTR pszFormat, const CRecord& record, LPCTSTR pszMore) {
  if (m_upload.documentNoun == nullptr) return;
  CString text;
  text.Format(pszFormat, m_upload.documentNoun, static_cast<LPCTSTR>(record.GetStringValue(m_upload.shownIdProp)),
              pszMore);
  m_run.SetStatusText(text);
}

BOOL CDocumentUploadRun::WaitsForItsName(const CRecord& record) {
  CString text;
  const CString name = WaitingNewName(m_waitingNames, m_upload, record);
  const CString aside = DisplacedNameIn(record);
  if (!name.IsEmpty()) {
    text.Format(u"%s: waiting for the new name [%s] to reach the server", m_upload.taskName,
                static_cast<LPCTSTR>(name));
  } else if (!aside.IsEmpty()) {
    text.Format(u"%s: waiting for a list download to bring the name of [%s]", m_upload.taskName,
                static_cast<LPCTSTR>(aside));
  } else {
    return FALSE;
  }
  m_run.SetStatusText(text);
  return TRUE;
}

BOOL CDocumentUploadRun::RefuseUnsent(CRecord& record, LPCTSTR pszWhy) {
  record.SetShortById(m_upload.statusProp, DOC_UPLOAD_FAILED);
  record.SetBoolById(m_upload.hasErrorProp, TRUE);
  record.SetStringById(m_upload.errorProp, pszWhy);
  if (!m_table.SaveRecord(&record)) {
    SayNotStored(u"the refusal");
    return FALSE;
  }
  CString text;
  text.Format(u"%s: %s", m_upload.taskName, pszWhy);
  m_run.SetStatusText(text);
  return TRUE;
}

// Said whatever the kind's own texts: the run fails on it.
void CDocumentUploadRun::SayNotStored(LPCTSTR pszWhat) {
  const DWORD error = GetLastError();
  CString text = CString(m_upload.taskName) + u": " + pszWhat + u" could not be stored";
  const CString reason = wince::SystemErrorText(error);
  if (!reason.IsEmpty()) text += u" (" + reason + u")";
  m_run.SetStatusText(text + u"; the server's answer comes again on the next run");
}

template <class TRecord>
SendResult CDocumentUploadRun::Send(TRecord& record, BOOL* pStatus) {
  const short localId = record.GetShortValue(m_upload.localIdProp);
  // A first sending keeps the document as it goes, with its defaults and the
  // ids taken from the documents it names: its resend must not hang on
  // those, which the server may settle and a refresh remove meanwhile.
  CRecordWrite noting;
  CUploadAnswerNote note(m_table, localId);
  if (!note.Noted()) return SendResult::Held;
  if (!noting.Finish(note.Resend() || m_table.SaveRecord(&record))) return SendResult::Held;

  CServerCall call;
  call.request.command = m_upload.command;
  call.request.intPara1 = localId;
  RecordToNameValues(&record, &call.request.confPara1);
  AddLineLists(m_app, m_upload, record, call.request.confsPara1);

  const BOOL sent = ExecuteCall(m_app, call, FALSE);
  *pStatus = call.status;
  if (!note.Answered(call)) {
    // The document stays as it was sent, for its resend.
    Say(u"Uploading %s [%s]: %s", record, kNoAnswerYetText);
    return SendResult::NotTaken;
  }
  // The write-back lands with what the reply changes beside it, or none
  // of it: a kill between them would leave a deposited payment offered
  // again, or a copy beside its document. When it cannot land (a full
  // disk) the answer note stays: the document is sent again as it was,
  // and the server's answer to that settles it.
  CRecordWrite write;
  CString unfit;
  BOOL afterReplyStored = TRUE;
  if (sent) {
    record.SetShortById(m_upload.statusProp, DOC_SENT);
    if (call.replyMessage != nullptr && call.replyMessage->confPara1 != nullptr) {
      unfit = TakeReplyFields(call.replyMessage->confPara1, record, m_upload.replyFields.data(),
                              m_upload.replyFields.size(), m_upload.numberProp);
      record.SetStringById(m_upload.errorProp, u"");
      record.SetBoolById(m_upload.hasErrorProp, FALSE);
      if (m_upload.afterReply != nullptr) afterReplyStored = m_upload.afterReply(m_app, record);
      // Only a resend can have a copy of its own here: on a first sending
      // another document under the answer's id is another document.
      if (afterReplyStored && m_upload.dropsCopies && note.Resend()) m_copies.DropFor(record);
    }
  } else {
    MarkUploadFailed(call, record, m_upload.statusProp, m_upload.errorProp, m_upload.hasErrorProp);
  }
  // Nothing is saved or settled once the step after the reply failed.
  if (!write.Finish(afterReplyStored && m_table.SaveRecord(&record) && note.Settle())) {
    SayNotStored(afterReplyStored ? u"the answer" : m_upload.afterReplyWrites);
    return SendResult::NotStored;
  }
  if (sent) {
    Say(u"Uploading %s [%s] succeed!%s", record);
    // Said last, so that it stays in view.
    if (!unfit.IsEmpty())
      m_run.SetStatusText(UnfitReplyText(m_upload.documentNoun != nullptr ? m_upload.documentNoun : u"document",
                                         record.GetStringValue(m_upload.txnIdProp), unfit));
  } else {
    Say(u"Uploading %s [%s] failed: %s", record, record.GetStringValue(m_upload.errorProp));
  }
  return sent ? SendResult::Sent : SendResult::NotTaken;
}

template <class TRecord>
int CDocumentUploadRun::SendAll() {
  m_run.SetStatusText(m_upload.statusLine);
  std::vector<TRecord> work;
  std::vector<TRecord> failedBefore;
  CCeDBProp waiting(m_upload.statusProp, CEVT_I2);
  waiting.SetShort(DOC_LOCAL);
  LoadDocumentsByField(m_table, work, waiting);
  CCeDBProp failed(m_upload.statusProp, CEVT_I2);
  failed.SetShort(DOC_UPLOAD_FAILED);
  LoadDocumentsByField(m_table, failedBefore, failed);
  work.insert(work.end(), failedBefore.begin(), failedBefore.end());
  PutResendsFirst(m_table, work);

  const int count = static_cast<int>(work.size());
  if (count == 0) return 1;
  const BOOL printEach = m_upload.printsEach != nullptr && m_upload.printsEach(m_app);
  m_run.SetProgressRange(printEach ? 2 * count : count);
  if (!EnsureLoggedOn(m_app, FALSE)) return 0;

  int result = 1;
  BOOL notStored = FALSE;
  for (int i = 0; i < count; ++i) {
    // A session the server ended on the last document is opened again for
    // the rest, which would each be refused with it and each say so; the
    // run stops where no new one opens.
    if (!m_app.m_bLoggedOn && !EnsureLoggedOn(m_app, FALSE)) return 0;
    m_run.StepProgress();
    TRecord record;
    record = work[static_cast<size_t>(i)];
    if (m_upload.prepare != nullptr && !m_upload.prepare(m_app, record)) continue;
    if (m_upload.reference.kind != 0) {
      const NamedDocument named = TakeReference(m_app, m_upload.reference, record);
      if (named == NamedDocument::Waits) continue;
      // One whose answer is awaited went up already: its resend settles it.
      if (named == NamedDocument::Gone && m_upload.reference.goneText != nullptr &&
          !CAnswerWaitTable().Holds(m_table, record.GetShortValue(m_upload.localIdProp))) {
        if (!RefuseUnsent(record, m_upload.reference.goneText)) {
          notStored = TRUE;
          result = 0;
          break;
        }
        continue;
      }
    }
    if (WaitsForItsName(record)) continue;
    CString position;
    position.Format(u" %d/%d", i + 1, count);
    Say(u"Uploading %s [%s]%s", record, position);

    BOOL status = FALSE;
    const SendResult sent = Send(record, &status);
    if (sent == SendResult::NotStored) {
      // The store takes no more: the run fails here, and what went up is
      // sent again by the next.
      notStored = TRUE;
      result = 0;
      break;
    }
    if (sent == SendResult::Sent) {
      result = 1;
      if (printEach) {
        Say(u"Printing %s [%s]%s", record);
        // On the run that is going, not in a second progress dialog opened
        // from this worker.
        PrintInvoiceOnServer(m_run, record.GetShortValue(m_upload.localIdProp));
      }
    } else if (sent == SendResult::NotTaken && m_upload.lastOutcome) {
      // Only a failure that is not a refusal of this record (codes 10 and
      // 11) stops the run, and only where it counts.
      result = status;
    }
    if (printEach) m_run.StepProgress();
  }
  if (m_upload.deleteSent && result != 0) m_table.DeleteWhereShort(m_upload.statusProp, DOC_SENT);
  return m_upload.lastOutcome || notStored ? result : 1;
}

template <class TRecord>
int RunDocumentUpload(CSyncRun& run, int kind) {
  CDocumentUploadRun uploads(run, *FindDocumentUpload(kind));
  return uploads.SendAll<TRecord>();
}

}  // namespace

CWaitingNewNames::CWaitingNewNames(CAppData& app, DWORD dwDbType) {
  // A kind that names no customer or vendor waits for none.
  if (dwDbType == 0) return;
  CNameIndexArray entries;
  app.m_nameIndexTable.ReadNameIndexEntries(entries, NAMEINDEX_DB, static_cast<LONG>(dwDbType));
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) m_names.push_back(entries[i].GetStringValue(NAMEINDEX_FULLNAME));
}

BOOL CWaitingNewNames::Holds(const CString& name) const {
  if (name.IsEmpty()) return FALSE;
  for (const CString& waiting : m_names)
    if (waiting.CompareNoCase(name) == 0) return TRUE;
  return FALSE;
}

int UploadAllInvoices(CSyncRun& run, short) {
  return RunDocumentUpload<CSalesRecord>(run, SYNC_UPLOAD_ALL_INVOICES);
}

int UploadInvoice(CSyncRun& run, short sInvoiceId) {
  CAppData& app = *GetAppData();
  run.SetStatusText(u"Uploading invoice...");
  CSalesRecord invoice;
  invoice.m_bValid = FALSE;
  app.m_salesTable.FindByShort(&invoice, SALES_PDAID, sInvoiceId, TRUE);
  if (!invoice.m_bValid) return 0;
  if (invoice.GetShortValue(SALES_STATUS) == DOC_SENT) return 1;
  if (!EnsureLoggedOn(app, FALSE)) return 0;
  CDocumentUploadRun uploads(run, *FindDocumentUpload(SYNC_UPLOAD_INVOICE));
  if (uploads.WaitsForItsName(invoice)) return 0;
  BOOL status = FALSE;
  const SendResult sent = uploads.Send(invoice, &status);
  if (sent == SendResult::NotStored) return 0;
  return sent == SendResult::Sent ? 1 : status;
}

int UploadBills(CSyncRun& run, short) { return RunDocumentUpload<CBillRecord>(run, SYNC_UPLOAD_BILLS); }

int UploadEstimates(CSyncRun& run, short) {
  return RunDocumentUpload<CEstimateRecord>(run, SYNC_UPLOAD_ESTIMATES);
}

int UploadPurchaseOrders(CSyncRun& run, short) {
  return RunDocumentUpload<CPurchaseOrderRecord>(run, SYNC_UPLOAD_PURCHASE_ORDERS);
}

int UploadCreditCardCharges(CSyncRun& run, short) {
  return RunDocumentUpload<CCardChargeRecord>(run, SYNC_UPLOAD_CARD_CHARGES);
}

int UploadChecks(CSyncRun& run, short) { return RunDocumentUpload<CCheckRecord>(run, SYNC_UPLOAD_CHECKS); }

int UploadBillPayments(CSyncRun& run, short) {
  return RunDocumentUpload<CBillPaymentRecord>(run, SYNC_UPLOAD_BILL_PAYMENTS);
}

int UploadCheckRegister(CSyncRun& run, short) {
  return RunDocumentUpload<CCheckRegisterRecord>(run, SYNC_UPLOAD_CHECK_REGISTER);
}

int UploadReceivedPayments(CSyncRun& run, short) {
  return RunDocumentUpload<CReceivePaymentRecord>(run, SYNC_UPLOAD_RECEIVED_PAYMENTS);
}

int UploadPaymentsToDeposit(CSyncRun& run, short) {
  return RunDocumentUpload<CPaymentDepositRecord>(run, SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT);
}
