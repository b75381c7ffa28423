// What a built shared library exports, for the tests that check a plug-in
// shows only the entry points its loader expects.
#pragma once

#include <cstdio>
#include <set>
#include <string>

namespace test_support {

// The names the library's dynamic symbol table defines, without the ones
// the toolchain adds (they all begin with an underscore).
inline std::set<std::string> DefinedNames(const std::string& library) {
  std::set<std::string> names;
  const std::string command = "nm -D --defined-only '" + library + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::string name = text.substr(text.rfind(' ') + 1);
    if (!name.empty() && name[0] != '_') names.insert(name);
  }
  pclose(pipe);
  return names;
}

}  // namespace test_support
