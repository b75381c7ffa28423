/*
 * Folds UTF-16 text to lower case one code unit at a time by fixed ranges, without a locale; the
 * result is as long as the input, and units outside the ranges pass through unchanged.
 */
#include "textfold.h"

namespace wince::objectstore {

char16_t FoldChar(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A: capital and small letters alternate, with the
    // pairs of 0x139..0x148 and 0x179..0x17E starting on odd codes.
    if (c == 0x130) return u'i';
    // The small form lies outside this block.
    if (c == 0x178) return 0xFF;
    if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
    bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // 0x100 is even and becomes 0x101; 0x139 is odd and becomes 0x13A.
    bool capital = odd_pairs ? (c & 1) : !(c & 1);
    return capital ? static_cast<char16_t>(c + 1) : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
  return c;
}

std::u16string FoldText(const char16_t* text, size_t length) {
  std::u16string out(text, length);
  for (auto& c : out) c = FoldChar(c);
  return out;
}

}  // namespace wince::objectstore
