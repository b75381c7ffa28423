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
// How the values of a received list went into a record, from best to worst:
// all fitted; one or more were held at their field's limit (a whole number
// beyond its range, a text longer than the store keeps); one could not be
// held at all (a number that is not finite) and the field kept its value.
enum class ValueFit { Fits, Held, Unfit };

// Fills the record from a received list, names paired with values by
// position; names come from pNames when given (the first list of a page).
// Null when a value is unfit (the rest are still read); pFit, when given,
// tells how the values went in.
CRecord* NameValuesToRecord(const ns1__ConfigList* pValues, CRecord* pRecord, const ns1__ConfigList* pNames,
                            ValueFit* pFit = nullptr);
// Sets one field from a received text with the same check; the field as it
// was when the value is unfit.
ValueFit SetFieldFromReceivedText(CField& field, const CString& text);
// One list per item line, then (when there are expense lines) the separator
// line and one list per expense line.
void LineItemsToRequestLists(const CLineItemArray& items, const CLineItemArray* pExpenses,
                             CNameValueListArray& target);
// The value of the first pair whose name matches without regard to case.
CString LookupNameValue(const ns1__ConfigList* pList, LPCTSTR pszName);
CString LookupReplyValue(const CNameValueList& list, LPCTSTR pszName);

// The product id of the line that separates item lines from expense lines.
constexpr const TCHAR* kExpenseSeparatorProductId = u"-8";
