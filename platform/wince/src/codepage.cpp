// Windows-1252 and UTF-8 conversions to and from UTF-16.
#include "wince/codepage.h"

#include <cstring>

#include "wince/errors.h"

namespace {

// Bytes 0x80-0x9F of Windows-1252. The five unassigned bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so every byte
// survives a round trip.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80-0x9F need the table; each other byte already equals its code point. Byte 0x80 becomes
// U+20AC, byte 0xE9 stays U+00E9.
char16_t AnsiToWide(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// Returns -1 when the code point has no byte in Windows-1252.
int WideToAnsi(char32_t cp) {
  // The range 0x80-0x9F is left out on purpose and goes to the table search: U+0081 is found at
  // index 1 and returns 0x81, while U+0080 is not in the table and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] == cp) return 0x80 + i;
  return -1;
}

// DecodeBytes and EncodeText treat any page that fails this test as UTF-8, so the public functions
// must turn away unsupported pages before calling them.
bool IsAnsiPage(UINT page) { return page == CP_ACP || page == CP_THREAD_ACP || page == CP_WINANSI; }

// Decodes one UTF-8 sequence; returns false for a malformed one (and then
// consumes one byte).
bool DecodeUtf8(const unsigned char* s, size_t n, size_t& pos, char32_t& cp) {
  // The caller must ensure pos < n. Every path moves pos on by at least one, which is what ends
  // the callers' loops.
  unsigned char b = s[pos];
  int extra;
  // The smallest code point that needs this sequence length. It exposes overlong forms: C0 80
  // decodes to 0, below the minimum of 0x80, and is refused.
  char32_t min;
  if (b < 0x80) {
    cp = b;
    ++pos;
    return true;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, cp = b & 0x07, min = 0x10000;
  } else {
    ++pos;
    return false;
  }
  // pos + extra is the index of the last byte needed, so it must be below n. With n = 3, pos = 1
  // and extra = 2 that index is 3, one past the end. Testing here keeps the loop below within
  // bounds.
  if (pos + extra >= n) {  // truncated sequence
    ++pos;
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: E2 41
    // 42 gives one failure, then "A" and "B".
    if ((s[pos + i] & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    cp = (cp << 6) | (s[pos + i] & 0x3F);
  }
  // Surrogate values are refused even when the bytes are well formed. ED A0 80 would be U+D800; it
  // fails here, and then A0 and 80 each fail as lead bytes, so DecodeBytes writes three U+FFFD.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += extra + 1;
  return true;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    // The remaining 20 bits are split in two halves of ten. U+1F600 leaves 0xF600, which gives
    // D83D and DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Surrogates are not checked here; callers put U+FFFD in their place first. As an example of the
// three-byte form, U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reads one code point from UTF-16; a lone surrogate is reported as invalid.
bool NextCodePoint(std::u16string_view text, size_t& pos, char32_t& cp) {
  char16_t c = text[pos++];
  if (c >= 0xD800 && c <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF) {
    // Reverses AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The pos++ inside
    // the expression consumes the low surrogate.
    cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[pos++] - 0xDC00);
    return true;
  }
  cp = c;
  // On false, cp still holds the surrogate and must be replaced before it is written. Only one
  // unit was consumed, so the next is read on its own.
  return !(c >= 0xD800 && c <= 0xDFFF);
}

// The conversions proper; `invalid` is set when something had to be replaced.
std::u16string DecodeBytes(UINT page, std::string_view bytes, bool& invalid) {
  std::u16string out;
  // This is enough for either page: no byte yields more than one UTF-16 unit, and a four-byte
  // sequence yields two.
  out.reserve(bytes.size());
  if (IsAnsiPage(page)) {
    for (unsigned char b : bytes) out.push_back(AnsiToWide(b));
    return out;
  }
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t cp;
    if (DecodeUtf8(s, bytes.size(), pos, cp)) {
      AppendUtf16(out, cp);
    } else {
      // The flag is only ever set, never cleared, so the caller must start it at false.
      invalid = true;
      out.push_back(0xFFFD);
    }
  }
  return out;
}

std::string EncodeText(UINT page, std::u16string_view text, char default_char, bool& used_default) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    bool valid = NextCodePoint(text, pos, cp);
    if (IsAnsiPage(page)) {
      // A valid surrogate pair is one code point and costs a single default character; a lone
      // surrogate takes the same route through -1.
      int byte = valid ? WideToAnsi(cp) : -1;
      if (byte < 0) {
        used_default = true;
        out.push_back(default_char);
      } else {
        out.push_back(static_cast<char>(byte));
      }
    } else {
      if (!valid) {
        // default_char plays no part in UTF-8 output; U+FFFD goes out as three bytes.
        used_default = true;
        cp = 0xFFFD;
      }
      AppendUtf8(out, cp);
    }
  }
  return out;
}

}  // namespace

