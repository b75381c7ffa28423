// Wide-character runtime: string, conversion and formatting functions on UTF-16 text.
//
// The device's text is char16_t. The host C library's wide functions take
// wchar_t, so the functions here are plain C++ overloads on char16_t that sit
// beside the host ones without colliding.
//
// Formatting follows the device's wide-format rules: in a wide format %s and
// %c take WIDE arguments, %S and %C narrow ones; %hs/%hc are always narrow and
// %ls/%lc/%ws always wide. The l size on integers means 32 bits, as on the
// device; ll and I64 mean 64 bits. Narrow text is read as Windows-1252.
#pragma once

// The host's wide headers come first: the standard library's own
// using-declarations (std::wcstol, ...) then see only the host functions,
// not the overloads below, whatever order a file includes its headers in.
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "wince/types.h"

// Lengths, copies and joins.
size_t wcslen(const char16_t* s);
char16_t* wcscpy(char16_t* dest, const char16_t* src);
char16_t* wcsncpy(char16_t* dest, const char16_t* src, size_t count);
char16_t* wcscat(char16_t* dest, const char16_t* src);
char16_t* wcsncat(char16_t* dest, const char16_t* src, size_t count);
char16_t* _wcsdup(const char16_t* s);  // free() the result

// Comparisons. The case-blind forms compare lower-case forms, as the device does.
int wcscmp(const char16_t* a, const char16_t* b);
int wcsncmp(const char16_t* a, const char16_t* b, size_t count);
int _wcsicmp(const char16_t* a, const char16_t* b);
int _wcsnicmp(const char16_t* a, const char16_t* b, size_t count);
int wcscoll(const char16_t* a, const char16_t* b);
int _wcsicoll(const char16_t* a, const char16_t* b);

// Searches.
const char16_t* wcschr(const char16_t* s, char16_t c);
char16_t* wcschr(char16_t* s, char16_t c);
const char16_t* wcsrchr(const char16_t* s, char16_t c);
char16_t* wcsrchr(char16_t* s, char16_t c);
const char16_t* wcsstr(const char16_t* s, const char16_t* sub);
char16_t* wcsstr(char16_t* s, const char16_t* sub);
size_t wcsspn(const char16_t* s, const char16_t* accept);
size_t wcscspn(const char16_t* s, const char16_t* reject);
const char16_t* wcspbrk(const char16_t* s, const char16_t* accept);
char16_t* wcspbrk(char16_t* s, const char16_t* accept);
char16_t* wcstok(char16_t* s, const char16_t* delim, char16_t** context);
char16_t* wcstok(char16_t* s, const char16_t* delim);  // state kept per thread

// Case and character classes (Unicode letters of the Latin, Greek and Cyrillic blocks).
char16_t towlower(char16_t c);
char16_t towupper(char16_t c);
int iswdigit(char16_t c);
int iswxdigit(char16_t c);
int iswspace(char16_t c);
int iswalpha(char16_t c);
int iswalnum(char16_t c);
int iswupper(char16_t c);
int iswlower(char16_t c);
int iswpunct(char16_t c);
int iswprint(char16_t c);
int iswcntrl(char16_t c);
// The same for int arguments (and so for char, short and wchar_t, which
// promote to int), so that such calls are not ambiguous with the host's
// wint_t functions; values outside UTF-16 units belong to no class.
inline int towlower(int c) { return (c >= 0 && c <= 0xFFFF) ? towlower(static_cast<char16_t>(c)) : c; }
inline int towupper(int c) { return (c >= 0 && c <= 0xFFFF) ? towupper(static_cast<char16_t>(c)) : c; }
#define BQ_WCRT_INT_CLASS(name) \
  inline int name(int c) { return (c >= 0 && c <= 0xFFFF) ? name(static_cast<char16_t>(c)) : 0; }
BQ_WCRT_INT_CLASS(iswdigit)
BQ_WCRT_INT_CLASS(iswxdigit)
BQ_WCRT_INT_CLASS(iswspace)
BQ_WCRT_INT_CLASS(iswalpha)
BQ_WCRT_INT_CLASS(iswalnum)
BQ_WCRT_INT_CLASS(iswupper)
BQ_WCRT_INT_CLASS(iswlower)
BQ_WCRT_INT_CLASS(iswpunct)
BQ_WCRT_INT_CLASS(iswprint)
BQ_WCRT_INT_CLASS(iswcntrl)
#undef BQ_WCRT_INT_CLASS
char16_t* _wcsupr(char16_t* s);
char16_t* _wcslwr(char16_t* s);
char16_t* _wcsrev(char16_t* s);

