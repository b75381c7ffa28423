// Fields and records: look-up order, typed setters, text parsing and
// formatting, clearing and copying.
#include "store/store.h"
#include "../support/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::Str;

// The id, caption and server name are fillers; these tests depend on the type alone.
CField MakeField(DWORD type) { return CField(1, _T("c"), _T("s"), type, TRUE); }

TEST(FieldText, ParsesByType) {
  struct Case {
    DWORD type;
    const char16_t* text;
    const char16_t* expected;  // the field's text after parsing, 2 decimals
  };
  // The first row wraps: 70000 - 65536 = 4464. The exponent in -0.5e1 is read too, giving -5, and
  // 3.25x stops at the x.
  const Case cases[] = {
      {FIELD_SHORT, u"70000", u"4464"},        // low 16 bits kept
      {FIELD_SHORT, u"  -12abc", u"-12"},      // blanks skipped, stops at the first non-digit
      {FIELD_USHORT, u"65535", u"65535"},
      {FIELD_LONG, u"-2147483648", u"-2147483648"},
      {FIELD_ULONG, u"4294967295", u"4294967295"},
      {FIELD_STRING, u" kept as is ", u" kept as is "},
      {FIELD_BOOL, u"FALSE", u"false"},
      {FIELD_BOOL, u"0", u"false"},
      {FIELD_BOOL, u"", u"false"},
      {FIELD_BOOL, u"no", u"true"},
      {FIELD_BOOL, u"yes", u"true"},
      // Amounts are read at double precision.
      {FIELD_DOUBLE, u"1234567.89", u"1234567.89"},
      {FIELD_DOUBLE, u"12345.67", u"12345.67"},
      {FIELD_DOUBLE, u"98765432.10", u"98765432.10"},
      {FIELD_DOUBLE, u"-0.5e1", u"-5.00"},
      {FIELD_DOUBLE, u" +3.25x", u"3.25"},
  };
  for (const Case& c : cases) {
    // c is a reference into the array, so the difference of the addresses is the row number;
    // iterating by value would break it.
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    CField field = MakeField(c.type);
    field.SetValueFromText(c.text);
    EXPECT_EQ(Str(field.FormatValue(2)), c.expected) << "type " << c.type;
  }
}

// Catches a detour through float, whose steps are 0.125 wide at this size: 1234567.89 would come
// back as 1234567.875. Equality is exact because text and literal name the same double.
TEST(FieldText, DoubleKeepsFullPrecision) {
  CField field = MakeField(FIELD_DOUBLE);
  field.SetValueFromText(_T("1234567.89"));
  EXPECT_EQ(field.m_dValue, 1234567.89);
  CRecord record;
  record.AddExtraField(0x67, FIELD_DOUBLE, _T("Price"), _T("UnitPrice"), TRUE);
  record.SetValueFromTextById(0x67, _T("1234567.89"));
  EXPECT_EQ(record.GetDoubleValue(0x67), 1234567.89);
}

TEST(FieldText, UnparsableNumbersLeaveValue) {
  for (DWORD type : {FIELD_SHORT, FIELD_USHORT, FIELD_LONG, FIELD_ULONG, FIELD_DOUBLE}) {
    CField field = MakeField(type);
    // Gives the field a value first, so the three bad texts below can show that they neither clear
    // nor change it; a lone minus sign counts as no number.
    field.SetValueFromText(_T("7"));
    field.SetValueFromText(_T("abc"));
    field.SetValueFromText(_T(""));
    field.SetValueFromText(_T("-"));
    EXPECT_EQ(Str(field.FormatValue(0)), u"7") << "type " << type;
  }
  // An unused type parses nothing, so even a good number leaves the value at 0.
  CField unused = MakeField(FIELD_UNUSED4);
  unused.SetValueFromText(_T("5"));
  EXPECT_EQ(unused.m_dValue, 0.0);
}

