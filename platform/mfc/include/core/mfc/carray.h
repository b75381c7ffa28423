// CArray: the framework's growable array, and its typed forms.
#pragma once

#include <algorithm>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/object.h"

// Keeps its elements in a std::vector behind an int-indexed interface. Methods that lengthen the
// array step by step go through Reserve, directly or by way of SetSize, so capacity follows
// m_nGrowBy; Copy instead assigns the whole vector. Growth can move the storage and invalidate
// references and pointers handed out earlier, so incoming elements are copied before the size
// changes. The typed classes at the end fix the element type and how it is passed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  // An empty array gives -1, so a loop running up to and including this bound does nothing.
  int GetUpperBound() const { return GetSize() - 1; }

  // Growth: nGrowBy elements at a time when given, otherwise doubling.
  void SetSize(int nNewSize, int nGrowBy = -1) {
    ASSERT(nNewSize >= 0);
    // The default of -1 leaves an earlier step in force; 0 brings back doubling.
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    size_t n = static_cast<size_t>(std::max(nNewSize, 0));
    Reserve(n);
    m_data.resize(n);
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  // Capacity stays allocated for reuse until FreeExtra asks for it to be released.
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(int nIndex) const { return m_data[Checked(nIndex)]; }
  TYPE& GetAt(int nIndex) { return m_data[Checked(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
  TYPE& ElementAt(int nIndex) { return m_data[Checked(nIndex)]; }
  const TYPE& ElementAt(int nIndex) const { return m_data[Checked(nIndex)]; }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
  const TYPE& operator[](int nIndex) const { return ElementAt(nIndex); }
  TYPE* GetData() { return m_data.data(); }
  const TYPE* GetData() const { return m_data.data(); }

  // Sets an element, growing the array when the index lies past its end.
  void SetAtGrow(int nIndex, ARG_TYPE newElement) {
    ASSERT(nIndex >= 0);
    if (nIndex >= GetSize()) {
      TYPE copy = newElement;  // may refer into the array
      SetSize(nIndex + 1);
      m_data[static_cast<size_t>(nIndex)] = std::move(copy);
    } else {
      m_data[static_cast<size_t>(nIndex)] = newElement;
    }
  }
  int Add(ARG_TYPE newElement) {
    int index = GetSize();
    SetAtGrow(index, newElement);
    return index;
  }
  // Appends a copy of another array; returns the index of its first element.
  int Append(const CArray& src) {
    int old = GetSize();
    // src may be this array, and a vector cannot insert a range of its own elements.
    std::vector<TYPE> copy(src.m_data);
    Reserve(m_data.size() + copy.size());
    m_data.insert(m_data.end(), copy.begin(), copy.end());
    return old;
  }
  void Copy(const CArray& src) {
    // The growth step is not copied; this array keeps its own.
    if (this != &src) m_data = src.m_data;
  }
  // Inserts nCount copies at nIndex; an index past the end grows the array.
  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
    ASSERT(nIndex >= 0 && nCount >= 0);
    if (nCount <= 0) return;
    TYPE copy = newElement;
    if (nIndex >= GetSize()) {
      // With 3 elements, nIndex 5 and nCount 2, the size becomes 7: slots 3 and 4 hold default
      // values, 5 and 6 the copies.
      SetSize(nIndex + nCount);
      std::fill(m_data.begin() + nIndex, m_data.end(), copy);
      return;
    }
    Reserve(m_data.size() + static_cast<size_t>(nCount));
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
  }
  void InsertAt(int nStartIndex, const CArray* pNewArray) {
    ASSERT(pNewArray != nullptr && nStartIndex >= 0);
    if (!pNewArray || pNewArray->IsEmpty()) return;
    std::vector<TYPE> copy(pNewArray->m_data);
    // Pads only up to the start index; the insert below then adds the new elements at the end.
    if (nStartIndex > GetSize()) SetSize(nStartIndex);
    Reserve(m_data.size() + copy.size());
    m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize()) return;
    nCount = std::min(nCount, GetSize() - nIndex);
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

 private:
  size_t Checked(int nIndex) const {
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    return static_cast<size_t>(nIndex);
  }
  void Reserve(size_t n) {
    if (n <= m_data.capacity()) return;
    // With doubling, 10 full slots become 20 when an 11th is needed, and an empty array starts
    // with 4; a step of 5 would give 15. A larger n wins over either.
    size_t grow = m_nGrowBy > 0 ? static_cast<size_t>(m_nGrowBy) : std::max<size_t>(m_data.size(), 4);
    m_data.reserve(std::max(n, m_data.size() + grow));
  }

  std::vector<TYPE> m_data;
  int m_nGrowBy = -1;
};

class CStringArray : public CArray<CString, const CString&> {
 public:
  // Declaring Add here hides the inherited one, so the CString form is restated below.
  int Add(LPCTSTR newElement) { return CArray::Add(CString(newElement)); }
  int Add(const CString& newElement) { return CArray::Add(newElement); }
};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CPtrArray : public CArray<void*, void*> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CWordArray : public CArray<WORD, WORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
// Holds bare pointers: removing an element does not delete its object.
class CObArray : public CArray<CObject*, CObject*> {};
