// CString: the framework's UTF-16 string with value semantics.
//
// Positions and counts are in UTF-16 units. Format follows the device's wide
// rules (see wince/wcrt.h): %s takes a wide string, and a CString given as
// an argument passes its text, as on the device. Narrow texts given to the
// constructors are Windows-1252.
#pragma once

#include <cstdarg>
#include <string>

#include "mfc/vararg.h"
#include "wince/errors.h"
#include "wince/rsrc.h"
#include "wince/types.h"
#include "wince/wcrt.h"

class CString {
 public:
  CString() = default;
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  CString(LPCTSTR lpsz);  // null gives an empty string; MAKEINTRESOURCE(id) loads string id
  CString(LPCTSTR lpch, int nLength);
  CString(const char* lpsz);
  CString(const char* lpch, int nLength);
  CString(const unsigned char* lpsz);
  explicit CString(TCHAR ch, int nRepeat = 1);
  explicit CString(char ch, int nRepeat = 1);
  ~CString() = default;

  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(LPCTSTR lpsz);
  CString& operator=(const char* lpsz);
  CString& operator=(TCHAR ch);
  CString& operator=(char ch);

  CString& operator+=(const CString& s);
  CString& operator+=(LPCTSTR lpsz);
  CString& operator+=(const char* lpsz);
  CString& operator+=(TCHAR ch);
  CString& operator+=(char ch);

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  TCHAR GetAt(int nIndex) const;
  void SetAt(int nIndex, TCHAR ch);
  TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
  operator LPCTSTR() const { return m_str.c_str(); }
  LPCTSTR GetString() const { return m_str.c_str(); }

  // Comparisons: ordinal, ordinal without regard to case, and dictionary order.
  int Compare(LPCTSTR lpsz) const;
  int CompareNoCase(LPCTSTR lpsz) const;
  int Collate(LPCTSTR lpsz) const;
  int CollateNoCase(LPCTSTR lpsz) const;

  // Extraction. Out-of-range positions and counts are clamped to the string.
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCTSTR lpszCharSet) const;
  CString SpanExcluding(LPCTSTR lpszCharSet) const;

  // Changes in place.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  int Replace(TCHAR chOld, TCHAR chNew);
  int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
  int Remove(TCHAR ch);
  int Insert(int nIndex, TCHAR ch);
  int Insert(int nIndex, LPCTSTR psz);
  int Delete(int nIndex, int nCount = 1);
  CString& TrimLeft();
  CString& TrimLeft(TCHAR chTarget);
  CString& TrimLeft(LPCTSTR lpszTargets);
  CString& TrimRight();
  CString& TrimRight(TCHAR chTarget);
  CString& TrimRight(LPCTSTR lpszTargets);
  CString& Trim();
  CString& Trim(TCHAR chTarget);
  CString& Trim(LPCTSTR lpszTargets);

  // Searching; -1 when not found.
  int Find(TCHAR ch) const { return Find(ch, 0); }
  int Find(TCHAR ch, int nStart) const;
  int Find(LPCTSTR lpszSub) const { return Find(lpszSub, 0); }
  int Find(LPCTSTR lpszSub, int nStart) const;
  int ReverseFind(TCHAR ch) const;
  int FindOneOf(LPCTSTR lpszCharSet) const;

  // Formatting, any length.
  template <class... Args>
  void Format(LPCTSTR lpszFormat, const Args&... args) {
    FormatArgs(lpszFormat, mfc_detail::VarArg(args)...);
  }
  template <class... Args>
  void Format(UINT nFormatID, const Args&... args) {
    FormatIdArgs(nFormatID, mfc_detail::VarArg(args)...);
  }
  void FormatV(LPCTSTR lpszFormat, va_list argList);
  template <class... Args>
  void AppendFormat(LPCTSTR lpszFormat, const Args&... args) {
    AppendFormatArgs(lpszFormat, mfc_detail::VarArg(args)...);
  }
  void AppendFormatV(LPCTSTR lpszFormat, va_list argList);
  // Inserts %1..%99 as the system's message formatter does.
  template <class... Args>
  void FormatMessage(LPCTSTR lpszFormat, const Args&... args) {
    FormatMessageArgs(lpszFormat, mfc_detail::VarArg(args)...);
  }
  template <class... Args>
  void FormatMessage(UINT nFormatID, const Args&... args) {
    FormatMessageIdArgs(nFormatID, mfc_detail::VarArg(args)...);
  }

  // Loads a string of the resource module (AfxGetResourceHandle); FALSE and
  // an empty string when it is not there.
  BOOL LoadString(UINT nID);

  // Direct access. GetBuffer gives room for at least nMinBufLength
  // characters and a terminator; ReleaseBuffer(-1) takes the length up to
  // the first zero.
  LPTSTR GetBuffer(int nMinBufLength);
  LPTSTR GetBuffer() { return GetBuffer(0); }
  LPTSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  LPTSTR LockBuffer();
  void UnlockBuffer() {}
  void FreeExtra() { m_str.shrink_to_fit(); }
  int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

 private:
  void FormatArgs(LPCTSTR lpszFormat, ...);
  void FormatIdArgs(UINT nFormatID, ...);
  void AppendFormatArgs(LPCTSTR lpszFormat, ...);
  void FormatMessageArgs(LPCTSTR lpszFormat, ...);
  void FormatMessageIdArgs(UINT nFormatID, ...);
  void FormatMessageV(LPCTSTR lpszFormat, va_list* argList);

  std::u16string m_str;
};

// The formatting calls of the runtime, with CString arguments passing their
// text (see mfc/vararg.h).
template <class... Args>
int swprintf(char16_t* buf, const char16_t* format, const Args&... args) {
  int (*c_form)(char16_t*, const char16_t*, ...) = ::swprintf;
  return c_form(buf, format, mfc_detail::VarArg(args)...);
}
template <class... Args>
int _snwprintf(char16_t* buf, size_t count, const char16_t* format, const Args&... args) {
  int (*c_form)(char16_t*, size_t, const char16_t*, ...) = ::_snwprintf;
  return c_form(buf, count, format, mfc_detail::VarArg(args)...);
}

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCTSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCTSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCTSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCTSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCTSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCTSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCTSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCTSTR a, const CString& b) { return b.Compare(a) <= 0; }
