// Internal: the case folding of the object store. Database names, registry
// names and case-insensitive sort orders compare lower-case forms, as the
// device does, for the Latin, Greek and Cyrillic letters.
#pragma once

#include <string>

namespace wince::objectstore {

char16_t FoldChar(char16_t c);
std::u16string FoldText(const char16_t* text, size_t length);
inline std::u16string FoldText(const std::u16string& text) { return FoldText(text.data(), text.size()); }

}  // namespace wince::objectstore