TEST(FieldText, Formats) {
  CField d = MakeField(FIELD_DOUBLE);
  d.m_dValue = 3.14159;
  EXPECT_EQ(Str(d.FormatValue(2)), u"3.14");
  EXPECT_EQ(Str(d.FormatValue(0)), u"3");
  CField s = MakeField(FIELD_SHORT);
  s.m_sValue = -5;
  EXPECT_EQ(Str(s.FormatValue(2)), u"-5");
  CField us = MakeField(FIELD_USHORT);
  us.m_usValue = 65535;
  EXPECT_EQ(Str(us.FormatValue(2)), u"65535");
  CField b = MakeField(FIELD_BOOL);
  EXPECT_EQ(Str(b.FormatValue(2)), u"false");
  b.m_bValue = TRUE;
  EXPECT_EQ(Str(b.FormatValue(2)), u"true");
  // Types without a text form, 9 included, give an empty string. The casts give the braced list a
  // single element type.
  for (DWORD type : {DWORD(FIELD_UNUSED4), DWORD(FIELD_UNUSED6), DWORD(9)}) EXPECT_EQ(Str(MakeField(type).FormatValue(2)), u"");
}

// A stored amount shows as screens take it: half a cent away from zero, a
// trace below zero as nothing, so the register, the chart and a record's
// detail agree with the lists.
TEST(FieldText, DoublesRoundHalfAwayFromZero) {
  // 1.005 is held as slightly less than 1.005, so plain printf rounding would give 1.00 where 1.01
  // is wanted; 2.125 is an exact half and would go to 2.12 under round-half-to-even. A null
  // expected text marks the value too long to spell out.
  struct Case {
    double value;
    int decimals;
    const char16_t* expected;
  } cases[] = {
      {2.125, 2, u"2.13"},   {-2.125, 2, u"-2.13"}, {1.005, 2, u"1.01"}, {0.495, 2, u"0.50"},
      {-0.004, 2, u"0.00"},  {2.5, 0, u"3"},        {2.4999, 0, u"2"},   {1e300, 2, nullptr},
  };
  for (const Case& c : cases) {
    CField d = MakeField(FIELD_DOUBLE);
    d.m_dValue = c.value;
    if (c.expected != nullptr) {
      EXPECT_EQ(Str(d.FormatValue(c.decimals)), c.expected) << c.value;
    } else {
      // 1e300 has 301 digits before the point, so just its start is compared; the case shows that
      // so long a text can be formatted.
      EXPECT_EQ(Str(d.FormatValue(c.decimals)).substr(0, 3), u"100") << c.value;
    }
  }
}

// key 0x68, list 1 {0x6b, 0x64}, list 2 {0x67}, list 3 {0x65}; 0x68 also in list 2.
CRecord SampleRecord() {
  CRecord r;
  r.SetKeyField(0x68, FIELD_SHORT, _T("PDAID"), _T(""), TRUE);
  r.AddField(0x6b, FIELD_BOOL, _T("flag"), _T("Flag"), TRUE);
  r.AddField(0x64, FIELD_STRING, _T("Customer"), _T("CustomerID"), TRUE);
  r.AddExtraField(0x67, FIELD_DOUBLE, _T("Amount"), _T("Amount"), TRUE);
  // Repeats the key's id, so look-ups can show that the key hides it.
  r.AddExtraField(0x68, FIELD_STRING, _T("shadowed"), _T(""), FALSE);
  r.AddTransientField(0x65, FIELD_STRING, _T("Size"), _T(""), TRUE);
  r.ClearValues();
  return r;
}

TEST(Record, FindFieldSearchOrder) {
  CRecord r = SampleRecord();
  ASSERT_NE(r.FindField(0x68), nullptr);
  // Compares addresses, because two fields carry 0x68 and just the one in the key slot is right.
  EXPECT_EQ(r.FindField(0x68), &r.m_keyField);
  ASSERT_NE(r.FindField(0x65), nullptr);
  EXPECT_EQ(Str(r.FindField(0x65)->m_strCaption), u"Size");
  EXPECT_EQ(r.FindField(0x99), nullptr);
}

