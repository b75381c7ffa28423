// Field values as the texts of the server's name/value lists, and back.
#include "server/name_value_mapping.h"

#include "wince/codepage.h"

#include "soapH.h"

#include "wince/dbase.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

CString FromSoapText(const char* text) {
  if (text == nullptr) return CString();
  return CString(wince::FromWireText(text).c_str());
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

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether the whole text is one decimal number ("12", "-0.00", "1e3"): a
// server's "12,50", "3x", "0x10" or "NaN" says no number, and reading the
// part of it that looks like one would store another than the server's.
bool IsNumberText(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return false;
  double value = 0.0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Beyond a double's range it is still a number: the caller holds it.
  return read.ec != std::errc::invalid_argument && read.ptr == text.data() + text.size();
}

// A whole number of the number text; out-of-range texts give one too, so
// that they are held at the field's limit. A number written another way
// ("1e2", "7.0") is the number it is; `exact` is false for one with a
// fraction, which keeps only its whole part.
void ReadWholeNumber(std::string_view text, long long& value, bool& exact) {
  exact = true;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, value);
  if (read.ec == std::errc() && read.ptr == end) return;
  // Read as a double, without the host's locale: beyond a double's range
  // it is infinite, and held at the limit all the same.
  CField real(0, u"", u"", FIELD_DOUBLE, FALSE);
  real.SetValueFromText(CString(std::u16string(text.begin(), text.end()).c_str()));
  const double whole = std::trunc(real.m_dValue);
  constexpr double kLimit = 9.2e18;  // within long long either way
  value = static_cast<long long>(std::clamp(whole, -kLimit, kLimit));
  exact = whole == real.m_dValue;
}

// The longest text a stored property holds (with its terminating null).
constexpr int kMaxStoredTextLength = CEDB_MAXPROPDATASIZE / sizeof(WCHAR) - 1;

// Stores the text in the field by the field's kind. A whole number beyond
// the kind's range, or a text longer than the store keeps, is held at the
// limit. A number field given a text that is not wholly a number, or a
// number that is not finite, keeps its value and is unfit; an empty text
// is no value and leaves it as it is.
ValueFit StoreText(CField& field, const CString& text) {
  const std::string ansi = wince::ToAnsi(std::u16string_view(text.GetString()));
  const std::string_view number = Trimmed(ansi);
  switch (field.m_dwType) {
    case FIELD_SHORT:
    case FIELD_USHORT:
    case FIELD_LONG:
    case FIELD_ULONG:
    case FIELD_DOUBLE:
      if (number.empty()) return ValueFit::Fits;
      if (!IsNumberText(number)) return ValueFit::Unfit;
      break;
    default: break;
  }
  long long v = 0;
  bool exact = true;
  if (field.m_dwType != FIELD_DOUBLE) ReadWholeNumber(number, v, exact);
  ValueFit fit = ValueFit::Fits;
  auto held = [&](long long low, long long high) {
    if (v < low || v > high || !exact) fit = ValueFit::Held;
    return std::clamp(v, low, high);
  };
  switch (field.m_dwType) {
    case FIELD_SHORT: field.m_sValue = static_cast<short>(held(SHRT_MIN, SHRT_MAX)); break;
    case FIELD_USHORT: field.m_usValue = static_cast<WORD>(held(0, USHRT_MAX)); break;
    case FIELD_LONG: field.m_lValue = static_cast<LONG>(held(INT32_MIN, INT32_MAX)); break;
    case FIELD_ULONG: field.m_ulValue = static_cast<DWORD>(held(0, UINT32_MAX)); break;
    case FIELD_STRING:
      field.m_strValue = text;
      if (field.m_strValue.GetLength() > kMaxStoredTextLength) {
        // Cut before a character the limit would split: half of a pair
        // stands for no letter at all.
        int kept = kMaxStoredTextLength;
        const char16_t last = field.m_strValue[kept - 1];
        if (last >= 0xD800 && last < 0xDC00) --kept;
        field.m_strValue = field.m_strValue.Left(kept);
        fit = ValueFit::Held;
      }
      break;
    case FIELD_BOOL: field.m_bValue = FlagFromText(text); break;
    case FIELD_DOUBLE: {
      const double before = field.m_dValue;
      field.SetValueFromText(text);
      if (!std::isfinite(field.m_dValue)) {
        field.m_dValue = before;
        return ValueFit::Unfit;
      }
      // "-0.00" is nothing, not a minus shown on every screen.
      if (field.m_dValue == 0.0) field.m_dValue = 0.0;
      break;
    }
    default: break;
  }
  return fit;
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

ValueFit SetFieldFromReceivedText(CField& field, const CString& text) { return StoreText(field, text); }

CRecord* NameValuesToRecord(const ns1__ConfigList* pValues, CRecord* pRecord, const ns1__ConfigList* pNames,
                            ValueFit* pFit) {
  if (pFit != nullptr) *pFit = ValueFit::Fits;
  if (pValues == nullptr || pRecord == nullptr) return nullptr;
  if (pNames == nullptr) pNames = pValues;
  pRecord->ClearValues();
  pRecord->m_bValid = TRUE;
  ValueFit worst = ValueFit::Fits;
  for (int i = 0; i < pNames->size && i < pNames->__sizekeylist && i < pValues->__sizevaluelist; ++i) {
    CString name = FromSoapText(pNames->keylist[i]);
    if (name.IsEmpty()) continue;
    CField* field = FindByServerName(*pRecord, name);
    if (field == nullptr) continue;
    worst = std::max(worst, StoreText(*field, FromSoapText(pValues->valuelist[i])));
  }
  if (pFit != nullptr) *pFit = worst;
  return worst != ValueFit::Unfit ? pRecord : nullptr;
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
