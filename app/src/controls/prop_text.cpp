/*
 * Turns database property values into display text and offers small helpers for filtering records
 * and for matching and indenting names.
 */
#include "app/controls/prop_text.h"

// A null record, a missing property or a type without a text form gives an empty string.
CString FormatPropValue(const CCeDBRecord* pRecord, WORD wPropId, int nDecimals) {
  CString text;
  if (pRecord == nullptr) return text;
  const CCeDBProp* prop = pRecord->GetPropFromIdent(wPropId);
  if (prop == nullptr || (prop->GetFlags() & CEDB_PROPNOTFOUND)) return text;  // a value the row lacks
  switch (prop->GetType()) {
    case CCeDBProp::Type_Short: text.Format(u"%d", static_cast<int>(prop->GetShort())); break;
    case CCeDBProp::Type_UShort: text.Format(u"%u", static_cast<unsigned>(prop->GetUShort())); break;
    case CCeDBProp::Type_Long: text.Format(u"%d", static_cast<int>(prop->GetLong())); break;
    case CCeDBProp::Type_ULong: text.Format(u"%u", static_cast<unsigned>(prop->GetULong())); break;
    case CCeDBProp::Type_String: text = prop->GetString(); break;
    case CCeDBProp::Type_Bool: text = prop->GetBool() ? u"true" : u"false"; break;
    case CCeDBProp::Type_Double: {
      CString format;
      // Builds the format first: 2 decimals give "%.2f", which shows 3.14159 as 3.14.
      format.Format(u"%%.%df", nDecimals);
      text.Format(format, prop->GetDouble());
      break;
    }
    default: break;  // file times and blobs have no text
  }
  return text;
}

// TRUE keeps the record. Without a property id, filter words, a record or a value there is nothing
// to filter on, so it passes; otherwise one word must equal the whole value, ignoring case.
BOOL MatchPropFilter(const CCeDBRecord* pRecord, const CStringArray& words, WORD wPropId) {
  if (wPropId == 0 || words.GetSize() == 0 || pRecord == nullptr) return TRUE;
  const CCeDBProp* prop = pRecord->GetPropFromIdent(wPropId);
  if (prop == nullptr || (prop->GetFlags() & CEDB_PROPNOTFOUND)) return TRUE;
  const CString value = prop->GetString();
  for (int i = 0; i < words.GetSize(); ++i)
    if (value.CompareNoCase(words[i]) == 0) return TRUE;
  return FALSE;
}

// Keeps what follows the last colon: "A:B:C" becomes three spaces and "C". A name without a colon
// comes back unindented.
CString IndentedName(const CString& fullName) {
  const int colon = fullName.ReverseFind(u':');
  if (colon < 0) return fullName;
  return CString(u"   ") + fullName.Mid(colon + 1);
}

// An empty prefix matches every text.
BOOL BeginsWithNoCase(const CString& text, const CString& prefix) {
  if (text.GetLength() < prefix.GetLength()) return FALSE;
  return text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

#include "app/controls/plain_list_box.h"

IMPLEMENT_DYNAMIC(CPlainListBox, CListBox)
