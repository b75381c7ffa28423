// Reset and copy rules of the request and reply records.
#include "server/para_list.h"
#include "../support/text.h"

#include <gtest/gtest.h>

namespace {

using test_support::Str;

// Builds the record the reset and copy tests start from. It fills members that Reset clears as
// well as the four it keeps (companyName, error1, errorCode1, status1), so dropping one of those
// here would weaken the reset test. confsPara1 gets one list with a pair and one empty list.
CParaList FilledRecord() {
  CParaList r;
  r.command = 160;
  r.companyName = u"Mill Lane";
  r.strPara1 = u"a";
  r.intPara3 = 3;
  r.floatPara2 = 1.5f;
  r.boolPara2 = TRUE;
  r.keyPara1.idlist.Add(CString(u"k1"));
  r.keyPara1.float2list.Add(2.5f);
  r.keyPara1.size = 9;  // differs from the arrays' lengths
  CNameValueList line;
  line.Add(u"ProductID", u"MUG");
  r.confsPara1.Add(line);
  r.confsPara1.Add(CNameValueList());
  r.confPara1.Add(u"Name", u"Beacon");
  r.error1 = TRUE;
  r.errorCode1 = 10;
  r.status1 = u"refused";
  return r;
}

TEST(ParaListTest, NewRecordIsEmpty) {
  CParaList r;
  EXPECT_EQ(r.command, -1);
  EXPECT_TRUE(r.companyName.IsEmpty() && r.strPara1.IsEmpty() && r.status3.IsEmpty());
  EXPECT_EQ(r.intPara1 + r.errorCode1 + r.keyPara1.size + r.confPara1.size, 0);
  EXPECT_FALSE(r.boolPara1 || r.error1 || r.keyPara1.HasEntries());
  EXPECT_EQ(r.confsPara1.GetSize(), 0);
}

TEST(ParaListTest, ResetKeepsTheCompanyAndTheErrorReport) {
  CParaList r = FilledRecord();
  // The company and the error report survive, so a record used again after Reset still shows the
  // earlier error until something overwrites it.
  r.Reset();
  EXPECT_EQ(r.command, -1);
  EXPECT_TRUE(r.strPara1.IsEmpty());
  EXPECT_EQ(r.intPara3, 0);
  EXPECT_FALSE(r.boolPara2);
  EXPECT_FALSE(r.keyPara1.HasEntries());
  EXPECT_EQ(r.keyPara1.size, 0);
  EXPECT_EQ(r.confsPara1.GetSize(), 0);
  EXPECT_EQ(r.confPara1.size, 0);
  EXPECT_EQ(Str(r.companyName), u"Mill Lane");
  EXPECT_TRUE(r.error1);
  EXPECT_EQ(r.errorCode1, 10);
  EXPECT_EQ(Str(r.status1), u"refused");
}

TEST(ParaListTest, CopyTakesEveryMemberAndTheListsInOrder) {
  CParaList source = FilledRecord();
  CParaList copy(source);
  EXPECT_EQ(copy.command, 160);
  EXPECT_EQ(copy.floatPara2, 1.5f);
  // The 9 was set by hand while idlist holds one entry, so this passes only if size is copied and
  // not counted again.
  EXPECT_EQ(copy.keyPara1.size, 9);
  ASSERT_EQ(copy.keyPara1.float2list.GetSize(), 1);
  ASSERT_EQ(copy.confsPara1.GetSize(), 2);
  EXPECT_EQ(Str(copy.confsPara1[0].valuelist[0]), u"MUG");
  EXPECT_EQ(copy.confsPara1[0].size, 1);
  EXPECT_EQ(copy.confsPara1[1].size, 0);
  EXPECT_EQ(Str(copy.confPara1.keylist[0]), u"Name");
  EXPECT_EQ(copy.confPara1.size, 1);
  EXPECT_EQ(Str(copy.status1), u"refused");

  CNameValueList target;
  target.Add(u"x", u"y");
  // Copy replaces and does not append: the pair x/y held before must be gone, even when the source
  // is empty.
  target.Copy(CNameValueList());
  EXPECT_EQ(target.keylist.GetSize(), 0);
  EXPECT_EQ(target.size, 0);
}

}  // namespace
