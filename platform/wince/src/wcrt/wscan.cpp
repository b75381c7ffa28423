// The scanf engine on UTF-16 input, with the device's wide-format rules:
// %s, %c and %[ store wide text unless given h (or %S, %C), and l on an
// integer means 32 bits. %f stores a float, %lf a double.
#include <cstdint>
#include <string>

#include "wince/wcrt.h"

namespace {

// Reads UTF-16 input under the control of a format, the two advancing side by side in vswscanf. A
// blank in the format skips blanks, plain text must match, and a directive reads a value through
// ScanInteger, ScanFloat or the text loop and stores it through the next pointer argument. The two
// number readers move the input position only when they succeed. All exits go through one helper,
// which closes the argument list and picks the result: the number of values stored, or -1 if the
// input ended before any conversion finished.
enum class Size { kDefault, kChar, kShort, kLong, kLongLong, kPtr, kDouble };

int DigitIn(char16_t c, int base) {
  int d = 99;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // A digit too large for the base also gives -1, so '8' ends an octal number.
  return d < base ? d : -1;
}

// Reads an integer of at most width characters; base 0 picks 8, 10 or 16
// from the prefix. Overflow wraps, as the device's runtime does.
bool ScanInteger(const char16_t*& in, int width, int base, uint64_t& value) {
  const char16_t* p = in;
  int left = width;
  // The width covers the sign and prefix as well: "%3x" on "0x1F" takes 0x1 and leaves F.
  auto more = [&]() { return *p && left > 0; };
  bool negative = false;
  if (more() && (*p == '+' || *p == '-')) negative = (*p == '-'), ++p, --left;
  bool digits = false;
  const char16_t* afterZero = nullptr;  // "0x" with no hex digit reads as 0
  // A leading 0 is a digit in its own right, so "0" alone is a number. Under base 0, "017" reads
  // as octal 15 and "0x1F" as 31.
  if ((base == 0 || base == 16) && more() && *p == '0') {
    ++p, --left;
    digits = true;
    afterZero = p;
    if (more() && (*p == 'x' || *p == 'X')) {
      ++p, --left;
      base = 16;
      // After the x a hex digit is required again; without one, reading falls back to the position
      // just after the zero.
      digits = false;
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0) base = 10;
  uint64_t v = 0;
  while (more() && DigitIn(*p, base) >= 0) {
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitIn(*p, base));
    ++p, --left;
    digits = true;
  }
  // "0xg" gives 0 and leaves "xg" unread.
  if (!digits && afterZero) {
    p = afterZero;
    digits = true;
  }
  if (!digits) return false;
  // Negation wraps as well, so "-1" sets all 64 bits, and storing it at a smaller size keeps the
  // low ones.
  value = negative ? uint64_t(0) - v : v;
  in = p;
  return true;
}

// Reads a decimal floating value of at most width characters.
bool ScanFloat(const char16_t*& in, int width, double& value) {
  std::u16string text;
  const char16_t* p = in;
  int left = width;
  auto more = [&]() { return *p && left > 0; };
  auto take = [&]() { text += *p++; --left; };
  if (more() && (*p == '+' || *p == '-')) take();
  size_t mantissaStart = text.size();
  // Counts digits on both sides of the point, so "5." and ".5" are numbers but a lone "." is not.
  int digitCount = 0;
  while (more() && iswdigit(*p)) take(), ++digitCount;
  if (more() && *p == '.') {
    take();
    while (more() && iswdigit(*p)) take(), ++digitCount;
  }
  if (digitCount == 0) {
    // inf / nan, spelled in any case
    text.resize(mantissaStart);
    // The longer word comes first, or "infinity" would stop after "inf". With a width of 3 the
    // long word cannot match and "inf" is taken.
    for (const char16_t* word : {u"infinity", u"inf", u"nan"}) {
      size_t n = 0;
      while (word[n] && p[n] && n < static_cast<size_t>(left) && towlower(p[n]) == word[n]) ++n;
      if (!word[n]) {
        text.append(p, n);
        p += n;
        left -= static_cast<int>(n);
        // Marks that a value was found; it is no longer a count of digits.
        digitCount = 1;
        break;
      }
    }
    if (digitCount == 0) return false;
  } else if (more() && (*p == 'e' || *p == 'E')) {
    // The exponent counts only with at least one digit; otherwise it is left unread.
    const char16_t* save = p;
    int saveLeft = left;
    size_t saveSize = text.size();
    take();
    if (more() && (*p == '+' || *p == '-')) take();
    if (more() && iswdigit(*p)) {
      while (more() && iswdigit(*p)) take();
    } else {
      // The width can cut an exponent short too: "%2f" on "1e5" takes "1e", finds no digit, and
      // goes back to 1 with "e5" unread.
      p = save, left = saveLeft;
      text.resize(saveSize);
    }
  }
  value = wcstod(text.c_str(), nullptr);
  in = p;
  return true;
}

// Parses a %[...] set; p starts after '[' and is left on the closing ']'.
struct ScanSet {
  bool negate = false;
  std::u16string chars;  // pairs of (low, high)
  bool Contains(char16_t c) const {
    bool in = false;
    for (size_t i = 0; i + 1 < chars.size(); i += 2)
      if (c >= chars[i] && c <= chars[i + 1]) in = true;
    return in != negate;
  }
};

ScanSet ParseScanSet(const char16_t*& p) {
  ScanSet set;
  if (*p == '^') set.negate = true, ++p;
  // A ']' directly after the '[' or '^' belongs to the set instead of closing it.
  bool first = true;
  while (*p && (*p != ']' || first)) {
    // A single character is stored as a range from itself to itself. A '-' just before the closing
    // ']' stands for itself, and a backward range such as "z-a" is turned round.
    char16_t lo = *p++, hi = lo;
    if (*p == '-' && p[1] && p[1] != ']') {
      hi = p[1];
      p += 2;
      if (hi < lo) std::swap(lo, hi);
    }
    set.chars += lo;
    set.chars += hi;
    first = false;
  }
  return set;
}

void StoreInteger(va_list& ap, Size size, uint64_t v) {
  // The size decides the type of the pointer taken, so it must match what the caller passed. The
  // default, which includes 'l', writes 32 bits even where the host's long has 64; higher bits are
  // dropped, so 4294967297 is stored as 1.
  switch (size) {
    case Size::kChar: *va_arg(ap, signed char*) = static_cast<signed char>(v); break;
    case Size::kShort: *va_arg(ap, short*) = static_cast<short>(v); break;
    case Size::kLongLong: *va_arg(ap, long long*) = static_cast<long long>(v); break;
    case Size::kPtr: *va_arg(ap, intptr_t*) = static_cast<intptr_t>(v); break;
    default: *va_arg(ap, int32_t*) = static_cast<int32_t>(v); break;
  }
}

}  // namespace

