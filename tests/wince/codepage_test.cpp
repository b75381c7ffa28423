// Code page conversions: every Windows-1252 byte, unmappable characters,
// UTF-8, and the buffer and length rules of the two entry points.
#include <gtest/gtest.h>

#include <string>

#include "wince/codepage.h"
#include "wince/errors.h"

namespace {

TEST(CodePage, EveryAnsiByteRoundTrips) {
  // The printable part of 0x80-0x9F, spot-checked against the code page.
  const struct {
    unsigned char byte;
    char16_t wide;
  } known[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x91, 0x2018}, {0x93, 0x201C},
               {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081}, {0x9D, 0x009D},
               {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x41, u'A'}};
  for (const auto& k : known) {
    std::string one(1, static_cast<char>(k.byte));
    EXPECT_EQ(wince::FromAnsi(one), std::u16string(1, k.wide)) << std::hex << int(k.byte);
  }
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::u16string wide = wince::FromAnsi(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wince::ToAnsi(wide), all);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarksAndAreReported) {
  const char16_t text[] = u"A\u4E2D\u0100\U0001F600z";  // CJK, A-macron, an emoji pair
  char out[16] = {};
  BOOL used = FALSE;
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, out, sizeof out, nullptr, &used);
  EXPECT_EQ(n, 6);  // A ? ? ? z and the terminating zero
  EXPECT_STREQ(out, "A???z");
  EXPECT_TRUE(used);

  used = TRUE;
  n = WideCharToMultiByte(CP_ACP, 0, u"\u20ACabc", 4, out, sizeof out, nullptr, &used);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(std::string(out, 4), "\x80" "abc");
  EXPECT_FALSE(used);

  const char star = '*';
  n = WideCharToMultiByte(CP_ACP, 0, u"x\u4E2D", 2, out, sizeof out, &star, nullptr);
  EXPECT_EQ(std::string(out, n), "x*");
}

TEST(CodePage, Utf8BothWaysWithReplacementOfBadInput) {
  std::u16string text = u"Caf\u00E9 \u20AC \U0001F600";
  std::string utf8 = wince::ToUtf8(text);
  EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(wince::FromUtf8(utf8), text);
  // A stray continuation byte, a truncated sequence and an overlong form.
  EXPECT_EQ(wince::FromUtf8("a\x80" "b\xE2\x82"), u"a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(wince::FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");
  WCHAR wide[8];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", 2, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // A lone surrogate in UTF-16 becomes U+FFFD in UTF-8.
  EXPECT_EQ(wince::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(CodePage, SizesBuffersAndParameters) {
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "hello", -1, nullptr, 0), 6);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "hello", 5, nullptr, 0), 5);
  WCHAR small[3];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "hello", -1, small, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", -1, nullptr, 0, nullptr, nullptr), 4);
  BOOL used;
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", -1, nullptr, 0, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);  // UTF-8 has no default character
  EXPECT_EQ(MultiByteToWideChar(437, 0, "x", 1, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace

// The server messages' texts: the device code page's characters as the
// characters of their bytes (as the device always sent them), the others as
// themselves; both forms of the euro sign read back as the euro sign.
TEST(CodePage, WireTextCarriesEveryCharacter) {
  const std::u16string text = u"A\u00e9\u20ac\u0416\u03a9\u4e2d\U0001F600";
  const std::string wire = wince::ToWireText(text);
  EXPECT_EQ(wire, "A\xC3\xA9\xC2\x80\xD0\x96\xCE\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(wince::FromWireText(wire), text);
  EXPECT_EQ(wince::FromWireText("\xE2\x82\xAC"), u"\u20ac");
}
