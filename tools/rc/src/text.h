// Text conversions for resource data: UTF-8 scripts to UTF-16 resources,
// and narrow strings to the device's 8-bit code page (Windows-1252).
#pragma once

#include <string>
#include <vector>

namespace rc {

std::u32string DecodeUtf8(const std::string& text);
std::u16string ToUtf16(const std::u32string& text);
std::vector<unsigned char> ToCodePage1252(const std::u32string& text);
std::string ToUtf8(const std::u32string& text);

}  // namespace rc
