/*
 * Holds one typed value of a record and converts it to and from text. The field's type selects
 * which value member FormatValue reads and SetValueFromText writes. Doubles pass through
 * RoundToDecimals before they are formatted.
 */
#include "store/field.h"

#include "text_number.h"

#include <cmath>

double RoundToDecimals(double value, int nDecimals) {
  // Many decimal fractions are stored slightly low: 1.005 times 100 comes to just under 100.5 and
  // would round to 100. The nudge, which takes the sign of the value, lifts it over the half,
  // giving 101 and so 1.01.
  constexpr double kNudge = 1e-6;
  const double scale = std::pow(10.0, nDecimals);
  const double scaled = value * scale;
  // From 2 to the power 52 upwards a double has no fraction left to round; infinities and NaN come
  // back unchanged too.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52) return value;
  const double rounded = std::round(scaled + std::copysign(kNudge, value));
  // Turns a negative zero into a plain one, so that -0.001 at two decimals prints as 0.00 and not
  // -0.00.
  return rounded == 0.0 ? 0.0 : rounded / scale;
}

CField::CField() = default;

CField::CField(WORD wPropId, LPCTSTR pszCaption, LPCTSTR pszServerName, DWORD dwType, BOOL bVisible)
    : m_wPropId(wPropId),
      m_dwType(dwType),
      m_bVisible(bVisible),
      m_strCaption(pszCaption),
      m_strServerName(pszServerName) {}

CString CField::FormatValue(int nDecimals) const {
  CString text;
  switch (m_dwType) {
    case FIELD_SHORT:
      text.Format(_T("%d"), static_cast<int>(m_sValue));
      break;
    case FIELD_USHORT:
      text.Format(_T("%u"), static_cast<unsigned>(m_usValue));
      break;
    case FIELD_LONG:
      text.Format(_T("%d"), static_cast<int>(m_lValue));
      break;
    case FIELD_ULONG:
      text.Format(_T("%u"), static_cast<unsigned>(m_ulValue));
      break;
    case FIELD_STRING:
      text = m_strValue;
      break;
    case FIELD_BOOL:
      text = m_bValue ? _T("true") : _T("false");
      break;
    case FIELD_DOUBLE: {
      CString format;
      // Builds the format first: two decimals give "%.2f".
      format.Format(_T("%%.%df"), nDecimals);
      text.Format(format, RoundToDecimals(m_dValue, nDecimals));
      break;
    }
    default:
      break;
  }
  return text;
}

void CField::SetValueFromText(LPCTSTR pszText) {
  if (!pszText) pszText = _T("");
  int64_t signedValue = 0;
  uint64_t unsignedValue = 0;
  switch (m_dwType) {
    case FIELD_SHORT:
      // Here and in the other numeric cases, text that cannot be read leaves the old value in
      // place.
      if (store::ReadSignedNumber(pszText, signedValue)) m_sValue = static_cast<short>(signedValue);
      break;
    case FIELD_USHORT:
      if (store::ReadUnsignedNumber(pszText, unsignedValue)) m_usValue = static_cast<WORD>(unsignedValue);
      break;
    case FIELD_LONG:
      if (store::ReadSignedNumber(pszText, signedValue)) m_lValue = static_cast<LONG>(signedValue);
      break;
    case FIELD_ULONG:
      if (store::ReadUnsignedNumber(pszText, unsignedValue)) m_ulValue = static_cast<DWORD>(unsignedValue);
      break;
    case FIELD_STRING:
      m_strValue = pszText;
      break;
    case FIELD_BOOL: {
      const CString text(pszText);
      // Any other text, "no" included, reads as TRUE.
      m_bValue = !(text.IsEmpty() || text == _T("0") || text.CompareNoCase(_T("false")) == 0);
      break;
    }
    case FIELD_DOUBLE: {
      double value = 0.0;
      if (store::ReadDoubleNumber(pszText, value)) m_dValue = value;
      break;
    }
    default:
      break;
  }
}

void CField::ClearValue() {
  m_strValue.Empty();
  m_sValue = 0;
  m_usValue = 0;
  m_dValue = 0.0;
  m_lValue = 0;
  m_ulValue = 0;
  m_bValue = FALSE;
}
