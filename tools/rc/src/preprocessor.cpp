/*
 * Turns a script and the files it includes into one flat token list closed by an End token.
 * ProcessFile strips comments and joins continued lines, then hands each line that starts with '#'
 * to Directive; other lines are tokenized and expanded when the current section is active and the
 * file is not a header. Directive changes the macro table and the condition stack, or calls
 * ProcessFile again for an include. Nested files share these tables, so a symbol defined in a
 * header holds for the lines after its #include. Errors leave as ScriptError with the location of
 * the line.
 */
#include "preprocessor.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "expression.h"
#include "text.h"

namespace rc {
namespace fs = std::filesystem;

namespace {

// Numbers in scripts are 32-bit at most.
constexpr int64_t kLargestNumber = 0xFFFFFFFF;

// The cast is needed because the character functions are undefined for negative values, which
// bytes above 0x7F have where char is signed.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Headers of the platform that scripts include for their symbols; the
// compiler knows those symbols itself.
const std::set<std::string>& PlatformHeaders() {
  // Names are in lower case because Directive lowers the file name before it looks here.
  static const std::set<std::string> names = {
      "windows.h", "winuser.h", "winres.h", "afxres.h", "commctrl.h", "aygshell.h",
      "newres.h",  "wceres.rc", "afxres.rc", "winresrc.h", "afxribbonres.h", "tchar.h"};
  return names;
}

// Headers contribute directives alone: ProcessFile drops their other lines, so C declarations
// never reach the script's tokens. The extension decides, in either case of letters, and .c counts
// as a header too.
bool IsHeaderFile(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".h" || ext == ".hh" || ext == ".hpp" || ext == ".c";
}

// Reads a string literal starting at the quote; handles escapes and "".
std::u32string ReadString(const std::string& line, size_t& i, const Location& where, bool wide) {
  std::string raw;
  std::u32string out;
  ++i;  // opening quote
  // Plain bytes collect in raw so that a multi-byte UTF-8 character is decoded whole. Escapes
  // append code points directly to out, so raw has to be emptied before each one or the characters
  // would change order.
  auto flush = [&]() {
    out += DecodeUtf8(raw);
    raw.clear();
  };
  // On return i stands just past the closing quote, where Tokenize goes on.
  while (true) {
    if (i >= line.size()) throw ScriptError(where, "unterminated string");
    char c = line[i];
    if (c == '"') {
      // Tested before the closing quote: "a""b" is one string holding a"b, not two strings.
      if (i + 1 < line.size() && line[i + 1] == '"') {  // "" stands for one quote
        raw += '"';
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    if (c != '\\') {
      raw += c;
      ++i;
      continue;
    }
    ++i;
    if (i >= line.size()) throw ScriptError(where, "unterminated string");
    char e = line[i++];
    flush();
    switch (e) {
      case 'n': out += U'\n'; break;
      case 't': out += U'\t'; break;
      case 'r': out += U'\r'; break;
      case 'a': out += U'\a'; break;
      case 'b': out += U'\b'; break;
      case 'f': out += U'\f'; break;
      case 'v': out += U'\v'; break;
      case '\\': out += U'\\'; break;
      case '"': out += U'"'; break;
      case '\'': out += U'\''; break;
      case 'x':
      case 'X': {
        char32_t v = 0;
        int n = 0;
        // The digit limit decides where the escape ends. In a narrow string \x414 is 0x41 followed
        // by the character 4; in a wide string all three digits belong to the value 0x414.
        while (i < line.size() && n < (wide ? 4 : 2) && std::isxdigit(static_cast<unsigned char>(line[i]))) {
          v = v * 16 + char32_t(std::isdigit(static_cast<unsigned char>(line[i]))
                                    ? line[i] - '0'
                                    : (std::tolower(static_cast<unsigned char>(line[i])) - 'a' + 10));
          ++i, ++n;
        }
        if (n == 0) throw ScriptError(where, "\\x escape without digits");
        out += v;
        break;
      }
      default:
        // Up to three octal digits, the first already consumed as e: \101 goes 1, 8, 65 and gives
        // 'A'.
        if (e >= '0' && e <= '7') {
          char32_t v = char32_t(e - '0');
          int n = 1;
          while (i < line.size() && n < 3 && line[i] >= '0' && line[i] <= '7')
            v = v * 8 + char32_t(line[i++] - '0'), ++n;
          out += v;
        } else {
          // An unknown escape loses its backslash, so \q gives q.
          out += char32_t(static_cast<unsigned char>(e));
        }
    }
  }
  flush();
  return out;
}

}  // namespace

bool Token::IsWord(const char* word) const {
  if (kind != TokenKind::Ident) return false;
  size_t i = 0;
  for (; word[i] && i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) !=
        std::toupper(static_cast<unsigned char>(word[i])))
      return false;
  // Both texts must end together; otherwise END would match ENDX, or the reverse.
  return !word[i] && i == text.size();
}

// The result carries no End token; Run and EvalCondition append one where a reader needs it. An
// empty or blank line gives an empty list.
std::vector<Token> Tokenize(const std::string& line, const Location& where) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token t;
    t.where = where;
    // Has to come before the identifier case, which would otherwise take the L as a name and leave
    // a narrow string behind it.
    if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
      ++i;
      t.kind = TokenKind::String;
      t.wide = true;
      t.str = ReadString(line, i, where, true);
    } else if (c == '"') {
      t.kind = TokenKind::String;
      t.str = ReadString(line, i, where, false);
    } else if (IsIdentStart(c)) {
      size_t start = i;
      while (i < line.size() && IsIdentChar(line[i])) ++i;
      t.kind = TokenKind::Ident;
      t.text = line.substr(start, i - start);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t start = i;
      int64_t v = 0;
      if (c == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        i += 2;
        // At least one digit must follow the prefix, so a bare 0x is refused instead of becoming
        // 0.
        if (i >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[i])))
          throw ScriptError(where, "bad hexadecimal number");
        while (i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) {
          char d = char(std::tolower(static_cast<unsigned char>(line[i++])));
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : d - 'a' + 10);
          // Checked after each digit, so v never exceeds 32 bits before the next multiplication
          // and the 64-bit arithmetic cannot overflow, however long the number is.
          if (v > kLargestNumber) throw ScriptError(where, "number too large (more than 32 bits)");
        }
      } else {
        // A leading zero does not mean octal here: 010 is ten.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
          v = v * 10 + (line[i++] - '0');
          if (v > kLargestNumber) throw ScriptError(where, "number too large (more than 32 bits)");
        }
      }
      // L and U may be mixed and repeated. Only L is recorded, in is_long; the U stays visible in
      // text alone.
      while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
        if (line[i] == 'L' || line[i] == 'l') t.is_long = true;
        ++i;
      }
      // A letter, digit or underscore stuck to the number is an error, not a new token: 12ab is
      // reported as bad number '12a'.
      if (i < line.size() && IsIdentChar(line[i]))
        throw ScriptError(where, "bad number '" + line.substr(start, i + 1 - start) + "'");
      t.kind = TokenKind::Number;
      t.number = v;
      t.text = line.substr(start, i - start);
    } else {
      static const char* const kTwo[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
      t.kind = TokenKind::Punct;
      t.text = std::string(1, c);
      // A two-character operator replaces the single character when both match, so << is not read
      // as two tokens. At the end of the line compare sees one character and cannot match.
      for (const char* two : kTwo)
        if (line.compare(i, 2, two) == 0) t.text = two;
      // Testing the first character is enough, since the operators in kTwo begin with characters
      // from this set.
      if (std::string("(),|&~+-*/%^!<>={}#").find(c) == std::string::npos)
        throw ScriptError(where, std::string("unexpected character '") + c + "'");
      i += t.text.size();
    }
    out.push_back(std::move(t));
  }
  return out;
}

