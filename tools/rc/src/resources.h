// Compiled resources and the writer of the platform's binary formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script.h"

namespace rc {

// A resource type or name: a number, or a text (names are kept in capitals).
struct ResourceId {
  bool is_text = false;
  uint16_t number = 0;
  std::u16string text;
  static ResourceId Number(uint16_t n) { return ResourceId{false, n, {}}; }
  static ResourceId Text(std::u16string t) { return ResourceId{true, 0, std::move(t)}; }
  bool operator==(const ResourceId& o) const {
    return is_text == o.is_text && number == o.number && text == o.text;
  }
};

struct Resource {
  ResourceId type;
  ResourceId name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
  Location where;
};

// Little-endian bytes in the layouts the platform reads.
class Bytes {
 public:
  void Byte(uint8_t v) { data_.push_back(v); }
  void Word(uint16_t v) { Byte(uint8_t(v)), Byte(uint8_t(v >> 8)); }
  void DWord(uint32_t v) { Word(uint16_t(v)), Word(uint16_t(v >> 16)); }
  // A zero-terminated UTF-16 string.
  void String(const std::u16string& s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
  // 0xFFFF and a number, or a string; `empty` writes a lone zero.
  void NumberOrString(const ResourceId& id) {
    if (id.is_text) {
      String(id.text);
    } else {
      Word(0xFFFF);
      Word(id.number);
    }
  }
  void Align(size_t to) {
    while (data_.size() % to) Byte(0);
  }
  void Append(const std::vector<uint8_t>& more) { data_.insert(data_.end(), more.begin(), more.end()); }
  size_t size() const { return data_.size(); }
  std::vector<uint8_t>& data() { return data_; }

 private:
  std::vector<uint8_t> data_;
};

}  // namespace rc
