// Numbering of the names added on the handheld.
#include "app_test_support.h"

namespace {

// (Index, DB, FullName) of every row in "Index" order.
std::vector<std::tuple<LONG, LONG, std::u16string>> Rows(CAppData& app) {
  std::vector<std::tuple<LONG, LONG, std::u16string>> rows;
  CNameIndexTable& t = app.m_nameIndexTable;
  t.Close();
  if (!t.Open(0) || t.GetDatabase().GetRecordCount() == 0) return rows;
  do {
    CNameIndexRecord r;
    if (!t.ReadCurrent(&r)) break;
    rows.emplace_back(r.GetLongValue(0), r.GetLongValue(1), Str(r.GetStringValue(2)));
  } while (t.GetDatabase().SeekNext());
  return rows;
}

TEST_F(AppTest, NamesAreNumberedInTheOrderOfTheirLatestAddition) {
  EXPECT_EQ(app_->NextNameIndex(), 1);
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Ann", 0);
  app_->IndexNewName(169, u"Ben", 0);
  app_->IndexNewName(169, u"Cat", 0);
  using Row = std::tuple<LONG, LONG, std::u16string>;
  EXPECT_EQ(Rows(*app_), (std::vector<Row>{{1, 169, u"Ann"}, {2, 169, u"Ben"}, {3, 169, u"Cat"}}));

  app_->IndexNewName(169, u"Ben", 0);  // row 2 goes, Ben comes back as 4
  EXPECT_EQ(Rows(*app_), (std::vector<Row>{{1, 169, u"Ann"}, {3, 169, u"Cat"}, {4, 169, u"Ben"}}));
  app_->IndexNewName(169, u"Ben", 0);  // the last row again keeps its number
  EXPECT_EQ(Rows(*app_), (std::vector<Row>{{1, 169, u"Ann"}, {3, 169, u"Cat"}, {4, 169, u"Ben"}}));
  EXPECT_EQ(app_->NextNameIndex(), 5);
}

TEST_F(AppTest, OtherCaseOrOtherTableGetsARowOfItsOwn) {
  app_->IndexNewName(169, u"Ann", 0);
  app_->IndexNewName(169, u"ann", 0);
  app_->IndexNewNameOfTable(&app_->m_vendorTable, u"Ann", 0);
  using Row = std::tuple<LONG, LONG, std::u16string>;
  EXPECT_EQ(Rows(*app_), (std::vector<Row>{{1, 169, u"Ann"}, {2, 169, u"ann"}, {3, 192, u"Ann"}}));
  // Gaps below the last number are never filled.
  app_->m_nameIndexTable.DeleteWhereLong(0, 1);
  app_->IndexNewName(192, u"Dan", 0);
  EXPECT_EQ(std::get<0>(Rows(*app_).back()), 4);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
