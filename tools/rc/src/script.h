// Tokens of a resource script, where they came from, and script errors.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rc {

struct Location {
  std::string file;
  int line = 0;
};

// An error in a script, reported as "file:line: error: message".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const Location& where, const std::string& message)
      : std::runtime_error(message), where_(where) {}
  const Location& where() const { return where_; }

 private:
  Location where_;
};

enum class TokenKind { End, Ident, Number, String, Punct };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;      // identifier or punctuation as written
  int64_t number = 0;    // value of a number
  bool is_long = false;  // number written with an L suffix
  std::u32string str;    // characters of a string
  bool wide = false;     // string written L"..."
  Location where;
  bool Is(const char* punct) const { return kind == TokenKind::Punct && text == punct; }
  bool IsWord(const char* word) const;  // identifier, compared without regard to case
};

}  // namespace rc
