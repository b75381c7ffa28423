// What the upload of each kind of local document is, one row per kind: where
// its documents are, the fields the upload reads and writes (by property id),
// the request, the kind whose documents it names and the refresh after it.
// The document upload loop and the upload chains read nothing else.
#pragma once

#include "server/sync_kinds.h"
#include "wince/types.h"

#include <cstddef>
#include <span>

class CAppData;
class CDownloadProgressDlg;
class CLineItemRecord;
class CRecord;
class CTable;

// An optional field that a kind does not have (0 is a property id).
inline constexpr WORD kNoField = 0xFFFF;

// A document that names another by its local id goes after it, with that
// document's server id taken into a field of its own when still empty.
struct UploadReference {
  int kind = 0;  // the named document's upload kind; 0: it names none
  WORD localIdProp = kNoField;
  WORD txnIdProp = kNoField;
  // One more value taken with the server id (a bill takes its order's
  // sequence).
  WORD fromProp = kNoField;
  WORD toProp = kNoField;
  // What the document is refused with, unsent, when what it names was
  // deleted here before it went up; none: it goes up naming nothing.
  LPCTSTR goneText = nullptr;
};

struct DocumentUpload {
  int kind = 0;  // the routine's synchronisation kind
  // The kind's task: its name in the run's summary and its routine. A kind
  // is queued by this row alone; it needs no row among the other kinds.
  LPCTSTR taskName = nullptr;
  PFN_SYNCROUTINE routine = nullptr;
  CTable& (*table)(CAppData&) = nullptr;
  WORD localIdProp = kNoField;  // the key: the request's intPara1
  WORD statusProp = kNoField;
  WORD errorProp = kNoField;
  WORD hasErrorProp = kNoField;
  WORD txnIdProp = kNoField;    // the server's id
  WORD shownIdProp = kNoField;  // the id in the status texts
  // The number the open documents' download knows the document by: an
  // answer that leaves it empty keeps the document's own, or the server's
  // copy would come down beside it.
  WORD numberProp = kNoField;
  // The customer or vendor the document names by its full name, and the
  // database type of its table: a name made on the handheld that has not
  // reached the server keeps the document back, which the server could not
  // place without it.
  WORD nameProp = kNoField;
  DWORD nameDbType = 0;
  UploadReference reference = {};
  // The open documents that the upload changes, fetched after it; null: none.
  int (*refresh)(CAppData&, CDownloadProgressDlg*) = nullptr;
  // Its documents move the balances of the accounts they name, so the
  // accounts are fetched again after it.
  BOOL movesBalances = FALSE;
  // A document may wait half sent (status 4) for its second request; such a
  // kind keeps a routine of its own.
  BOOL halfSent = FALSE;

  int command = 0;
  LPCTSTR statusLine = u"";
  // Per-document texts ("Uploading bill [%s] %d/%d" ...) when set.
  LPCTSTR documentNoun = nullptr;
  // The fields an accepted upload takes from the reply, in this order.
  std::span<const WORD> replyFields = {};
  // Before the request: defaults. FALSE keeps the record back for the next
  // run, unsent and unchanged.
  BOOL (*prepare)(CAppData&, CRecord&) = nullptr;
  // Each line as it travels, changed on a copy; the stored line stays.
  void (*lineForRequest)(CAppData&, CLineItemRecord&) = nullptr;
  // After an accepted reply's fields were taken, in the write that marks
  // the document sent: FALSE when what it writes could not be stored, and
  // then none of the answer is kept. afterReplyWrites names what it writes,
  // for that failure's text.
  BOOL (*afterReply)(CAppData&, CRecord&) = nullptr;
  LPCTSTR afterReplyWrites = u"the answer";
  // Each document that went up is printed on the server on the same run.
  BOOL (*printsEach)(CAppData&) = nullptr;
  // Downloaded copies under the document's server id give way to it.
  BOOL dropsCopies = FALSE;
  // Sent documents are kept only until they are on the server.
  BOOL deleteSent = FALSE;
  // The routine answers its last record's outcome (1 when sent, the call's
  // status flag when refused or unanswered); otherwise 1 whatever became of
  // its records.
  BOOL lastOutcome = FALSE;
};

// Every kind that uploads local documents, in the order of the full run.
std::span<const DocumentUpload> DocumentUploads();
// The row of a kind; null when the kind uploads no local documents. The
// upload of one invoice is a run of the invoices' row.
const DocumentUpload* FindDocumentUpload(int kind);
