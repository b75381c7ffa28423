/*
 * Parses the token list of a script by recursive descent and turns each statement into a resource
 * holding its binary data. Parse() picks a method by the type word; that method reads the
 * statement, fills a byte buffer and hands it to Add(), which stamps the current language on it.
 * String tables are the exception: they gather in one map and become resources only after the last
 * token. All methods share the read position, and the first error ends the run with a ScriptError.
 */
#include "parser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "expression.h"
#include "text.h"

namespace rc {
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kDialog = 5, kMenu = 4, kString = 6, kBitmap = 2, kIcon = 3, kGroupIcon = 14,
                   kRcData = 10, kDlgInit = 240, kToolbar = 241;

constexpr uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                   WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000, WS_CAPTION = 0x00C00000,
                   WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000, DS_SETFONT = 0x40;

// Only a to z change; other characters stay as they are, whatever the locale.
std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
  return s;
}

// The step through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9, not
// 0xFFE9 where char is signed.
std::u16string FromAscii(const std::string& s) {
  std::u16string out;
  for (char c : s) out += char16_t(static_cast<unsigned char>(c));
  return out;
}

// Predefined control classes by name, and their numbers in a template.
int ClassNumber(const std::u16string& name) {
  std::u16string n = Upper(name);
  if (n == u"BUTTON") return 0x80;
  if (n == u"EDIT") return 0x81;
  if (n == u"STATIC") return 0x82;
  if (n == u"LISTBOX") return 0x83;
  if (n == u"SCROLLBAR") return 0x84;
  if (n == u"COMBOBOX") return 0x85;
  // Tells the caller to keep the class as text.
  return -1;
}

// One row per short control statement, all read by the same code in ParseDialog(). Without
// has_text the statement starts at the id.
struct ControlKind {
  const char* keyword;
  bool has_text;
  int cls;
  uint32_t style;  // besides WS_CHILD | WS_VISIBLE
};
const ControlKind kControls[] = {
    {"LTEXT", true, 0x82, 0x0 | WS_GROUP},
    {"RTEXT", true, 0x82, 0x2 | WS_GROUP},
    {"CTEXT", true, 0x82, 0x1 | WS_GROUP},
    {"PUSHBUTTON", true, 0x80, 0x0 | WS_TABSTOP},
    {"DEFPUSHBUTTON", true, 0x80, 0x1 | WS_TABSTOP},
    {"PUSHBOX", true, 0x80, 0xA | WS_TABSTOP},
    {"CHECKBOX", true, 0x80, 0x2 | WS_TABSTOP},
    {"AUTOCHECKBOX", true, 0x80, 0x3 | WS_TABSTOP},
    {"STATE3", true, 0x80, 0x5 | WS_TABSTOP},
    {"AUTO3STATE", true, 0x80, 0x6 | WS_TABSTOP},
    {"RADIOBUTTON", true, 0x80, 0x4 | WS_TABSTOP},
    {"AUTORADIOBUTTON", true, 0x80, 0x9 | WS_TABSTOP},
    {"GROUPBOX", true, 0x80, 0x7},
    {"EDITTEXT", false, 0x81, 0x0 | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", false, 0x85, 0x1 | WS_TABSTOP},
    {"LISTBOX", false, 0x83, 0x1 | WS_BORDER},
    {"SCROLLBAR", false, 0x84, 0x0},
};

const char* const kLoadOptions[] = {"DISCARDABLE", "MOVEABLE", "FIXED",    "PURE",     "IMPURE",
                                    "PRELOAD",     "LOADONCALL", "SHARED", "NONSHARED"};

struct MenuOption {
  const char* word;
  uint16_t flag;
};
const MenuOption kMenuOptions[] = {{"GRAYED", 0x0001}, {"INACTIVE", 0x0002},
                                   {"CHECKED", 0x0008}, {"MENUBARBREAK", 0x0020},
                                   {"MENUBREAK", 0x0040}, {"HELP", 0x4000}};

}  // namespace

// The list must not be empty and must close with an End token, since Peek() and Next() work with
// its size minus one.
Parser::Parser(std::vector<Token> tokens, std::vector<std::string> search_dirs)
    : t_(std::move(tokens)), search_dirs_(std::move(search_dirs)) {}

