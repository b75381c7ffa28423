/*
 * Carries the outcome of an upload back into the local store. Reply values are copied into the
 * sent record where they fit, a refusal goes into its status and error fields, and downloaded
 * duplicates are deleted by the transaction id they share with it. A note in the answer-wait table
 * can bracket a sending: it is made before the call, kept while an answer may still be owed, and
 * settled once the answer is dealt with.
 */
#include "server/upload_writeback.h"

#include "app/date_text.h"
#include "server/name_value_mapping.h"
#include "server/upload_chains.h"
#include "store/document_tables.h"
#include "store/line_items.h"

#include "soapH.h"

#include "wince/codepage.h"

#include <vector>

namespace {

// Looks for the key alone, whatever its value, so that a field the reply leaves out is skipped
// instead of being handled as an empty answer.
bool ReplyCarries(const ns1__ConfigList* pReply, const CString& name) {
  for (int i = 0; i < pReply->__sizekeylist; ++i) {
    const char* key = pReply->keylist[i];
    if (key != nullptr && CString(wince::FromAnsi(key).c_str()).CompareNoCase(name) == 0) return true;
  }
  return false;
}

// The dates of the documents an upload answers for go by these names.
bool IsDateField(const CField& field) {
  for (LPCTSTR name : {u"Date", u"DueDate", u"ExpectDate", u"ExpDate"})
    if (field.m_strServerName.CompareNoCase(name) == 0) return true;
  return false;
}

// Takes one reply value into its field. A value the list downloads would
// hold at a limit or leave out is no answer for this document: the field
// keeps the document's own, and the first such value is noted.
void TakeReplyValue(const ns1__ConfigList* pReply, CField& field, const CString& name, bool keepsOwnWhenEmpty,
                    CString& unfit) {
  const CString text = LookupNameValue(pReply, name);
  if (IsDateField(field) && !IsDateText(text)) {
    // The screens would show another day than it says; an empty one would
    // take the document's date away.
    if (!text.IsEmpty() && unfit.IsEmpty()) unfit = name + u" [" + text + u"]";
    return;
  }
  if (keepsOwnWhenEmpty && text.IsEmpty()) {
    // An empty number is none: the document stays known by its own.
    if (!field.m_strValue.IsEmpty() && unfit.IsEmpty()) unfit = name + u" []";
    return;
  }
  // The setter works on the field itself, so a copy is kept to undo whatever it wrote before it
  // found that the value does not fit.
  const CField own = field;
  if (SetFieldFromReceivedText(field, text) == ValueFit::Fits) return;
  field = own;
  if (unfit.IsEmpty()) unfit = name + u" [" + text + u"]";
}

}  // namespace

// Returns the first value that was turned down, in the order of pIds, for example "DueDate
// [soon]"; later fields are still taken. The text is empty when there was no reply or nothing to
// report.
CString TakeReplyFields(const ns1__ConfigList* pReply, CRecord& record, const WORD* pIds, size_t count,
                        WORD keepsOwnWhenEmpty) {
  CString unfit;
  if (pReply == nullptr) return unfit;
  for (size_t i = 0; i < count; ++i) {
    CField* field = record.FindField(pIds[i]);
    if (field == nullptr || field->m_strServerName.IsEmpty() || !ReplyCarries(pReply, field->m_strServerName)) continue;
    TakeReplyValue(pReply, *field, field->m_strServerName, pIds[i] == keepsOwnWhenEmpty, unfit);
  }
  return unfit;
}

CString UnfitReplyText(LPCTSTR pszNoun, const CString& key, const CString& unfit) {
  return CString(u"Uploading ") + pszNoun + u" [" + key + u"]: the server's " + unfit + u" does not fit; the " +
         pszNoun + u" keeps its own";
}

// Changes the record in memory only; the caller saves it. The first error kind wins over the
// second, and with neither set the error text already in the record stays.
void MarkUploadFailed(const CServerCall& call, CRecord& record, WORD wStatusProp, WORD wErrorProp, WORD wHasErrorProp) {
  record.SetShortById(wStatusProp, DOC_UPLOAD_FAILED);
  record.SetBoolById(wHasErrorProp, TRUE);
  if (call.reply.error1) {
    record.SetStringById(wErrorProp, call.reply.status1);
  } else if (call.reply.error2) {
    record.SetStringById(wErrorProp, call.reply.status2 + u":" + call.reply.status3);
  }
}

