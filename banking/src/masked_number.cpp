/*
 * Stars out all but the last four digits and keeps the separators: 12-3456 becomes **-3456, while
 * 1234 stays whole.
 */
#include "banking/masked_number.h"

CString MaskAllButLastFourDigits(const CString& number) {
  CString masked = number;
  int nDigitsLeft = 0;
  for (int i = 0; i < masked.GetLength(); ++i)
    if (masked[i] >= u'0' && masked[i] <= u'9') ++nDigitsLeft;
  for (int i = 0; i < masked.GetLength() && nDigitsLeft > 4; ++i) {
    if (masked[i] < u'0' || masked[i] > u'9') continue;
    masked.SetAt(i, u'*');
    --nDigitsLeft;
  }
  return masked;
}
