// The printf engine on UTF-16 formats, with the device's wide-format rules.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "wince/wcrt.h"

namespace {

// Expands a UTF-16 format and its arguments into a U16Sink. FormatTo copies plain text straight
// through and has ParseSpec turn each % directive into a Directive, which goes with its argument
// to the integer, float or text formatter; these finish in PutField, which does the padding.
// ParseSpec and FormatTo draw from one va_list, so a star width, a star precision and the value
// must be taken in that order. The public functions at the end supply a BufferSink, which stores
// up to its capacity but counts everything, so the same engine serves both writing and measuring.
enum class Size { kDefault, kChar, kShort, kLong, kLongLong, kPtr, kWide };

struct Directive {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = 0;
  int precision = -1;  // -1: none given
  Size size = Size::kDefault;
  // Zero here means that the format ended inside the directive.
  char16_t conv = 0;
};

// Goes out in blocks of up to 32 units, so a count of 70 makes three calls: 32, 32 and 6. A count
// of zero writes nothing.
void PutPadding(wince::U16Sink& out, char16_t c, int count) {
  char16_t pad[32];
  std::fill(pad, pad + 32, c);
  while (count > 0) {
    int n = std::min(count, 32);
    out.Put(pad, static_cast<size_t>(n));
    count -= n;
  }
}

// Writes prefix (sign, 0x) and body padded to the width: zeros go between
// prefix and body, blanks before the prefix or after the body.
void PutField(wince::U16Sink& out, const Directive& directive, const std::u16string& prefix,
              const std::u16string& body, bool zeroPad) {
  int len = static_cast<int>(prefix.size() + body.size());
  // The width is only a minimum: a longer field is written whole, with no padding.
  int pad = directive.width > len ? directive.width - len : 0;
  // Tested first, so '-' overrides '0' and "%-05d" pads with blanks on the right.
  if (directive.left) {
    out.Put(prefix.data(), prefix.size());
    out.Put(body.data(), body.size());
    PutPadding(out, ' ', pad);
  } else if (zeroPad) {
    out.Put(prefix.data(), prefix.size());
    PutPadding(out, '0', pad);
    out.Put(body.data(), body.size());
  } else {
    PutPadding(out, ' ', pad);
    out.Put(prefix.data(), prefix.size());
    out.Put(body.data(), body.size());
  }
}

std::u16string Widen(const char* s, size_t n) {
  std::u16string r;
  r.reserve(n);
  // The step through unsigned char keeps a byte above 0x7F from being sign-extended.
  for (size_t i = 0; i < n; ++i) r += static_cast<char16_t>(static_cast<unsigned char>(s[i]));
  return r;
}

void FormatInteger(wince::U16Sink& out, const Directive& directive, uint64_t magnitude, bool negative,
                   bool isSigned) {
  int base = 10;
  const char* digits = "0123456789abcdef";
  if (directive.conv == 'o') base = 8;
  if (directive.conv == 'x') base = 16;
  if (directive.conv == 'X') base = 16, digits = "0123456789ABCDEF";

  std::u16string body;
  // A zero value with precision 0 has no digits at all, so "%.0d" of 0 writes nothing but its
  // padding and sign.
  if (!(directive.precision == 0 && magnitude == 0)) {
    // Digits come out lowest first and are reversed afterwards. The test stands before the
    // division, so a value of 0 still yields one digit.
    for (uint64_t v = magnitude; ; v /= static_cast<uint64_t>(base)) {
      body += static_cast<char16_t>(digits[v % static_cast<uint64_t>(base)]);
      if (v < static_cast<uint64_t>(base)) break;
    }
    std::reverse(body.begin(), body.end());
  }
  // Precision is the least number of digits: "%.5d" of -42 gives -00042. The zeros belong to the
  // body, so the sign stays in front of them.
  if (directive.precision > static_cast<int>(body.size()))
    body.insert(0, static_cast<size_t>(directive.precision) - body.size(), u'0');

  std::u16string prefix;
  // Unsigned conversions ignore the '+' and blank flags.
  if (isSigned) {
    if (negative) prefix = u"-";
    else if (directive.plus) prefix = u"+";
    else if (directive.space) prefix = u" ";
  }
  if (directive.alt && base == 16 && magnitude != 0) prefix += (directive.conv == 'X') ? u"0X" : u"0x";
  // Octal gets its zero only if none leads already. This runs after the precision step, so "%#.3o"
  // of 8 stays 010, and "%#.0o" of 0, whose body is empty, becomes 0.
  if (directive.alt && base == 8 && (body.empty() || body[0] != '0')) body.insert(0, 1, u'0');
  // A given precision switches the '0' flag off: "%08.3d" of 5 is five blanks and 005.
  PutField(out, directive, prefix, body, directive.zero && directive.precision < 0);
}

void FormatFloat(wince::U16Sink& out, const Directive& directive, double value) {
  char16_t conv = directive.conv;
  bool upper = (conv == 'E' || conv == 'F' || conv == 'G' || conv == 'A');
  char16_t lower = static_cast<char16_t>(towlower(conv));
  // The cap bounds the buffer allocated below, which grows with the precision.
  int precision = directive.precision < 0 ? 6 : std::min(directive.precision, 4096);

  std::u16string prefix;
  // signbit also sees the sign of negative zero, which a comparison with 0 would miss, so -0.0
  // prints as -0.000000. A NaN never shows a minus.
  if (std::signbit(value) && !std::isnan(value)) prefix = u"-";
  else if (directive.plus) prefix = u"+";
  else if (directive.space) prefix = u" ";
  double magnitude = std::fabs(value);

  std::string text;
  bool finite = std::isfinite(magnitude);
  if (!finite) {
    text = std::isnan(magnitude) ? "nan" : "inf";
  } else {
    // The largest finite double has 309 digits before the point, so 400 beyond the precision
    // leaves room for them, the point and an exponent.
    std::string buf(static_cast<size_t>(precision) + 400, '\0');
    char* first = buf.data();
    char* last = first + buf.size();
    std::to_chars_result r{};
    switch (lower) {
      case 'e': r = std::to_chars(first, last, magnitude, std::chars_format::scientific, precision); break;
      // For 'g' the precision counts significant digits, and 0 is taken as 1.
      case 'g': r = std::to_chars(first, last, magnitude, std::chars_format::general, std::max(precision, 1)); break;
      case 'a':
        // Without a precision, 'a' writes the shortest exact hex form rather than six digits.
        r = directive.precision < 0 ? std::to_chars(first, last, magnitude, std::chars_format::hex)
                               : std::to_chars(first, last, magnitude, std::chars_format::hex, precision);
        break;
      default: r = std::to_chars(first, last, magnitude, std::chars_format::fixed, precision); break;
    }
    text.assign(first, r.ptr);
    // to_chars writes hex floats without the 0x.
    if (lower == 'a') text.insert(0, "0x");
    // '#' keeps the decimal point even with no digits after it.
    if (directive.alt && text.find('.') == std::string::npos && lower != 'g') {
      // The point goes before the exponent: "%#.0e" of 3 turns 3e+00 into 3.e+00.
      size_t e = text.find_first_of("ep");
      text.insert(e == std::string::npos ? text.size() : e, ".");
    }
  }
  // to_chars writes lower case, so the capital conversions are raised here, along with the 0x, the
  // exponent letter, inf and nan.
  if (upper) std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  });
  // Infinity and NaN are padded with blanks even under the '0' flag.
  PutField(out, directive, prefix, Widen(text.data(), text.size()), directive.zero && finite);
}