Preprocessor::Preprocessor(std::vector<std::string> include_dirs)
    : include_dirs_(std::move(include_dirs)) {}

void Preprocessor::Define(const std::string& name, const std::string& body) {
  // The body is split now but expanded at each use, so it may name symbols that get defined later.
  // A second definition of the same name replaces the first.
  macros_[name] = Macro{Tokenize(body, Location{"<built-in>", 0}), false};
}

std::vector<Token> Preprocessor::Run(const std::string& path) {
  // Macros and the file list are kept: symbols set with Define before the run must survive, and
  // files() grows over repeated runs.
  tokens_.clear();
  ProcessFile(path, Location{path, 0}, 0);
  // A default Token has kind End. Its location lets an error about a missing statement end point
  // at the script's last line.
  Token end;
  end.where = Location{path, last_line_};  // the script's last line
  tokens_.push_back(end);
  return tokens_;
}

// Returns the first regular file found, or an empty string. A quoted name tries the including
// file's folder before the include folders, in their order; a <name> skips that first step.
std::string Preprocessor::FindInclude(const std::string& name, const std::string& dir,
                                      bool system) const {
  std::string normal = name;
  // Scripts may separate folders with backslashes, which a POSIX host would take as part of the
  // file name.
  for (char& c : normal)
    if (c == '\\') c = '/';
  std::vector<std::string> dirs;
  if (!system) dirs.push_back(dir);
  dirs.insert(dirs.end(), include_dirs_.begin(), include_dirs_.end());
  for (const std::string& d : dirs) {
    // An absolute name replaces d in this join, and an empty d makes the name relative to the
    // working directory.
    fs::path candidate = fs::path(d) / normal;
    std::error_code unreadable;  // a name too long for the system is not found either
    if (fs::is_regular_file(candidate, unreadable)) return candidate.lexically_normal().string();
  }
  return std::string();
}

