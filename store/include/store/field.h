// One typed field of a record: property id, type, caption, server name and value.
#pragma once

#include "mfc/cstring.h"

// Field type codes. Codes 4 and 6 are reserved and carry no value.
enum FieldType : DWORD {
  FIELD_SHORT = 0,
  FIELD_USHORT = 1,
  FIELD_LONG = 2,
  FIELD_ULONG = 3,
  FIELD_UNUSED4 = 4,
  FIELD_STRING = 5,
  FIELD_UNUSED6 = 6,
  FIELD_BOOL = 7,
  FIELD_DOUBLE = 8,
};

// A value to `nDecimals` places, a half away from zero (2.125 is 2.13 to the
// cent), and never -0. Products of decimal amounts land a trace either side
// of their half (1.005 is 100.49999999999999 cents), so a millionth of the
// last place towards the away side puts them back on it. Values too large to
// carry the places, and non-finite ones, are returned as they are.
double RoundToDecimals(double value, int nDecimals);

class CField {
 public:
  CField();
  CField(WORD wPropId, LPCTSTR pszCaption, LPCTSTR pszServerName, DWORD dwType, BOOL bVisible);

  // The value as text by type; decimals is used only for doubles, which are
  // rounded as RoundToDecimals rounds them.
  CString FormatValue(int nDecimals) const;
  // Parses user or server text into the value by type; a number that does
  // not parse leaves the value as it was. Doubles are read at double precision.
  void SetValueFromText(LPCTSTR pszText);
  // Empties the text, zeroes the numbers and clears the flag.
  void ClearValue();

  WORD m_wPropId = 0;
  DWORD m_dwType = FIELD_SHORT;
  BOOL m_bVisible = FALSE;
  CString m_strCaption;
  CString m_strServerName;

  CString m_strValue;
  short m_sValue = 0;
  WORD m_usValue = 0;
  double m_dValue = 0.0;
  LONG m_lValue = 0;
  DWORD m_ulValue = 0;
  BOOL m_bValue = FALSE;
};
