/*
 * Checks the text of number boxes and turns it into amounts. One scan decides whether text is
 * acceptable and which message to show; the quantity test and the dialog checks build on it. The
 * dialog checks show the message and put the focus back in the box, so a caller only has to stop
 * on false.
 */
#include "app/typed_number.h"

#include "app/open_amount.h"
#include "store/field.h"

#include "gwes/winuser.h"
#include "wince/msgbox.h"

const TCHAR kEnterANumber[] = u"Please enter a number.";
const TCHAR kEnterAWholeQuantity[] = u"Please enter a whole quantity up to 32767.";
const TCHAR kEnterFewerDigits[] = u"Please enter a number of at most 13 digits before the point.";

namespace {

const TCHAR kNotBelowNothing[] = u"Please enter an amount of 0 or more.";

}  // namespace

// Null means accepted, and that includes empty or blank text. Otherwise the result is the message
// to show. Exponents and thousands separators are refused.
LPCTSTR TypedNumberRefusal(const CString& text) {
  // Beyond 13 digits a double no longer keeps the cents of an amount.
  constexpr int kMostWholeDigits = 13;
  const char16_t* p = text.GetString();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  while (blank(*p)) ++p;
  if (*p == 0) return nullptr;
  if (*p == u'-' || *p == u'+') ++p;
  bool digits = false;
  bool point = false;
  int wholeDigits = 0;
  for (; *p != 0 && !blank(*p); ++p) {
    if (digit(*p)) {
      digits = true;
      // Leading zeros and digits after the point do not count: "007.25" has one whole digit.
      if (!point && (wholeDigits > 0 || *p != u'0')) ++wholeDigits;
    } else if (*p == u'.' && !point) {
      point = true;
    } else {
      return kEnterANumber;
    }
  }
  while (blank(*p)) ++p;
  // Refuses a lone sign or point, and anything after an inner blank, as in "1 2".
  if (!digits || *p != 0) return kEnterANumber;
  return wholeDigits > kMostWholeDigits ? kEnterFewerDigits : nullptr;
}

bool IsTypedNumber(const CString& text) { return TypedNumberRefusal(text) == nullptr; }

bool IsTypedQuantity(const CString& text) {
  if (!IsTypedNumber(text) || text.Find(u'.') >= 0) return false;
  // One more than the largest positive quantity, because a 16-bit number reaches -32768 but only
  // 32767. The last line lets 32768 through only with a minus.
  constexpr long kMost = 32768;
  long magnitude = 0;
  bool negative = false;
  for (const char16_t* p = text.GetString(); *p != 0; ++p) {
    if (*p == u'-') negative = true;
    if (*p < u'0' || *p > u'9') continue;
    magnitude = magnitude * 10 + (*p - u'0');
    // Leaving here keeps the sum small, since up to 13 digits pass the first check and could
    // overflow a 32-bit long.
    if (magnitude > kMost) return false;
  }
  return negative || magnitude < kMost;
}

bool CheckTypedNumber(HWND dialog, int nBoxId, const CString& text) {
  const LPCTSTR refusal = TypedNumberRefusal(text);
  if (refusal == nullptr) return true;
  ::MessageBoxW(dialog, refusal, NULL, MB_OK | MB_ICONEXCLAMATION);
  ::SetFocus(::GetDlgItem(dialog, nBoxId));
  return false;
}

bool CheckTypedAmount(HWND dialog, int nBoxId, const CString& text) {
  // The text must pass as a number before its value is compared, so the user sees one message at
  // most.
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
