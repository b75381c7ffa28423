// Field values as the texts of the server's name/value lists, and back.
#include "server/name_value_mapping.h"

#include "wince/codepage.h"

#include "soapH.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

CString FromSoapText(const char* text) {
  if (text == nullptr) return CString();
  return CString(wince::FromAnsi(text).c_str());
}

// As many decimals as the value holds (to 15 significant digits, so the
// noise of binary fractions is not sent), and at least two.
CString DoubleText(double value) {
  CField number(0, u"", u"", FIELD_DOUBLE, FALSE);
  number.m_dValue = value;
  CString text;
  for (int decimals = 2; decimals <= 9; ++decimals) {
    text = number.FormatValue(decimals);
    CField back(0, u"", u"", FIELD_DOUBLE, FALSE);
    back.SetValueFromText(text);
    if (std::fabs(back.m_dValue - value) <= std::fabs(value) * 1e-15) break;
  }
  return text;
}

CString ValueText(const CField& field) {
  CString text;
  switch (field.m_dwType) {
    case FIELD_SHORT: text.Format(u"%d", static_cast<int>(field.m_sValue)); break;
    case FIELD_USHORT: text.Format(u"%u", static_cast<unsigned>(field.m_usValue)); break;
    case FIELD_LONG: text.Format(u"%d", static_cast<int>(field.m_lValue)); break;
    case FIELD_ULONG: text.Format(u"%u", static_cast<unsigned>(field.m_ulValue)); break;
    case FIELD_STRING: text = field.m_strValue; break;
    case FIELD_BOOL: text = field.m_bValue ? u"true" : u"false"; break;
    case FIELD_DOUBLE: text = DoubleText(field.m_dValue); break;
    default: break;
  }
  return text;
}

// Server flags: false for an empty text, "0" or "false" in any case.
BOOL FlagFromText(const CString& text) {
  return !(text.IsEmpty() || text == u"0" || text.CompareNoCase(u"false") == 0);
}

// A whole number of the text, when it has one; out-of-range texts give
// one too, so that they are refused rather than cut down.
bool ReadWholeNumber(const char* s, long long& value, bool& outOfRange) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(s, &end, 10);
  outOfRange = errno == ERANGE;
  return end != s;
}

// False when the text is a number that does not fit the field's kind
// (out of its range, or not finite); the field then keeps its value. Texts
// that are no number at all leave the field as it is, as before.
bool StoreText(CField& field, const CString& text) {
  std::string ansi = wince::ToAnsi(std::u16string_view(text.GetString()));
  const char* s = ansi.c_str();
  long long v = 0;
  bool outOfRange = false;
  const bool whole = ReadWholeNumber(s, v, outOfRange);
  auto fits = [&](long long low, long long high) { return !outOfRange && v >= low && v <= high; };
  switch (field.m_dwType) {
    case FIELD_SHORT:
      if (!whole) break;
      if (!fits(SHRT_MIN, SHRT_MAX)) return false;
      field.m_sValue = static_cast<short>(v);
      break;
    case FIELD_USHORT:
      if (!whole) break;
      if (!fits(0, USHRT_MAX)) return false;
      field.m_usValue = static_cast<WORD>(v);
      break;
    case FIELD_LONG:
      if (!whole) break;
      if (!fits(INT32_MIN, INT32_MAX)) return false;
      field.m_lValue = static_cast<LONG>(v);
      break;
    case FIELD_ULONG:
      if (!whole) break;
      if (!fits(0, UINT32_MAX)) return false;
      field.m_ulValue = static_cast<DWORD>(v);
      break;
    case FIELD_STRING: field.m_strValue = text; break;
    case FIELD_BOOL: field.m_bValue = FlagFromText(text); break;
    case FIELD_DOUBLE: {
      const double before = field.m_dValue;
      field.SetValueFromText(text);
      if (!std::isfinite(field.m_dValue)) {
        field.m_dValue = before;
        return false;
      }
      break;
    }
    default: break;
  }
  return true;
}