void Preprocessor::ProcessFile(const std::string& path, const Location& from, int depth) {
  // The script has depth 0, so 32 levels of includes pass and the next one fails. This stops a
  // file that includes itself without a guard.
  if (depth > 32) throw ScriptError(from, "includes nested too deeply");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(from, "cannot open '" + path + "'");
  // Added at each opening, so a file included twice is listed twice.
  files_.push_back(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string content = buffer.str();
  if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);  // byte-order mark
  const bool header = IsHeaderFile(path);
  const std::string dir = fs::path(path).parent_path().string();
  // Each file has to close the conditions it opens; the stack depth is compared with this number
  // at the end.
  const size_t conditions_at_start = conditions_.size();

  // Lines with comments removed and continuations joined.
  bool in_comment = false;
  int comment_line = 0;
  std::string logical;
  int logical_line = 0, line_no = 0;
  std::istringstream lines(content);
  std::string raw;
  while (std::getline(lines, raw)) {
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string clean;
    // String state starts anew on each physical line, while in_comment lives outside the loop and
    // carries a block comment over lines.
    bool in_string = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (in_comment) {
        if (raw.compare(i, 2, "*/") == 0) in_comment = false, ++i;
        continue;
      }
      char c = raw[i];
      if (in_string) {
        clean += c;
        // The escaped character is copied together with its backslash, so \" does not end the
        // string and a // after it is not taken for a comment.
        if (c == '\\' && i + 1 < raw.size()) clean += raw[++i];
        else if (c == '"') in_string = false;
        continue;
      }
      if (c == '"') in_string = true;
      if (raw.compare(i, 2, "//") == 0) break;
      if (raw.compare(i, 2, "/*") == 0) {
        in_comment = true, comment_line = line_no, ++i;
        clean += ' ';
        continue;
      }
      clean += c;
    }
    // A joined line is reported at the physical line where it begins.
    if (logical.empty()) logical_line = line_no;
    // Tested after comments are gone, so a backslash at the end of a // comment does not join the
    // next line.
    if (!clean.empty() && clean.back() == '\\') {
      clean.pop_back();
      logical += clean;
      continue;
    }
    logical += clean;
    Location where{path, logical_line};
    size_t first = logical.find_first_not_of(" \t");
    if (first != std::string::npos && logical[first] == '#') {
      // Called in inactive sections too, because nested #if and #endif lines there must still be
      // matched. Directive skips the rest itself.
      Directive(logical.substr(first + 1), where, dir, header, depth);
    } else if (Active() && !header && first != std::string::npos) {
      // Text in inactive sections is never tokenized, so it may hold characters or open strings
      // that would be errors elsewhere.
      std::vector<Token> raw_tokens = Tokenize(logical, where);
      std::set<std::string> active;
      Expand(raw_tokens, tokens_, active);
    }
    logical.clear();
  }
  // Points at the line where the comment opened, which helps more than the end of the file.
  if (in_comment) throw ScriptError(Location{path, comment_line}, "comment not closed");
  if (conditions_.size() != conditions_at_start)
    throw ScriptError(Location{path, line_no}, "#if without #endif");
  // Includes must not set this, since Run pairs it with the script's own path.
  if (depth == 0) last_line_ = line_no;
}

