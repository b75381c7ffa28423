// The script's preprocessor: files and their includes, #define symbols,
// conditional sections, comments, and the tokens that remain.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "script.h"

namespace rc {

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<std::string> include_dirs);

  // An object-like symbol, as "#define name body" would make it.
  void Define(const std::string& name, const std::string& body);
  // Reads the script and what it includes; the tokens have every symbol
  // replaced by its value.
  std::vector<Token> Run(const std::string& path);
  // Every file read, for the build's dependency list.
  const std::vector<std::string>& files() const { return files_; }

 private:
  struct Macro {
    std::vector<Token> body;
    bool function_like = false;
  };
  struct Condition {
    bool parent_active;
    bool taken;  // some branch of this #if was taken
    bool active;
  };

  void ProcessFile(const std::string& path, const Location& from, int depth);
  void Directive(const std::string& line, const Location& where, const std::string& dir,
                 bool header, int depth);
  bool Active() const { return conditions_.empty() || conditions_.back().active; }
  std::string FindInclude(const std::string& name, const std::string& dir, bool system) const;
  void Expand(const std::vector<Token>& in, std::vector<Token>& out,
              std::set<std::string>& active) const;
  bool EvalCondition(const std::string& text, const Location& where) const;

  std::vector<std::string> include_dirs_;
  std::map<std::string, Macro> macros_;
  std::vector<Condition> conditions_;
  std::vector<Token> tokens_;
  std::vector<std::string> files_;
  int last_line_ = 0;
};

// Splits one line into tokens (no symbol replacement).
std::vector<Token> Tokenize(const std::string& line, const Location& where);

}  // namespace rc
