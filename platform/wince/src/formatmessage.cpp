// FormatMessageW: system texts and formatting of message strings with
// inserts and the escapes %n, %r, %t, %%, %0 and %<punctuation>.
#include <cstdio>
#include <cstring>
#include <string>

#include "wince/errors.h"
#include "wince/memory.h"

namespace {

// Fetches insert number n (1-based). A va_list can only be read forwards, so
// its values are gathered once, all treated as pointer-sized.
class InsertSource {
 public:
  InsertSource(DWORD flags, va_list* args) : flags_(flags), args_(args) {}

  // Asking for insert 3 first reads three values from the list; a later request for insert 1 is
  // then served from gathered_. In array mode the pointer is really the address of a DWORD_PTR
  // array, and its length is unknown here, so the caller must supply enough elements.
  bool Get(int n, DWORD_PTR& value) {
    if (!args_) return false;
    if (flags_ & FORMAT_MESSAGE_ARGUMENT_ARRAY) {
      value = reinterpret_cast<const DWORD_PTR*>(args_)[n - 1];
      return true;
    }
    while (static_cast<int>(gathered_.size()) < n) gathered_.push_back(va_arg(*args_, DWORD_PTR));
    value = gathered_[n - 1];
    return true;
  }

 private:
  DWORD flags_;
  va_list* args_;
  std::basic_string<DWORD_PTR> gathered_;
};

// The value is cut to 32 bits before printing: 0xFFFFFFFF gives "-1" for 'd', "4294967295" for 'u'
// and "ffffffff" for 'x'.
void AppendNumber(std::u16string& out, char kind, DWORD_PTR value) {
  char digits[32];
  if (kind == 'd')
    std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(static_cast<LONG>(value)));
  else
    std::snprintf(digits, sizeof digits, kind == 'x' ? "%lx" : kind == 'X' ? "%lX" : "%lu",
                  static_cast<unsigned long>(static_cast<DWORD>(value)));  // 32-bit, as the device reads them
  for (const char* p = digits; *p; ++p) out.push_back(static_cast<char16_t>(*p));
}

// Formats `source`; returns false for an insert that cannot be filled.
bool Expand(const std::u16string& source, DWORD flags, va_list* args, std::u16string& out) {
  bool ignore_inserts = flags & FORMAT_MESSAGE_IGNORE_INSERTS;
  // Only the full mask has an effect; other line widths in these bits are ignored.
  bool one_line = (flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) == FORMAT_MESSAGE_MAX_WIDTH_MASK;
  InsertSource inserts(flags, args);
  for (size_t i = 0; i < source.size(); ++i) {
    char16_t c = source[i];
    if (one_line && (c == u'\r' || c == u'\n')) {
      // "\r\n" becomes one space, written at the '\n'. A lone '\r' also gives a space, except at
      // the very end, where it is dropped. Breaks made by %n or contained in inserts are not
      // touched.
      if (c == u'\n' || (i + 1 < source.size() && source[i + 1] != u'\n')) out.push_back(u' ');
      continue;
    }
    // A '%' that ends the text has nothing to escape and is copied as it is.
    if (c != u'%' || i + 1 >= source.size()) {
      out.push_back(c);
      continue;
    }
    char16_t e = source[i + 1];
    if (e >= u'1' && e <= u'9') {
      size_t start = i;
      int n = e - u'0';
      i += 1;
      // At most two digits are taken: "%12" is insert 12, while "%123" is insert 12 followed by
      // the character '3'.
      if (i + 1 < source.size() && source[i + 1] >= u'0' && source[i + 1] <= u'9') n = n * 10 + (source[++i] - u'0');
      std::u16string insert = u"s";
      if (i + 1 < source.size() && source[i + 1] == u'!') {
        // In "%1!d!" the format is the "d" between the marks. i is left on the closing mark, and
        // the loop's own step moves past it.
        size_t close = source.find(u'!', i + 2);
        if (close == std::u16string::npos) return false;
        insert = source.substr(i + 2, close - i - 2);
        i = close;
      }
      if (ignore_inserts) {
        // Copies the insert with its format exactly as written, so "%1!d!" survives for a later
        // formatting pass.
        out.append(source, start, i - start + 1);
        continue;
      }
      DWORD_PTR value;
      if (!inserts.Get(n, value)) return false;
      if (insert == u"s" || insert == u"ls" || insert == u"ws") {
        // A null string adds nothing and is not an error.
        if (const auto* text = reinterpret_cast<const char16_t*>(value)) out.append(text);
      } else if (insert == u"d" || insert == u"i") {
        AppendNumber(out, 'd', value);
      } else if (insert == u"u") {
        AppendNumber(out, 'u', value);
      } else if (insert == u"x" || insert == u"X") {
        AppendNumber(out, static_cast<char>(insert[0]), value);
      } else {
        // Formats are compared whole, so one with a width, such as "08x", ends up here and fails
        // the entire message.
        return false;
      }
      continue;
    }
    ++i;
    switch (e) {
      case u'0':
        // The rest of the source is dropped: "Name: %0abc" gives "Name: ".
        return true;  // end of message, no trailing line break
      case u'n':
        out.append(u"\r\n");
        break;
      case u'r':
        out.push_back(u'\r');
        break;
      case u't':
        out.push_back(u'\t');
        break;
      default:
        out.push_back(e);  // %%, %., %! and the like stand for the character
        break;
    }
  }
  return true;
}

}  // namespace

// Returns the length without the terminator, or 0 on failure. An empty message also gives 0, but
// leaves the last error alone. When both source flags are set, the string wins over the system
// text.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD /*dwLanguageId*/,
                     LPWSTR lpBuffer, DWORD nSize, va_list* Arguments) {
  std::u16string source;
  if (dwFlags & FORMAT_MESSAGE_FROM_STRING) {
    if (!lpSource) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    source = static_cast<const char16_t*>(lpSource);
  } else if (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) {
    const char16_t* text = wince::SystemErrorText(dwMessageId);
    if (!*text) {
      SetLastError(ERROR_MR_MID_NOT_FOUND);
      return 0;
    }
    source = text;
    // Added before Expand runs, so that the one-line mode turns this break into a space as well.
    source += u"\r\n";
  } else {
    // Message tables of modules are not kept on this platform.
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }

  std::u16string message;
  if (!Expand(source, dwFlags, Arguments, message)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Needed in both modes: with FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is the address of the
  // pointer that receives the block.
  if (!lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }

  DWORD length = static_cast<DWORD>(message.size());
  if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // nSize is a minimum here, counted in characters: a message of 10 gets 11 with nSize 0 and 64
    // with nSize 64. The caller owns the block and releases it with LocalFree.
    DWORD chars = length + 1 > nSize ? length + 1 : nSize;
    auto* block = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, chars * sizeof(WCHAR)));
    if (!block) return 0;
    std::memcpy(block, message.c_str(), (length + 1) * sizeof(WCHAR));
    *reinterpret_cast<LPWSTR*>(lpBuffer) = block;
    return length;
  }
  // Nothing is cut short: a message of 10 characters needs nSize 11, and with less the buffer is
  // not written.
  if (length + 1 > nSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpBuffer, message.c_str(), (length + 1) * sizeof(WCHAR));
  return length;
}
