// Arrays, lists and maps: growth, insertion and removal, positions, look-ups.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mfc/core.h"

namespace {

// Checks the array, list and map classes by comparing their whole content after each group of
// changes. Items copies an array into a vector so that one comparison covers both size and values;
// lists are walked by position into a vector for the same purpose. Several cases pass a container
// its own elements or itself, where growth could disturb the source being read. Later steps build
// on the content left by earlier ones, so a change to one step shifts the expected values after
// it.
std::vector<int> Items(const CArray<int, int>& a) {
  return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(CArray, GrowInsertAndRemove) {
  CArray<int, int> a;
  a.SetSize(3, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0}));
  a[0] = 1, a[1] = 2, a[2] = 3;
  // Add returns the index of the new element, here 3 as the old size.
  EXPECT_EQ(a.Add(4), 3);
  EXPECT_EQ(a.GetUpperBound(), 3);
  // The third argument is a repeat count: two nines go in before the old element 1.
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 3, 4}));
  a.RemoveAt(1, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 4}));
  a.InsertAt(6, 7);  // past the end: the gap is filled with default values
  EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 4, 0, 0, 7}));
  // Size 7 grows to 9: index 7 is filled with a default and 5 goes to index 8.
  a.SetAtGrow(8, 5);
  EXPECT_EQ(a.GetSize(), 9);
  EXPECT_EQ(a.GetAt(8), 5);
  a.RemoveAt(0);
  a.SetSize(2);
  EXPECT_EQ(Items(a), (std::vector<int>{2, 3}));
  a.FreeExtra();
  EXPECT_EQ(Items(a), (std::vector<int>{2, 3}));

  CArray<int, int> b;
  b.Add(10);
  // Append returns the index of the first element it added; b held one, so 1.
  EXPECT_EQ(b.Append(a), 1);
  EXPECT_EQ(Items(b), (std::vector<int>{10, 2, 3}));
  b.InsertAt(1, &a);
  EXPECT_EQ(Items(b), (std::vector<int>{10, 2, 3, 2, 3}));
  a.Copy(b);
  EXPECT_EQ(Items(a), Items(b));
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, AddingAnElementOfTheSameArrayWhileItGrows) {
  CStringArray a;
  a.Add(u"first");
  for (int i = 0; i < 100; ++i) a.Add(a[0]);  // the element lives in the storage that moves
  // The array holds 101 elements here, so indexes 101 to 199 become empty strings.
  a.SetAtGrow(200, a[1]);
  // Shifts everything up by one, for a size of 202. The element set at 200 is now at 201, and
  // index 150 still falls in the empty gap.
  a.InsertAt(0, a[200]);
  EXPECT_EQ(a.GetSize(), 202);
  EXPECT_TRUE(a[0] == u"first" && a[100] == u"first" && a[201] == u"first");
  EXPECT_TRUE(a[150].IsEmpty());
}

TEST(CArrayDeathTest, IndexOutsideTheArrayStopsTheProgram) {
  // The threadsafe style runs each death test in a freshly started process, so the failed
  // assertion ends that child and the test itself carries on.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CArray<int, int> a;
  a.SetSize(3);
  EXPECT_DEATH(a.GetAt(3), "Assertion failed");
  EXPECT_DEATH(a[-1] = 1, "Assertion failed");
  CList<int, int> empty;
  EXPECT_DEATH(empty.GetHead(), "Assertion failed");
}

TEST(CArray, TypedArrays) {
  CStringArray names;
  names.Add(u"b");
  names.Add(CString(u"a"));
  names.SetAt(0, u"c");
  EXPECT_EQ(names.GetCount(), 2);
  EXPECT_TRUE(names[0] == u"c");
  CDWordArray dwords;
  dwords.Add(0xFFFFFFFFu);
  EXPECT_EQ(dwords[0], 0xFFFFFFFFu);
  CPtrArray ptrs;
  ptrs.Add(&dwords);
  EXPECT_EQ(ptrs[0], &dwords);
  CByteArray bytes;
  // New elements start as zero.
  bytes.SetSize(4);
  EXPECT_EQ(bytes.GetData()[3], 0);
}