// The first field of an id in search order wins whatever order the lists
// were built in, ids past the common range included; a copy finds its own
// fields of the source's layout and none of the layout it had.
TEST(Record, FindFieldSearchOrderWhateverTheBuildOrder) {
  CRecord r;
  // Fields go in against the search order, transient first and sorted last, so a look-up that took
  // the first one added would return the wrong 0x70.
  r.AddTransientField(0x70, FIELD_STRING, _T("transient"), _T(""), TRUE);
  r.AddExtraField(0x70, FIELD_STRING, _T("extra"), _T(""), TRUE);
  r.AddField(0x70, FIELD_STRING, _T("sorted"), _T(""), TRUE);
  r.AddExtraField(0x71, FIELD_STRING, _T("first extra"), _T(""), TRUE);
  r.AddField(0x1234, FIELD_STRING, _T("wide id"), _T(""), TRUE);
  r.AddExtraField(0x1234, FIELD_STRING, _T("wide id again"), _T(""), TRUE);
  r.AddExtraField(0x71, FIELD_STRING, _T("second extra"), _T(""), TRUE);
  const struct {
    WORD id;
    const char16_t* caption;
  } cases[] = {{0x70, u"sorted"}, {0x71, u"first extra"}, {0x1234, u"wide id"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(r.FindField(c.id), nullptr);
    EXPECT_EQ(Str(r.FindField(c.id)->m_strCaption), c.caption);
  }
  EXPECT_EQ(r.FindField(0x72), nullptr);
  EXPECT_EQ(r.FindField(0x1235), nullptr);

  CRecord copy;
  // Gives the copy a layout with 0x99 before the assignment, so a look-up left over from it would
  // still find that id.
  copy.AddField(0x99, FIELD_STRING, _T("gone"), _T(""), TRUE);
  copy = r;
  EXPECT_EQ(copy.FindField(0x99), nullptr);
  ASSERT_NE(copy.FindField(0x71), nullptr);
  // m_extraFields holds 0x70, 0x71, 0x1234 and 0x71 in that order, so index 1 is the first 0x71.
  // The address must lie in copy, not in r.
  EXPECT_EQ(copy.FindField(0x71), &copy.m_extraFields[1]);
  EXPECT_EQ(Str(copy.FindField(0x1234)->m_strCaption), u"wide id");
}

TEST(Record, SettersRespectTypes) {
  CRecord r = SampleRecord();
  // A setter of the wrong type changes nothing, and neither does a null field or an unknown id in
  // the calls below.
  r.SetDoubleValue(r.FindField(0x64), 2.5);  // a string field
  EXPECT_EQ(r.FindField(0x64)->m_dValue, 0.0);
  r.SetStringValue(nullptr, _T("x"));
  r.SetShortById(0x99, 3);
  r.SetStringById(0x64, _T("Acme"));
  r.SetShortById(0x68, 7);
  r.SetDoubleById(0x67, 9.75);
  r.SetBoolById(0x6b, TRUE);
  r.SetStringById(0x65, _T("XL"));  // transient fields are set like the others
  EXPECT_EQ(Str(r.GetStringValue(0x64)), u"Acme");
  EXPECT_EQ(r.GetShortValue(0x68), 7);
  EXPECT_EQ(r.GetDoubleValue(0x67), 9.75);
  EXPECT_TRUE(r.GetBoolValue(0x6b));
  EXPECT_EQ(Str(r.GetStringValue(0x65)), u"XL");
  EXPECT_EQ(Str(r.GetStringValue(0x67)), u"");  // another type's member stays neutral
  // GetStringValue reads the text member and finds none, while FormatValue goes by the field's
  // type and turns 9.75 into text.
  EXPECT_EQ(Str(r.FormatValue(0x67, 2)), u"9.75");
  EXPECT_EQ(Str(r.FormatValue(0x99, 2)), u"");

  CRecord u;
  u.AddField(1, FIELD_USHORT, _T("u"), _T(""), TRUE);
  u.AddField(2, FIELD_LONG, _T("l"), _T(""), TRUE);
  u.SetShortById(1, 5);  // a short setter leaves an unsigned short alone
  EXPECT_EQ(u.FindField(1)->m_usValue, 0);
  u.SetLongValue(u.FindField(2), -70000);
  u.SetLongValue(u.FindField(1), 4);
  u.SetLongValue(nullptr, 4);
  EXPECT_EQ(u.GetLongValue(2), -70000);
  EXPECT_EQ(u.FindField(1)->m_lValue, 0);
  EXPECT_EQ(Str(u.GetProp81Text()), u"");
}

TEST(Record, ClearValuesClearsFlagsToo) {
  CRecord r = SampleRecord();
  r.SetStringById(0x64, _T("Acme"));
  r.SetShortById(0x68, 7);
  r.SetBoolById(0x6b, TRUE);
  r.m_bValid = TRUE;
  // Clears the values and the valid flag but keeps the fields: SampleRecord ends with the same
  // call, and its record is searched afterwards.
  r.ClearValues();
  EXPECT_FALSE(r.m_bValid);
  EXPECT_FALSE(r.GetBoolValue(0x6b));
  EXPECT_EQ(Str(r.GetStringValue(0x64)), u"");
  EXPECT_EQ(r.GetShortValue(0x68), 0);
}

TEST(Record, CopyTakesLayoutAndValues) {
  CRecord source = SampleRecord();
  source.SetStringById(0x64, _T("Acme"));
  source.m_bValid = TRUE;
  CRecord target;
  // A different key beforehand shows that assignment takes over the whole layout, not just the
  // values: 0x68 replaces 1.
  target.SetKeyField(1, FIELD_LONG, _T("other"), _T(""), TRUE);
  target = source;
  EXPECT_TRUE(target.m_bValid);
  EXPECT_EQ(target.m_keyField.m_wPropId, 0x68);
  EXPECT_EQ(target.m_fields.GetSize(), 2);
  EXPECT_EQ(target.m_extraFields.GetSize(), 2);
  EXPECT_EQ(target.m_transientFields.GetSize(), 1);
  EXPECT_EQ(Str(target.GetStringValue(0x64)), u"Acme");

  CProductRecord product;
  product.m_bValid = TRUE;
  CProductRecord copy(product);
  EXPECT_TRUE(copy.m_bValid);
  EXPECT_EQ(copy.m_extraFields.GetSize(), product.m_extraFields.GetSize());
}

TEST(Record, StoredPropIdsInWriteOrder) {
  CRecord r;
  r.SetKeyField(0x68, FIELD_SHORT, _T("k"), _T(""), TRUE);
  r.AddField(0x6b, FIELD_SHORT, _T("a"), _T(""), FALSE);
  r.AddField(0x64, FIELD_STRING, _T("b"), _T(""), TRUE);
  r.AddExtraField(0x67, FIELD_DOUBLE, _T("c"), _T(""), TRUE);
  r.AddTransientField(0x65, FIELD_STRING, _T("t"), _T(""), TRUE);
  CDWordArray ids;
  // An element left in the array shows that the call empties it first: four ids come back, not
  // five.
  ids.Add(1);
  r.GetStoredPropIds(ids);
  ASSERT_EQ(ids.GetSize(), 4);
  EXPECT_EQ(ids[0], 0x68u);
  EXPECT_EQ(ids[1], 0x6bu);
  EXPECT_EQ(ids[2], 0x64u);
  EXPECT_EQ(ids[3], 0x67u);
  r.GetStoredPropIds(ids, TRUE);
  // With the hidden 0x6b dropped, 0x68, 0x64 and 0x67 are left. Without TRUE hidden fields count
  // as well, and the transient 0x65 is in neither result.
  EXPECT_EQ(ids.GetSize(), 3);
}

CLineItemRecord Line(LPCTSTR code) {
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, code);
  line.m_bValid = TRUE;
  return line;
}

