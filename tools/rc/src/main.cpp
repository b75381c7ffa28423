// bqrc: compiles a resource script into a C++ source with the resources in
// the platform's binary formats.
//
//   bqrc -o out.cpp [-d out.d] [-I dir]... [-S dir]... [-D name[=value]]... script.rc
//
// -I adds a folder for #include files, -S a folder where files named by
// statements (bitmaps, icons, data) are looked for after the script's own
// folder, -d writes the files read as a make-style dependency list.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "builtins.h"
#include "emit.h"
#include "parser.h"
#include "preprocessor.h"

namespace {

constexpr char kUsage[] =
    "usage: bqrc -o out.cpp [-d depfile] [-I dir]... [-S dir]... [-D name[=value]]... script.rc\n"
    "  -o out.cpp        the C++ source to write\n"
    "  -d depfile        also writes the files read as a make-style dependency list\n"
    "  -I dir            a folder for #include files (repeatable)\n"
    "  -S dir            a folder where files named by statements are looked for (repeatable)\n"
    "  -D name[=value]   defines a preprocessor name (repeatable)\n"
    "  --help            shows this and ends\n";

int Usage(const std::string& why) {
  std::cerr << "bqrc: " << why << "\n" << kUsage;
  return 2;
}

std::string EscapeForMake(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// Writes through a temporary file, so a failed run leaves no half file.
bool WriteFile(const std::string& path, const std::string& content) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << content;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, depfile, script;
  std::vector<std::string> include_dirs, search_dirs;
  std::vector<std::pair<std::string, std::string>> defines;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    auto value = [&]() -> std::string {
      if (a.size() > 2) return a.substr(2);
      if (i + 1 >= argc) return std::string();
      return argv[++i];
    };
    if (a.rfind("--", 0) == 0) return Usage("unknown option " + a);
    if (a.rfind("-o", 0) == 0) output = value();
    else if (a.rfind("-d", 0) == 0) depfile = value();
    else if (a.rfind("-I", 0) == 0) include_dirs.push_back(value());
    else if (a.rfind("-S", 0) == 0) search_dirs.push_back(value());
    else if (a.rfind("-D", 0) == 0) {
      std::string d = value();
      size_t eq = d.find('=');
      defines.emplace_back(d.substr(0, eq), eq == std::string::npos ? "1" : d.substr(eq + 1));
    } else if (!a.empty() && a[0] != '-' && script.empty()) script = a;
    else return Usage("unknown option or second script " + a);
  }
  if (output.empty() || script.empty()) return Usage("-o out.cpp and a script are required");

  try {
    rc::Preprocessor pp(include_dirs);
    rc::DefineBuiltins(pp);
    for (const auto& [name, body] : defines) pp.Define(name, body);
    rc::Parser parser(pp.Run(script), search_dirs);
    std::vector<rc::Resource> resources = parser.Parse();

    std::ostringstream source;
    rc::EmitSource(resources, std::filesystem::path(script).filename().string(), source);
    if (!WriteFile(output, source.str())) {
      std::cerr << "bqrc: cannot write '" << output << "'\n";
      return 1;
    }
    if (!depfile.empty()) {
      std::ostringstream deps;
      deps << EscapeForMake(output) << ":";
      for (const std::string& f : pp.files())
        deps << " \\\n  " << EscapeForMake(std::filesystem::absolute(f).lexically_normal().string());
      for (const std::string& f : parser.files()) deps << " \\\n  " << EscapeForMake(f);
      deps << "\n";
      if (!WriteFile(depfile, deps.str())) {
        std::cerr << "bqrc: cannot write '" << depfile << "'\n";
        return 1;
      }
    }
  } catch (const rc::ScriptError& e) {
    std::cerr << e.where().file << ":" << e.where().line << ": error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
