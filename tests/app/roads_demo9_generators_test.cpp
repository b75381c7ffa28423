// The test data generators over a device whose pick lists were read
// already: the lists offer the generated rows the tables now hold, not the
// rows the generators replaced.
#include "app_test_support.h"
#include "../support/list_records.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<std::u16string>& names, const std::u16string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(AppTest, GeneratedRowsReplaceTheNamesThePickListsHeld) {
  CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Beacon Bakery");
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  for (const auto& [code, type] : {std::pair{u"MUG-BLU", u"Inventory Part"}, std::pair{u"GIFTWRAP", u"Service"}}) {
    CProductRecord product = test_support::NamedRecord<CProductRecord>(PRODUCT_CODE, code);
    product.SetStringById(PRODUCT_TYPE, type);
    ASSERT_TRUE(app_->m_productTable.AddRecord(&product));
  }
  ASSERT_TRUE(Holds(Names(*app_->GetCustomerNameList()), u"Beacon Bakery"));
  ASSERT_TRUE(Holds(Names(*app_->GetItemNameList()), u"MUG-BLU"));
  ASSERT_TRUE(Holds(Names(*app_->GetInventoryItemList()), u"MUG-BLU"));
  ASSERT_TRUE(Holds(Names(*app_->GetServiceItemList()), u"GIFTWRAP"));

  // Twice, as a second run over the same device.
  for (int pass = 0; pass < 2; ++pass) {
    app_->GenerateTestCustomers();
    app_->GenerateTestProducts();
    TakeBoxes();
    const std::vector<std::u16string> customers = Names(*app_->GetCustomerNameList());
    EXPECT_EQ(customers.size(), 1000u);
    EXPECT_FALSE(Holds(customers, u"Beacon Bakery"));
    EXPECT_TRUE(Holds(customers, u"Name 999"));
    const std::vector<std::u16string> items = Names(*app_->GetItemNameList());
    EXPECT_EQ(items.size(), 1000u);
    EXPECT_TRUE(Holds(items, u"product [name 999]"));
    EXPECT_FALSE(Holds(items, u"MUG-BLU"));
    // The generated products are of no kind: the kinds' lists are empty.
    EXPECT_EQ(app_->GetInventoryItemList()->GetSize(), 0);
    EXPECT_EQ(app_->GetServiceItemList()->GetSize(), 0);
  }
}

}  // namespace
