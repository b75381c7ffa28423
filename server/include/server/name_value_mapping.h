// A local record travels to and from the desktop server as name/value
// pairs under its fields' server names. The mapping knows no layout: it
// works on any record.
#pragma once

#include "server/para_list.h"
#include "store/line_items.h"
#include "store/record.h"

class ns1__ConfigList;

// The record's fields with a server name and a non-empty value text, in
// field order. Null when either argument is null.
CNameValueList* RecordToNameValues(const CRecord* pRecord, CNameValueList* pTarget);
// Fills the record from a received list, names paired with values by
// position; names come from pNames when given (the first list of a page).
// Null when a value does not fit its field's kind (the rest are still read).
CRecord* NameValuesToRecord(const ns1__ConfigList* pValues, CRecord* pRecord, const ns1__ConfigList* pNames);
// One list per item line, then (when there are expense lines) the separator
// line and one list per expense line.
void LineItemsToRequestLists(const CLineItemArray& items, const CLineItemArray* pExpenses,
                             CNameValueListArray& target);
// The value of the first pair whose name matches without regard to case.
CString LookupNameValue(const ns1__ConfigList* pList, LPCTSTR pszName);
CString LookupReplyValue(const CNameValueList& list, LPCTSTR pszName);

// The product id of the line that separates item lines from expense lines.
constexpr const TCHAR* kExpenseSeparatorProductId = u"-8";