// Looking past the list gives the last token again, so callers need no bounds check. The reference
// stays valid after Next(), which moves only the position.
const Token& Parser::Peek(size_t ahead) const {
  size_t i = std::min(pos_ + ahead, t_.size() - 1);
  return t_[i];
}

// Returns the token it steps over, but never leaves the last one.
const Token& Parser::Next() {
  const Token& t = Peek();
  if (pos_ < t_.size() - 1) ++pos_;
  return t;
}

// Moves on only when the token matches, so alternatives can be tried one after another.
bool Parser::Accept(const char* punct) {
  if (!Peek().Is(punct)) return false;
  Next();
  return true;
}

bool Parser::AcceptWord(const char* word) {
  if (!Peek().IsWord(word)) return false;
  Next();
  return true;
}

// A missing separator is reported where the statement stopped, after the
// last token read, rather than at whatever follows it.
void Parser::Expect(const char* punct) {
  if (Accept(punct)) return;
  const Token& t = Peek();
  const Token& last = pos_ > 0 ? t_[pos_ - 1] : t;
  std::string after = last.kind == TokenKind::String ? std::string("string") : last.text;
  throw ScriptError(last.where, std::string("'") + punct + "' expected" +
                                    (pos_ > 0 ? " after '" + after + "'" : std::string()));
}

void Parser::Begin() {
  if (AcceptWord("BEGIN") || Accept("{")) return;
  throw ScriptError(Peek().where, "BEGIN expected");
}

// Consumes the closing word when it returns true, so a body loop must stop at once. The error on
// End keeps a body with no closing word from looping for ever.
bool Parser::AtEnd() {
  if (Peek().kind == TokenKind::End) throw ScriptError(Peek().where, "END missing at end of file");
  return AcceptWord("END") || Accept("}");
}

// The value is 64 bits wide; callers cut it to the width of their field, keeping the low bits.
int64_t Parser::Number() { return EvalExpression(t_, pos_, false).value; }

// A style list: terms joined by '|', where "NOT term" clears bits.
uint32_t Parser::Style(uint32_t initial) {
  uint32_t style = initial;
  do {
    // NOT covers just the next term, and terms act from left to right. Starting from 0x50000000,
    // "NOT WS_VISIBLE | WS_BORDER" gives 0x40000000 and then 0x40800000. The term evaluator has to
    // stop at '|' so that this loop can look for the next NOT.
    bool clear = AcceptWord("NOT");
    uint32_t term = uint32_t(EvalStyleTerm(t_, pos_).value);
    if (clear) style &= ~term;
    else style |= term;
  } while (Accept("|"));
  return style;
}

// One string, or several written side by side.
std::u32string Parser::StringLiteral() {
  if (Peek().kind != TokenKind::String) throw ScriptError(Peek().where, "string expected");
  std::u32string s;
  while (Peek().kind == TokenKind::String) s += Next().str;
  return s;
}

std::u16string Parser::String16() { return ToUtf16(StringLiteral()); }

// A number stands for an ordinal and keeps its low 16 bits; is_number tells the caller which field
// to use.
Parser::Text Parser::TextOrNumber() {
  Text text;
  if (Peek().kind == TokenKind::String) {
    text.text = String16();
  } else {
    text.is_number = true;
    text.number = uint16_t(Number());
  }
  return text;
}

// An identifier is itself the name here and is not evaluated, so it raises no unknown symbol
// error. Names are stored in upper case, which lets Add() treat "Main" and MAIN as one.
ResourceId Parser::NameOrNumber() {
  const Token& t = Peek();
  if (t.kind == TokenKind::Ident) {
    Next();
    return ResourceId::Text(Upper(FromAscii(t.text)));
  }
  if (t.kind == TokenKind::String) return ResourceId::Text(Upper(String16()));
  return ResourceId::Number(uint16_t(Number()));
}

std::string Parser::FileName() {
  if (Peek().kind != TokenKind::String) throw ScriptError(Peek().where, "file name expected");
  return ToUtf8(StringLiteral());
}