void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out,
                          std::set<std::string>& active) const {
  for (const Token& t : in) {
    // active holds the symbols being expanded on the way down to here. A name found in it is left
    // as it is, so with A defined as B and B as A, the use of A ends as A instead of recursing
    // forever.
    if (t.kind == TokenKind::Ident && !active.count(t.text)) {
      auto it = macros_.find(t.text);
      // Function-like macros and unknown names pass through as plain identifiers.
      if (it != macros_.end() && !it->second.function_like) {
        active.insert(t.text);
        std::vector<Token> body = it->second.body;
        // Tokens from the body take the place of use, so later errors point at the script line and
        // not at the #define.
        for (Token& b : body) b.where = t.where;
        Expand(body, out, active);
        // Removed again so that a second use on the same line, as in A A, is expanded too.
        active.erase(t.text);
        continue;
      }
    }
    out.push_back(t);
  }
}

// Works in three passes: answer defined, expand symbols, evaluate. With X defined as 3,
// "defined(X) && X > 2" becomes "1 && X > 2" and then "1 && 3 > 2". Expanding first would turn the
// name inside defined into 3.
bool Preprocessor::EvalCondition(const std::string& text, const Location& where) const {
  std::vector<Token> raw = Tokenize(text, where);
  // "defined X" and "defined(X)" are answered before symbols are replaced.
  std::vector<Token> resolved;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].kind == TokenKind::Ident && raw[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < raw.size() && raw[j].Is("(");
      if (paren) ++j;
      if (j >= raw.size() || raw[j].kind != TokenKind::Ident)
        throw ScriptError(where, "defined without a name");
      Token v;
      v.kind = TokenKind::Number;
      // Function-like macros count as defined here, as they do for #ifdef.
      v.number = macros_.count(raw[j].text) ? 1 : 0;
      v.where = where;
      resolved.push_back(v);
      if (paren) {
        ++j;
        if (j >= raw.size() || !raw[j].Is(")")) throw ScriptError(where, "missing ')'");
      }
      // j is the last token consumed; the loop's own increment steps past it.
      i = j;
      continue;
    }
    resolved.push_back(raw[i]);
  }
  std::vector<Token> expanded;
  std::set<std::string> active;
  Expand(resolved, expanded, active);
  Token end;
  end.where = where;
  expanded.push_back(end);
  size_t pos = 0;
  Value v = EvalExpression(expanded, pos, true);
  // The End token appended above keeps this index valid when the expression used up the line.
  // Anything else left over is an error.
  if (expanded[pos].kind != TokenKind::End) throw ScriptError(where, "bad #if expression");
  return v.value != 0;
}