void FormatWideText(wince::U16Sink& out, const Directive& directive, const char16_t* s) {
  if (!s) s = u"(null)";
  size_t n = 0;
  while (s[n] && (directive.precision < 0 || n < static_cast<size_t>(directive.precision))) ++n;
  PutField(out, directive, std::u16string(), std::u16string(s, n), false);
}

void FormatNarrowText(wince::U16Sink& out, const Directive& directive, const char* s) {
  if (!s) s = "(null)";
  size_t n = 0;
  while (s[n] && (directive.precision < 0 || n < static_cast<size_t>(directive.precision))) ++n;
  std::u16string body;
  body.reserve(n);
  // Each byte becomes one unit through the Windows-1252 table, 0x80 becoming 0x20AC for example,
  // so the width counts bytes and units alike.
  for (size_t i = 0; i < n; ++i) body += wince::AnsiCharToWide(static_cast<unsigned char>(s[i]));
  PutField(out, directive, std::u16string(), body, false);
}

// Reads flags, width, precision and size; leaves p on the conversion character.
Directive ParseSpec(const char16_t*& p, va_list& args) {
  Directive directive;
  // Flags may come in any order and may repeat.
  for (;; ++p) {
    if (*p == '-') directive.left = true;
    else if (*p == '+') directive.plus = true;
    else if (*p == ' ') directive.space = true;
    else if (*p == '0') directive.zero = true;
    else if (*p == '#') directive.alt = true;
    else break;
  }
  // A negative star width means left alignment, so -8 acts as "-8" in the format. A width written
  // as digits is capped at 1 << 20, which also keeps the multiplication by ten within int.
  if (*p == '*') {
    directive.width = va_arg(args, int);
    if (directive.width < 0) directive.left = true, directive.width = -directive.width;
    ++p;
  } else {
    while (iswdigit(*p)) directive.width = std::min(directive.width * 10 + (*p++ - '0'), 1 << 20);
  }
  if (*p == '.') {
    ++p;
    // A '.' with no digits after it means precision 0, while a negative star precision counts as
    // none given.
    directive.precision = 0;
    if (*p == '*') {
      directive.precision = va_arg(args, int);
      if (directive.precision < 0) directive.precision = -1;
      ++p;
    } else {
      while (iswdigit(*p)) directive.precision = std::min(directive.precision * 10 + (*p++ - '0'), 1 << 20);
    }
  }
  // Longer prefixes must be tried before their first letters: with 'I' tested earlier, "%I64d"
  // would leave 64 to be read as the conversion.
  if (p[0] == 'I' && p[1] == '6' && p[2] == '4') directive.size = Size::kLongLong, p += 3;
  else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') directive.size = Size::kLong, p += 3;
  else if (p[0] == 'h' && p[1] == 'h') directive.size = Size::kChar, p += 2;
  else if (p[0] == 'l' && p[1] == 'l') directive.size = Size::kLongLong, p += 2;
  else if (*p == 'h') directive.size = Size::kShort, ++p;
  else if (*p == 'l') directive.size = Size::kLong, ++p;
  else if (*p == 'w') directive.size = Size::kWide, ++p;
  else if (*p == 'q' || *p == 'j') directive.size = Size::kLongLong, ++p;
  else if (*p == 'I' || *p == 'z' || *p == 't') directive.size = Size::kPtr, ++p;
  else if (*p == 'L') ++p;  // long double is double on the device
  // The conversion is left unread: FormatTo steps over it, or finds the terminator there.
  directive.conv = *p;
  return directive;
}

}  // namespace

