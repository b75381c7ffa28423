// CMap: the framework's hash map walked by POSITION, and its typed forms.
#pragma once

#include <cstdint>
#include <type_traits>

#include "mfc/cstring.h"
#include "mfc/object.h"

// Hash of a key. Integers, enums and pointers are mixed so that nearby
// values spread over the table; texts are hashed by their characters.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using Key = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  // Other key types, such as structures or floating-point numbers, stop the build here until they
  // get an overload.
  static_assert(std::is_integral_v<Key> || std::is_enum_v<Key> || std::is_pointer_v<Key>,
                "HashKey needs an overload for this key type");
  uint64_t v;
  if constexpr (std::is_pointer_v<Key>) v = reinterpret_cast<uintptr_t>(key);
  else v = static_cast<uint64_t>(key);
  // Only the low 32 bits are returned, so the shifts fold the high bits down into them, before and
  // after the multiplication.
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  return static_cast<UINT>(v);
}

inline UINT HashKey(LPCTSTR key) {
  // Each step is h * 33 plus the character, wrapping on overflow: "ab" gives 97 * 33 + 98 = 3299,
  // which is bucket 1 of 17. A null key hashes to 0, like an empty text.
  UINT h = 0;
  if (key) {
    while (*key) h = (h << 5) + h + *key++;
  }
  return h;
}
inline UINT HashKey(const CString& key) { return HashKey(key.GetString()); }

// Hash table with one singly linked chain per bucket. Entries stay at their address until removed,
// since the table never grows by itself; a reference from operator[] therefore survives later
// additions.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
  struct Assoc {
    Assoc* next;
    // The full hash, kept to skip most key comparisons and to find the entry's bucket again during
    // a walk.
    UINT hash;
    KEY key;
    VALUE value;
  };

 public:
  explicit CMap(int nBlockSize = 10) { (void)nBlockSize; }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Leaves rValue untouched when the key is absent, and adds nothing, unlike operator[].
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    Assoc* a = Find(key);
    if (!a) return FALSE;
    rValue = a->value;
    return TRUE;
  }
  // The value for key, added with a default value when the key is new.
  VALUE& operator[](ARG_KEY key) {
    if (Assoc* a = Find(key)) return a->value;
    if (!m_pTable) InitHashTable(m_nTableSize);
    UINT hash = HashKey(key);
    Assoc*& bucket = m_pTable[hash % m_nTableSize];
    // The new entry goes to the front of its chain, with the old first entry as its next.
    bucket = new Assoc{bucket, hash, KEY(key), VALUE()};
    ++m_nCount;
    return bucket->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (!m_pTable) return FALSE;
    UINT hash = HashKey(key);
    // link points at the pointer that leads to the entry, so the first entry of a chain is
    // unlinked in the same way as a later one.
    for (Assoc** link = &m_pTable[hash % m_nTableSize]; *link; link = &(*link)->next) {
      if ((*link)->hash == hash && (*link)->key == key) {
        Assoc* gone = *link;
        *link = gone->next;
        delete gone;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    if (m_pTable) {
      for (UINT i = 0; i < m_nTableSize; ++i) {
        for (Assoc* a = m_pTable[i]; a;) {
          Assoc* next = a->next;
          delete a;
          a = next;
        }
      }
      delete[] m_pTable;
    }
    // The bucket count is kept, and the next addition allocates a table of that size again.
    m_pTable = nullptr;
    m_nCount = 0;
  }

  // Walks every association in no particular order.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    ASSERT(m_pTable != nullptr && rNextPosition != nullptr);
    Assoc* a = nullptr;
    if (rNextPosition == BEFORE_START_POSITION) {
      a = FirstFrom(0);
    } else {
      a = reinterpret_cast<Assoc*>(rNextPosition);
    }
    ASSERT(a != nullptr);
    rKey = a->key;
    rValue = a->value;
    // The following entry is found before returning, so the caller may remove the key just
    // received, but not the one rNextPosition now refers to. At the end of a chain in bucket 4 the
    // search resumes at bucket 5; after the last bucket it gives null, which ends the walk.
    Assoc* next = a->next ? a->next : FirstFrom(a->hash % m_nTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
  }

  UINT GetHashTableSize() const { return m_nTableSize; }
  // Sets the number of buckets; takes effect when the map is empty.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    ASSERT(m_nCount == 0 && hashSize > 0);
    if (m_nCount != 0 || hashSize == 0) return;
    delete[] m_pTable;
    m_pTable = nullptr;
    m_nTableSize = hashSize;
    // The parentheses set every bucket to null, which the chain walks rely on.
    if (bAllocNow) m_pTable = new Assoc*[hashSize]();
  }

 private:
  Assoc* Find(ARG_KEY key) const {
    if (!m_pTable) return nullptr;
    UINT hash = HashKey(key);
    for (Assoc* a = m_pTable[hash % m_nTableSize]; a; a = a->next) {
      if (a->hash == hash && a->key == key) return a;
    }
    return nullptr;
  }
  Assoc* FirstFrom(UINT bucket) const {
    for (UINT i = bucket; i < m_nTableSize; ++i) {
      if (m_pTable[i]) return m_pTable[i];
    }
    return nullptr;
  }

  Assoc** m_pTable = nullptr;
  // More entries only lengthen the chains: 1700 entries in 17 buckets average 100 each, so large
  // maps should call InitHashTable first.
  UINT m_nTableSize = 17;
  int m_nCount = 0;
};

// The map keeps its own CString copy of each key and compares by text, but the pointers stored as
// values are not freed by it.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
 public:
  explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
 public:
  explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
 public:
  explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
 public:
  explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};