int vswscanf(const char16_t* input, const char16_t* format, va_list args) {
  va_list ap;
  va_copy(ap, args);
  const char16_t* in = input;
  const char16_t* f = format;
  int stored = 0;
  bool converted = false;  // any conversion finished, stored or not
  // Running out of input gives -1 only while no conversion has finished. After a suppressed one,
  // as in "%*d %d" on "5", the result is 0.
  auto finish = [&](bool inputFailure) {
    va_end(ap);
    return (inputFailure && !converted) ? -1 : stored;
  };

  while (*f) {
    // A blank in the format matches any run of blanks in the input, an empty one included.
    if (iswspace(*f)) {
      while (iswspace(*f)) ++f;
      while (iswspace(*in)) ++in;
      continue;
    }
    // "%%" skips blanks in the input before matching, which other plain characters do not.
    if (*f != '%' || f[1] == '%') {
      if (*f == '%') {
        ++f;
        while (iswspace(*in)) ++in;
      }
      if (!*in) return finish(true);
      if (*in != *f) return finish(false);
      ++in, ++f;
      continue;
    }
    ++f;
    bool suppress = false;
    if (*f == '*') suppress = true, ++f;
    int width = 0;
    while (iswdigit(*f)) width = width * 10 + (*f++ - '0');
    // A width of 0 counts as none given.
    bool hasWidth = width > 0;
    Size size = Size::kDefault;
    bool narrowText = false, wideText = false;
    // The conversion is not known yet, so 'h' and 'l' record both an integer size and a text
    // width, and the conversion uses the one it needs.
    if (f[0] == 'I' && f[1] == '6' && f[2] == '4') size = Size::kLongLong, f += 3;
    else if (f[0] == 'I' && f[1] == '3' && f[2] == '2') size = Size::kLong, f += 3;
    else if (f[0] == 'h' && f[1] == 'h') size = Size::kChar, f += 2;
    else if (f[0] == 'l' && f[1] == 'l') size = Size::kLongLong, f += 2;
    else if (*f == 'h') size = Size::kShort, narrowText = true, ++f;
    else if (*f == 'l') size = Size::kLong, wideText = true, ++f;
    else if (*f == 'L') size = Size::kDouble, ++f;
    else if (*f == 'w') wideText = true, ++f;
    else if (*f == 'I' || *f == 'z' || *f == 't' || *f == 'j') size = Size::kPtr, ++f;
    char16_t conv = *f;
    if (!conv) break;
    ++f;
    // The capitals are narrow unless 'l' or 'w' was given; from here on they share the path of 's'
    // and 'c'.
    if (conv == 'S' || conv == 'C') narrowText = !wideText, conv = static_cast<char16_t>(conv + 32);
    if (!hasWidth) width = (conv == 'c') ? 1 : 0x7FFFFFFF;

    // Handled before the check for the end of input, so it works there too. It reports the units
    // consumed so far and does not add to the result.
    if (conv == 'n') {
      if (!suppress) *va_arg(ap, int*) = static_cast<int>(in - input);
      continue;
    }
    // For 'c' and '[' blanks are data, so they are not skipped.
    if (conv != 'c' && conv != '[') {
      while (iswspace(*in)) ++in;
    }
    if (!*in) return finish(true);

    switch (conv) {
      case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'p': {
        int base = conv == 'i' ? 0 : conv == 'o' ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
        uint64_t v = 0;
        if (!ScanInteger(in, width, base, v)) return finish(false);
        if (!suppress) {
          if (conv == 'p') *va_arg(ap, void**) = reinterpret_cast<void*>(static_cast<uintptr_t>(v));
          else StoreInteger(ap, size, v);
          ++stored;
        }
        break;
      }
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': {
        double v = 0;
        if (!ScanFloat(in, width, v)) return finish(false);
        if (!suppress) {
          // The caller must pass a double* with 'l', 'll' or 'L' and a float* otherwise.
          if (size == Size::kLong || size == Size::kDouble || size == Size::kLongLong)
            *va_arg(ap, double*) = v;
          else
            *va_arg(ap, float*) = static_cast<float>(v);
          ++stored;
        }
        break;
      }
      case 's': case 'c': case '[': {
        ScanSet set;
        // Parsed even when the result is suppressed, because this is what moves the format past
        // the set.
        if (conv == '[') set = ParseScanSet(f);
        // An unclosed set stops at the format's terminator, which must not be stepped over.
        if (conv == '[' && *f == ']') ++f;
        const char16_t* start = in;
        int left = width;
        while (*in && left > 0) {
          if (conv == 's' && iswspace(*in)) break;
          if (conv == '[' && !set.Contains(*in)) break;
          ++in, --left;
        }
        size_t n = static_cast<size_t>(in - start);
        // Reached for '[' when the first character is not in the set; even an empty match is a
        // failure.
        if (n == 0) return finish(false);
        if (conv == 'c' && left > 0) {
          // Fewer characters than asked for: the input ended.
          return finish(true);
        }
        // The caller's buffer must have room for the width, plus a terminator for 's' and '[':
        // "%5s" needs six units. 'c' writes no terminator.
        if (!suppress) {
          if (narrowText) {
            char* out = va_arg(ap, char*);
            // A character with no Windows-1252 code is stored as '?'.
            for (size_t i = 0; i < n; ++i) out[i] = wince::WideCharToAnsi(start[i]);
            if (conv != 'c') out[n] = 0;
          } else {
            char16_t* out = va_arg(ap, char16_t*);
            for (size_t i = 0; i < n; ++i) out[i] = start[i];
            if (conv != 'c') out[n] = 0;
          }
          ++stored;
        }
        break;
      }
      default:
        return finish(false);
    }
    converted = true;
  }
  return finish(false);
}

int swscanf(const char16_t* input, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswscanf(input, format, args);
  va_end(args);
  return n;
}
