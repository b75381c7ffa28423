// Look-ups by full name, the type-ahead look-up, the search lists, the
// document adds and the test data generators.
#include "app_test_support.h"

namespace {

// The name goes into the full name too, since that is the field the look-ups compare. A failed
// ASSERT here leaves only this helper; the calling test is marked failed but runs on.
void AddCustomer(CAppData& app, const char16_t* name) {
  CCustomerRecord record;
  record.SetStringById(CUSTOMER_NAME, name);
  record.SetStringById(LIST_FULLNAME, name);
  record.m_bValid = TRUE;
  ASSERT_TRUE(app.m_customerTable.AddRecord(&record));
}

// The type matters to the type-ahead test, which filters rows on it; the other tests pass any
// value.
void AddProduct(CAppData& app, const char16_t* code, const char16_t* name, const char16_t* type) {
  CProductRecord record;
  record.SetStringById(PRODUCT_CODE, code);
  record.SetStringById(LIST_FULLNAME, name);
  record.SetStringById(PRODUCT_DES, name);
  record.SetStringById(PRODUCT_TYPE, type);
  record.m_bValid = TRUE;
  ASSERT_TRUE(app.m_productTable.AddRecord(&record));
}

TEST_F(AppTest, FindByNameExactIgnoresCaseAndNearestStopsAtTheEnd) {
  AddCustomer(*app_, u"Alice Brown");
  AddCustomer(*app_, u"Bob Smith");
  CCustomerRecord found = app_->FindCustomer(u"bob SMITH", TRUE);
  EXPECT_TRUE(found.m_bValid);
  EXPECT_EQ(Str(found.GetStringValue(CUSTOMER_NAME)), u"Bob Smith");
  // An exact look-up does not accept a prefix, though "Bob Smith" begins with this text. The
  // nearest look-up below takes "b" to the first name at or after it, passing over "Alice Brown".
  EXPECT_FALSE(app_->FindCustomer(u"Bob", TRUE).m_bValid);
  EXPECT_EQ(Str(app_->FindCustomer(u"b", FALSE).GetStringValue(LIST_FULLNAME)), u"Bob Smith");

  AddProduct(*app_, u"1", u"Apple", u"Service");
  // "Zebra" sorts after the only product, so there is no row to stop at. The caller gets an
  // invalid record with empty fields, and no message is shown.
  CProductRecord beyond = app_->FindProduct(u"Zebra", FALSE);
  EXPECT_FALSE(beyond.m_bValid);
  EXPECT_EQ(Str(beyond.GetStringValue(LIST_FULLNAME)), u"");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(AppTest, TypeAheadSkipsFilteredRowsAndKeepsRowsWithoutTheFilter) {
  AddProduct(*app_, u"1", u"Bolt", u"Service");
  AddProduct(*app_, u"2", u"Crate", u"Inventory Part");
  AddProduct(*app_, u"3", u"Drum", u"inventory assembly");
  CStringArray words;
  words.Add(u"Inventory Part");
  words.Add(u"Inventory Assembly");
  CString out;
  // Not a prefix match: the first inventory row at or after the text.
  EXPECT_EQ(app_->FindInTable(&app_->m_productTable, LIST_FULLNAME, u"B", 0x6b, words, out, FALSE), 1);
  EXPECT_EQ(Str(out), u"Crate");
  // "Bolt" exists, but its type is not among the words, so the exact look-up fails and also
  // empties the "Crate" left in out.
  EXPECT_EQ(app_->FindInTable(&app_->m_productTable, LIST_FULLNAME, u"Bolt", 0x6b, words, out, TRUE), 0);
  EXPECT_EQ(Str(out), u"");
  // "E" lies past "Drum", the last row, so the search runs off the end.
  EXPECT_EQ(app_->FindInTable(&app_->m_productTable, LIST_FULLNAME, u"E", 0x6b, words, out, FALSE), 0);

  // A row without the filter property passes.
  AddRawRow(app_->m_productTable, {{0x66, u"4"}, {LIST_FULLNAME, u"Anvil"}});
  EXPECT_EQ(app_->FindInTable(&app_->m_productTable, LIST_FULLNAME, u"anvil", 0x6b, words, out, TRUE), 1);
  EXPECT_EQ(Str(out), u"Anvil");
}

TEST_F(AppTest, GeneratedProductsFillTheSearchUpToItsMaximum) {
  // This row shows that the generator replaces the table's contents: afterwards it cannot be
  // found, and the reported total is 1000, not 1001.
  AddProduct(*app_, u"old", u"Old product", u"Service");
  app_->GenerateTestProducts();
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Total Product Size 1000"});
  EXPECT_FALSE(app_->FindProduct(u"Old product", TRUE).m_bValid);

  CProductRecord first = app_->FindProduct(u"product [name 0]", TRUE);
  EXPECT_DOUBLE_EQ(first.GetDoubleValue(PRODUCT_PRICE), 0.0);
  EXPECT_EQ(first.GetShortValue(PRODUCT_INVENTORY), 1000);
  // The values follow the row's number: for 999 the price is 999 * 100 = 99900 and the stock 1000
  // - 999 = 1, so the last row still has stock.
  CProductRecord last = app_->FindProduct(u"product [name 999]", TRUE);
  EXPECT_DOUBLE_EQ(last.GetDoubleValue(PRODUCT_PRICE), 99900.0);
  EXPECT_EQ(last.GetShortValue(PRODUCT_INVENTORY), 1);
  // Codes sort as text.
  app_->m_productTable.Close();
  ASSERT_TRUE(app_->m_productTable.Open(0));
  std::vector<std::u16string> codes;
  CProductRecord row;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(app_->m_productTable.ReadCurrent(&row));
    codes.push_back(Str(row.GetStringValue(PRODUCT_CODE)));
    // The loop moves the database on by itself after each read.
    app_->m_productTable.GetDatabase().SeekNext();
  }
  EXPECT_EQ(codes, (std::vector<std::u16string>{u"0", u"1", u"10", u"100", u"101"}));

  CProductArray results;
  EXPECT_EQ(app_->SearchProducts(u"", results, 500), 500);
  EXPECT_EQ(Str(results[0].GetStringValue(0x65)), u"product [name 0]");
  // Names sort as text too: a digit comes before the closing bracket.
  EXPECT_EQ(Str(results[1].GetStringValue(0x65)), u"product [name 100]");
  // A maximum of -1 means no limit, so all 1000 rows come back where 500 stopped the search above.
  EXPECT_EQ(app_->SearchProducts(u"", results, -1), 1000);
  // From the nearest row to the end, whether or not the names match.
  EXPECT_EQ(app_->SearchProducts(u"product [name 998]", results, -1), 4);
  EXPECT_EQ(Str(results[3].GetStringValue(0x65)), u"product [name 9]");
}

TEST_F(AppTest, GeneratedCustomersAndEmptySearches) {
  CCustomerArray customers;
  // Searching an empty table gives 0 and an empty array, not an error.
  EXPECT_EQ(app_->SearchCustomers(u"", customers, 500), 0);
  CProductArray products;
  EXPECT_EQ(app_->SearchProducts(u"x", products, 500), 0);
  EXPECT_EQ(products.GetSize(), 0);

  app_->GenerateTestCustomers();
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Total Customer Size 1000"});
  CCustomerRecord c = app_->FindCustomer(u"Name 42", TRUE);
  EXPECT_EQ(Str(c.GetStringValue(CUSTOMER_ADDRESS)), u"add 42");
  EXPECT_EQ(Str(c.GetStringValue(CUSTOMER_IC)), u"IC 42");
  EXPECT_DOUBLE_EQ(c.GetDoubleValue(CUSTOMER_BALANCE), 42.0);
  // The maximum of 3 cuts the result short; many more names sort at or after "Name 5".
  EXPECT_EQ(app_->SearchCustomers(u"Name 5", customers, 3), 3);
  EXPECT_EQ(Str(customers[0].GetStringValue(0xca)), u"Name 5");

  CArray<CBrandRecord, const CBrandRecord&> brands;
  // The array starts with one stale entry, so the size of 0 below shows that a search clears what
  // the caller passed in, even when it finds nothing.
  brands.Add(CBrandRecord());
  EXPECT_EQ(app_->SearchBrands(u"a", brands, 10), 0);
  EXPECT_EQ(brands.GetSize(), 0);
}

TEST_F(AppTest, WarehouseLookUpIsAlwaysEmpty) {
  CWarehouseProductRecord record = app_->FindWarehouseProduct(u"1");
  EXPECT_FALSE(record.m_bValid);
  EXPECT_DOUBLE_EQ(record.GetDoubleValue(WAREHOUSE_COST_PRICE), 0.0);
  // Even the invalid record has its key field set up, on property 0x66.
  EXPECT_EQ(record.m_keyField.m_wPropId, 0x66);
}

TEST_F(AppTest, ADocumentAddThatFailsSaysSoOnce) {
  CCheckRegisterRecord entry;
  entry.m_bValid = TRUE;
  app_->AddCheckRegisterEntry(&entry);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(app_->m_checkRegisterTable.HasRows(), 1);

  // A database name the object store refuses makes the add fail.
  app_->m_checkRegisterTable.Close();
  // The table is closed first so that the next add has to open the database under this name. 200
  // characters is well over the length Windows CE allows for a database name.
  app_->m_checkRegisterTable.SetDbName(CString(u'x', 200));
  app_->AddCheckRegisterEntry(&entry);
  std::vector<std::u16string> boxes = TakeBoxes();
  // Other messages may come before the add's own, so only the last one is compared and "add
  // error!" is counted. The check for an empty list must stay ahead of back(), which is undefined
  // on an empty vector.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), u"add error!");
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), u"add error!"), 1);
}

}  // namespace
