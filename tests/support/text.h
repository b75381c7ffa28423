// Texts of the program's strings in the forms tests compare and print.
#pragma once

#include "mfc/cstring.h"
#include "wince/codepage.h"

#include <string>
#include <string_view>

namespace test_support {

// A string as a standard wide text, for EXPECT_EQ against u"..." literals.
inline std::u16string Str(const CString& s) { return std::u16string(static_cast<LPCTSTR>(s)); }

// A wide text as UTF-8, for failure messages and traces.
inline std::string Utf8(std::u16string_view text) { return wince::ToUtf8(std::u16string(text)); }

}  // namespace test_support
