// The documents a test's printing hands to the print bridge, as the
// bridge's 8-bit text, kept in place of printing them.
#pragma once

#include "wince/types.h"

#include <string>
#include <vector>

namespace sales_test {

inline std::vector<std::string>& Bridged() {
  static std::vector<std::string> documents;
  return documents;
}
inline int RecordingPrintBuffer(const char* text, LPCTSTR) {
  Bridged().push_back(text != nullptr ? text : "");
  return 1;
}

}  // namespace sales_test
