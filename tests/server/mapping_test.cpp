// Records as name/value lists and back, line lists and the reply look-ups.
#include "server/name_value_mapping.h"

#include "soapH.h"
#include "../support/text.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using test_support::Str;

// A record with one field of every type; the key has no server name.
class SampleRecord : public CRecord {
 public:
  // Tests reach a field by the number given here, as in FindField(8) for Amount. An empty server
  // name, as on Key and Local, keeps a field out of the lists sent to the server, so the two must
  // stay unnamed for the tests to prove that. ClearValues comes last, once all fields exist, and
  // gives the blank start that the tests build on.
  SampleRecord() {
    SetKeyField(1, FIELD_SHORT, u"Key", u"", TRUE);
    AddField(2, FIELD_STRING, u"Name", u"Name", TRUE);
    AddField(3, FIELD_SHORT, u"Short", u"Short", TRUE);
    AddExtraField(4, FIELD_USHORT, u"UShort", u"UShort", TRUE);
    AddExtraField(5, FIELD_LONG, u"Long", u"Long", TRUE);
    AddExtraField(6, FIELD_ULONG, u"ULong", u"ULong", TRUE);
    AddExtraField(7, FIELD_BOOL, u"Flag", u"Flag", TRUE);
    AddExtraField(8, FIELD_DOUBLE, u"Amount", u"Amount", TRUE);
    AddExtraField(9, FIELD_STRING, u"Local", u"", TRUE);
    AddTransientField(10, FIELD_STRING, u"Memo", u"Memo", TRUE);
    ClearValues();
  }
};

class MappingTest : public ::testing::Test {
 protected:
  void SetUp() override { soap_ = soap_new(); }
  void TearDown() override {
    // The order matters: soap_destroy deletes the C++ objects the context manages, soap_end frees
    // its remaining data such as the strings made by List, and soap_free releases the context
    // itself, which the other two still need.
    soap_destroy(soap_);
    soap_end(soap_);
    soap_free(soap_);
  }
  // A received list; a null value stands for an xsi:nil entry.
  ns1__ConfigList* List(std::initializer_list<const char*> names, std::initializer_list<const char*> values,
                        int size = -1) {
    // The context owns the list and all it points to, so a test never frees one and may use it
    // until TearDown.
    ns1__ConfigList* list = soap_new_ns1__ConfigList(soap_, -1);
    list->soap_default(soap_);
    list->__sizekeylist = static_cast<int>(names.size());
    // The extra slot keeps the request above zero bytes when a test passes no names; the count in
    // __sizekeylist does not include it.
    list->keylist = static_cast<char**>(soap_malloc(soap_, sizeof(char*) * (names.size() + 1)));
    int i = 0;
    for (const char* n : names) list->keylist[i++] = n != nullptr ? soap_strdup(soap_, n) : nullptr;
    list->__sizevaluelist = static_cast<int>(values.size());
    list->valuelist = static_cast<char**>(soap_malloc(soap_, sizeof(char*) * (values.size() + 1)));
    i = 0;
    for (const char* v : values) list->valuelist[i++] = v != nullptr ? soap_strdup(soap_, v) : nullptr;
    // Without an explicit size the list claims as many pairs as it has names. A test can pass a
    // smaller or larger number to make the claim disagree with the arrays, and 0 counts as
    // explicit because only negative values select the default.
    list->size = size >= 0 ? size : static_cast<int>(names.size());
    return list;
  }
  struct soap* soap_ = nullptr;
};

