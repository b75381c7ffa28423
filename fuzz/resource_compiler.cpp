// A resource script as the resource compiler reads it: preprocessed with
// the compiler's own symbols, parsed into resources and written out as a
// source. Files that statements name are looked for beside the script, in
// a folder of the run's own; a script naming the host's device files is
// left alone (the compiler reads the files its trusted scripts name).
#include "fuzz_support.h"

#include "builtins.h"
#include "emit.h"
#include "parser.h"
#include "preprocessor.h"

#include <fstream>
#include <sstream>

namespace {

// Defining the compiler's symbols costs most of a short script's time, and
// they are the same for every script: they are defined once and copied.
const rc::Preprocessor& WithBuiltins() {
  static const rc::Preprocessor* preprocessor = [] {
    auto* made = new rc::Preprocessor({});
    rc::DefineBuiltins(*made);
    return made;
  }();
  return *preprocessor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string script = fuzz::NewRunFolder("fuzz-rc") + "/script.rc";
  const std::string_view text = fuzz::Bytes(data, size);
  for (const char* host : {"/dev", "/proc", "/sys"})
    if (text.find(host) != std::string_view::npos) return -1;
  {
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out << text;
  }
  try {
    rc::Preprocessor preprocessor = WithBuiltins();
    rc::Parser parser(preprocessor.Run(script), {});
    std::vector<rc::Resource> resources = parser.Parse();
    std::ostringstream source;
    rc::EmitSource(resources, "script.rc", source);
  } catch (const rc::ScriptError&) {
    // A script error is the compiler's answer to a bad script.
  }
  return 0;
}