namespace wince {

void FormatTo(U16Sink& out, const char16_t* format, va_list args) {
  // Copy so that both the by-array and the by-value kinds of va_list work.
  va_list ap;
  // The copy needs its own va_end on both ways out, the early return for an unfinished directive
  // included.
  va_copy(ap, args);
  const char16_t* p = format;
  while (*p) {
    const char16_t* run = p;
    while (*p && *p != '%') ++p;
    if (p != run) out.Put(run, static_cast<size_t>(p - run));
    if (!*p) break;
    // Kept so that an unknown or unfinished directive can be shown from its '%' on.
    const char16_t* start = p++;
    if (*p == '%') {
      out.Put(p++, 1);
      continue;
    }
    Directive directive = ParseSpec(p, ap);
    switch (directive.conv) {
      case 'd':
      case 'i': {
        int64_t v;
        // Arguments narrower than int arrive promoted, so they are read as int and cut back: "%hd"
        // of 65537 prints 1. 'l' falls to the default, so the caller must pass 32 bits for it even
        // where the host's long has 64.
        switch (directive.size) {
          case Size::kChar: v = static_cast<signed char>(va_arg(ap, int)); break;
          case Size::kShort: v = static_cast<short>(va_arg(ap, int)); break;
          case Size::kLongLong: v = va_arg(ap, long long); break;
          case Size::kPtr: v = va_arg(ap, intptr_t); break;
          default: v = static_cast<int32_t>(va_arg(ap, int)); break;
        }
        // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude of
        // 2^63 has no signed form.
        uint64_t magnitude = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        FormatInteger(out, directive, magnitude, v < 0, true);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        uint64_t v;
        switch (directive.size) {
          case Size::kChar: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
          case Size::kShort: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
          case Size::kLongLong: v = va_arg(ap, unsigned long long); break;
          case Size::kPtr: v = va_arg(ap, uintptr_t); break;
          // A 32-bit -1 passed here prints as 4294967295, not as a 64-bit value.
          default: v = static_cast<uint32_t>(va_arg(ap, unsigned)); break;
        }
        FormatInteger(out, directive, v, false, false);
        break;
      }
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        FormatFloat(out, directive, va_arg(ap, double));
        break;
      case 'c':
      case 'C': {
        int c = va_arg(ap, int);
        // 'h' makes the character narrow in either case. Otherwise 'c' is wide and 'C' narrow,
        // unless 'l' or 'w' makes 'C' wide; the text conversions follow the same rule.
        bool narrow = directive.size == Size::kShort || (directive.conv == 'C' && directive.size != Size::kLong &&
                                                    directive.size != Size::kWide);
        char16_t ch = narrow ? AnsiCharToWide(static_cast<unsigned char>(c)) : static_cast<char16_t>(c);
        Directive text = directive;
        text.precision = -1;
        // Built with an explicit length of one, so a zero character is written and counted too.
        PutField(out, text, std::u16string(), std::u16string(1, ch), false);
        break;
      }
      case 's':
      case 'S': {
        bool narrow = directive.size == Size::kShort || (directive.conv == 'S' && directive.size != Size::kLong &&
                                                    directive.size != Size::kWide);
        if (narrow) FormatNarrowText(out, directive, va_arg(ap, const char*));
        else FormatWideText(out, directive, va_arg(ap, const char16_t*));
        break;
      }
      case 'p': {
        Directive ptr = directive;
        ptr.conv = 'X';
        // Pointers show all their digits in capital hex, 16 of them where a pointer has 8 bytes.
        ptr.precision = static_cast<int>(2 * sizeof(void*));
        FormatInteger(out, ptr, reinterpret_cast<uintptr_t>(va_arg(ap, void*)), false, false);
        break;
      }
      case 'n':
        (void)va_arg(ap, void*);  // counts are never written back
        break;
      // The format ended inside a directive. What there is of it is shown, and the return keeps
      // the step below from passing the terminator.
      case 0:
        out.Put(start, static_cast<size_t>(p - start));
        va_end(ap);
        return;
      default:
        // Not a conversion: show it as written.
        out.Put(start, static_cast<size_t>(p + 1 - start));
        break;
    }
    // Steps over the conversion character on which ParseSpec stopped.
    ++p;
  }
  va_end(ap);
}

}  // namespace wince

