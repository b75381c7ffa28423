// The statements of a resource script, turned into resources in the
// platform's binary formats.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "resources.h"

namespace rc {

class Parser {
 public:
  Parser(std::vector<Token> tokens, std::vector<std::string> search_dirs);
  std::vector<Resource> Parse();
  // Files that statements read (bitmaps, icons, data), for the build.
  const std::vector<std::string>& files() const { return files_; }

 private:
  struct Text {  // a control's or item's text: a string or a resource number
    bool is_number = false;
    uint16_t number = 0;
    std::u16string text;
  };
  struct StringEntry {
    std::u16string text;
    Location where;
  };

  const Token& Peek(size_t ahead = 0) const;
  const Token& Next();
  bool Accept(const char* punct);
  bool AcceptWord(const char* word);
  void Expect(const char* punct);
  void Begin();
  bool AtEnd();  // END or '}' (consumed)
  bool Comma() { return Accept(","); }

  int64_t Number();
  uint32_t Style(uint32_t initial);
  std::u32string StringLiteral();
  std::u16string String16();
  Text TextOrNumber();
  ResourceId NameOrNumber();
  std::string FileName();
  std::vector<uint8_t> ReadFile(const std::string& name, const Location& where);
  void SkipLoadOptions();

  void Add(ResourceId type, ResourceId name, std::vector<uint8_t> data, const Location& where);
  void ParseDialog(const ResourceId& name, bool ex, const Location& where);
  void ParseMenu(const ResourceId& name, const Location& where);
  void MenuItems(Bytes& out);
  void ParseToolbar(const ResourceId& name, const Location& where);
  void ParseStringTable();
  void ParseIcon(const ResourceId& name, const Location& where);
  std::vector<uint8_t> InlineData();
  void FlushStrings();

  std::vector<Token> t_;
  size_t pos_ = 0;
  std::vector<std::string> search_dirs_;
  std::vector<std::string> files_;
  std::vector<Resource> out_;
  uint16_t language_ = 0x0409;
  uint16_t next_icon_ = 1;
  std::map<std::pair<uint16_t, uint32_t>, StringEntry> strings_;  // (language, id)
};

}  // namespace rc