// An absolute name is tried alone. Any other is tried first beside the file that holds the
// statement, then in the search folders in their given order. The first regular file wins: if it
// cannot be opened that is an error, and later folders are not tried.
std::vector<uint8_t> Parser::ReadFile(const std::string& name, const Location& where) {
  std::string normal = name;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  std::vector<fs::path> candidates;
  if (fs::path(normal).is_absolute()) {
    candidates.push_back(normal);
  } else {
    candidates.push_back(fs::path(where.file).parent_path() / normal);
    for (const std::string& dir : search_dirs_) candidates.push_back(fs::path(dir) / normal);
  }
  for (const fs::path& p : candidates) {
    std::error_code unreadable;  // a name too long for the system is not found either
    if (!fs::is_regular_file(p, unreadable)) continue;
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ScriptError(where, "cannot read '" + p.string() + "'");
    // Recorded for the dependency list, as an absolute path.
    files_.push_back(fs::absolute(p).lexically_normal().string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  throw ScriptError(where, "cannot find file '" + name + "'");
}

// Options may come in any number and order, so the table is gone through again until a whole pass
// matches nothing. They have no effect on the output.
void Parser::SkipLoadOptions() {
  bool again = true;
  while (again) {
    again = false;
    for (const char* option : kLoadOptions)
      if (AcceptWord(option)) again = true;
  }
}

// Type, name and language together must be unique, so one dialog name may appear once per
// language. The language comes from language_, not from a parameter, so it has to be right before
// the call.
void Parser::Add(ResourceId type, ResourceId name, std::vector<uint8_t> data,
                 const Location& where) {
  for (const Resource& r : out_)
    if (r.type == type && r.name == name && r.language == language_)
      throw ScriptError(where, "resource defined twice (first at " + r.where.file + ":" +
                                   std::to_string(r.where.line) + ")");
  out_.push_back(Resource{std::move(type), std::move(name), language_, std::move(data), where});
}

std::vector<Resource> Parser::Parse() {
  while (Peek().kind != TokenKind::End) {
    const Token& first = Peek();
    // Taken before anything is consumed, so errors about the whole resource point at its first
    // token.
    Location where = first.where;
    if (AcceptWord("LANGUAGE")) {
      int64_t primary = Number();
      Expect(",");
      int64_t sub = Number();
      // The sublanguage sits above the ten bits of the primary language: primary 9 with
      // sublanguage 1 gives 1024 + 9 = 0x409. It holds for the resources that follow.
      language_ = uint16_t((sub << 10) | primary);
      continue;
    }
    if (AcceptWord("STRINGTABLE")) {
      ParseStringTable();
      continue;
    }
    ResourceId name = NameOrNumber();
    const Token& type = Peek();
    if (type.kind == TokenKind::End) throw ScriptError(type.where, "resource type expected");
    if (AcceptWord("DIALOG")) {
      ParseDialog(name, false, where);
    } else if (AcceptWord("DIALOGEX")) {
      ParseDialog(name, true, where);
    } else if (AcceptWord("MENU")) {
      ParseMenu(name, where);
    } else if (AcceptWord("TOOLBAR")) {
      ParseToolbar(name, where);
    } else if (AcceptWord("BITMAP")) {
      SkipLoadOptions();
      // Kept before FileName() moves on: errors point at the file name, and the search starts from
      // the folder of this token's file.
      Location at = Peek().where;
      std::vector<uint8_t> file = ReadFile(FileName(), at);
      // A bitmap resource is the file without its 14-byte file header.
      if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M')
        throw ScriptError(at, "not a bitmap file");
      Add(ResourceId::Number(kBitmap), name, std::vector<uint8_t>(file.begin() + 14, file.end()), where);
    } else if (AcceptWord("ICON")) {
      ParseIcon(name, where);
    } else if (AcceptWord("ACCELERATORS") || AcceptWord("VERSIONINFO") || AcceptWord("MENUEX") ||
               AcceptWord("CURSOR") || AcceptWord("FONT") || AcceptWord("MESSAGETABLE")) {
      // Without this branch these words would fall through to the last one and be taken for names
      // of custom types.
      throw ScriptError(where, "resource type " + type.text + " is not supported");
    } else {
      // RCDATA, DLGINIT and custom types: data from a file or written inline.
      ResourceId type_id;
      if (AcceptWord("RCDATA")) type_id = ResourceId::Number(kRcData);
      else if (AcceptWord("DLGINIT")) type_id = ResourceId::Number(kDlgInit);
      else type_id = NameOrNumber();
      SkipLoadOptions();
      std::vector<uint8_t> data;
      // Only looks at the token, because InlineData() consumes the opening itself.
      if (Peek().IsWord("BEGIN") || Peek().Is("{")) {
        data = InlineData();
      } else {
        Location at = Peek().where;
        data = ReadFile(FileName(), at);
      }
      Add(type_id, name, std::move(data), where);
    }
  }
  // Has to wait for the end, since several tables may add strings to the same block of 16.
  FlushStrings();
  return out_;
}

// Reads the whole statement first and writes afterwards, because the header holds the number of
// controls and style bits that depend on later statements. The plain and extended forms share the
// reading but differ in field order and widths.
void Parser::ParseDialog(const ResourceId& name, bool ex, const Location& where) {
  SkipLoadOptions();
  int64_t x = Number();
  Expect(",");
  int64_t y = Number();
  Expect(",");
  int64_t cx = Number();
  Expect(",");
  int64_t cy = Number();
  uint32_t help = 0;
  if (ex && Comma()) help = uint32_t(Number());

  bool has_style = false, has_caption = false, has_font = false;
  // The style used when the script has no STYLE statement; a STYLE starts from 0 and replaces it
  // completely.
  uint32_t style = WS_POPUP | WS_BORDER | WS_SYSMENU, exstyle = 0;
  std::u16string caption, face;
  uint16_t points = 0, weight = 0;
  uint8_t italic = 0, charset = 1;
  ResourceId menu = ResourceId::Text(u""), cls = ResourceId::Text(u"");
  // These statements may come in any order, and a repeated one overwrites the earlier value. An
  // End token falls to the last branch and throws, so the loop cannot run past the list.
  while (!(Peek().IsWord("BEGIN") || Peek().Is("{"))) {
    const Token& t = Peek();
    if (AcceptWord("STYLE")) {
      style = Style(0);
      has_style = true;
    } else if (AcceptWord("EXSTYLE")) {
      exstyle = Style(0);
    } else if (AcceptWord("CAPTION")) {
      caption = String16();
      has_caption = true;
    } else if (AcceptWord("FONT")) {
      points = uint16_t(Number());
      Expect(",");
      face = String16();
      has_font = true;
      // Weight, italic and charset are accepted in both forms but written only for the extended
      // one.
      if (Comma()) weight = uint16_t(Number());
      if (Comma()) italic = uint8_t(Number());
      if (Comma()) charset = uint8_t(Number());
    } else if (AcceptWord("CLASS")) {
      Text c = TextOrNumber();
      cls = c.is_number ? ResourceId::Number(c.number) : ResourceId::Text(c.text);
    } else if (AcceptWord("MENU")) {
      ResourceId m = NameOrNumber();
      menu = m;
    } else if (AcceptWord("LANGUAGE")) {
      Number();
      Expect(",");
      Number();
    } else if (AcceptWord("CHARACTERISTICS") || AcceptWord("VERSION")) {
      Number();
    } else {
      throw ScriptError(t.where, "unknown dialog statement '" + t.text + "'");
    }
  }
  // The default style turns from 0x80880000 into 0x80C80000 when there is a caption. An explicit
  // STYLE is left to the script.
  if (has_caption && !has_style) style |= WS_CAPTION;
  // This bit announces the font fields after the caption, so it must be set whenever they are
  // written below.
  if (has_font) style |= DS_SETFONT;

  // One control as read, wide enough for both forms; the plain one has no help field and takes
  // only 16 bits of the id.
  struct Item {
    uint32_t style, exstyle, help;
    int16_t x, y, cx, cy;
    uint32_t id;
    ResourceId cls, text;
  };
  std::vector<Item> items;
  Begin();
  while (!AtEnd()) {
    const Token& kw = Peek();
    // Zeroed, so parts the script leaves out are written as 0.
    Item item{};
    Text text;
    bool known = false;
    if (AcceptWord("CONTROL")) {
      known = true;
      text = TextOrNumber();
      Expect(",");
      item.id = uint32_t(Number());
      Expect(",");
      if (Peek().kind == TokenKind::String) {
        std::u16string c = String16();
        int n = ClassNumber(c);
        // A predefined class is stored as its number, and any other keeps its name as spelled in
        // the script.
        item.cls = n >= 0 ? ResourceId::Number(uint16_t(n)) : ResourceId::Text(c);
      } else if (Peek().kind == TokenKind::Ident) {
        std::u16string c = FromAscii(Next().text);
        int n = ClassNumber(c);
        item.cls = n >= 0 ? ResourceId::Number(uint16_t(n)) : ResourceId::Text(c);
      } else {
        item.cls = ResourceId::Number(uint16_t(Number()));
      }
      Expect(",");
      // Starts from the usual bits, so that "NOT WS_VISIBLE" has something to clear.
      item.style = Style(WS_CHILD | WS_VISIBLE);
      Expect(",");
      item.x = int16_t(Number());
      Expect(",");
      item.y = int16_t(Number());
      Expect(",");
      item.cx = int16_t(Number());
      Expect(",");
      item.cy = int16_t(Number());
      if (Comma()) item.exstyle = Style(0);
      if (ex && Comma()) item.help = uint32_t(Number());
    } else if (AcceptWord("ICON")) {
      known = true;
      text = TextOrNumber();
      Expect(",");
      item.id = uint32_t(Number());
      Expect(",");
      item.x = int16_t(Number());
      Expect(",");
      item.y = int16_t(Number());
      item.cls = ResourceId::Number(0x82);
      item.style = WS_CHILD | WS_VISIBLE | 0x3;  // SS_ICON
      // The size is optional and stays 0 by 0 when left out; style and extended style can follow
      // only after a size.
      if (Comma()) {
        item.cx = int16_t(Number());
        Expect(",");
        item.cy = int16_t(Number());
        if (Comma()) item.style = Style(item.style);
        if (Comma()) item.exstyle = Style(0);
      }
    } else {
      // A failed AcceptWord() consumes nothing, so if no row matches, the position is unchanged
      // and the error below names this token.
      for (const ControlKind& k : kControls) {
        if (!AcceptWord(k.keyword)) continue;
        known = true;
        if (k.has_text) {
          text = TextOrNumber();
          Expect(",");
        }
        item.id = uint32_t(Number());
        Expect(",");
        item.x = int16_t(Number());
        Expect(",");
        item.y = int16_t(Number());
        Expect(",");
        item.cx = int16_t(Number());
        Expect(",");
        item.cy = int16_t(Number());
        item.cls = ResourceId::Number(uint16_t(k.cls));
        item.style = WS_CHILD | WS_VISIBLE | k.style;
        if (Comma()) {
          // A combo box's kind (simple, drop-down, drop-down list) is one
          // field: a kind given in the script replaces the default one.
          const uint32_t kKindBits = k.cls == 0x85 ? 0x3 : 0;
          // The default kind is 0x1. If the script gives 0x2, simply adding it would make 0x3,
          // another kind, so the field is emptied before the script's terms are applied.
          const uint32_t given = Style(item.style & ~kKindBits);
          // When the script names no kind, the default one is put back.
          item.style = (given & kKindBits) ? given : given | (item.style & kKindBits);
        }
        if (Comma()) item.exstyle = Style(0);
        if (ex && Comma()) item.help = uint32_t(Number());
        break;
      }
    }
    if (!known)
      throw ScriptError(kw.where, "unknown control statement '" +
                                      (kw.kind == TokenKind::String ? std::string("string") : kw.text) + "'");
    // The text can also be an ordinal, as when an ICON control names its icon by number.
    item.text = text.is_number ? ResourceId::Number(text.number) : ResourceId::Text(text.text);
    items.push_back(item);
  }
  // The count is written as a single 16-bit word.
  if (items.size() > 0xFFFF) throw ScriptError(where, "too many controls");

  Bytes b;
  if (ex) {
    // These two words mark the extended form; a plain template starts with its style instead. The
    // order of style and extended style is also reversed between the two.
    b.Word(1);
    b.Word(0xFFFF);
    b.DWord(help);
    b.DWord(exstyle);
    b.DWord(style);
  } else {
    b.DWord(style);
    b.DWord(exstyle);
  }
  b.Word(uint16_t(items.size()));
  // The casts keep the two's complement pattern, so -5 is written as 0xFFFB.
  b.Word(uint16_t(x)), b.Word(uint16_t(y)), b.Word(uint16_t(cx)), b.Word(uint16_t(cy));
  b.NumberOrString(menu);
  b.NumberOrString(cls);
  b.String(caption);
  if (has_font) {
    b.Word(points);
    if (ex) {
      b.Word(weight);
      b.Byte(italic);
      b.Byte(charset);
    }
    b.String(face);
  }
  for (const Item& item : items) {
    // Each control starts on a 4-byte boundary counted from the start of the template, so the
    // padding goes before an item and none follows the last.
    b.Align(4);
    if (ex) {
      b.DWord(item.help);
      b.DWord(item.exstyle);
      b.DWord(item.style);
    } else {
      b.DWord(item.style);
      b.DWord(item.exstyle);
    }
    b.Word(uint16_t(item.x)), b.Word(uint16_t(item.y));
    b.Word(uint16_t(item.cx)), b.Word(uint16_t(item.cy));
    // An id of -1 becomes 0xFFFFFFFF in the extended form and 0xFFFF in the plain one.
    if (ex) b.DWord(item.id);
    else b.Word(uint16_t(item.id));
    b.NumberOrString(item.cls);
    b.NumberOrString(item.text);
    b.Word(0);  // no creation data
  }
  Add(ResourceId::Number(kDialog), name, std::move(b.data()), where);
}

// Items of one menu level: each item's flags carry MF_END on the last one.
void Parser::MenuItems(Bytes& out) {
  // Holds an item until the level is complete, since only then is the last one known. A popup's
  // children are built in their own buffer, because they must follow the popup's own flags and
  // text.
  struct Pending {
    uint16_t flags;
    bool popup;
    uint16_t id;
    std::u16string text;
    Bytes children;
  };
  std::vector<Pending> items;
  Begin();
  while (!AtEnd()) {
    Pending item{};
    const Token& kw = Peek();
    if (AcceptWord("POPUP")) {
      item.popup = true;
      item.flags = 0x0010;  // MF_POPUP
      item.text = String16();
    } else if (AcceptWord("MENUITEM")) {
      if (AcceptWord("SEPARATOR")) {
        items.push_back(std::move(item));  // flags 0, id 0, no text
        continue;
      }
      item.text = String16();
      Expect(",");
      item.id = uint16_t(Number());
    } else {
      throw ScriptError(kw.where, "MENUITEM or POPUP expected");
    }
    bool again = true;
    // Options may be separated by commas, spaces or both; the loop ends after a pass that finds
    // neither a comma nor an option word.
    while (again) {
      again = Comma();
      for (const MenuOption& o : kMenuOptions)
        if (AcceptWord(o.word)) item.flags |= o.flag, again = true;
    }
    // The nested block comes after the popup's options, so the recursion has to wait until they
    // are read.
    if (item.popup) MenuItems(item.children);
    items.push_back(std::move(item));
  }
  for (size_t i = 0; i < items.size(); ++i) {
    Pending& item = items[i];
    // A last item that is grayed gets 0x0001 | 0x0080 = 0x0081. Every nested level marks its own
    // last item in the same way.
    uint16_t flags = item.flags | (i + 1 == items.size() ? 0x0080 : 0);  // MF_END
    out.Word(flags);
    // A popup has no id field: its text follows the flags directly, and then its children.
    if (!item.popup) out.Word(item.id);
    out.String(item.text);
    if (item.popup) out.Append(item.children.data());
  }
}

void Parser::ParseMenu(const ResourceId& name, const Location& where) {
  SkipLoadOptions();
  Bytes b;
  b.Word(0);  // version
  b.Word(0);  // header size
  MenuItems(b);
  Add(ResourceId::Number(kMenu), name, std::move(b.data()), where);
}

// The data is four words, namely version, button width, button height and count, followed by one
// word per entry. One button and one separator thus take 8 + 4 = 12 bytes.
void Parser::ParseToolbar(const ResourceId& name, const Location& where) {
  SkipLoadOptions();
  int64_t width = Number();
  Expect(",");
  int64_t height = Number();
  std::vector<uint16_t> ids;
  Begin();
  while (!AtEnd()) {
    if (AcceptWord("SEPARATOR")) {
      // A separator is an entry with id 0 and is included in the count.
      ids.push_back(0);
    } else if (AcceptWord("BUTTON")) {
      ids.push_back(uint16_t(Number()));
    } else {
      throw ScriptError(Peek().where, "BUTTON or SEPARATOR expected");
    }
  }
  Bytes b;
  b.Word(1);  // version
  b.Word(uint16_t(width));
  b.Word(uint16_t(height));
  b.Word(uint16_t(ids.size()));
  for (uint16_t id : ids) b.Word(id);
  Add(ResourceId::Number(kToolbar), name, std::move(b.data()), where);
}

// Only collects strings; FlushStrings() writes them later. The map is shared by all tables of the
// script, so a table may continue a block begun in another.
void Parser::ParseStringTable() {
  SkipLoadOptions();
  while (!(Peek().IsWord("BEGIN") || Peek().Is("{"))) {
    if (AcceptWord("LANGUAGE")) {
      int64_t primary = Number();
      Expect(",");
      language_ = uint16_t((Number() << 10) | primary);
    } else if (AcceptWord("CHARACTERISTICS") || AcceptWord("VERSION")) {
      Number();
    } else {
      throw ScriptError(Peek().where, "BEGIN expected");
    }
  }
  Begin();
  while (!AtEnd()) {
    Location where = Peek().where;
    // Ids are kept to 16 bits, so -1 means 65535.
    uint32_t id = uint32_t(Number()) & 0xFFFF;
    Comma();
    std::u16string text = String16();
    auto key = std::make_pair(language_, id);
    // Repeats are looked for here, per language and id, because Add() sees only finished blocks
    // and could not name the string.
    auto it = strings_.find(key);
    if (it != strings_.end())
      throw ScriptError(where, "string " + std::to_string(id) + " defined twice (first at " +
                                   it->second.where.file + ":" +
                                   std::to_string(it->second.where.line) + ")");
    strings_[key] = StringEntry{text, where};
  }
}

// Blocks of 16 strings, each a count and its characters; a string's count
// includes the zero written after it, so the device can hand out pointers.
void Parser::FlushStrings() {
  // Keyed by language and block number, which makes the output order independent of the script's.
  // The pointers lead into strings_, which must not change while they are in use.
  std::map<std::pair<uint16_t, uint32_t>, std::vector<const StringEntry*>> blocks;
  for (const auto& [key, entry] : strings_) {
    auto& block = blocks[{key.first, key.second / 16}];
    block.resize(16, nullptr);
    // String 100 goes to block 100 / 16 = 6, slot 100 % 16 = 4, and block 6 is stored below under
    // the number 7.
    block[key.second % 16] = &entry;
  }
  uint16_t saved = language_;
  for (const auto& [key, block] : blocks) {
    Bytes b;
    Location where;
    for (const StringEntry* e : block) {
      if (!e) {
        // An unused slot still needs its zero count, since a string is found by counting through
        // the 16 entries.
        b.Word(0);
        continue;
      }
      // The block takes the location of its first string for error messages.
      if (where.line == 0) where = e->where;
      // The count includes the closing zero and must fit in 16 bits, so 65534 UTF-16 units are the
      // most a string can have.
      if (e->text.size() + 1 > 0xFFFF) throw ScriptError(e->where, "string too long");
      b.Word(uint16_t(e->text.size() + 1));
      b.String(e->text);
    }
    // Add() reads the language from this member, so it is set for each block and restored after
    // the loop.
    language_ = key.first;
    Add(ResourceId::Number(kString), ResourceId::Number(uint16_t(key.second + 1)),
        std::move(b.data()), where);
  }
  language_ = saved;
}

// Splits an icon file into one resource per image and a group resource that lists them. The group
// carries the name from the script; the images get numbers of their own.
void Parser::ParseIcon(const ResourceId& name, const Location& where) {
  SkipLoadOptions();
  Location at = Peek().where;
  std::vector<uint8_t> file = ReadFile(FileName(), at);
  // Both helpers read little-endian values without a bounds check, so the size must be tested
  // before each use. That is why the size test comes first in the condition below.
  auto word = [&](size_t o) { return uint16_t(file[o] | (file[o + 1] << 8)); };
  auto dword = [&](size_t o) { return uint32_t(word(o) | (uint32_t(word(o + 2)) << 16)); };
  if (file.size() < 6 || word(0) != 0 || word(2) != 1) throw ScriptError(at, "not an icon file");
  uint16_t count = word(4);
  // The directory has 16 bytes per image after a 6-byte header, so two images need at least 38
  // bytes.
  if (count == 0 || file.size() < 6 + 16u * count) throw ScriptError(at, "not an icon file");
  Bytes group;
  group.Word(0);
  group.Word(1);
  group.Word(count);
  for (uint16_t i = 0; i < count; ++i) {
    size_t e = 6 + 16u * i;
    uint32_t size = dword(e + 8), offset = dword(e + 12);
    // Compared by subtraction because the 32-bit sum could wrap: 0xFFFFFFF0 + 0x20 would give 0x10
    // and pass. The first test keeps the subtraction from going below zero.
    if (offset > file.size() || size > file.size() - offset)
      throw ScriptError(at, "icon image " + std::to_string(i) + " lies outside the file");
    std::vector<uint8_t> image(file.begin() + offset, file.begin() + offset + size);
    uint16_t planes = word(e + 4), bits = word(e + 6);
    // An image that starts with 40 has a bitmap info header, with planes at byte 12 and bit count
    // at byte 14. Other images, such as PNG ones, keep the values of the directory.
    if (bits == 0 && image.size() >= 16 && image[0] == 40) {  // take them from the header
      planes = uint16_t(image[12] | (image[13] << 8));
      bits = uint16_t(image[14] | (image[15] << 8));
    }
    // The counter runs on through all icons of the script, so images of different icons never
    // share a number.
    uint16_t id = next_icon_++;
    Add(ResourceId::Number(kIcon), ResourceId::Number(id), std::move(image), where);
    // A group entry repeats the directory entry, but ends in the 2-byte resource number instead of
    // the 4-byte file offset, which makes it 14 bytes long instead of 16.
    group.Byte(file[e]), group.Byte(file[e + 1]), group.Byte(file[e + 2]), group.Byte(0);
    group.Word(planes);
    group.Word(bits);
    group.DWord(size);
    group.Word(id);
  }
  Add(ResourceId::Number(kGroupIcon), name, std::move(group.data()), where);
}

// Inline data: numbers are 16-bit (32-bit with an L suffix), "text" gives
// its 8-bit characters and L"text" its UTF-16 characters, without a zero.
std::vector<uint8_t> Parser::InlineData() {
  Bytes b;
  Begin();
  while (!AtEnd()) {
    // Commas carry no data and may be left out or repeated between values.
    if (Comma()) continue;
    if (Peek().kind == TokenKind::String) {
      while (Peek().kind == TokenKind::String) {
        const Token& s = Next();
        // Checked for each literal, so plain and L strings can stand side by side.
        if (s.wide) {
          for (char16_t c : ToUtf16(s.str)) b.Word(c);
        } else {
          for (unsigned char c : ToCodePage1252(s.str)) b.Byte(c);
        }
      }
      continue;
    }
    // Values are packed without padding: 1, 2L, "AB" takes 2 + 4 + 2 = 8 bytes.
    Value v = EvalExpression(t_, pos_, false);
    if (v.is_long) b.DWord(uint32_t(v.value));
    else b.Word(uint16_t(v.value));
  }
  return std::move(b.data());
}

}  // namespace rc