namespace {

// Keeps the first capacity_ units and counts the rest, so total() exceeds written() exactly when
// text was cut. It adds no terminator; that is left to its users.
class BufferSink : public wince::U16Sink {
 public:
  BufferSink(char16_t* buf, size_t capacity) : buf_(buf), capacity_(capacity) {}
  void Put(const char16_t* text, size_t length) override {
    // With capacity 0 the buffer is never touched, so it may be null.
    if (length > 0 && written_ < capacity_) {
      size_t n = std::min(length, capacity_ - written_);
      std::memcpy(buf_ + written_, text, n * sizeof(char16_t));
      written_ += n;
    }
    total_ += length;
  }
  size_t written() const { return written_; }
  size_t total() const { return total_; }

 private:
  char16_t* buf_;
  size_t capacity_;
  size_t written_ = 0;
  size_t total_ = 0;
};

}  // namespace

int vswprintf(char16_t* buf, const char16_t* format, va_list args) {
  // No size is passed in, so the capacity is practically unlimited and the caller's buffer must
  // hold the whole text and its terminator.
  BufferSink sink(buf, static_cast<size_t>(-1) / sizeof(char16_t) / 2);
  wince::FormatTo(sink, format, args);
  buf[sink.written()] = 0;
  return static_cast<int>(sink.written());
}

int swprintf(char16_t* buf, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswprintf(buf, format, args);
  va_end(args);
  return n;
}

int _vsnwprintf(char16_t* buf, size_t count, const char16_t* format, va_list args) {
  BufferSink sink(buf, count);
  wince::FormatTo(sink, format, args);
  // With a count of 5, "hell" returns 4 and is terminated, "hello" returns 5 with no terminator,
  // and six units return -1 with the first five stored and no terminator.
  if (sink.total() > count) return -1;
  if (sink.total() < count) buf[sink.total()] = 0;
  return static_cast<int>(sink.total());
}

int _snwprintf(char16_t* buf, size_t count, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf(buf, count, format, args);
  va_end(args);
  return n;
}

// Measures without storing. The result leaves out the terminator, so a buffer for the text needs
// one unit more.
int _vscwprintf(const char16_t* format, va_list args) {
  BufferSink sink(nullptr, 0);
  wince::FormatTo(sink, format, args);
  return static_cast<int>(sink.total());
}

int _scwprintf(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vscwprintf(format, args);
  va_end(args);
  return n;
}