TEST(Document, AssignmentReplacesLines) {
  CSalesRecord source, target;
  for (LPCTSTR code : {_T("A"), _T("B"), _T("C")}) source.m_items.Add(Line(code));
  // Five old lines against three new ones, so old lines left at the end would show in the size.
  for (int i = 0; i < 5; ++i) target.m_items.Add(Line(_T("old")));
  target = source;
  ASSERT_EQ(target.m_items.GetSize(), 3);
  EXPECT_EQ(Str(target.m_items[0].GetStringValue(LINE_CODE)), u"A");
  EXPECT_EQ(Str(target.m_items[2].GetStringValue(LINE_CODE)), u"C");

  CBillRecord bill, other;
  bill.m_items.Add(Line(_T("I")));
  bill.m_expenses.Add(Line(_T("E1")));
  bill.m_expenses.Add(Line(_T("E2")));
  other.m_items.Add(Line(_T("old")));
  other.m_expenses.Add(Line(_T("old")));
  other = bill;
  EXPECT_EQ(other.m_items.GetSize(), 1);
  ASSERT_EQ(other.m_expenses.GetSize(), 2);
  EXPECT_EQ(Str(other.m_expenses[1].GetStringValue(LINE_CODE)), u"E2");
  CBillRecord copy(bill);
  EXPECT_EQ(copy.m_expenses.GetSize(), 2);
  EXPECT_EQ(copy.m_keyField.m_wPropId, 0x6a);

  // Clearing a document drops its lines, where the plain fields merely lose their values.
  other.ClearValues();
  EXPECT_EQ(other.m_items.GetSize(), 0);
  EXPECT_EQ(other.m_expenses.GetSize(), 0);
}

}  // namespace
