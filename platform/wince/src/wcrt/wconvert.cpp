// Number conversions to and from UTF-16 text, and the Windows-1252 mapping
// used for the runtime's narrow arguments.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "wince/wcrt.h"

namespace {

// Windows-1252 0x80..0x9F; the five unassigned codes map to themselves.
const char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int DigitValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Reads an integer the way strtoul does: blanks, sign, an optional 0x for
// base 16 or 0, digits. Reports the magnitude (saturated at max) and sign.
struct ParsedInteger {
  ULONGLONG magnitude = 0;
  bool negative = false;
  bool overflow = false;
  const char16_t* end = nullptr;  // where reading stopped; the start if no digits
};

ParsedInteger ParseInteger(const char16_t* s, int base, ULONGLONG max) {
  ParsedInteger r;
  r.end = s;
  if (base < 0 || base == 1 || base > 36) return r;
  const char16_t* p = s;
  while (iswspace(*p)) ++p;
  if (*p == '+' || *p == '-') r.negative = (*p++ == '-');
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      DigitValue(p[2]) < 16) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = (p[0] == '0') ? 8 : 10;
  }
  const char16_t* digits = p;
  for (; DigitValue(*p) < base; ++p) {
    ULONGLONG d = static_cast<ULONGLONG>(DigitValue(*p));
    if (r.overflow || r.magnitude > (max - d) / static_cast<ULONGLONG>(base)) {
      r.overflow = true;
      continue;
    }
    r.magnitude = r.magnitude * static_cast<ULONGLONG>(base) + d;
  }
  if (p != digits) r.end = p;
  return r;
}

template <class Signed>
Signed ToSigned(const char16_t* s, char16_t** end, int base) {
  using Unsigned = std::make_unsigned_t<Signed>;
  const Unsigned maxPositive = static_cast<Unsigned>(std::numeric_limits<Signed>::max());
  ParsedInteger r = ParseInteger(s, base, std::numeric_limits<Unsigned>::max());
  if (end) *end = const_cast<char16_t*>(r.end);
  if (!r.negative) {
    if (r.overflow || r.magnitude > maxPositive) return std::numeric_limits<Signed>::max();
    return static_cast<Signed>(r.magnitude);
  }
  if (r.overflow || r.magnitude > maxPositive + 1) return std::numeric_limits<Signed>::min();
  return static_cast<Signed>(Unsigned(0) - static_cast<Unsigned>(r.magnitude));
}

// As strtoul: a negative text gives the negated value modulo the type's range.
template <class Unsigned>
Unsigned ToUnsigned(const char16_t* s, char16_t** end, int base) {
  ParsedInteger r = ParseInteger(s, base, std::numeric_limits<Unsigned>::max());
  if (end) *end = const_cast<char16_t*>(r.end);
  if (r.overflow) return std::numeric_limits<Unsigned>::max();
  Unsigned v = static_cast<Unsigned>(r.magnitude);
  return r.negative ? Unsigned(0) - v : v;
}

template <class Unsigned>
char16_t* WriteUnsigned(Unsigned value, bool negative, char16_t* buf, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  char16_t tmp[72];
  int n = 0;
  do {
    int d = static_cast<int>(value % static_cast<Unsigned>(radix));
    tmp[n++] = static_cast<char16_t>(d < 10 ? '0' + d : 'a' + d - 10);
    value /= static_cast<Unsigned>(radix);
  } while (value);
  char16_t* out = buf;
  if (negative) *out++ = '-';
  while (n) *out++ = tmp[--n];
  *out = 0;
  return buf;
}

template <class Signed>
char16_t* WriteSigned(Signed value, char16_t* buf, int radix) {
  using Unsigned = std::make_unsigned_t<Signed>;
  Unsigned u = static_cast<Unsigned>(value);
  // Only base ten shows a sign; other bases show the two's complement.
  if (radix == 10 && value < 0) return WriteUnsigned<Unsigned>(Unsigned(0) - u, true, buf, radix);
  return WriteUnsigned<Unsigned>(u, false, buf, radix);
}

}  // namespace

LONG wcstol(const char16_t* s, char16_t** end, int base) { return ToSigned<int32_t>(s, end, base); }
ULONG wcstoul(const char16_t* s, char16_t** end, int base) { return ToUnsigned<uint32_t>(s, end, base); }
LONGLONG _wcstoi64(const char16_t* s, char16_t** end, int base) { return ToSigned<int64_t>(s, end, base); }
ULONGLONG _wcstoui64(const char16_t* s, char16_t** end, int base) {
  return ToUnsigned<uint64_t>(s, end, base);
}

int _wtoi(const char16_t* s) { return ToSigned<int32_t>(s, nullptr, 10); }
LONG _wtol(const char16_t* s) { return ToSigned<int32_t>(s, nullptr, 10); }
LONGLONG _wtoi64(const char16_t* s) { return ToSigned<int64_t>(s, nullptr, 10); }

// Reads the longest prefix that forms a decimal or special floating value.
// The text is copied to ASCII and converted by from_chars, which ignores the
// host locale and keeps full double precision.
double wcstod(const char16_t* s, char16_t** end) {
  const char16_t* p = s;
  while (iswspace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  std::string text;
  for (const char16_t* q = p; *q && *q < 0x80 && text.size() < 4096; ++q) {
    char c = static_cast<char>(*q);
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-' ||
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '(' || c == ')'))
      break;
    text += c;
  }
  if (!text.empty() && text[0] == '-') text.clear();  // a second sign is no number
  double value = 0;
  const char* first = text.data();
  auto [ptr, ec] = std::from_chars(first, first + text.size(), value, std::chars_format::general);
  if (ptr == first) {
    if (end) *end = const_cast<char16_t*>(s);
    return 0.0;
  }
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; tell huge from tiny by the exponent sign.
    std::string part(first, ptr);
    size_t e = part.find_first_of("eE");
    bool tiny = e != std::string::npos && e + 1 < part.size() && part[e + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
  }
  if (end) *end = const_cast<char16_t*>(p + (ptr - first));
  return negative ? -value : value;
}

double _wtof(const char16_t* s) { return wcstod(s, nullptr); }

char16_t* _itow(int value, char16_t* buf, int radix) { return WriteSigned<int32_t>(value, buf, radix); }
char16_t* _ltow(LONG value, char16_t* buf, int radix) { return WriteSigned<int32_t>(value, buf, radix); }
char16_t* _ultow(ULONG value, char16_t* buf, int radix) {
  return WriteUnsigned<uint32_t>(value, false, buf, radix);
}
char16_t* _i64tow(LONGLONG value, char16_t* buf, int radix) {
  return WriteSigned<int64_t>(value, buf, radix);
}
char16_t* _ui64tow(ULONGLONG value, char16_t* buf, int radix) {
  return WriteUnsigned<uint64_t>(value, false, buf, radix);
}

namespace wince {

char16_t AnsiCharToWide(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kAnsiHigh[c - 0x80];
  return c;
}

char WideCharToAnsi(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kAnsiHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace wince