// Field order: key, list 1, list 2, list 3.
template <class Fn>
void ForEachField(CRecord& record, Fn fn) {
  if (fn(record.m_keyField)) return;
  for (CFieldArray* list : {&record.m_fields, &record.m_extraFields, &record.m_transientFields})
    for (int i = 0; i < list->GetSize(); ++i)
      if (fn(list->ElementAt(i))) return;
}

CField* FindByServerName(CRecord& record, const CString& name) {
  CField* found = nullptr;
  ForEachField(record, [&](CField& field) {
    if (!field.m_strServerName.IsEmpty() && field.m_strServerName.CompareNoCase(name) == 0) found = &field;
    return found != nullptr;
  });
  return found;
}

}  // namespace

CNameValueList* RecordToNameValues(const CRecord* pRecord, CNameValueList* pTarget) {
  if (pRecord == nullptr || pTarget == nullptr) return nullptr;
  pTarget->RemoveAll();
  CRecord& record = const_cast<CRecord&>(*pRecord);
  std::vector<WORD> ids;
  ForEachField(record, [&](CField& field) {
    ids.push_back(field.m_wPropId);
    return false;
  });
  for (WORD id : ids) {
    const CField* field = pRecord->FindField(id);
    if (field == nullptr || field->m_strServerName.IsEmpty()) continue;
    CString text = ValueText(*field);
    if (text.IsEmpty()) continue;
    pTarget->keylist.Add(field->m_strServerName);
    pTarget->valuelist.Add(text);
  }
  pTarget->size = pTarget->keylist.GetSize();
  return pTarget;
}

CRecord* NameValuesToRecord(const ns1__ConfigList* pValues, CRecord* pRecord, const ns1__ConfigList* pNames) {
  if (pValues == nullptr || pRecord == nullptr) return nullptr;
  if (pNames == nullptr) pNames = pValues;
  pRecord->ClearValues();
  pRecord->m_bValid = TRUE;
  bool allFit = true;
  for (int i = 0; i < pNames->size && i < pNames->__sizekeylist && i < pValues->__sizevaluelist; ++i) {
    CString name = FromSoapText(pNames->keylist[i]);
    if (name.IsEmpty()) continue;
    CField* field = FindByServerName(*pRecord, name);
    if (field == nullptr) continue;
    if (!StoreText(*field, FromSoapText(pValues->valuelist[i]))) allFit = false;
  }
  return allFit ? pRecord : nullptr;
}

void LineItemsToRequestLists(const CLineItemArray& items, const CLineItemArray* pExpenses,
                             CNameValueListArray& target) {
  CNameValueList list;
  for (int i = 0; i < items.GetSize(); ++i) target.Add(*RecordToNameValues(&items[i], &list));
  if (pExpenses == nullptr || pExpenses->IsEmpty()) return;
  CLineItemRecord separator;
  separator.ClearValues();
  ForEachField(separator, [](CField& field) {
    if (field.m_dwType == FIELD_BOOL) field.m_bValue = FALSE;
    return false;
  });
  separator.SetStringValue(separator.FindField(LINE_CODE), kExpenseSeparatorProductId);
  target.Add(*RecordToNameValues(&separator, &list));
  for (int i = 0; i < pExpenses->GetSize(); ++i) target.Add(*RecordToNameValues(&(*pExpenses)[i], &list));
}

CString LookupNameValue(const ns1__ConfigList* pList, LPCTSTR pszName) {
  if (pList == nullptr) return CString();
  for (int i = 0; i < pList->__sizekeylist; ++i) {
    if (FromSoapText(pList->keylist[i]).CompareNoCase(pszName) == 0)
      return i < pList->__sizevaluelist ? FromSoapText(pList->valuelist[i]) : CString();
  }
  return CString();
}

CString LookupReplyValue(const CNameValueList& list, LPCTSTR pszName) {
  for (int i = 0; i < list.keylist.GetSize(); ++i) {
    if (list.keylist[i].CompareNoCase(pszName) == 0)
      return i < list.valuelist.GetSize() ? list.valuelist[i] : CString();
  }
  return CString();
}
