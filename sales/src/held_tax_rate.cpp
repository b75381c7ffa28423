/*
 * Parses a stored tax percentage; blank or non-numeric text returns FALSE and leaves dRate
 * untouched.
 */
#include "sales/held_tax_rate.h"

#include "app/typed_number.h"
#include "store/field.h"

BOOL HeldTaxRate(CString text, double& dRate) {
  text.Trim();
  if (text.IsEmpty() || !IsTypedNumber(text)) return FALSE;
  CField rate(0, u"", u"", FIELD_DOUBLE, FALSE);
  rate.SetValueFromText(text);
  dRate = rate.m_dValue;
  return TRUE;
}