namespace {

// The key field is tried first, then the stored, extra and transient fields, and the first match
// wins. The pointer leads into the record itself, so it must not outlive it.
template <class Match>
CField* FindFieldWhere(CRecord& record, Match match) {
  if (match(record.m_keyField)) return &record.m_keyField;
  for (CFieldArray* list : {&record.m_fields, &record.m_extraFields, &record.m_transientFields})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      if (match((*list)[i])) return &(*list)[i];
  return nullptr;
}

}  // namespace

CField* FindFieldByServerName(CRecord& record, LPCTSTR pszName) {
  return FindFieldWhere(record, [&](const CField& f) { return f.m_strServerName.CompareNoCase(pszName) == 0; });
}

void CDownloadedCopies::Read() {
  // Set before the table is opened, so a table that is empty or does not open is not tried again
  // for every document.
  m_bRead = true;
  if (!m_table.Open(0) || m_table.HasRows() == 0) return;
  const WORD keyProp = m_table.GetLayout()->m_keyField.m_wPropId;
  CCeDBDatabase& db = m_table.GetDatabase();
  for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) break;
    const CCeDBProp* key = row.GetPropFromIdent(keyProp);
    const CCeDBProp* txn = row.GetPropFromIdent(m_wTxnIdProp);
    const CCeDBProp* status = row.GetPropFromIdent(m_wStatusProp);
    if (key == nullptr || txn == nullptr || txn->GetType() != CEVT_LPWSTR || status == nullptr) continue;
    if (status->GetShort() != DOC_SENT || txn->GetString() == nullptr || *txn->GetString() == 0) continue;
    // Several local documents can carry one transaction id, so each id keeps a list of local ids.
    m_sentByTxnId[txn->GetString()].push_back(key->GetShort());
  }
}

// The table is walked once, at the first document with a transaction id; later calls work from
// that map and do not see rows saved since.
void CDownloadedCopies::DropFor(CRecord& document) {
  const CString txnId = document.GetStringValue(m_wTxnIdProp);
  if (txnId.IsEmpty()) return;
  if (!m_bRead) Read();
  const auto found = m_sentByTxnId.find(std::u16string(txnId.GetString()));
  const short own = document.m_keyField.m_sValue;
  // Only documents with lines have rows in the shared line tables.
  const bool expenses = dynamic_cast<CExpenseTxnRecord*>(&document) != nullptr;
  const bool items = expenses || dynamic_cast<CTxnRecord*>(&document) != nullptr;
  if (found != m_sentByTxnId.end()) {
    for (short copy : found->second) {
      // The document itself may be in the list and must survive. A copy whose header row could not
      // be deleted keeps its lines too.
      if (copy == own || !m_table.DeleteWhereShort(document.m_keyField.m_wPropId, copy)) continue;
      if (items) CLineItemTable().DeleteWhereShort(LINE_DOC_ID, copy);
      if (expenses) CExpenseLineTable().DeleteWhereShort(LINE_DOC_ID, copy);
    }
    found->second.clear();
  }
}

CUploadAnswerNote::CUploadAnswerNote(CTable& documents, short sLocalId)
    : m_documents(documents), m_sLocalId(sLocalId) {
  // Asked before marking, since afterwards every document would look like one that had been
  // waiting already.
  m_bBefore = m_waits.Holds(documents, sLocalId);
  m_bNoted = m_bBefore || m_waits.Mark(documents, sLocalId);
}

BOOL CUploadAnswerNote::Answered(const CServerCall& call) {
  if (call.reached) return TRUE;
  // With nothing sent, this object's own note can go. One from an earlier run stays, because that
  // sending may have reached the server.
  if (!call.requestLeft && !m_bBefore) m_waits.Settle(m_documents, m_sLocalId);
  return FALSE;
}

BOOL CUploadAnswerNote::Settle() { return m_waits.Settle(m_documents, m_sLocalId); }
