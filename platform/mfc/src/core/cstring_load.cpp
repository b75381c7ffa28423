// CString: texts from the string table of the resource module.
#include "mfc/cstring.h"
#include "mfc/module.h"

BOOL CString::LoadString(UINT nID) {
  // With no room given, the loader hands out a pointer to the stored text.
  LPCWSTR text = nullptr;
  int n = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
  if (n <= 0 || !text) {
    m_str.clear();
    return FALSE;
  }
  m_str.assign(text, static_cast<size_t>(n));
  return TRUE;
}

void CString::FormatIdArgs(UINT nFormatID, ...) {
  CString format;
  format.LoadString(nFormatID);
  va_list args;
  va_start(args, nFormatID);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatMessageIdArgs(UINT nFormatID, ...) {
  CString format;
  format.LoadString(nFormatID);
  va_list args;
  va_start(args, nFormatID);
  FormatMessageV(format, &args);
  va_end(args);
}
