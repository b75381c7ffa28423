/*
 * Converts script text between bytes and UTF-32 code points, and from those to the encodings that
 * resources and output need. DecodeUtf8 does not fail: bytes that do not form a sequence pass
 * through one by one. The other functions start from its kind of result and share no state.
 */
#include "text.h"

namespace rc {
namespace {

// Code points of bytes 0x80 to 0x9F in Windows-1252 (0 = unused).
const char32_t k1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The leading bits give the number of bytes that follow; -1 marks a byte that cannot start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text; for a single byte it is
    // never true.
    if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out += char32_t(c);  // not UTF-8: take the byte as Latin-1
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for C3 A9 it is 0x1F, so 3 shifted by 6 plus 0x29
    // gives 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      // Only the lead byte is consumed, so decoding resumes at the very next one.
      out += char32_t(c);
      ++i;
      continue;
    }
    out += cp;
    i += size_t(extra) + 1;
  }
  return out;
}

std::u16string ToUtf16(const std::u32string& text) {
  std::u16string out;
  for (char32_t c : text) {
    if (c >= 0x10000) {
      // A surrogate pair: 0x1F600 leaves 0xF600, which splits into D83D and DE00.
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

std::vector<unsigned char> ToCodePage1252(const std::u32string& text) {
  std::vector<unsigned char> out;
  for (char32_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<unsigned char>(c));
      continue;
    }
    unsigned char byte = '?';
    // The table index gives the byte: U+20AC is entry 0, hence 0x80. Characters without an entry
    // stay '?'.
    for (int i = 0; i < 32; ++i)
      if (k1252High[i] == c && c != 0) byte = static_cast<unsigned char>(0x80 + i);
    if (c >= 0x80 && c < 0xA0) byte = static_cast<unsigned char>(c);  // written as an escape
    out.push_back(byte);
  }
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace rc
