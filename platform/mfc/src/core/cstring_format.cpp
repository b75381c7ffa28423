// CString: printf-style and message-style formatting.
#include "mfc/cstring.h"

#include "wince/memory.h"

namespace {

// Formats text into strings through a sink that appends each piece it is given to a
// std::u16string. The variadic methods only wrap their V counterparts, which build the result
// outside m_str and then swap, append or copy it in. The sink holds a reference, so its target
// string must outlive it.
class StringSink : public wince::U16Sink {
 public:
  explicit StringSink(std::u16string& out) : out_(out) {}
  void Put(const char16_t* text, size_t length) override { out_.append(text, length); }

 private:
  std::u16string& out_;
};

}  // namespace

void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  // Format into a new text: the arguments may point into this string.
  std::u16string result;
  StringSink sink(result);
  wince::FormatTo(sink, lpszFormat ? lpszFormat : u"", argList);
  m_str.swap(result);
}

void CString::FormatArgs(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatV(lpszFormat, args);
  va_end(args);
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList) {
  // Collected apart from m_str, so arguments may point into this string and stay valid until
  // formatting ends.
  std::u16string result;
  StringSink sink(result);
  wince::FormatTo(sink, lpszFormat ? lpszFormat : u"", argList);
  m_str += result;
}

void CString::AppendFormatArgs(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  AppendFormatV(lpszFormat, args);
  va_end(args);
}

void CString::FormatMessageV(LPCTSTR lpszFormat, va_list* argList) {
  LPWSTR buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence the
  // cast of a pointer to a pointer. The text must be copied and then released with LocalFree.
  DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, lpszFormat, 0, 0,
                             reinterpret_cast<LPWSTR>(&buffer), 0, argList);
  if (buffer) {
    m_str.assign(buffer, n);
    ::LocalFree(buffer);
  } else {
    // No buffer means the call failed or gave no text; the old contents are dropped in both cases.
    m_str.clear();
  }
}

void CString::FormatMessageArgs(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatMessageV(lpszFormat, &args);
  va_end(args);
}
