// Writing an upload's outcome back into the local record.
#pragma once

#include "server/server_call.h"
#include "store/record.h"
#include "store/table.h"

#include <cstddef>

class ns1__ConfigList;

// Copies the listed fields that the reply's header carries (by server
// name, without regard to case); a field the reply does not carry keeps
// its local value, so a reply without "TxnID" leaves the stored id.
void TakeReplyFields(const ns1__ConfigList* pReply, CRecord& record, const WORD* pIds, size_t count);
// Status 3 and the error flag; the error text from the reply's error1
// (status1) or error2 (status2:status3), else the old text stays.
void MarkUploadFailed(const CServerCall& call, CRecord& record, WORD wStatusProp, WORD wErrorProp, WORD wHasErrorProp);

// A field by its server name or by its caption, in key, stored, extra and
// memory-only order; null when the record has none.
CField* FindFieldByServerName(CRecord& record, LPCTSTR pszName);
CField* FindFieldByCaption(CRecord& record, LPCTSTR pszCaption);
// As TakeReplyFields, for fields named by their server names.
void TakeReplyFieldsByName(const ns1__ConfigList* pReply, CRecord& record, const LPCTSTR* pNames, size_t count);

// A document whose reply was lost is on the server, so the refresh of the
// open documents after it may have brought it down as a copy of its own.
// Once the document takes its server number (or id) the sent copies under
// it give way, with their lines: the document is the one that the others
// name by its local id.
void DropDownloadedCopies(CTable& table, CRecord& document, WORD wNumberProp, WORD wStatusProp);
