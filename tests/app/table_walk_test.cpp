// The ordered walk of a table, reading every value or only the named ones.
#include "app_test_support.h"

#include "app/table_walk.h"

#include <tuple>

namespace {

using Seen = std::tuple<short, double, std::u16string, std::u16string, BOOL>;  // id, balance, customer, notes

std::vector<Seen> Walk(CTable& table, std::initializer_list<WORD> reads) {
  std::vector<Seen> seen;
  ForEachInKeyOrder(table, SALES_PDAID, reads, [&](const CRecord& invoice, DWORD) {
    seen.emplace_back(invoice.GetShortValue(SALES_PDAID), invoice.GetDoubleValue(SALES_BALANCE),
                      Str(invoice.GetStringValue(SALES_CUSTOMER)), Str(invoice.GetStringValue(SALES_NOTES)),
                      invoice.m_bValid);
  });
  return seen;
}

// A row that lacks a value the walk asks for shows it empty, not the row
// before's; values not asked for stay empty on every row.
TEST_F(AppTest, AWalkOfNamedValuesReadsThoseAsTheFullWalkAndNoOthers) {
  CSalesTable& table = app_->m_salesTable;
  for (short id : {1, 3}) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetStringById(SALES_CUSTOMER, id == 1 ? u"Ann" : u"Cat");
    invoice.SetDoubleById(SALES_BALANCE, id * 2.5);
    invoice.SetStringById(SALES_NOTES, u"kept");
    invoice.m_bValid = TRUE;
    ASSERT_TRUE(table.AddRecord(&invoice));
  }
  // Between them, a row stored with its id and notes only.
  ASSERT_TRUE(table.OpenOn(SALES_PDAID));
  CCeOwnedRecord bare;
  CCeDBProp* id = bare.NewProp();
  id->SetIdent(SALES_PDAID);
  id->SetShort(2);
  bare.AddProp(id);
  CCeDBProp* notes = bare.NewProp();
  notes->SetIdent(SALES_NOTES);
  notes->SetString(u"bare");
  bare.AddProp(notes);
  ASSERT_TRUE(table.GetDatabase().AddRecord(&bare));

  EXPECT_EQ(Walk(table, {}), (std::vector<Seen>{{1, 2.5, u"Ann", u"kept", TRUE},
                                                 {2, 0, u"", u"bare", TRUE},
                                                 {3, 7.5, u"Cat", u"kept", TRUE}}));
  EXPECT_EQ(Walk(table, {SALES_CUSTOMER, SALES_PDAID, SALES_BALANCE}),
            (std::vector<Seen>{{1, 2.5, u"Ann", u"", TRUE}, {2, 0, u"", u"", TRUE}, {3, 7.5, u"Cat", u"", TRUE}}));
  // An id outside the layout is passed over.
  EXPECT_EQ(Walk(table, {SALES_PDAID, 0x7ff0}),
            (std::vector<Seen>{{1, 0, u"", u"", TRUE}, {2, 0, u"", u"", TRUE}, {3, 0, u"", u"", TRUE}}));
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
