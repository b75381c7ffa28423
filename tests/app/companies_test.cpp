// Companies and their product databases, the Tool menu, the location
// choice and the reset of the product data.
#include "app_test_support.h"

namespace {

// Sets the lists in memory only, and makes the default company the current one as well.
void Configure(CAppData& app, std::initializer_list<const char16_t*> companies, const char16_t* dflt) {
  app.m_companyList.RemoveAll();
  for (const char16_t* name : companies) app.m_companyList.Add(name);
  app.m_strDefaultCompany = dflt;
  app.m_strCurrentCompany = dflt;
}

// Gives the number in the company's location row, or -1 when it has no row. The company name is
// matched through property 0xc9.
LONG DbNumberOf(CAppData& app, const char16_t* company) {
  CLocationRecord row;
  if (!app.m_locationTable.FindByString(&row, 0xc9, company, TRUE)) return -1;
  return row.GetLongValue(LOCATION_DB);
}

// With a single company listed, even a name outside the list counts as default and current, and
// gets the main product table. A second company switches the menu from 179 to 180 and makes names
// matter.
TEST_F(AppTest, OneCompanyOrNoneIsAlwaysTheDefault) {
  Configure(*app_, {u"Only"}, u"Only");
  EXPECT_TRUE(app_->IsDefaultCompany(u"Other"));
  EXPECT_EQ(app_->GetCompanyProductTable(u"Other"), &app_->m_productTable);
  EXPECT_EQ(app_->GetToolMenuId(), 179);
  EXPECT_FALSE(app_->ChooseLocation());
  EXPECT_TRUE(app_->IsCurrentCompany(u"anything"));

  Configure(*app_, {u"A", u"B"}, u"A");
  EXPECT_EQ(app_->GetToolMenuId(), 180);
  EXPECT_TRUE(app_->IsDefaultCompany(u""));
  EXPECT_TRUE(app_->IsDefaultCompany(u"A"));
  // Case counts in company names.
  EXPECT_FALSE(app_->IsDefaultCompany(u"a"));
  EXPECT_FALSE(app_->IsCurrentCompany(u"B"));
}

// The default company gets no location row, hence -1. The others are numbered from 1 in list
// order, and the number is added to 10000 for the database: B has number 1, name BQDB10001 and
// type 10001.
TEST_F(AppTest, EachOtherCompanyGetsItsOwnNumberedDatabase) {
  Configure(*app_, {u"A", u"B", u"C"}, u"A");
  app_->CloseCompanyTables();
  EXPECT_EQ(DbNumberOf(*app_, u"A"), -1);
  EXPECT_EQ(DbNumberOf(*app_, u"B"), 1);
  EXPECT_EQ(DbNumberOf(*app_, u"C"), 2);
  EXPECT_TRUE(CCeDBDatabase::Exists(u"BQDB10001"));
  EXPECT_TRUE(CCeDBDatabase::Exists(u"BQDB10002"));
  CProductTable* b = app_->GetCompanyProductTable(u"B");
  EXPECT_EQ(app_->GetCompanyProductTable(u"B"), b);
  EXPECT_EQ(Str(b->GetDbName()), u"BQDB10001");
  EXPECT_EQ(b->GetDbType(), 10001u);
  // B and C only; the default company is not kept in this map.
  EXPECT_EQ(app_->m_companyProductTables.size(), 2u);
}

// Deleting B's location row frees number 1 while its database and the row in it remain. D must
// take over the number and find no rows.
TEST_F(AppTest, AFreedNumberIsReusedWithAnEmptyDatabase) {
  Configure(*app_, {u"A", u"B", u"C"}, u"A");
  CProductTable* b = app_->GetCompanyProductTable(u"B");
  CProductRecord item;
  item.SetStringById(PRODUCT_CODE, u"1");
  item.SetStringById(LIST_FULLNAME, u"Left behind");
  item.m_bValid = TRUE;
  ASSERT_TRUE(b->AddRecord(&item));
  // Gives C number 2, so that the freed 1 is a gap below a number still in use.
  app_->GetCompanyProductTable(u"C");
  ASSERT_TRUE(app_->m_locationTable.DeleteWhereString(0xc9, u"B"));

  // A fresh run: the cache is empty, the old database is still there.
  Restart();
  Configure(*app_, {u"A", u"C", u"D"}, u"A");
  CProductTable* d = app_->GetCompanyProductTable(u"D");
  EXPECT_EQ(DbNumberOf(*app_, u"D"), 1);
  EXPECT_EQ(Str(d->GetDbName()), u"BQDB10001");
  EXPECT_EQ(d->HasRows(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(AppTest, ChoosingALocationGoesThroughTheListDialog) {
  Configure(*app_, {u"A", u"B"}, u"A");
  EXPECT_FALSE(app_->ChooseLocation());  // no list dialog provided yet
  // Static, so that the lambda can write to it without a capture.
  static CString offered;
  Services().chooseFromList.Wire([](LPCTSTR title, const CStringArray& entries, LPCTSTR current,
                                    CString& chosen) -> BOOL {
    offered.Format(u"%s|%d|%s", title, static_cast<int>(entries.GetSize()), current);
    chosen = u"B";
    return TRUE;
  });
  EXPECT_TRUE(app_->ChooseLocation());
  EXPECT_EQ(Str(offered), u"Please choose location|2|A");
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"B");
  // The dialog answers B once more, which is already current, so no change is reported.
  EXPECT_FALSE(app_->ChooseLocation());  // B again: no change
  EXPECT_EQ(app_->GetCurrentProductTable(), app_->GetCompanyProductTable(u"B"));
  Services().chooseFromList.Wire(nullptr);
}

// Fills both product tables, the tax codes and the download marks, then checks that one reset
// clears them all without showing a box.
TEST_F(AppTest, ResettingTheProductDataEmptiesTablesMarksAndLists) {
  Configure(*app_, {u"A", u"B"}, u"A");
  // Each code has two marks, one with a B before the number, and both must go.
  const int codes[] = {96, 133, 134, 135, 136, 137, 131, 138, 159, 142, 143};
  for (int code : codes) {
    CString a, b;
    a.Format(u"lastIDItem%d", code);
    b.Format(u"lastIDItemB%d", code);
    CSettingsStore::WriteString(u"download", a, u"x");
    CSettingsStore::WriteString(u"download", b, u"x");
  }
  // Code 97 is not in the list above, so its mark has to survive the reset.
  CSettingsStore::WriteString(u"download", u"lastIDItem97", u"kept");
  CProductRecord item;
  item.SetStringById(PRODUCT_CODE, u"1");
  item.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_productTable.AddRecord(&item));
  ASSERT_TRUE(app_->GetCompanyProductTable(u"B")->AddRecord(&item));
  CTaxCodeRecord tax;
  tax.SetStringById(LIST_FULLNAME, u"GST");
  tax.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_taxCodeTable.AddRecord(&tax));
  // Loads the cached names, so that the later count of zero shows a cache that was emptied and not
  // one that was never filled.
  EXPECT_EQ(app_->GetTaxCodeList()->GetSize(), 1);

  app_->ResetProductData();
  for (int code : codes) {
    CString a, b;
    a.Format(u"lastIDItem%d", code);
    b.Format(u"lastIDItemB%d", code);
    // The fallback text tells a removed entry from one that was merely blanked.
    EXPECT_EQ(Str(CSettingsStore::GetString(u"download", a, u"gone")), u"gone");
    EXPECT_EQ(Str(CSettingsStore::GetString(u"download", b, u"gone")), u"gone");
  }
  EXPECT_EQ(Str(CSettingsStore::GetString(u"download", u"lastIDItem97")), u"kept");
  EXPECT_EQ(app_->m_productTable.HasRows(), 0);
  EXPECT_EQ(app_->GetCompanyProductTable(u"B")->HasRows(), 0);
  EXPECT_EQ(app_->m_taxCodeTable.HasRows(), 0);
  EXPECT_EQ(app_->m_taxCodeNames.GetSize(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