TEST(CList, PositionsWalkInsertAndRemove) {
  CList<int, int> list;
  list.AddTail(2);
  list.AddTail(3);
  POSITION one = list.AddHead(1);
  // The position from AddHead stays valid while other nodes are added: 1, 2, 3 becomes 1, 15, 2, 3
  // before 0 and 4 go on the ends.
  list.InsertAfter(one, 15);
  list.InsertBefore(list.GetHeadPosition(), 0);
  list.InsertAfter(list.GetTailPosition(), 4);

  std::vector<int> seen;
  for (POSITION pos = list.GetHeadPosition(); pos;) seen.push_back(list.GetNext(pos));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 15, 2, 3, 4}));
  seen.clear();
  for (POSITION pos = list.GetTailPosition(); pos;) seen.push_back(list.GetPrev(pos));
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 15, 1, 0}));

  // Remove the odd values while walking: keep the position before moving on.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    // GetNext returns the value at pos and advances pos, so the node in "at" can be removed
    // without losing the walk. 1, 15 and 3 go.
    if (list.GetNext(pos) % 2) list.RemoveAt(at);
  }
  seen.clear();
  for (POSITION pos = list.GetHeadPosition(); pos;) seen.push_back(list.GetNext(pos));
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));

  CList<int, int> more;
  more.AddTail(&list);
  // Only the elements present at the start may be copied, or the list would keep feeding itself: 3
  // become 6, then 12.
  more.AddHead(&more);  // a list may be added to itself
  more.AddTail(&more);
  seen.clear();
  for (POSITION pos = more.GetHeadPosition(); pos;) seen.push_back(more.GetNext(pos));
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 0, 2, 4, 0, 2, 4, 0, 2, 4}));

  EXPECT_EQ(list.GetAt(list.FindIndex(1)), 2);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  EXPECT_EQ(list.RemoveHead(), 0);
  EXPECT_EQ(list.RemoveTail(), 4);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetHead(), 2);
  EXPECT_EQ(list.GetTail(), 2);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CList, StringListFind) {
  CStringList list;
  list.AddTail(u"a");
  POSITION b = list.AddTail(u"b");
  list.AddTail(u"a");
  POSITION first = list.Find(u"a");
  EXPECT_EQ(first, list.GetHeadPosition());
  // The search starts after the given position, so it passes the first "a" and finds the one at
  // the tail.
  EXPECT_EQ(list.Find(u"a", first), list.GetTailPosition());
  EXPECT_EQ(list.Find(u"b"), b);
  EXPECT_EQ(list.Find(u"z"), nullptr);
  list.SetAt(b, u"B");
  EXPECT_TRUE(list.GetAt(b) == u"B");
}

TEST(CMap, LookupSetRemoveAndDefaultInsert) {
  CMapStringToString map;
  map.SetAt(u"key", u"one");
  map[u"Key"] = u"two";  // keys are case-sensitive
  CString value;
  EXPECT_TRUE(map.Lookup(u"key", value));
  EXPECT_TRUE(value == u"one");
  EXPECT_FALSE(map.Lookup(u"KEY", value));
  // Setting an existing key replaces its value, so the count stays at 2.
  map.SetAt(u"key", u"three");
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_TRUE(map.Lookup(u"key", value) && value == u"three");
  EXPECT_TRUE(map[u"new"].IsEmpty());  // operator[] adds a default value
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_TRUE(map.RemoveKey(u"new"));
  EXPECT_FALSE(map.RemoveKey(u"new"));
  EXPECT_EQ(map.GetCount(), 2);
  map.RemoveAll();
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  // The map must be usable again after RemoveAll.
  map[u"again"] = u"x";
  EXPECT_EQ(map.GetCount(), 1);
}

TEST(CMap, WalkVisitsEveryAssociationOnce) {
  CMap<int, int, CString, LPCTSTR> map;
  // Seven buckets for 100 keys force many keys to share one, so look-up, removal and the walk all
  // have to follow chains.
  map.InitHashTable(7);
  for (int i = 0; i < 100; ++i) {
    CString s;
    s.Format(u"%d", i);
    map.SetAt(i * 16, s);  // keys a multiple of 16 apart still spread
  }
  // Removes i = 0, 3, ... 99, which is 34 keys, and leaves 66.
  for (int i = 0; i < 100; i += 3) map.RemoveKey(i * 16);
  std::set<int> keys;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    int key;
    CString value;
    map.GetNextAssoc(pos, key, value);
    // The value is the text of i and the key is i * 16, so this proves each value came back with
    // its own key.
    EXPECT_EQ(_wtoi(value) * 16, key);
    // insert reports false for a key already seen, which catches a double visit.
    EXPECT_TRUE(keys.insert(key).second);
  }
  EXPECT_EQ(static_cast<int>(keys.size()), map.GetCount());
  EXPECT_EQ(map.GetCount(), 66);
}

TEST(CMap, TypedPointerMaps) {
  int x = 0, y = 0;
  CMapStringToPtr byName;
  byName[u"x"] = &x;
  void* found = nullptr;
  EXPECT_TRUE(byName.Lookup(u"x", found) && found == &x);
  CMapPtrToPtr byPtr;
  byPtr.SetAt(&x, &y);
  EXPECT_TRUE(byPtr.Lookup(&x, found) && found == &y);
  EXPECT_FALSE(byPtr.Lookup(&y, found));
  CMapWordToPtr byWord;
  // The largest WORD must come back from the walk as 65535.
  byWord.SetAt(65535, &y);
  EXPECT_TRUE(byWord.Lookup(65535, found) && found == &y);
  POSITION pos = byWord.GetStartPosition();
  WORD key = 0;
  byWord.GetNextAssoc(pos, key, found);
  EXPECT_EQ(key, 65535);
  // The only association has been read, so the position is now null.
  EXPECT_EQ(pos, nullptr);
}

}  // namespace
