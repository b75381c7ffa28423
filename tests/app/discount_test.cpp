// The discount records and the most-recently-used discount cache.
#include "app_test_support.h"

namespace {

// The valid flag is set by hand along with the code and the name. A failed ASSERT_TRUE leaves only
// this helper, so the calling test would run on without the product.
void AddProduct(CAppData& app, const char16_t* code, const char16_t* name) {
  CProductRecord record;
  record.SetStringById(PRODUCT_CODE, code);
  record.SetStringById(LIST_FULLNAME, name);
  record.m_bValid = TRUE;
  ASSERT_TRUE(app.m_productTable.AddRecord(&record));
}

// Holds a code and nothing else, enough for the cache; passing FALSE makes an invalid entry for
// it.
CProductRecord ProductCoded(const char16_t* code, BOOL valid = TRUE) {
  CProductRecord record;
  record.SetStringById(PRODUCT_CODE, code);
  record.m_bValid = valid;
  return record;
}

TEST_F(AppTest, ClearedDiscountRecords) {
  CProductDiscountRecord rule;
  rule.SetShortById(RULE_TOTAL, 3);
  rule.SetDoubleById(RULE_AMOUNT, 5.0);
  // The total is the one value here that does not clear to zero: 3 goes back to 1, while the
  // amount goes from 5.0 to 0.0.
  rule.ClearValues();
  EXPECT_EQ(rule.GetShortValue(RULE_TOTAL), 1);
  EXPECT_EQ(rule.GetShortValue(RULE_TYPE), 0);
  EXPECT_EQ(rule.GetShortValue(RULE_GROUP), 0);
  EXPECT_DOUBLE_EQ(rule.GetDoubleValue(RULE_AMOUNT), 0.0);
  EXPECT_EQ(Str(rule.GetStringValue(RULE_ID)), u"");

  // A lookup that finds nothing still answers with a whole record, marked invalid, whose nested
  // brand rule has the cleared total of 1.
  CDiscountInfoRecord none = app_->FindDiscountOnServer(u"anything");
  EXPECT_FALSE(none.m_bValid);
  EXPECT_FALSE(none.GetBoolValue(INFO_VALID_PRODUCT));
  EXPECT_EQ(none.m_brandRule.GetShortValue(RULE_TOTAL), 1);
  CProductSizeRecord sizes = app_->GetProductSizes();
  EXPECT_FALSE(sizes.m_bValid);
  EXPECT_EQ(sizes.GetShortValue(SIZE_COUNT), 0);
  EXPECT_EQ(sizes.m_sizeNames.GetSize(), 0);

  CDiscountSettingsRecord* settings = app_->GetDiscountSettings();
  EXPECT_EQ(settings->GetShortValue(DISCOUNT_GLOBAL), 0);
  EXPECT_FALSE(settings->GetBoolValue(DISCOUNT_DISABLE_GLOBAL));
  EXPECT_FALSE(settings->GetBoolValue(DISCOUNT_DISABLE_INDIVIDUAL));
  // Written through the returned pointer and read back by a second call, so both calls must reach
  // the same settings object.
  settings->SetShortById(DISCOUNT_GLOBAL, 10);
  EXPECT_EQ(app_->GetDiscountSettings()->GetShortValue(DISCOUNT_GLOBAL), 10);
}

TEST_F(AppTest, AProductFoundOnceIsServedFromTheCacheByCodeInAnyCase) {
  // A failed lookup must leave no entry, or the sizes counted below would be off by one.
  EXPECT_FALSE(app_->GetDiscount(u"Nothing").m_bValid);
  EXPECT_EQ(app_->m_discountCache.GetSize(), 0);

  AddProduct(*app_, u"Tea", u"Tea");
  AddProduct(*app_, u"C1", u"Coffee");
  CDiscountInfoRecord tea = app_->GetDiscount(u"Tea");
  EXPECT_TRUE(tea.m_bValid);
  EXPECT_FALSE(tea.GetBoolValue(INFO_VALID_BRAND));
  EXPECT_EQ(tea.m_productRule.GetShortValue(RULE_TOTAL), 1);
  app_->GetDiscount(u"Coffee");
  ASSERT_EQ(app_->m_discountCache.GetSize(), 2);
  // A hit moves the entry to the end; the table is not asked again.
  app_->m_productTable.DeleteWhereString(PRODUCT_CODE, u"Tea");
  // With the row deleted only the cache can answer, and "TEA" must match the stored "Tea".
  EXPECT_TRUE(app_->GetDiscount(u"TEA").m_bValid);
  ASSERT_EQ(app_->m_discountCache.GetSize(), 2);
  // Index 1 is the newest place: the hit turned the order Tea, C1 into C1, Tea.
  EXPECT_EQ(Str(app_->m_discountCache[1].m_product.GetStringValue(PRODUCT_CODE)), u"Tea");
  // The cache is keyed by code: the full name of C1 misses it.
  EXPECT_TRUE(app_->GetDiscount(u"Coffee").m_bValid);
  // The miss is answered from the table and cached again, so C1 now takes up two of the three
  // entries.
  EXPECT_EQ(app_->m_discountCache.GetSize(), 3);
}

TEST_F(AppTest, TheCacheHoldsAtMost1001Entries) {
  // The codes P0 to P1000 all differ, so the cache is filled exactly to its limit and nothing is
  // dropped yet.
  for (int i = 0; i < 1001; ++i) {
    CString code;
    code.Format(u"P%d", i);
    app_->CacheDiscount(ProductCoded(code));
  }
  ASSERT_EQ(app_->m_discountCache.GetSize(), 1001);
  // One entry too many pushes out the oldest, P0, at index 0. P1 moves down to the front and the
  // new one takes index 1000.
  app_->CacheDiscount(ProductCoded(u"new"));
  ASSERT_EQ(app_->m_discountCache.GetSize(), 1001);
  EXPECT_EQ(Str(app_->m_discountCache[0].m_product.GetStringValue(PRODUCT_CODE)), u"P1");
  EXPECT_EQ(Str(app_->m_discountCache[1000].m_product.GetStringValue(PRODUCT_CODE)), u"new");
}

TEST_F(AppTest, AnInvalidCachedRecordIsNeverReturned) {
  app_->CacheDiscount(ProductCoded(u"X1"));
  app_->CacheDiscount(ProductCoded(u"Y"));
  // The code matches X1 but for its case, so the order X1, Y becomes Y, X1, with the invalid
  // record added behind them.
  app_->CacheDiscount(ProductCoded(u"x1", FALSE));
  ASSERT_EQ(app_->m_discountCache.GetSize(), 3);
  // The earlier entry for the code stays and moved behind Y.
  EXPECT_EQ(Str(app_->m_discountCache[0].m_product.GetStringValue(PRODUCT_CODE)), u"Y");
  EXPECT_EQ(Str(app_->m_discountCache[1].m_product.GetStringValue(PRODUCT_CODE)), u"X1");
  EXPECT_FALSE(app_->m_discountCache[2].m_product.m_bValid);
  // The search has to pass over the invalid x1 and find the valid X1, which then moves to index 2,
  // where x1 stood.
  CDiscountInfoRecord hit = app_->GetDiscount(u"X1");
  EXPECT_TRUE(hit.m_product.m_bValid);
  EXPECT_EQ(Str(app_->m_discountCache[2].m_product.GetStringValue(PRODUCT_CODE)), u"X1");
}

}  // namespace
