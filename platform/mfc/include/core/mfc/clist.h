// CList: the framework's doubly linked list walked by POSITION, and its
// typed forms. A POSITION stays valid until its own element is removed.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "mfc/object.h"

// Keeps each element in a heap node of its own, linked both ways, and hands out the node's address
// as a POSITION. Adding and removing single elements goes through InsertNode and FreeNode, which
// keep the head, the tail and the count in step; RemoveAll resets all three itself. A walk starts
// from GetHeadPosition or GetTailPosition and passes the POSITION to GetNext or GetPrev until it
// becomes null. Head, Tail and FromPos assert on an empty list or a null POSITION, so callers
// check first.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct Node {
    Node* next;
    Node* prev;
    TYPE data;
  };

 public:
  // nBlockSize is accepted but has no effect, as nodes are allocated one by one.
  explicit CList(int nBlockSize = 10) { (void)nBlockSize; }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return Head()->data; }
  const TYPE& GetHead() const { return Head()->data; }
  TYPE& GetTail() { return Tail()->data; }
  const TYPE& GetTail() const { return Tail()->data; }

  POSITION AddHead(ARG_TYPE newElement) { return InsertNode(nullptr, m_pHead, newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertNode(m_pTail, nullptr, newElement); }
  // Adds copies of another list's elements (the list itself may be given).
  void AddHead(const CList* pNewList) {
    // Copying the values first lets the list be added to itself: the walk ends before the first
    // new node is linked in.
    std::vector<TYPE> copy = Values(pNewList);
    // Added back to front to keep their order: putting 1, 2 ahead of 3 adds 2, then 1, giving 1,
    // 2, 3.
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) AddHead(*it);
  }
  void AddTail(const CList* pNewList) {
    for (const TYPE& value : Values(pNewList)) AddTail(value);
  }

  TYPE RemoveHead() {
    Node* node = Head();
    // The value is copied out before FreeNode deletes the node that holds it.
    TYPE value = node->data;
    FreeNode(node);
    return value;
  }
  TYPE RemoveTail() {
    Node* node = Tail();
    TYPE value = node->data;
    FreeNode(node);
    return value;
  }
  void RemoveAll() {
    for (Node* n = m_pHead; n;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
  }

  POSITION GetHeadPosition() const { return ToPos(m_pHead); }
  POSITION GetTailPosition() const { return ToPos(m_pTail); }
  // Returns the element at rPosition and moves rPosition on (null at the end).
  TYPE& GetNext(POSITION& rPosition) {
    Node* n = FromPos(rPosition);
    // rPosition moves on before the element is returned, so a caller that saved the old POSITION
    // can remove that element and go on walking.
    rPosition = ToPos(n->next);
    return n->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    Node* n = FromPos(rPosition);
    rPosition = ToPos(n->next);
    return n->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    Node* n = FromPos(rPosition);
    rPosition = ToPos(n->prev);
    return n->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    Node* n = FromPos(rPosition);
    rPosition = ToPos(n->prev);
    return n->data;
  }

  TYPE& GetAt(POSITION position) { return FromPos(position)->data; }
  const TYPE& GetAt(POSITION position) const { return FromPos(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos(pos)->data = newElement; }
  void RemoveAt(POSITION position) { FreeNode(FromPos(position)); }

  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    // A null position adds at the head here, and at the tail in InsertAfter.
    if (!position) return AddHead(newElement);
    Node* at = FromPos(position);
    return InsertNode(at->prev, at, newElement);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    Node* at = FromPos(position);
    return InsertNode(at, at->next, newElement);
  }

  // Walks from the head, so the cost grows with nIndex; an index outside 0 to count - 1 gives
  // null.
  POSITION FindIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    Node* n = m_pHead;
    while (nIndex--) n = n->next;
    return ToPos(n);
  }
  // Searches from after startAfter (or from the head) for an equal element.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    Node* n = startAfter ? FromPos(startAfter)->next : m_pHead;
    for (; n; n = n->next) {
      if (n->data == searchValue) return ToPos(n);
    }
    return nullptr;
  }

 private:
  static std::vector<TYPE> Values(const CList* list) {
    std::vector<TYPE> values;
    for (const Node* n = list->m_pHead; n; n = n->next) values.push_back(n->data);
    return values;
  }
  static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
  static Node* FromPos(POSITION p) {
    ASSERT(p != nullptr);
    return reinterpret_cast<Node*>(p);
  }
  Node* Head() const {
    ASSERT(m_pHead != nullptr);
    return m_pHead;
  }
  Node* Tail() const {
    ASSERT(m_pTail != nullptr);
    return m_pTail;
  }
  // Links a new node between two neighbours; a null prev makes it the head, a null next the tail,
  // and both null the only node.
  POSITION InsertNode(Node* prev, Node* next, ARG_TYPE value) {
    Node* n = new Node{next, prev, value};
    if (prev) prev->next = n;
    else m_pHead = n;
    if (next) next->prev = n;
    else m_pTail = n;
    ++m_nCount;
    return ToPos(n);
  }
  // Joins the node's neighbours to each other, or moves the head or tail when there is none on
  // that side, then deletes it. Its POSITION is dangling afterwards.
  void FreeNode(Node* n) {
    if (n->prev) n->prev->next = n->next;
    else m_pHead = n->next;
    if (n->next) n->next->prev = n->prev;
    else m_pTail = n->prev;
    delete n;
    --m_nCount;
  }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  int m_nCount = 0;
};

class CStringList : public CList<CString, const CString&> {
 public:
  explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
};
class CPtrList : public CList<void*, void*> {
 public:
  explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
};
// Holds bare pointers: removing an element or destroying the list does not delete the object.
class CObList : public CList<CObject*, CObject*> {
 public:
  explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
};
