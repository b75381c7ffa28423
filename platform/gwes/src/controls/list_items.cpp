/*
 * Keeps an ordered run of text items, each with a data value, and answers the index, text and
 * search requests that list and combo boxes share. Sorted insertion and searching rest on the same
 * case folding, so an item's sorted place and its match agree. The message-facing methods check
 * the index first and turn failure into -1.
 */
#include "controls/list_items.h"

#include <QChar>

#include <algorithm>

#include "controls/control_util.h"

namespace gwes {
namespace {

// Folds one UTF-16 unit at a time, so text lengths never change and surrogate pairs compare by
// their exact units.
char16_t Fold(char16_t c) { return char16_t(QChar(c).toLower().unicode()); }

}  // namespace

int CompareNoCase(const std::u16string& a, const std::u16string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the start of the other, the shorter sorts first: "ab" comes before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithNoCase(const std::u16string& text, const std::u16string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  return true;
}

int ListItems::Add(const std::u16string& text, bool sorted) {
  size_t pos = items_.size();
  if (sorted) {
    // After every item that sorts before or equal to it (lists of thousands
    // of names are filled one by one).
    auto at = std::upper_bound(items_.begin(), items_.end(), text, [](const std::u16string& t, const ListItem& item) {
      // The binary search relies on the items already being in this order; Insert puts items
      // wherever it is told.
      return CompareNoCase(t, item.text) < 0;
    });
    pos = size_t(at - items_.begin());
  }
  items_.insert(items_.begin() + long(pos), ListItem{text});
  return int(pos);
}

int ListItems::Insert(int index, const std::u16string& text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  items_.insert(items_.begin() + index, ListItem{text});
  return index;
}

bool ListItems::Remove(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int ListItems::Find(int start, const std::u16string& text, bool exact) const {
  int n = Count();
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = -1;
  // Running k up to n checks the start item last: with 5 items and start 3 the order is 4, 0, 1,
  // 2, 3.
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const std::u16string& t = items_[size_t(i)].text;
    if (exact ? CompareNoCase(t, text) == 0 : StartsWithNoCase(t, text)) return i;
  }
  return -1;
}

LRESULT ListItems::ItemTextOut(WPARAM index, LPARAM buffer) const {
  return Valid(int(index)) ? CopyOut((*this)[int(index)].text, buffer) : -1;
}

LRESULT ListItems::TextLengthOut(WPARAM index) const {
  return Valid(int(index)) ? LRESULT((*this)[int(index)].text.size()) : -1;
}

LRESULT ListItems::DataOut(WPARAM index) const { return Valid(int(index)) ? LRESULT((*this)[int(index)].data) : -1; }

LRESULT ListItems::SetData(WPARAM index, LPARAM data) {
  if (!Valid(int(index))) return -1;
  (*this)[int(index)].data = ULONG_PTR(data);
  return 0;
}

LRESULT ListItems::FindOut(WPARAM start, LPARAM text, bool exact) const {
  return IndexOut(Find(int(start), TextArg(text), exact));
}

}  // namespace gwes
