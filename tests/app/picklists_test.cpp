// Pick lists by type, their caching, and the two presence tests.
#include "app_test_support.h"

namespace {

// Rows go into a table by field id with AddRawRow, and the app's getters then return name lists
// that the tests compare in full. A getter hands out an array the app keeps, so rows added after
// the array is filled stay unseen until it is emptied. The names come back sorted whatever order
// the rows were added in. The filters differ by list, but a row with no type field at all passes
// each type filter tried here on items and vendors.
TEST_F(AppTest, ItemListsFilterOnTypeAndKeepRowsWithoutOne) {
  CProductTable& t = app_->m_productTable;
  // The type matches without regard to case, so INVENTORY PART counts as inventory just as
  // Inventory Assembly does.
  AddRawRow(t, {{0x66, u"1"}, {LIST_FULLNAME, u"Widget"}, {0x6b, u"INVENTORY PART"}});
  AddRawRow(t, {{0x66, u"2"}, {LIST_FULLNAME, u"Labour"}, {0x6b, u"Service"}});
  AddRawRow(t, {{0x66, u"3"}, {LIST_FULLNAME, u"No type"}});
  // An empty type is not a missing one: row 4 is in neither typed list, while row 3 is in both.
  // Only the unfiltered list, with its 5 names, holds row 4.
  AddRawRow(t, {{0x66, u"4"}, {LIST_FULLNAME, u"Blank type"}, {0x6b, u""}});
  AddRawRow(t, {{0x66, u"5"}, {LIST_FULLNAME, u"Kit"}, {0x6b, u"Inventory Assembly"}});
  EXPECT_EQ(Names(*app_->GetInventoryItemList()), (std::vector<std::u16string>{u"Kit", u"No type", u"Widget"}));
  EXPECT_EQ(Names(*app_->GetServiceItemList()), (std::vector<std::u16string>{u"Labour", u"No type"}));
  EXPECT_EQ(app_->GetItemNameList()->GetSize(), 5);
}

TEST_F(AppTest, AFilledListIsServedFromMemoryUntilEmptied) {
  CStringArray* names = app_->GetCustomerNameList();
  EXPECT_EQ(names->GetSize(), 0);
  AddRawRow(app_->m_customerTable, {{0xca, u"Zed"}, {LIST_FULLNAME, u"Zed"}});
  // The array is refilled in place, so the pointer taken before the first row existed also sees
  // Zed.
  EXPECT_EQ(app_->GetCustomerNameList(), names);
  EXPECT_EQ(Names(*names), std::vector<std::u16string>{u"Zed"});  // an empty list scans again
  AddRawRow(app_->m_customerTable, {{0xca, u"amy"}, {LIST_FULLNAME, u"amy"}});
  EXPECT_EQ(names->GetSize(), 1);  // filled: not read again
  // Emptying the array is what makes the next call scan the table. It then finds both rows, and
  // amy sorts before Zed although Z has the lower character code, so case does not decide the
  // order.
  names->RemoveAll();
  EXPECT_EQ(Names(*app_->GetCustomerNameList()), (std::vector<std::u16string>{u"amy", u"Zed"}));
}

TEST_F(AppTest, VendorAndAccountListsByKind) {
  CVendorTable& v = app_->m_vendorTable;
  AddRawRow(v, {{0xc9, u"1"}, {LIST_FULLNAME, u"Supplier"}, {0xdf, u"Vendor"}});
  AddRawRow(v, {{0xc9, u"2"}, {LIST_FULLNAME, u"Landlord"}, {0xdf, u"Other Name"}});
  AddRawRow(v, {{0xc9, u"3"}, {LIST_FULLNAME, u"Unknown"}});
  EXPECT_EQ(Names(*app_->GetVendorNameList()), (std::vector<std::u16string>{u"Supplier", u"Unknown"}));
  EXPECT_EQ(Names(*app_->GetOtherNameList()), (std::vector<std::u16string>{u"Landlord", u"Unknown"}));

  CAccountTable& a = app_->m_accountTable;
  AddRawRow(a, {{LIST_FULLNAME, u"Cheque account"}, {0xca, u"Bank"}});
  AddRawRow(a, {{LIST_FULLNAME, u"Amex"}, {0xca, u"CreditCard"}});
  AddRawRow(a, {{LIST_FULLNAME, u"Debtors"}, {0xca, u"AccountsReceivable"}});
  AddRawRow(a, {{LIST_FULLNAME, u"Petty cash"}, {0xca, u"OtherCurrentAsset"}});
  AddRawRow(a, {{LIST_FULLNAME, u"Sales"}, {0xca, u"Income"}});
  // Deposits take bank, receivable and other current asset accounts, leaving out the credit card
  // and the income account. Cheque account is also the whole bank list, so one account may be in
  // several lists.
  EXPECT_EQ(Names(*app_->GetDepositAccountList()),
            (std::vector<std::u16string>{u"Cheque account", u"Debtors", u"Petty cash"}));
  EXPECT_EQ(Names(*app_->GetBankAccountList()), std::vector<std::u16string>{u"Cheque account"});
  EXPECT_EQ(Names(*app_->GetCreditCardAccountList()), std::vector<std::u16string>{u"Amex"});
}

TEST_F(AppTest, ItemListsReadTheMainTableWhateverLocationIsCurrent) {
  app_->m_companyList.Add(u"A");
  app_->m_companyList.Add(u"B");
  app_->m_strDefaultCompany = u"A";
  // The current location differs from the default one, and each product table gets a row the other
  // lacks. The list must show only the main row, while the lookup by name still finds B item.
  app_->m_strCurrentCompany = u"B";
  AddRawRow(*app_->GetCompanyProductTable(u"B"), {{0x66, u"1"}, {LIST_FULLNAME, u"B item"}});
  AddRawRow(app_->m_productTable, {{0x66, u"1"}, {LIST_FULLNAME, u"Main item"}});
  EXPECT_EQ(Names(*app_->GetItemNameList()), std::vector<std::u16string>{u"Main item"});
  EXPECT_EQ(Str(app_->FindCompanyProduct(u"B item", TRUE).GetStringValue(0x66)), u"1");
}

TEST_F(AppTest, PresenceTestsOfVendorsTermsAndLists) {
  EXPECT_FALSE(app_->HasTerms());
  // The table must exist even when the answer is no, so a missing table cannot be what makes it
  // false.
  EXPECT_TRUE(CCeDBDatabase::Exists(u"BrookmereTerm"));
  EXPECT_FALSE(app_->HasProducts());
  EXPECT_TRUE(CCeDBDatabase::Exists(u"BrookmereProduct"));
  AddRawRow(app_->m_vendorTable, {{0xc9, u"1"}, {LIST_FULLNAME, u"Landlord"}, {0xdf, u"Other Name"}});
  // One row is not enough: Landlord is of another kind, so the answer turns true only with
  // Supplier, whose type again matches in capitals.
  EXPECT_FALSE(app_->HasVendorList());
  AddRawRow(app_->m_vendorTable, {{0xc9, u"2"}, {LIST_FULLNAME, u"Supplier"}, {0xdf, u"VENDOR"}});
  EXPECT_TRUE(app_->HasVendorList());
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