// Fills every field but Name, then compares the whole list in order, so an extra, missing or moved
// pair fails. Memo is expected although it is a transient field: having a server name is what
// counts.
TEST_F(MappingTest, RecordToNameValuesSendsServerNamedNonEmptyValuesInFieldOrder) {
  SampleRecord record;
  record.SetShortValue(record.FindField(1), 9);
  record.SetShortValue(record.FindField(3), -5);
  record.SetUShortValue(record.FindField(4), 65535);
  record.SetLongValue(record.FindField(5), -70000);
  // The value lies above the signed 32-bit maximum of 2147483647, so a conversion through a signed
  // type would show up as a wrong or negative text.
  record.FindField(6)->m_ulValue = 4000000000u;
  record.SetBoolValue(record.FindField(7), TRUE);
  record.SetDoubleValue(record.FindField(8), 12.345);
  record.SetStringValue(record.FindField(9), u"never sent");
  record.SetStringValue(record.FindField(10), u"memo");
  CNameValueList list;
  // This pair must be gone afterwards: the conversion replaces the contents of the list instead of
  // appending to them.
  list.Add(u"stale", u"x");
  ASSERT_EQ(RecordToNameValues(&record, &list), &list);
  // The empty "Name" and the fields without server names are left out.
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"Short", u"-5"}, {u"UShort", u"65535"}, {u"Long", u"-70000"}, {u"ULong", u"4000000000"},
      {u"Flag", u"true"}, {u"Amount", u"12.345"}, {u"Memo", u"memo"}};
  ASSERT_EQ(list.keylist.GetSize(), static_cast<int>(expected.size()));
  // Names and values are parallel arrays, paired by index, so their lengths have to agree before
  // the loop reads both.
  ASSERT_EQ(list.valuelist.GetSize(), list.keylist.GetSize());
  for (int i = 0; i < list.keylist.GetSize(); ++i) {
    EXPECT_EQ(Str(list.keylist[i]), expected[i].first);
    EXPECT_EQ(Str(list.valuelist[i]), expected[i].second);
  }
  EXPECT_EQ(list.size, static_cast<int>(expected.size()));
  // A null record yields null and must leave the caller's list alone, unlike a real record, which
  // first drops the old pairs.
  EXPECT_EQ(RecordToNameValues(nullptr, &list), nullptr);
  EXPECT_EQ(list.size, static_cast<int>(expected.size()));  // unchanged
}

TEST_F(MappingTest, NameValuesToRecordMatchesNamesWithoutCaseAndParsesByType) {
  SampleRecord record;
  // Flag and Name get values beforehand so that the test can tell a cleared or overwritten field
  // from one that was blank all along.
  record.SetBoolValue(record.FindField(7), TRUE);
  record.SetStringValue(record.FindField(2), u"old");
  // A number field given no number makes the list unfit; the rest are read.
  ValueFit fit = ValueFit::Fits;
  // The result is null for this list and for the null list at the end alike, so it does not tell
  // how the reading went; fit does. "junk" for Long turns it to Unfit, yet the pairs around it are
  // still stored and the record still counts as valid. "Unknown" matches no field and its value
  // goes nowhere.
  EXPECT_EQ(NameValuesToRecord(List({"NAME", "short", "Unknown", "Amount", "ULong", "Long"},
                                    {"Beacon \xC3\xA9", "-5", "z", "123456789.12", "7", "junk"}),
                               &record, nullptr, &fit),
            nullptr);
  EXPECT_EQ(fit, ValueFit::Unfit);
  EXPECT_TRUE(record.m_bValid);
  // The two bytes C3 A9 are the UTF-8 form of U+00E9, so received text must be decoded and not
  // widened byte by byte.
  EXPECT_EQ(Str(record.GetStringValue(2)), u"Beacon \u00e9");
  EXPECT_EQ(record.GetShortValue(3), -5);
  // Amounts arrive at double precision.
  EXPECT_EQ(record.GetDoubleValue(8), 123456789.12);
  EXPECT_EQ(record.FindField(6)->m_ulValue, 7u);
  EXPECT_EQ(record.GetLongValue(5), 0);    // did not parse: as it was, cleared
  EXPECT_FALSE(record.GetBoolValue(7));    // not named: cleared like every value
  EXPECT_EQ(NameValuesToRecord(nullptr, &record, nullptr), nullptr);
}

TEST_F(MappingTest, DoublesTravelWithTheDecimalsTheyHoldAndAtLeastTwo) {
  const std::pair<double, const char16_t*> cases[] = {
      {8.875, u"8.875"}, {10.0, u"10.00"},  {0.1 + 0.2, u"0.30"},          {-3.5, u"-3.50"},
      {0.0, u"0.00"},    {1.005, u"1.005"}, {123456789.12, u"123456789.12"}, {0.000001, u"0.000001"}};
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(testing::Message() << value);
    SampleRecord record;
    record.SetDoubleValue(record.FindField(8), value);
    CNameValueList list;
    RecordToNameValues(&record, &list);
    // Looking the pair up by name keeps the check independent of what the cleared fields add to
    // the list.
    EXPECT_EQ(Str(LookupReplyValue(list, u"Amount")), std::u16string(text)) << value;
  }
}

// Of these texts only the empty one, "0" and "false" in any letter case mean FALSE. Everything
// else is TRUE, even "no", so the rule is not a list of accepted words for yes.
TEST_F(MappingTest, FlagTexts) {
  const std::pair<const char*, BOOL> cases[] = {{"", FALSE},   {"0", FALSE},   {"false", FALSE}, {"FaLsE", FALSE},
                                                {"1", TRUE},   {"true", TRUE}, {"yes", TRUE},    {"no", TRUE}};
  for (const auto& [text, flag] : cases) {
    SCOPED_TRACE(testing::Message() << text);
    SampleRecord record;
    NameValuesToRecord(List({"Flag"}, {text}), &record, nullptr);
    EXPECT_EQ(record.GetBoolValue(7), flag) << text;
  }
}

