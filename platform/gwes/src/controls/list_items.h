// The items of a list box or combo box and the platform's search rules:
// searches start after an index, wrap around the end, and compare without
// regard to case, as a prefix or as the whole text.
#pragma once

#include <string>
#include <vector>

#include "wince/types.h"

namespace gwes {

struct ListItem {
  std::u16string text;
  ULONG_PTR data = 0;
  bool selected = false;  // multiple-selection lists
};

class ListItems {
 public:
  int Count() const { return int(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  ListItem& operator[](int i) { return items_[size_t(i)]; }
  const ListItem& operator[](int i) const { return items_[size_t(i)]; }

  // Adds at the end, or in sorted place (case-insensitive, after equal
  // texts); returns the index.
  int Add(const std::u16string& text, bool sorted);
  // Inserts at index (-1 = at the end); -1 when the index is out of range.
  int Insert(int index, const std::u16string& text);
  bool Remove(int index);
  void Clear() { items_.clear(); }

  // First item from start + 1 on (wrapping; start -1 or out of range searches
  // from the first) whose text begins with `text` (prefix) or equals it
  // (exact), ignoring case; -1 when none.
  int Find(int start, const std::u16string& text, bool exact) const;

  // The answers a list box and a combo box give alike to their item
  // messages; -1 (LB_ERR, CB_ERR) for an index out of range.
  LRESULT IndexOut(int i) const { return Valid(i) ? LRESULT(i) : -1; }
  LRESULT ItemTextOut(WPARAM index, LPARAM buffer) const;
  LRESULT TextLengthOut(WPARAM index) const;
  LRESULT DataOut(WPARAM index) const;
  // 0 (LB_OKAY, CB_OKAY) or -1.
  LRESULT SetData(WPARAM index, LPARAM data);
  LRESULT FindOut(WPARAM start, LPARAM text, bool exact) const;

 private:
  std::vector<ListItem> items_;
};

// Case-insensitive comparison of two texts (negative, 0, positive).
int CompareNoCase(const std::u16string& a, const std::u16string& b);
bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix);

}  // namespace gwes
