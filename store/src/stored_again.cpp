/*
 * Stops a document from being stored again once the server has it, by looking up its status under
 * the local id and telling the user.
 */
#include "store/stored_again.h"

#include "store/answer_wait.h"
#include "store/document_status.h"
#include "wince/msgbox.h"

BOOL IsOnServerAlready(CTable& documents, WORD wIdProp, WORD wStatusProp, short sLocalId) {
  // The header alone, in a record of the table's layout.
  CRecord stored(*documents.GetLayout());
  // A document that is not found counts as not sent, while a partly sent one counts as sent.
  if (!documents.FindByShort(&stored, wIdProp, sLocalId, TRUE)) return FALSE;
  const short status = stored.GetShortValue(wStatusProp);
  return status == DOC_SENT || status == DOC_PARTIAL_SENT;
}

void SayOnServerAlready(HWND hWnd, LPCTSTR pszNoun) {
  CString text;
  text.Format(u"This %s is on the server already; it cannot be stored again.", pszNoun);
  ::MessageBoxW(hWnd, text, NULL, MB_OK | MB_ICONEXCLAMATION);
}

// TRUE means the caller must not store. The lost-answer check comes first and returns without
// calling SayOnServerAlready.
BOOL RefuseStoringAgain(HWND hWnd, CTable& documents, WORD wIdProp, WORD wStatusProp, short sLocalId,
                        LPCTSTR pszNoun) {
  if (RefuseWhileAnswerLost(documents, sLocalId)) return TRUE;
  if (!IsOnServerAlready(documents, wIdProp, wStatusProp, sLocalId)) return FALSE;
  SayOnServerAlready(hWnd, pszNoun);
  return TRUE;
}