void Preprocessor::Directive(const std::string& line, const Location& where,
                             const std::string& dir, bool header, int depth) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return;  // a lone '#'
  // Blanks after the '#' are allowed, and the name ends at the first non-identifier character, so
  // #include"a.h" works without a space.
  size_t end = i;
  while (end < line.size() && IsIdentChar(line[end])) ++end;
  std::string name = line.substr(i, end - i);
  std::string rest = line.substr(end);
  size_t rs = rest.find_first_not_of(" \t");
  rest = rs == std::string::npos ? std::string() : rest.substr(rs);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();

  if (name == "if" || name == "ifdef" || name == "ifndef") {
    bool parent = Active();
    bool value = false;
    // In an inactive section the condition is not evaluated, so its errors do not count, but an
    // entry is still pushed for the matching #endif.
    if (parent) {
      if (name == "if") {
        value = EvalCondition(rest, where);
      } else {
        std::string symbol = rest.substr(0, rest.find_first_of(" \t"));
        if (symbol.empty()) throw ScriptError(where, "#" + name + " without a name");
        value = macros_.count(symbol) != 0;
        if (name == "ifndef") value = !value;
      }
    }
    // The fields are parent_active, taken and active. With an inactive parent neither #elif nor
    // #else can switch the section on.
    conditions_.push_back({parent, value, parent && value});
    return;
  }
  if (name == "elif") {
    if (conditions_.empty()) throw ScriptError(where, "#elif without #if");
    Condition& c = conditions_.back();
    // The order of the tests matters: once a branch was taken, the later conditions are not even
    // evaluated. For #if 0, #elif 1, #elif 1 the second branch is active and the third stays off.
    bool value = c.parent_active && !c.taken && EvalCondition(rest, where);
    c.active = value;
    c.taken = c.taken || value;
    return;
  }
  if (name == "else") {
    if (conditions_.empty()) throw ScriptError(where, "#else without #if");
    Condition& c = conditions_.back();
    c.active = c.parent_active && !c.taken;
    // Set even when this branch is inactive, so an #elif after the #else stays off.
    c.taken = true;
    return;
  }
  if (name == "endif") {
    if (conditions_.empty()) throw ScriptError(where, "#endif without #if");
    conditions_.pop_back();
    return;
  }
  // The conditional directives above had to run first to keep the stack balanced. From here on an
  // inactive section has no effect, so an #error inside it does not fire.
  if (!Active()) return;

  if (name == "define") {
    size_t n = 0;
    while (n < rest.size() && IsIdentChar(rest[n])) ++n;
    if (n == 0 || !IsIdentStart(rest[0])) throw ScriptError(where, "#define without a name");
    std::string symbol = rest.substr(0, n);
    Macro macro;
    // The parenthesis must touch the name: F(x) is function-like, while F (1) is object-like with
    // the body ( 1 ).
    if (n < rest.size() && rest[n] == '(') {
      macro.function_like = true;  // known to #ifdef, never replaced
    } else {
      macro.body = Tokenize(rest.substr(n), where);
    }
    macros_[symbol] = std::move(macro);
  } else if (name == "undef") {
    macros_.erase(rest.substr(0, rest.find_first_of(" \t")));
  } else if (name == "include") {
    if (rest.size() < 2 || !((rest[0] == '"' && rest.find('"', 1) != std::string::npos) ||
                             (rest[0] == '<' && rest.find('>') != std::string::npos)))
      throw ScriptError(where, "#include needs \"file\" or <file>");
    bool system = rest[0] == '<';
    // The length is the closing mark's index less one: in <a.h> it stands at 4, giving three
    // characters from index 1.
    std::string file = rest.substr(1, rest.find(system ? '>' : '"', 1) - 1);
    std::string found = FindInclude(file, dir, system);
    // The disk is searched first, so a project's own copy of a platform header is read when there
    // is one. Otherwise the bare file name in lower case decides, and <Windows.h> is silently
    // passed over.
    if (found.empty()) {
      std::string base = fs::path(file).filename().string();
      for (char& c : base) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (PlatformHeaders().count(base)) return;
      throw ScriptError(where, "cannot find include file '" + file + "'");
    }
    ProcessFile(found, where, depth + 1);
  } else if (name == "error") {
    throw ScriptError(where, "#error " + rest);
  } else if (name == "pragma" || name == "line") {
    // code pages and line markers change nothing here
  } else if (!header) {
    // A header may carry directives meant for a C compiler, so unknown ones are errors in scripts
    // only.
    throw ScriptError(where, "unknown directive #" + name);
  }
}

}  // namespace rc
