// Text and date helpers, the back-end test, version numbers, the SOAP
// error texts, detail lines, HTML escaping and the program's shortcut target.
#include "app_test_support.h"

namespace {

// Both parsers must agree on every text. Without a colon the result is 0, so "130" is not read as
// 130 minutes, and without hours the minutes are dropped, so ":30" gives 0 while "2:" gives 120.
// An hour count too large for an int stops at its maximum instead of wrapping.
TEST_F(AppTest, DurationsInMinutes) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"1:30", 90}, {u"08:05", 485}, {u"2:", 120}, {u":30", 0}, {u"0:0", 0}, {u"130", 0}, {u"", 0},
      {u"99999999999999:5", 2147483647},
  };
  for (const auto& [text, minutes] : cases) {
    SCOPED_TRACE(test_support::Utf8(text));
    EXPECT_EQ(app_->ParseTimeToMinutes(text), minutes);
    EXPECT_EQ(app_->ParseTimeText(text), minutes);
  }
}

TEST_F(AppTest, BackEndNamesOfTheQuickBookKind) {
  // A space or hyphen after "QuickBook" passes; the bare word and one followed straight by a digit
  // do not.
  const std::pair<const char16_t*, BOOL> cases[] = {
      {u"QuickBook Desk", TRUE}, {u"QuickBook-X", TRUE}, {u"QuickBook", FALSE},
      {u"QuickBook2003", FALSE}, {u"quickbooks", FALSE}, {u"", FALSE},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(test_support::Utf8(name));
    app_->m_strBackEndName = name;
    EXPECT_EQ(app_->IsQuickBookBackEnd(), expected);
  }
}

TEST_F(AppTest, VersionNumbers) {
  struct Case {
    const char16_t* text;
    int major, minor, build;
  };
  // A lone number lands in the build, not the major part. A part too large for an int is held at
  // the int maximum, and the parts after it are still read.
  const Case cases[] = {{u"v1.0.11", 1, 0, 11}, {u"v 2.3.4", 2, 3, 4}, {u"7", 0, 0, 7}, {u"", 0, 0, 0},
                      {u"v1.99999999999.2", 1, 2147483647, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    // Starting from -1 proves that all three outputs are written, even for an empty text.
    int major = -1, minor = -1, build = -1;
    app_->GetVersionNumbers(c.text, major, minor, build);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
    EXPECT_EQ(build, c.build);
  }
}

TEST_F(AppTest, DateTextsReadBackToTheSameSecond) {
  const CTime when(2005, 3, 7, 14, 5, 9);
  EXPECT_EQ(Str(app_->TodayDateText(when)), u"2005-03-07");
  EXPECT_EQ(Str(app_->DateTimeIsoText(when)), u"2005-03-07T14:05:09");
  EXPECT_EQ(app_->ParseDateTimeText(app_->DateTimeIsoText(when)), when);
  EXPECT_EQ(app_->ParseDateTimeText(u"2005/03/07 14:05:09"), when);
  // The same date-only text that is good here gives the zero time in ParseDateTimeText below.
  EXPECT_EQ(app_->ParseDateText(u"2005-03-07"), CTime(2005, 3, 7, 0, 0, 0));
  // A text that lacks fields gives the zero time.
  EXPECT_EQ(app_->ParseDateTimeText(u"2005-03-07").GetTime(), 0);
  EXPECT_EQ(app_->ParseDateText(u"").GetTime(), 0);
}

TEST_F(AppTest, DetailLinesTakeTheFieldsCaptionAndValueText) {
  CCustomerRecord customer;
  customer.SetStringById(CUSTOMER_ADDRESS, u"1 Quay\r\nTown");
  customer.SetDoubleById(CUSTOMER_BALANCE, 1234.567);
  CStringPairArray pairs;
  // Four ids go in and three pairs come out, because no field has the id 0x7fff. CUSTOMER_POINT
  // was never set, yet it still adds a pair, with "0" as its value.
  const WORD ids[] = {CUSTOMER_ADDRESS, CUSTOMER_BALANCE, 0x7fff, CUSTOMER_POINT};
  for (WORD id : ids) CAppData::AddFieldDetail(pairs, customer, id);
  ASSERT_EQ(pairs.GetSize(), 3);  // an id the record lacks adds nothing
  EXPECT_EQ(Str(pairs[0].strCaption), u"Address");
  EXPECT_EQ(Str(pairs[0].strValue), u"1 Quay\r\nTown");
  EXPECT_EQ(Str(pairs[1].strCaption), u"Balance");
  EXPECT_EQ(Str(pairs[1].strValue), u"1234.57");
  EXPECT_EQ(Str(pairs[2].strValue), u"0");
}

TEST_F(AppTest, ValuesForAnHtmlDocumentAreEscaped) {
  // {NAME} stands twice, once inside a quoted attribute, so each occurrence must be filled and
  // quotes must be escaped as well as angle brackets.
  CString document(u"<p>{NAME}</p><p title=\"{NAME}\">{ADDRESS}</p>");
  CAppData::FillHtmlPlaceholder(document, u"{NAME}", u"Smith & Sons <Ltd> \"O'Neil\"");
  CAppData::FillHtmlPlaceholder(document, u"{ADDRESS}", u"");
  EXPECT_EQ(Str(document),
            u"<p>Smith &amp; Sons &lt;Ltd&gt; &quot;O&#39;Neil&quot;</p>"
            u"<p title=\"Smith &amp; Sons &lt;Ltd&gt; &quot;O&#39;Neil&quot;\"></p>");
}

TEST_F(AppTest, TheShortcutTargetLosesItsQuotes) {
  // SHCreateShortcut takes writable strings, hence arrays rather than literals.
  TCHAR link[] = u"\\Windows\\Start Menu\\Programs\\Brookmere.lnk";
  TCHAR target[] = u"\"\\Program Files\\Brookmere\\BQPPC.exe\"";
  ASSERT_TRUE(SHCreateShortcut(link, target));
  EXPECT_EQ(Str(app_->GetProgramShortcutTarget()), u"\\Program Files\\Brookmere\\BQPPC.exe");
  // With the link gone the look-up gives an empty text rather than the earlier target.
  DeleteFileW(link);
  EXPECT_EQ(Str(app_->GetProgramShortcutTarget()), u"");
}

}  // namespace
