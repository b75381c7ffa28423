// A document still to go up names the held one it was made from by local
// id. Deleted here while the server still has it, the held one comes down
// again under a new local id: the waiting document takes that one, so that
// it counts against it here as it will on the server.
#pragma once

#include "app/table_walk.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "store/table.h"

namespace docsync {

// How a waiting document names the held one.
struct HeldLink {
  WORD statusProp;
  WORD idProp;       // the waiting document's own local id
  WORD localIdProp;  // the held document's local id
  WORD txnIdProp;    // the held document's server id
};

// The waiting documents of `waiting` whose held document is gone from
// `held` but is held again under another local id take that id. One whose
// answer is awaited stays as it was sent: the server may have counted it in
// the copy that came down.
template <class TWaiting>
void RelinkToBroughtDownAgain(CTable& held, WORD heldIdProp, WORD heldTxnIdProp, CTable& waiting,
                              const HeldLink& link) {
  CAnswerWaitTable waits;
  for (short status : {DOC_LOCAL, DOC_UPLOAD_FAILED}) {
    CCeDBProp value(link.statusProp, CEVT_I2);
    value.SetShort(status);
    CArray<TWaiting, const TWaiting&> documents;
    LoadAllEqual<TWaiting>(waiting, documents, value);
    for (INT_PTR i = 0; i < documents.GetSize(); ++i) {
      TWaiting& document = documents[i];
      const short heldId = document.GetShortValue(link.localIdProp);
      if (heldId <= 0 || waits.Holds(waiting, document.GetShortValue(link.idProp))) continue;
      CRecord gone(*held.GetLayout());
      if (held.FindByShort(&gone, heldIdProp, heldId, TRUE)) continue;
      const short again = HeldIdOf(held, heldIdProp, heldTxnIdProp, document.GetStringValue(link.txnIdProp));
      if (again == 0) continue;
      document.SetShortById(link.localIdProp, again);
      waiting.SaveRecord(&document);
    }
  }
}

}  // namespace docsync
