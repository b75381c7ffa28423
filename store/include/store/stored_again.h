// A document that the server holds (sent with success, wholly or in part,
// or downloaded from it) is not stored again from a screen: it would go up
// as a second one, and the server's would stay as it is.
#pragma once

#include "store/table.h"

// TRUE when the stored document with this local id is on the server
// already.
BOOL IsOnServerAlready(CTable& documents, WORD wIdProp, WORD wStatusProp, short sLocalId);

// Says in a box that the document (`pszNoun`, "invoice") is on the server
// already and is not stored again.
void SayOnServerAlready(HWND hWnd, LPCTSTR pszNoun);

// TRUE, after saying why in a box, when the stored document with this local
// id must not be stored again: it is on the server already, or it waits for
// the answer to its sending. `pszNoun` names it ("invoice").
BOOL RefuseStoringAgain(HWND hWnd, CTable& documents, WORD wIdProp, WORD wStatusProp, short sLocalId,
                        LPCTSTR pszNoun);