// Number conversions. Results saturate at the 32-bit limits; wcstod and
// _wtof read at full double precision whatever the host locale.
LONG wcstol(const char16_t* s, char16_t** end, int base);
ULONG wcstoul(const char16_t* s, char16_t** end, int base);
LONGLONG _wcstoi64(const char16_t* s, char16_t** end, int base);
ULONGLONG _wcstoui64(const char16_t* s, char16_t** end, int base);
double wcstod(const char16_t* s, char16_t** end);
int _wtoi(const char16_t* s);
LONG _wtol(const char16_t* s);
LONGLONG _wtoi64(const char16_t* s);
double _wtof(const char16_t* s);
char16_t* _itow(int value, char16_t* buf, int radix);
char16_t* _ltow(LONG value, char16_t* buf, int radix);
char16_t* _ultow(ULONG value, char16_t* buf, int radix);
char16_t* _i64tow(LONGLONG value, char16_t* buf, int radix);
char16_t* _ui64tow(ULONGLONG value, char16_t* buf, int radix);

// Formatted output. swprintf and vswprintf are the device's unbounded forms
// (no count). _snwprintf writes at most count characters: when the text is
// longer it writes count characters without a terminator and returns -1;
// when it is exactly count long it is not terminated either.
int swprintf(char16_t* buf, const char16_t* format, ...);
int vswprintf(char16_t* buf, const char16_t* format, va_list args);
int _snwprintf(char16_t* buf, size_t count, const char16_t* format, ...);
int _vsnwprintf(char16_t* buf, size_t count, const char16_t* format, va_list args);
int _scwprintf(const char16_t* format, ...);
int _vscwprintf(const char16_t* format, va_list args);

// Formatted input: returns the number of fields stored, or -1 (EOF) when the
// input ends before the first conversion.
int swscanf(const char16_t* input, const char16_t* format, ...);
int vswscanf(const char16_t* input, const char16_t* format, va_list args);

namespace wince {

// Appends the formatted text to out (any length); the engine behind all of
// the printf forms above and CString::Format.
class U16Sink {
 public:
  virtual ~U16Sink() = default;
  virtual void Put(const char16_t* text, size_t length) = 0;
};
void FormatTo(U16Sink& out, const char16_t* format, va_list args);

// Windows-1252 <-> UTF-16 for the runtime's own narrow arguments. Characters
// with no 1252 form become '?'.
char16_t AnsiCharToWide(unsigned char c);
char WideCharToAnsi(char16_t c);

}  // namespace wince

// The generic-text names. TCHAR is WCHAR, so each is its wide function.
#define _tcslen wcslen
#define _tcscpy wcscpy
#define _tcsncpy wcsncpy
#define _tcscat wcscat
#define _tcsncat wcsncat
#define _tcsdup _wcsdup
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcsicmp _wcsicmp
#define _tcsnicmp _wcsnicmp
#define _tcscoll wcscoll
#define _tcsicoll _wcsicoll
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcsstr wcsstr
#define _tcsspn wcsspn
#define _tcscspn wcscspn
#define _tcspbrk wcspbrk
#define _tcstok wcstok
#define _tcstok_s wcstok
#define _tcsupr _wcsupr
#define _tcslwr _wcslwr
#define _tcsrev _wcsrev
#define _tcstol wcstol
#define _tcstoul wcstoul
#define _tcstoi64 _wcstoi64
#define _tcstoui64 _wcstoui64
#define _tcstod wcstod
#define _ttoi _wtoi
#define _ttol _wtol
#define _ttoi64 _wtoi64
#define _tstoi _wtoi
#define _tstol _wtol
#define _tstof _wtof
#define _ttof _wtof
#define _itot _itow
#define _ltot _ltow
#define _ultot _ultow
#define _i64tot _i64tow
#define _ui64tot _ui64tow
#define _stprintf swprintf
#define _vstprintf vswprintf
#define _sntprintf _snwprintf
#define _vsntprintf _vsnwprintf
#define _sctprintf _scwprintf
#define _stscanf swscanf
#define _totlower towlower
#define _totupper towupper
#define _istdigit iswdigit
#define _istxdigit iswxdigit
#define _istspace iswspace
#define _istalpha iswalpha
#define _istalnum iswalnum
#define _istupper iswupper
#define _istlower iswlower
#define _istpunct iswpunct
#define _istprint iswprint
#define _istcntrl iswcntrl