TEST_F(MappingTest, SizeLimitsThePairsAndNamesMayComeFromTheFirstList) {
  SampleRecord record;
  // Two pairs are present but the size is 1, so "3" is never read and Short stays at 0.
  NameValuesToRecord(List({"Name", "Short"}, {"a", "3"}, 1), &record, nullptr);
  EXPECT_EQ(Str(record.GetStringValue(2)), u"a");
  EXPECT_EQ(record.GetShortValue(3), 0);

  // A size beyond the names present stops at the last name or value.
  NameValuesToRecord(List({"Name", "Short"}, {"b"}, 5), &record, nullptr);
  // With two names, one value and a size of 5, only index 0 has both halves. Name becomes "b", and
  // Short must not read past the end of the values.
  EXPECT_EQ(Str(record.GetStringValue(2)), u"b");
  EXPECT_EQ(record.GetShortValue(3), 0);

  // A later page entry carries values only; a repeated name: the later wins.
  ns1__ConfigList* names = List({"Name", "Short", "name"}, {"first", "1", "second"});
  // This list has no names and a size of 0, so both the names and the limit of three pairs have to
  // come from the other list. "x" goes to Name, "8" to Short, and "y" at index 2 to Name again,
  // because "name" matches without case; that leaves "y".
  NameValuesToRecord(List({}, {"x", "8", "y"}, 0), &record, names);
  EXPECT_EQ(Str(record.GetStringValue(2)), u"y");
  EXPECT_EQ(record.GetShortValue(3), 8);
}

TEST_F(MappingTest, LineListsWithTheExpenseSeparator) {
  CLineItemArray items;
  CLineItemRecord line;
  line.SetStringValue(line.FindField(LINE_CODE), u"MUG");
  items.Add(line);
  CLineItemArray expenses;
  expenses.Add(line);
  expenses.Add(line);

  CNameValueListArray onlyItems;
  CLineItemArray none;
  // Without expenses no separator is added: one item gives exactly one list.
  LineItemsToRequestLists(items, &none, onlyItems);
  EXPECT_EQ(onlyItems.GetSize(), 1);

  CNameValueListArray both;
  // The separator is there even when no item precedes it, so two expenses give three lists: the
  // separator at index 0, then the expenses at 1 and 2.
  LineItemsToRequestLists(none, &expenses, both);
  ASSERT_EQ(both.GetSize(), 3);
  const CNameValueList& separator = both[0];
  // These five pairs, in this order, are the whole separator. A ProductID of -8 sets it apart from
  // the line with the code MUG that follows.
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {{u"ProductID", u"-8"},
                                                                           {u"UnitPrice", u"0.00"},
                                                                           {u"Quantity", u"0"},
                                                                           {u"ReceivedQuantity", u"0"},
                                                                           {u"includeTax", u"false"}};
  ASSERT_EQ(separator.keylist.GetSize(), static_cast<int>(expected.size()));
  for (int i = 0; i < separator.keylist.GetSize(); ++i) {
    EXPECT_EQ(Str(separator.keylist[i]), expected[i].first);
    EXPECT_EQ(Str(separator.valuelist[i]), expected[i].second);
  }
  // Index 0 holds the code because it is the first non-empty field of the line that is sent.
  EXPECT_EQ(Str(both[1].valuelist[0]), u"MUG");
}

TEST_F(MappingTest, LookupsMatchNamesWithoutCase) {
  // There are three names but only two values, and the size defaults to 3. Looking up "lonely"
  // therefore has to check the number of values as well and give an empty text instead of reading
  // index 2.
  ns1__ConfigList* list = List({"staffID", "currentDateTime", "lonely"}, {"1001", "2026-1-2 3:04:05"});
  EXPECT_EQ(Str(LookupNameValue(list, u"CURRENTDATETIME")), u"2026-1-2 3:04:05");
  EXPECT_EQ(Str(LookupNameValue(list, u"lonely")), u"");
  EXPECT_EQ(Str(LookupNameValue(list, u"missing")), u"");
  // A null list gives an empty text, just as a missing name does, so a caller cannot tell the two
  // apart by the result.
  EXPECT_EQ(Str(LookupNameValue(nullptr, u"staffID")), u"");

  CNameValueList reply;
  reply.Add(u"CompanyName", u"Harbour");
  EXPECT_EQ(Str(LookupReplyValue(reply, u"companyname")), u"Harbour");
  EXPECT_EQ(Str(LookupReplyValue(reply, u"city")), u"");
}

}  // namespace
