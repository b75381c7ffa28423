// Writing an upload's outcome back into the local record.
#pragma once

#include "server/server_call.h"
#include "server/upload_kinds.h"
#include "store/answer_wait.h"
#include "store/record.h"
#include "store/table.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class ns1__ConfigList;

// Copies the listed fields that the reply's header carries (by server
// name, without regard to case); a field the reply does not carry keeps
// its local value, so a reply without "TxnID" leaves the stored id. A value
// that does not fit its field (not finite, out of range) is checked as the
// downloads check theirs: the field keeps the document's own value, and the
// answer names the first such field ("Name [value]"), else is empty. The
// field keepsOwnWhenEmpty keeps a value of its own that the reply empties.
CString TakeReplyFields(const ns1__ConfigList* pReply, CRecord& record, const WORD* pIds, size_t count,
                        WORD keepsOwnWhenEmpty = kNoField);
// The status text of a reply value kept out: "Uploading bill [TX-1]: the
// server's Amount [1e999] does not fit; the bill keeps its own".
CString UnfitReplyText(LPCTSTR pszNoun, const CString& key, const CString& unfit);
// Status 3 and the error flag; the error text from the reply's error1
// (status1) or error2 (status2:status3), else the old text stays.
void MarkUploadFailed(const CServerCall& call, CRecord& record, WORD wStatusProp, WORD wErrorProp, WORD wHasErrorProp);

// A field by its server name, in key, stored, extra and memory-only order;
// null when the record has none.
CField* FindFieldByServerName(CRecord& record, LPCTSTR pszName);

// A document whose reply was lost is on the server, so the refresh of the
// open documents after it may have brought it down as a copy of its own.
// Once the document takes its server id the sent copies under that id give
// way, with their lines: the document is the one that the others name by
// its local id. Copies are found by the server id only, never by a number
// that another handheld may have given a document of its own. The table's
// sent rows are read once, at the first accepted upload of a run.
class CDownloadedCopies {
 public:
  CDownloadedCopies(CTable& table, WORD wTxnIdProp, WORD wStatusProp)
      : m_table(table), m_wTxnIdProp(wTxnIdProp), m_wStatusProp(wStatusProp) {}
  void DropFor(CRecord& document);

 private:
  void Read();

  CTable& m_table;
  WORD m_wTxnIdProp;
  WORD m_wStatusProp;
  bool m_bRead = false;
  std::unordered_map<std::u16string, std::vector<short>> m_sentByTxnId;
};

// The answer-wait note of one upload: written before the request, so that
// a reply lost on the way (or a kill before the write-back) leaves the
// document noted as possibly on the server; gone once an answer came.
class CUploadAnswerNote {
 public:
  CUploadAnswerNote(CTable& documents, short sLocalId);
  // The note could be written: only then may the document be sent.
  BOOL Noted() const { return m_bNoted; }
  // The document was noted before this run: this is its resend.
  BOOL Resend() const { return m_bBefore; }
  // After the call: TRUE when it brought an answer, to be written back with
  // Settle. Without one the note stays, unless the request never left the
  // handheld on a first sending.
  BOOL Answered(const CServerCall& call);
  // Takes the note away; part of the write-back's batch.
  BOOL Settle();

 private:
  CAnswerWaitTable m_waits;
  CTable& m_documents;
  short m_sLocalId;
  BOOL m_bBefore = FALSE;
  BOOL m_bNoted = FALSE;
};

// Documents whose answer was lost before this run go first.
template <class TRecord>
void PutResendsFirst(CTable& documents, std::vector<TRecord>& work) {
  CAnswerWaitTable waits;
  std::stable_partition(work.begin(), work.end(),
                        [&](const TRecord& record) { return waits.Holds(documents, record.m_keyField.m_sValue); });
}
