// Rows of a table found by a text of theirs (a list id, a name), held as a
// hash of the text beside the row's object id: at most 16 bytes a row
// where a map of the texts took well over a hundred, which a list of
// 100,000 products made many megabytes. A hash only says where to look:
// the caller confirms a row by reading it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "mfc/cstring.h"
#include "wince/dbase.h"

class CRowIndex {
 public:
  // The row of text that is(oid) confirms, or 0.
  template <class Is>
  CEOID Find(const CString& text, Is is) const {
    if (m_slots.empty()) return 0;
    const uint32_t hash = Hash(text);
    for (size_t i = hash & Mask(); m_slots[i].oid != 0; i = (i + 1) & Mask())
      if (m_slots[i].hash == hash && is(m_slots[i].oid)) return m_slots[i].oid;
    return 0;
  }

  // text's row is now oid; replacing, when not 0, is the row of text it
  // takes the place of.
  void Put(const CString& text, CEOID oid, CEOID replacing = 0) {
    const uint32_t hash = Hash(text);
    if (replacing != 0)
      for (size_t i = hash & Mask(); !m_slots.empty() && m_slots[i].oid != 0; i = (i + 1) & Mask())
        if (m_slots[i].oid == replacing) {
          m_slots[i].oid = oid;
          return;
        }
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Place({hash, oid});
    ++m_count;
  }

 private:
  struct Slot {
    uint32_t hash;
    CEOID oid;  // 0: empty; no row has it
  };

  static uint32_t Hash(const CString& text) {
    const size_t h = std::hash<std::u16string_view>()(std::u16string_view(text.GetString(), text.GetLength()));
    return static_cast<uint32_t>(h ^ (h >> 32));
  }
  size_t Mask() const { return m_slots.size() - 1; }
  void Place(Slot slot) {
    size_t i = slot.hash & Mask();
    while (m_slots[i].oid != 0) i = (i + 1) & Mask();
    m_slots[i] = slot;
  }
  void Grow() {
    std::vector<Slot> old(m_slots.empty() ? 64 : 2 * m_slots.size(), Slot{0, 0});
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.oid != 0) Place(slot);
  }

  std::vector<Slot> m_slots;
  size_t m_count = 0;
};
