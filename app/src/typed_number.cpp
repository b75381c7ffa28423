#include "app/typed_number.h"

#include "app/open_amount.h"
#include "store/field.h"

#include "gwes/winuser.h"
#include "wince/msgbox.h"

const TCHAR kEnterANumber[] = u"Please enter a number.";
const TCHAR kEnterAWholeQuantity[] = u"Please enter a whole quantity up to 32767.";

namespace {

const TCHAR kNotBelowNothing[] = u"Please enter an amount of 0 or more.";

}  // namespace

bool IsTypedNumber(const CString& text) {
  const char16_t* p = text.GetString();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  while (blank(*p)) ++p;
  if (*p == 0) return true;
  if (*p == u'-' || *p == u'+') ++p;
  bool digits = false;
  bool point = false;
  for (; *p != 0 && !blank(*p); ++p) {
    if (digit(*p)) {
      digits = true;
    } else if (*p == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  while (blank(*p)) ++p;
  return digits && *p == 0;
}

bool IsTypedQuantity(const CString& text) {
  if (!IsTypedNumber(text) || text.Find(u'.') >= 0) return false;
  constexpr long kMost = 32768;
  long magnitude = 0;
  bool negative = false;
  for (const char16_t* p = text.GetString(); *p != 0; ++p) {
    if (*p == u'-') negative = true;
    if (*p < u'0' || *p > u'9') continue;
    magnitude = magnitude * 10 + (*p - u'0');
    if (magnitude > kMost) return false;
  }
  return negative || magnitude < kMost;
}

bool CheckTypedNumber(HWND dialog, int nBoxId, const CString& text) {
  if (IsTypedNumber(text)) return true;
  ::MessageBoxW(dialog, kEnterANumber, NULL, MB_OK | MB_ICONEXCLAMATION);
  ::SetFocus(::GetDlgItem(dialog, nBoxId));
  return false;
}

bool CheckTypedAmount(HWND dialog, int nBoxId, const CString& text) {
  if (!CheckTypedNumber(dialog, nBoxId, text)) return false;
  if (TypedAmount(text) >= 0) return true;
  ::MessageBoxW(dialog, kNotBelowNothing, NULL, MB_OK | MB_ICONEXCLAMATION);
  ::SetFocus(::GetDlgItem(dialog, nBoxId));
  return false;
}

double TypedAmount(const CString& text) {
  CField amount(0, u"", u"", FIELD_DOUBLE, FALSE);
  amount.SetValueFromText(text);
  return RoundToCents(amount.m_dValue);
}
