// CString texts from the string table of the test program's own resources.
#include <string>

#include <gtest/gtest.h>

#include "mfc/core.h"

namespace {

// String block 2 holds ids 16..31: id 16 is empty, id 17 is "Total: %d",
// id 18 is "%1 of %2". Each entry is a count (with the closing zero) and
// its characters.
const char16_t kBlock2[] = {0, 10, u'T', u'o', u't', u'a', u'l', u':', u' ', u'%', u'd', 0,
                            9, u'%', u'1', u' ', u'o', u'f', u' ', u'%', u'2', 0};
const wince::ResourceEntry kEntries[] = {
    {nullptr, 6, nullptr, 2, 0, reinterpret_cast<const BYTE*>(kBlock2), sizeof kBlock2},
};
const wince::ResourceTable kTable(kEntries, 1);

TEST(CStringLoad, StringsOfTheResourceModule) {
  CString s;
  EXPECT_TRUE(s.LoadString(17));
  EXPECT_EQ(std::u16string(s.GetString()), u"Total: %d");
  EXPECT_FALSE(s.LoadString(16));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_TRUE(CString(MAKEINTRESOURCE(17)) == u"Total: %d");

  s.Format(17, 42);
  EXPECT_EQ(std::u16string(s.GetString()), u"Total: 42");
  s.FormatMessage(18, u"one", u"two");
  EXPECT_EQ(std::u16string(s.GetString()), u"one of two");
}

}  // namespace
