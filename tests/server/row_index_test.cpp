// The rows of a list download found by their texts through hashes alone.
#include <gtest/gtest.h>

#include <vector>

#include "server/row_index.h"

namespace {

CString ListId(int i) {
  CString id;
  id.Format(u"8000%04X-1234567890", i);
  return id;
}

TEST(RowIndex, EachRowIsFoundByItsTextAndAHashAloneFindsNone) {
  constexpr int kRows = 5000;
  std::vector<CString> texts;  // the text of row oid is texts[oid - 1]
  CRowIndex index;
  for (int i = 0; i < kRows; ++i) {
    texts.push_back(ListId(i));
    index.Put(texts.back(), static_cast<CEOID>(i + 1));
  }
  const auto rowReads = [&](const CString& text) {
    return [&texts, text](CEOID oid) { return oid <= texts.size() && texts[oid - 1] == text; };
  };
  for (int i = 0; i < kRows; ++i) ASSERT_EQ(index.Find(texts[i], rowReads(texts[i])), static_cast<CEOID>(i + 1)) << i;
  EXPECT_EQ(index.Find(u"8000FFFF-1234567890", rowReads(u"8000FFFF-1234567890")), 0u);
  // The row read gives another text: the hash that led to it is no match.
  EXPECT_EQ(index.Find(texts[42], [](CEOID) { return false; }), 0u);

  // A row that takes another's place is found instead of it.
  texts.push_back(texts[7]);
  index.Put(texts[7], static_cast<CEOID>(texts.size()), 8);
  texts[7] = u"gone";
  EXPECT_EQ(index.Find(texts.back(), rowReads(texts.back())), static_cast<CEOID>(texts.size()));
}

}  // namespace