// Converts the whole input into a temporary string first, then measures, refuses or copies it. A
// sizing call and the real call therefore agree on the length.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  if ((!IsAnsiPage(CodePage) && CodePage != CP_UTF8) || !lpMultiByteStr || cbMultiByte == 0 ||
      cbMultiByte < -1 || cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is converted and counted too, so "ab" returns 3. With an explicit
  // length no terminator is added.
  size_t length = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  bool invalid = false;
  std::u16string wide = DecodeBytes(CodePage, std::string_view(lpMultiByteStr, length), invalid);
  if (invalid && (dwFlags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // This must come before the size check below, which would refuse any result for a buffer of 0.
  if (cchWideChar == 0) return static_cast<int>(wide.size());
  if (wide.size() > static_cast<size_t>(cchWideChar)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpWideCharStr, wide.data(), wide.size() * sizeof(WCHAR));
  return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  bool utf8 = CodePage == CP_UTF8;
  // UTF-8 accepts neither default-character argument, since it can encode every valid code point.
  if ((!IsAnsiPage(CodePage) && !utf8) || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 ||
      cbMultiByte < 0 || (cbMultiByte > 0 && !lpMultiByteStr) ||
      (utf8 && (lpDefaultChar || lpUsedDefaultChar))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = 0;
  if (cchWideChar == -1) {
    while (lpWideCharStr[length]) ++length;
    ++length;
  } else {
    length = static_cast<size_t>(cchWideChar);
  }
  bool used_default = false;
  // Only the first byte of the caller's string is used.
  char default_char = lpDefaultChar ? *lpDefaultChar : '?';
  std::string bytes = EncodeText(CodePage, std::u16string_view(lpWideCharStr, length), default_char, used_default);
  if (utf8 && used_default && (dwFlags & WC_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // Stored before the size checks, so a sizing call and a call with too small a buffer report it
  // as well.
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used_default ? TRUE : FALSE;
  if (cbMultiByte == 0) return static_cast<int>(bytes.size());
  if (bytes.size() > static_cast<size_t>(cbMultiByte)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpMultiByteStr, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}

namespace wince {

// Characters without a Windows-1252 byte silently become "?"; the flag that would tell is dropped.
std::string ToAnsi(std::u16string_view text) {
  bool used = false;
  return EncodeText(CP_ACP, text, '?', used);
}

std::u16string FromAnsi(std::string_view text) {
  bool invalid = false;
  return DecodeBytes(CP_ACP, text, invalid);
}

std::string ToUtf8(std::u16string_view text) {
  bool used = false;
  return EncodeText(CP_UTF8, text, '?', used);
}

std::u16string FromUtf8(std::string_view text) {
  bool invalid = false;
  return DecodeBytes(CP_UTF8, text, invalid);
}

// Writes each character that has a Windows-1252 byte as the code point of that byte's value, and
// any other as itself, all in UTF-8. U+20AC has byte 0x80 and goes out as C2 80, not E2 82 AC.
std::string ToWireText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    if (!NextCodePoint(text, pos, cp)) cp = 0xFFFD;
    const int byte = WideToAnsi(cp);
    AppendUtf8(out, byte >= 0 ? static_cast<char32_t>(byte) : cp);
  }
  return out;
}

std::u16string FromWireText(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    if (!DecodeUtf8(s, text.size(), pos, cp)) cp = 0xFFFD;
    // Code points up to 0xFF are taken as Windows-1252 bytes, so C2 80 becomes U+20AC again.
    // Larger ones pass unchanged, so E2 82 AC gives U+20AC too.
    AppendUtf16(out, cp <= 0xFF ? AnsiToWide(static_cast<unsigned char>(cp)) : cp);
  }
  return out;
}

}  // namespace wince
