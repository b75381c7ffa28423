// CString: bounds of extraction and search, changes in place, formatting.
#include <string>

#include <gtest/gtest.h>

#include "mfc/core.h"

namespace {

// Checks CString construction, extraction, searching, editing, comparison, formatting and direct
// buffer access. S turns a CString into a standard string by its stored length and not by its
// closing zero, so a wrong length fails the comparison even when the visible text is right. Many
// cases pass indexes and counts outside the text, which must be clamped or answered with an empty
// or "not found" result.
std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

TEST(CString, ConstructionFromEveryKindOfText) {
  EXPECT_EQ(S(CString(u"abc")), u"abc");
  EXPECT_EQ(S(CString(static_cast<LPCTSTR>(nullptr))), u"");
  EXPECT_EQ(S(CString(u"abcdef", 3)), u"abc");
  // Byte 0x80 is the euro sign in this code page, so widening each byte unchanged would give the
  // wrong character.
  EXPECT_EQ(S(CString("caf\xe9 \x80")), u"caf\u00e9 \u20ac");  // Windows-1252
  EXPECT_EQ(S(CString(u'x', 3)), u"xxx");
  EXPECT_EQ(S(CString('y', 2)), u"yy");
  EXPECT_EQ(S(CString(u'x', 0)), u"");
  CString s = "narrow";
  s += u'!';
  s += "?";
  EXPECT_EQ(S(s), u"narrow!?");
  EXPECT_EQ(S(u"<" + s + u">"), u"<narrow!?>");
  EXPECT_EQ(S(CString(u"a") + u'b' + 'c'), u"abc");
}

TEST(CString, ExtractionClampsToTheString) {
  CString s(u"hello");
  // A negative start becomes 0 with the count kept, so Mid(-1, 2) gives "he". A negative count
  // gives an empty string, and one past the end stops at the end.
  struct Case {
    CString actual;
    const char16_t* expected;
  } cases[] = {
      {s.Mid(1, 3), u"ell"}, {s.Mid(-1, 2), u"he"}, {s.Mid(2, 100), u"llo"}, {s.Mid(10), u""},
      {s.Mid(3), u"lo"},     {s.Mid(1, -1), u""},   {s.Left(-1), u""},       {s.Left(100), u"hello"},
      {s.Right(2), u"lo"},   {s.Right(100), u"hello"}, {s.Right(0), u""},
      {CString(u"abc123").SpanIncluding(u"cba"), u"abc"},
      {CString(u"abc;def").SpanExcluding(u";,"), u"abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(S(c.actual), c.expected);
}

TEST(CString, SearchesAndTheirBounds) {
  CString s(u"hello world");
  EXPECT_EQ(s.Find(u'o'), 4);
  // The result counts from the start of the string, not from the start index given.
  EXPECT_EQ(s.Find(u'o', 5), 7);
  EXPECT_EQ(s.Find(u'o', 100), -1);
  EXPECT_EQ(s.Find(u'h', -3), 0);
  EXPECT_EQ(s.Find(u"world"), 6);
  EXPECT_EQ(s.Find(u"o", 8), -1);
  EXPECT_EQ(s.Find(u"xyz"), -1);
  EXPECT_EQ(s.Find(u""), 0);
  EXPECT_EQ(s.ReverseFind(u'o'), 7);
  EXPECT_EQ(s.ReverseFind(u'z'), -1);
  // The answer is the earliest position of any listed character: "w" at 6 comes before "r" at 8.
  EXPECT_EQ(s.FindOneOf(u"wr"), 6);
  EXPECT_EQ(s.FindOneOf(u"XYZ"), -1);
  EXPECT_EQ(CString().Find(u'a'), -1);
}

TEST(CString, TrimForms) {
  // The trim argument is a set of characters, not a sequence, so "yx" strips a leading "xy".
  struct Case {
    CString actual;
    const char16_t* expected;
  } cases[] = {
      {CString(u" \t a b \r\n").Trim(), u"a b"},
      {CString(u"  a  ").TrimLeft(), u"a  "},
      {CString(u"  a  ").TrimRight(), u"  a"},
      {CString(u"xxaxx").Trim(u'x'), u"a"},
      {CString(u"xyaxy").TrimLeft(u"yx"), u"axy"},
      {CString(u"\"'path'\"").Trim(u"\"'"), u"path"},
      {CString(u"   ").Trim(), u""},
  };
  for (const auto& c : cases) EXPECT_EQ(S(c.actual), c.expected);
}

TEST(CString, ReplaceRemoveInsertDelete) {
  CString s(u"aaa");
  // Replaced text is not searched again, and the result may be longer than the source.
  EXPECT_EQ(s.Replace(u"a", u"bb"), 3);
  EXPECT_EQ(S(s), u"bbbbbb");
  s = u"aaaa";
  EXPECT_EQ(s.Replace(u"aa", u"a"), 2);  // matches do not overlap
  EXPECT_EQ(S(s), u"aa");
  s = u"a-b-c";
  EXPECT_EQ(s.Replace(u"-", u""), 2);
  EXPECT_EQ(S(s), u"abc");
  // An empty search text matches nothing and leaves the string alone.
  EXPECT_EQ(s.Replace(u"", u"x"), 0);
  EXPECT_EQ(s.Replace(u'b', u'B'), 1);
  EXPECT_EQ(S(s), u"aBc");

  s = u"a b c";
  EXPECT_EQ(s.Remove(u' '), 2);
  EXPECT_EQ(S(s), u"abc");
  // Insert returns the new length. Positions are clamped: 100 appends the "!" and -5 puts the "^"
  // in front.
  EXPECT_EQ(s.Insert(1, u"XY"), 5);
  EXPECT_EQ(s.Insert(100, u'!'), 6);
  EXPECT_EQ(s.Insert(-5, u'^'), 7);
  EXPECT_EQ(S(s), u"^aXYbc!");
  EXPECT_EQ(s.Delete(1, 3), 4);
  EXPECT_EQ(S(s), u"^bc!");
  // Only "c!" remains from index 2, so the count of 100 is cut to 2. The next call starts past the
  // end and changes nothing.
  EXPECT_EQ(s.Delete(2, 100), 2);
  EXPECT_EQ(s.Delete(10), 2);
  EXPECT_EQ(S(s), u"^b");

  s = u"Stra\u00dfe \u00e9t\u00e9";
  // The sharp s stays as it is, since its usual capital form is two letters and the change is made
  // character by character. The copy keeps s itself unchanged.
  EXPECT_EQ(S(CString(s).MakeUpper()), u"STRA\u00dfE \u00c9T\u00c9");
  EXPECT_EQ(S(CString(u"ABC").MakeLower().MakeReverse()), u"cba");
}

TEST(CString, Comparisons) {
  CString a(u"apple"), b(u"Banana");
  EXPECT_TRUE(a == u"apple");
  EXPECT_TRUE(u"apple" == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(b < a);  // ordinal: capitals first
  EXPECT_TRUE(a > u"Apple");
  EXPECT_TRUE(a <= CString(u"apple") && a >= u"apple");
  EXPECT_EQ(a.Compare(u"apple"), 0);
  EXPECT_EQ(CString(u"ABC").CompareNoCase(u"abc"), 0);
  EXPECT_LT(CString(u"abc").CompareNoCase(u"ABD"), 0);
  // The reverse of the ordinal result above, where "Banana" comes before "apple".
  EXPECT_LT(a.Collate(b), 0);  // dictionary order ignores case first
  EXPECT_LT(CString(u"a").Collate(u"A"), 0);
  // A null text compares as an empty one.
  EXPECT_GT(CString(u"abc").Compare(static_cast<LPCTSTR>(nullptr)), 0);
}

TEST(CString, FormatGrowsPastAnyBuffer) {
  CString big(u'x', 3000);
  CString s;
  s.Format(u"[%s|%d|%u|%.2f]", big.GetString(), -17, 3000000000u, 1234567.891);
  // The 28 are the opening bracket and the 27 characters checked on the next line.
  EXPECT_EQ(s.GetLength(), 3000 + 28);
  EXPECT_EQ(S(s.Right(27)), u"|-17|3000000000|1234567.89]");

  // The arguments may come from the string being formatted.
  CString self(u"abc");
  // The old text must stay readable until the new one is complete.
  self.Format(u"%s-%s", self.GetString(), self.GetString());
  EXPECT_EQ(S(self), u"abc-abc");
  // Width 5 with zero padding turns 2.5 into 002.5.
  self.AppendFormat(u"/%05.1f", 2.5);
  EXPECT_EQ(S(self), u"abc-abc/002.5");

  CString msg;
  // An insert without a format, as %1, takes a string; a number needs one between exclamation
  // marks.
  msg.FormatMessage(u"%1 has %2!d! items", u"cart", 3);
  EXPECT_EQ(S(msg), u"cart has 3 items");
}

TEST(CString, StringArgumentsPassTheirText) {
  // As on the device, a CString given to "%s" passes its text.
  CString name(u"cart"), s;
  // The objects themselves go through the variable arguments here, without GetString, and "%-6s"
  // pads "cart" to six characters.
  s.Format(u"[%s|%-6s|%d]", name, name, name.GetLength());
  EXPECT_EQ(S(s), u"[cart|cart  |4]");
  s.AppendFormat(u"%s", CString(u"!"));
  EXPECT_EQ(S(s), u"[cart|cart  |4]!");
  TCHAR buf[32];
  _stprintf(buf, _T("%s=%.1f"), name, 2.5f);
  EXPECT_EQ(std::u16string(buf), u"cart=2.5");
  _sntprintf(buf, 32, _T("%s"), s);
  EXPECT_EQ(std::u16string(buf), u"[cart|cart  |4]!");
  s.FormatMessage(u"%1 and %2", name, CString(u"more"));
  EXPECT_EQ(S(s), u"cart and more");
}

TEST(CString, BufferAccess) {
  CString s(u"old text");
  LPTSTR p = s.GetBuffer(20);
  wcscpy(p, u"hi");
  // Without a length, ReleaseBuffer measures up to the closing zero, so "hi" gives 2.
  s.ReleaseBuffer();
  EXPECT_EQ(S(s), u"hi");
  EXPECT_EQ(s.GetLength(), 2);

  // The first two characters are kept and only the third is written; the explicit length then sets
  // the end.
  p = s.GetBufferSetLength(3);
  p[2] = u'!';
  s.ReleaseBuffer(3);
  EXPECT_EQ(S(s), u"hi!");

  p = s.GetBuffer(0);  // a buffer smaller than the text keeps the text
  EXPECT_EQ(std::u16string(p), u"hi!");
  // Releasing with a length shorter than the text cuts it there.
  s.ReleaseBuffer(1);
  EXPECT_EQ(S(s), u"h");

  s.SetAt(0, u'H');
  EXPECT_EQ(s[0], u'H');
  EXPECT_EQ(s.GetAt(1), 0);  // the terminator can be read
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
