// Internal: how the test driver's checks word what they report.
#pragma once

#include <cstdio>
#include <string>

#include "window/window.h"

namespace gwes::test {

inline std::string Utf8(const std::u16string& s) { return ToQString(s).toStdString(); }

inline std::string Printf(const char* format, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

// Names a dialog by its template, and by the template whose layout it shows
// now when the screen's turn moved it to another.
std::string DialogName(HWND dialog);

}  // namespace gwes::test
