// The wide C runtime: formatting and scanning tables, conversions, strings.
// The runtime's header comes first on purpose: the host's wide functions and
// the standard library's string conversions must still work after it.
#include "wince/wcrt.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>

#include <gtest/gtest.h>

namespace {

// Compares the wide runtime's formatting, scanning, conversion and string functions with fixed
// expected results, including the places where the device differs from the host's C library. Fmt
// is the helper behind most formatting checks: it formats into a fixed buffer and returns a
// string, so whole tables of cases can be compared in a loop. The bounded functions are called
// directly instead, because their missing terminators and return values are what is being checked.
// Text is 16-bit throughout, and long results are expected in 32 bits whatever the host uses.
std::u16string Fmt(const char16_t* format, ...) {
  char16_t buf[512];
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf(buf, 511, format, args);
  va_end(args);
  if (n < 0) return u"<overflow>";
  // A result of exactly 511 characters comes back without a terminator, so the last cell of the
  // buffer is kept for this one.
  buf[n] = 0;
  return buf;
}

TEST(WideFormat, WideAndNarrowTextFollowTheDeviceRules) {
  // Plain %s takes wide text and %S narrow text; the h, l and w prefixes name the width outright.
  EXPECT_EQ(Fmt(u"[%s]", u"wide"), u"[wide]");
  EXPECT_EQ(Fmt(u"[%S]", "narrow"), u"[narrow]");
  EXPECT_EQ(Fmt(u"[%hs|%ls|%ws]", "h", u"l", u"w"), u"[h|l|w]");
  EXPECT_EQ(Fmt(u"[%c%C%hc%lc]", u'\u00e9', 'n', 'h', u'\u20ac'), u"[\u00e9nh\u20ac]");
  EXPECT_EQ(Fmt(u"[%S]", "caf\xe9 \x80"), u"[caf\u00e9 \u20ac]");  // narrow text is Windows-1252
  // The precision cuts the text first, then the width pads it: two characters in a field of six
  // get four blanks.
  EXPECT_EQ(Fmt(u"[%6s|%-6s|%.2s|%6.2s]", u"abc", u"abc", u"abc", u"abc"), u"[   abc|abc   |ab|    ab]");
  EXPECT_EQ(Fmt(u"[%s]", static_cast<const char16_t*>(nullptr)), u"[(null)]");
}

TEST(WideFormat, Integers) {
  // Some rows worth tracing: %hd keeps 70000 - 65536 = 4464; %#x of zero gets no prefix; %.0d of
  // zero prints nothing, while %#.0o still prints 0. A star takes its width or precision from the
  // arguments, ahead of the value. An unknown %y is passed through without its percent sign being
  // lost.
  struct Case {
    const char16_t* expected;
    std::u16string actual;
  } cases[] = {
      {u"-42", Fmt(u"%d", -42)},
      {u"  -42|-42  |-0042", Fmt(u"%5d|%-5d|%05d", -42, -42, -42)},
      {u"+7 7", Fmt(u"%+d% d", 7, 7)},
      {u"3000000000", Fmt(u"%u", 3000000000u)},
      {u"4294967295", Fmt(u"%lu", 0xFFFFFFFFu)},
      {u"-2147483648", Fmt(u"%ld", INT32_MIN)},
      {u"ff FF 0xff 377 0377", Fmt(u"%x %X %#x %o %#o", 255, 255, 255, 255, 255)},
      {u"0|0|0", Fmt(u"%#x|%#o|%#.0o", 0, 0, 0)},
      {u"-9000000000 18446744073709551615", Fmt(u"%I64d %llu", -9000000000LL, UINT64_MAX)},
      {u"4464", Fmt(u"%hd", 70000)},  // h keeps 16 bits
      {u"007|  007|", Fmt(u"%.3d|%5.3d|%.0d", 7, 7, 0)},
      {u"[   12][12   ][3.14]", Fmt(u"[%*d][%-*d][%.*f]", 5, 12, 5, 12, 2, 3.14159)},
      {u"100% %y", Fmt(u"100%% %y")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(WideFormat, FloatsAtDoublePrecision) {
  // %g keeps six significant digits, so 123456.7 becomes 123457, and it switches to an exponent
  // between 0.0001 and 0.00001. Zero padding goes after the sign: -3.5 in a field of eight gives
  // -0003.50.
  struct Case {
    const char16_t* expected;
    std::u16string actual;
  } cases[] = {
      {u"1234567.890000", Fmt(u"%f", 1234567.89)},
      {u"3.14 3", Fmt(u"%.2f %.0f", 3.14159, 3.14159)},
      {u"-0.50", Fmt(u"%.2f", -0.5)},
      {u"     3.142|3.1     |+2.0", Fmt(u"%10.3f|%-8.1f|%+.1f", 3.14159, 3.14159, 2.0)},
      {u"-0003.50", Fmt(u"%08.2f", -3.5)},
      {u"1.234568e+04 1.2E+04", Fmt(u"%e %.1E", 12345.678, 12345.678)},
      {u"0.0001 1e-05 123457 1.5", Fmt(u"%g %g %g %g", 0.0001, 0.00001, 123456.7, 1.5)},
      {u"12345678901234.56", Fmt(u"%.2f", 12345678901234.56)},
      {u"inf -inf", Fmt(u"%f %f", HUGE_VAL, -HUGE_VAL)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(WideFormat, BoundedFormsFollowTheDeviceRules) {
  char16_t buf[8];
  // The filler shows which cells a call wrote and whether it added a terminator.
  for (auto& c : buf) c = u'#';
  // Longer than the count: count characters, no terminator, -1.
  EXPECT_EQ(_snwprintf(buf, 5, u"%d", 123456), -1);
  EXPECT_EQ(std::u16string(buf, 6), u"12345#");
  // Exactly the count: no terminator either.
  for (auto& c : buf) c = u'#';
  EXPECT_EQ(_snwprintf(buf, 5, u"%s", u"abcde"), 5);
  EXPECT_EQ(std::u16string(buf, 6), u"abcde#");
  // With room to spare the text is terminated, so it can be read as an ordinary string.
  EXPECT_EQ(_snwprintf(buf, 8, u"%s", u"ab"), 2);
  EXPECT_EQ(std::u16string(buf), u"ab");

  char16_t big[64];
  // This form takes no buffer size, so the caller must provide enough room.
  EXPECT_EQ(swprintf(big, u"%s=%d", u"n", 5), 3);
  EXPECT_EQ(std::u16string(big), u"n=5");
  // Measures without writing: five digits and three letters make 8.
  EXPECT_EQ(_scwprintf(u"%05d%s", 1, u"xyz"), 8);

  int count = -1;
  EXPECT_EQ(Fmt(u"ab%ncd", &count), u"abcd");
  EXPECT_EQ(count, -1);  // %n never writes through its argument
}

TEST(WideScan, ReturnCountsAndFieldKinds) {
  int a = -1, b = -1;
  EXPECT_EQ(swscanf(u"12 34", u"%d %d", &a, &b), 2);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  EXPECT_EQ(swscanf(u"12 x", u"%d %d", &a, &b), 1);
  // Zero means there was input but it did not match; -1 means the input ended before the first
  // field, even if blanks were skipped on the way.
  EXPECT_EQ(swscanf(u"abc", u"%d", &a), 0);
  EXPECT_EQ(swscanf(u"", u"%d", &a), -1);
  EXPECT_EQ(swscanf(u"   ", u"%d", &a), -1);
  // A starred field is read but neither stored nor counted, so 2 goes to the first argument.
  EXPECT_EQ(swscanf(u"1 2", u"%*d %d", &a), 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(swscanf(u"-5", u"%d", &a), 1);
  EXPECT_EQ(a, -5);

  uint32_t u = 0;
  EXPECT_EQ(swscanf(u"4294967295", u"%u", &u), 1);
  EXPECT_EQ(u, 4294967295u);
  EXPECT_EQ(swscanf(u"ff 0x1A", u"%x %x", &a, &b), 2);
  EXPECT_EQ(a, 255);
  EXPECT_EQ(b, 26);
  // %i picks the base from the prefix: 010 is octal 8, 0x10 is 16, and a bare 10 is ten.
  EXPECT_EQ(swscanf(u"010 0x10 10", u"%i %i %i", &a, &b, &u), 3);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(b, 16);
  EXPECT_EQ(u, 10u);
  short s = 0;
  // The h prefix stores 16 bits, so 70000 leaves 4464 and the memory beyond the short must stay
  // untouched.
  EXPECT_EQ(swscanf(u"70000", u"%hd", &s), 1);
  EXPECT_EQ(s, 4464);
  long long big = 0;
  EXPECT_EQ(swscanf(u"-9000000000", u"%I64d", &big), 1);
  EXPECT_EQ(big, -9000000000LL);
}

TEST(WideScan, FloatIsSinglePrecisionAndLfDouble) {
  float f = 0;
  double d = 0;
  EXPECT_EQ(swscanf(u"1234567.89", u"%f", &f), 1);
  // Near this size floats are 0.125 apart, and .875 is the closest step to .89.
  EXPECT_EQ(f, 1234567.875f);
  EXPECT_EQ(swscanf(u"1234567.89", u"%lf", &d), 1);
  EXPECT_EQ(d, 1234567.89);
  EXPECT_EQ(swscanf(u" -2.5e3x", u"%lf", &d), 1);
  EXPECT_EQ(d, -2500.0);
  EXPECT_EQ(swscanf(u"3e", u"%lf", &d), 1);  // an exponent without digits is not read
  EXPECT_EQ(d, 3.0);
  // A point with no digit on either side is not a number, so no field is stored.
  EXPECT_EQ(swscanf(u".", u"%lf", &d), 0);
}

TEST(WideScan, TextCharactersAndSets) {
  char16_t w[32] = {};
  char n[32] = {};
  char16_t c1 = 0, c2 = 0;
  EXPECT_EQ(swscanf(u"  abc def", u"%s %S", w, n), 2);
  EXPECT_EQ(std::u16string(w), u"abc");
  EXPECT_EQ(std::string(n), "def");
  // The width counts characters read; the terminator needs one more cell.
  EXPECT_EQ(swscanf(u"abcdef", u"%3s", w), 1);
  EXPECT_EQ(std::u16string(w), u"abc");
  EXPECT_EQ(swscanf(u"a b", u"%c%c", &c1, &c2), 2);  // %c does not skip blanks
  EXPECT_EQ(c1, u'a');
  EXPECT_EQ(c2, u' ');
  char16_t rest[32] = {};
  // The set stops before the comma, and the comma in the format then consumes it.
  EXPECT_EQ(swscanf(u"name,rest", u"%[^,],%s", w, rest), 2);
  EXPECT_EQ(std::u16string(w), u"name");
  EXPECT_EQ(std::u16string(rest), u"rest");
  EXPECT_EQ(swscanf(u"abc123", u"%[a-c]%hs", w, n), 2);
  EXPECT_EQ(std::u16string(w), u"abc");
  EXPECT_EQ(std::string(n), "123");
  // A closing bracket right after the opening one belongs to the set instead of ending it.
  EXPECT_EQ(swscanf(u"]x", u"%[]]", w), 1);
  EXPECT_EQ(std::u16string(w), u"]");
  EXPECT_EQ(swscanf(u"xyz", u"%[a-c]", w), 0);
  int consumed = 0;
  // %n stores how many characters were consumed, 5 here, and does not add to the returned count.
  EXPECT_EQ(swscanf(u"12345 6", u"%*d%n", &consumed), 0);
  EXPECT_EQ(consumed, 5);
}

TEST(WideScan, DateFormsOfTheRecords) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char16_t c[5];
  // %c takes whatever separator is there. It also swallows the dash, so the month is read as 3 and
  // not as -3.
  EXPECT_EQ(swscanf(u"2005-03-07", u"%d%c%02d%c%02d", &y, &c[0], &mo, &c[1], &d), 5);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20050307);
  // Six numbers and five separators give 11; the blank before the hour is stored too, since %c
  // does not skip it.
  EXPECT_EQ(swscanf(u"2005/03/07 14:05:09", u"%d%c%02d%c%02d%c%02d%c%02d%c%02d", &y, &c[0], &mo, &c[1], &d,
                    &c[2], &h, &c[3], &mi, &c[4], &s),
            11);
  EXPECT_EQ(y * 10000 + mo * 100 + d, 20050307);
  EXPECT_EQ(h * 10000 + mi * 100 + s, 140509);
  EXPECT_EQ(c[2], u' ');
}

TEST(WideConvert, IntegersStopAndSaturate) {
  char16_t* end = nullptr;
  const char16_t* text = u"  -123abc";
  EXPECT_EQ(wcstol(text, &end, 10), -123);
  // Two blanks, the sign and three digits are consumed, which leaves end on the letter a.
  EXPECT_EQ(end, text + 6);
  // The limits are those of a 32-bit long, even where the host's long is wider.
  EXPECT_EQ(wcstol(u"99999999999", nullptr, 10), INT32_MAX);
  EXPECT_EQ(wcstol(u"-99999999999", nullptr, 10), INT32_MIN);
  // A minus sign is accepted and the value wraps modulo 2 to the 32nd.
  EXPECT_EQ(wcstoul(u"-1", nullptr, 10), 4294967295u);
  EXPECT_EQ(wcstol(u"0x1f", nullptr, 16), 31);
  // Base 0 reads the prefix: 0x1f is 31 and 017 is 8 + 7 = 15.
  EXPECT_EQ(wcstol(u"0x1f", nullptr, 0), 31);
  EXPECT_EQ(wcstol(u"017", nullptr, 0), 15);
  text = u"xyz";
  EXPECT_EQ(wcstol(text, &end, 10), 0);
  // With no digits, end goes back to the very start, which is how a caller tells this from a real
  // zero.
  EXPECT_EQ(end, text);
  EXPECT_EQ(_wtoi(u" 42 "), 42);
  EXPECT_EQ(_wtoi(u"abc"), 0);
  // The base is fixed at ten, so a leading zero does not mean octal.
  EXPECT_EQ(_wtoi(u"08"), 8);
  EXPECT_EQ(_wtoi64(u"-9000000000"), -9000000000LL);
}

TEST(WideConvert, DoublesAtFullPrecision) {
  char16_t* end = nullptr;
  const char16_t* text = u" 1234567.89xyz";
  EXPECT_EQ(wcstod(text, &end), 1234567.89);
  EXPECT_EQ(end, text + 11);
  EXPECT_EQ(_wtof(u"+3.5e2"), 350.0);
  EXPECT_EQ(_wtof(u"-.25"), -0.25);
  // Too large for a double, so the result is infinity, not an error value.
  EXPECT_EQ(_wtof(u"1e400"), HUGE_VAL);
  EXPECT_EQ(_wtof(u"+-1"), 0.0);
  EXPECT_EQ(_wtof(u""), 0.0);
}

TEST(WideConvert, IntegerToText) {
  char16_t buf[80];
  EXPECT_EQ(std::u16string(_itow(-42, buf, 10)), u"-42");
  // Base 10 prints a sign; other bases show the 32-bit pattern of the number.
  EXPECT_EQ(std::u16string(_itow(-1, buf, 16)), u"ffffffff");
  EXPECT_EQ(std::u16string(_itow(255, buf, 2)), u"11111111");
  EXPECT_EQ(std::u16string(_ultow(4000000000u, buf, 10)), u"4000000000");
  EXPECT_EQ(std::u16string(_i64tow(INT64_MIN, buf, 10)), u"-9223372036854775808");
}

TEST(WideString, CopiesComparisonsAndSearches) {
  char16_t buf[16];
  for (auto& c : buf) c = u'#';
  wcsncpy(buf, u"ab", 4);
  EXPECT_EQ(std::u16string(buf, 5), std::u16string(u"ab\0\0#", 5));  // padded, not past count
  wcscpy(buf, u"ab");
  // Appends at most two characters and then a terminator, so the e and f are dropped.
  wcsncat(buf, u"cdef", 2);
  EXPECT_EQ(std::u16string(buf), u"abcd");
  wcscat(buf, u"!");
  EXPECT_EQ(wcslen(buf), 5u);

  EXPECT_LT(wcscmp(u"abc", u"abd"), 0);
  EXPECT_GT(wcscmp(u"abc", u"ab"), 0);
  EXPECT_EQ(_wcsicmp(u"Hello", u"hELLO"), 0);
  // The underscore is 0x5F, above A at 0x41 but below a at 0x61, so folding to upper case would
  // turn the sign around.
  EXPECT_LT(_wcsicmp(u"_", u"A"), 0);  // compared as lower case, as the device does
  EXPECT_EQ(_wcsnicmp(u"ABCx", u"abcy", 3), 0);
  EXPECT_EQ(_wcsicmp(u"\u00e9t\u00e9", u"\u00c9T\u00c9"), 0);

  const char16_t* s = u"a,b;c,d";
  EXPECT_EQ(wcschr(s, u';'), s + 3);
  EXPECT_EQ(wcsrchr(s, u','), s + 5);
  EXPECT_EQ(wcschr(s, u'x'), nullptr);
  EXPECT_EQ(wcsstr(s, u"c,d"), s + 4);
  EXPECT_EQ(wcspbrk(s, u";,"), s + 1);
  EXPECT_EQ(wcsspn(u"aab", u"a"), 2u);
  EXPECT_EQ(wcscspn(u"aab", u"b"), 2u);

  // Must be a writable array, because wcstok puts terminators into the text it splits.
  char16_t line[] = u" one,,two ";
  char16_t* ctx = nullptr;
  EXPECT_EQ(std::u16string(wcstok(line, u", ", &ctx)), u"one");
  // A null text continues from ctx. Runs of separators count as one, so the double comma yields no
  // empty token.
  EXPECT_EQ(std::u16string(wcstok(nullptr, u", ", &ctx)), u"two");
  EXPECT_EQ(wcstok(nullptr, u", ", &ctx), nullptr);

  // The host's wide functions are still reachable beside these.
  EXPECT_EQ(std::wcslen(L"host"), 4u);
  EXPECT_EQ(std::stol(std::wstring(L"-12")), -12);
  EXPECT_EQ(std::wcstod(L"2.5", nullptr), 2.5);
}

TEST(WideCharacters, CaseAndClasses) {
  char16_t text[] = u"Caf\u00e9 \u0436\u00ff";
  // Works in place. The last letter, U+00FF, has its capital at U+0178, outside Latin-1, and must
  // find its way back below.
  EXPECT_EQ(std::u16string(_wcsupr(text)), u"CAF\u00c9 \u0416\u0178");
  EXPECT_EQ(std::u16string(_wcslwr(text)), u"caf\u00e9 \u0436\u00ff");
  EXPECT_EQ(towupper(u'\u0101'), u'\u0100');
  EXPECT_EQ(towlower(u'\u0139'), u'\u013a');
  EXPECT_TRUE(iswspace(u'\t') && iswspace(u' ') && !iswspace(u'x'));
  EXPECT_TRUE(iswdigit(u'7') && !iswdigit(u'a'));
  // U+00D7 is the multiplication sign, which sits in the middle of the accented capitals without
  // being a letter.
  EXPECT_TRUE(iswalpha(u'\u00e9') && !iswalpha(u'1') && !iswalpha(u'\u00d7'));
  EXPECT_TRUE(_istxdigit(u'F') && !_istxdigit(u'g'));
  // int and wchar_t arguments are not ambiguous with the host's functions.
  int i = 'a';
  EXPECT_EQ(_totupper(i), 'A');
  EXPECT_TRUE(iswspace(L' ') && !iswalpha(0x10000) && !iswdigit(-1));
}

}  // namespace
