// Conversions between UTF-16 and the device code page.
// CP_ACP is Windows-1252 (every byte has a character, 0x80-0x9F included);
// CP_UTF8 is UTF-8. A character the target cannot hold becomes the default
// character ('?') and is reported through lpUsedDefaultChar.
#pragma once

#include "wince/types.h"

#include <string>
#include <string_view>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_WINANSI 1252
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_COMPOSITECHECK 0x00000200
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080

#define ERROR_NO_UNICODE_TRANSLATION 1113L

// A length of -1 means "up to and including the terminating zero"; an output
// size of 0 asks for the size needed. Both return the count written or needed
// (0 on failure, with the reason in GetLastError).
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

namespace wince {

// Whole-string conversions for C++ code; unmappable characters become '?'
// (ANSI) or U+FFFD (malformed UTF-8 / lone surrogates).
std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// The texts of the server messages, UTF-8 in the SOAP runtime. A character
// of the device code page travels as the character of its byte there, as
// the device has always sent it (the euro sign as U+0080); any other
// character travels as itself. Read back, U+0000 to U+00FF are bytes of the
// device code page again.
std::string ToWireText(std::u16string_view text);
std::u16string FromWireText(std::string_view text);

}  // namespace wince
