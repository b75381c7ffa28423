/*
 * Turns the start of a wide text into a number without failing on values that are too large. Both
 * integer readers share ReadMagnitude, which collects the digits as an unsigned value and reports
 * overflow, and then apply the sign and their own limits. The double reader copies the text to
 * ASCII and leaves the parsing to std::from_chars.
 */
#include "text_number.h"

#include <charconv>
#include <limits>
#include <string>

namespace store {
namespace {

bool IsBlank(TCHAR c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

LPCTSTR SkipBlanks(LPCTSTR p) {
  while (p && *p && IsBlank(*p)) ++p;
  return p;
}

// Sign and digits; magnitude saturates at the largest 64-bit value.
bool ReadMagnitude(LPCTSTR text, bool& negative, uint64_t& magnitude, bool& overflow) {
  LPCTSTR p = SkipBlanks(text);
  if (!p) return false;
  negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (*p < '0' || *p > '9') return false;
  magnitude = 0;
  overflow = false;
  const uint64_t max = std::numeric_limits<uint64_t>::max();
  for (; *p >= '0' && *p <= '9'; ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    // Tested before multiplying, so the product cannot wrap. After 1844674407370955161 a digit 5
    // still fits and gives the maximum, while a 6 overflows.
    if (magnitude > (max - digit) / 10) {
      overflow = true;
      magnitude = max;
    } else if (!overflow) {
      magnitude = magnitude * 10 + digit;
    }
  }
  return true;
}

}  // namespace

bool ReadSignedNumber(LPCTSTR text, int64_t& value) {
  bool negative = false, overflow = false;
  uint64_t magnitude = 0;
  if (!ReadMagnitude(text, negative, magnitude, overflow)) return false;
  // The negative side reaches one further, so "-9223372036854775808" is read exactly.
  const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                  : uint64_t(std::numeric_limits<int64_t>::max());
  if (overflow || magnitude > limit) magnitude = limit;
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool ReadUnsignedNumber(LPCTSTR text, uint64_t& value) {
  bool negative = false, overflow = false;
  uint64_t magnitude = 0;
  if (!ReadMagnitude(text, negative, magnitude, overflow)) return false;
  if (overflow) {
    value = std::numeric_limits<uint64_t>::max();
    return true;
  }
  // Unsigned negation wraps: "-1" gives 18446744073709551615.
  value = negative ? 0 - magnitude : magnitude;
  return true;
}

bool ReadDoubleNumber(LPCTSTR text, double& value) {
  LPCTSTR p = SkipBlanks(text);
  if (!p) return false;
  // The number is plain ASCII; copy up to the first character outside it.
  std::string ascii;
  for (; *p && *p < 0x80; ++p) ascii.push_back(static_cast<char>(*p));
  const char* first = ascii.data();
  const char* last = first + ascii.size();
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) {
    negative = *first == '-';
    ++first;
  }
  // std::from_chars accepts a minus of its own, so without this test "--5" would be read as 5.
  if (first == last || *first == '+' || *first == '-') return false;
  double parsed = 0.0;
  const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity or zero, as the C library gives.
    bool large = true;
    // A minus after the exponent letter means too small: "1e-999" gives zero, "1e999" infinity.
    for (const char* q = first; q != result.ptr; ++q) {
      if ((*q == 'e' || *q == 'E') && q + 1 != result.ptr && q[1] == '-') large = false;
    }
    parsed = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace store
