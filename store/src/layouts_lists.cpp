#include "store/layouts_lists.h"

namespace {

constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD I4 = FIELD_LONG;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;

// The two fields every downloaded list layout begins with.
void AddListFields(CRecord& r) {
  r.AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  r.AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
}

}  // namespace

CProductRecord::CProductRecord() {
  AddListFields(*this);
  SetKeyField(0x66, S, _T("Code"), _T("productID"), TRUE);
  AddField(0x65, S, _T("Des"), _T("productName"), TRUE);
  AddField(0x6b, S, _T("Type"), _T(""), TRUE);
  AddExtraField(0x67, R8, _T("Price"), _T("unitPrice"), TRUE);
  AddExtraField(0x68, S, _T("Brand"), _T("brandName"), FALSE);
  AddExtraField(0x69, I2, _T("Inventory"), _T("inventory"), TRUE);
  AddExtraField(0x6a, S, _T("Account"), _T("account"), TRUE);
  AddExtraField(0x6c, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(0x6e, S, _T("Tax2"), _T("TaxCode2"), TRUE);
  AddExtraField(0x6f, B, _T("IncludeVAT"), _T("includeTax"), TRUE);
  AddExtraField(0x70, S, _T("Customer"), _T(""), FALSE);
  ClearValues();
}

CCustomerRecord::CCustomerRecord() { BuildLayout(); }

CCustomerRecord::CCustomerRecord(BOOL) { BuildLayout(); }

void CCustomerRecord::BuildLayout() {
  AddListFields(*this);
  SetKeyField(0xca, S, _T("Name"), _T("Name"), TRUE);
  AddField(0xc9, S, _T("IC"), _T("CustomerID"), FALSE);
  AddExtraField(0xcb, S, _T("Staff"), _T("StaffID"), FALSE);
  AddExtraField(0xcc, S, _T("DOB"), _T("Birthday"), FALSE);
  AddExtraField(0xcd, S, _T("Address"), _T("Address"), TRUE);
  AddExtraField(0xce, S, _T("Email"), _T("Email"), TRUE);
  AddExtraField(0xcf, S, _T("Hand Phone"), _T("Handphone"), TRUE);
  AddExtraField(0xd0, S, _T("Phone"), _T("Phone"), TRUE);
  AddExtraField(0xd1, S, _T("Occupation"), _T("Occupation"), FALSE);
  AddExtraField(0xd2, S, _T("Hobbiles"), _T("Hobbies"), FALSE);
  AddExtraField(0xd3, I4, _T("Point"), _T("PointsAward"), FALSE);
  AddExtraField(0xd4, S, _T("Outlet"), _T("OutletID"), FALSE);
  AddExtraField(0xd5, R8, _T("Balance"), _T("Balance"), TRUE);
  AddExtraField(0xd6, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0xd7, S, _T("Address1"), _T("Add1"), FALSE);
  AddExtraField(0xd8, S, _T("Address2"), _T("Add2"), FALSE);
  AddExtraField(0xd9, S, _T("Address3"), _T("Add3"), FALSE);
  AddExtraField(0xda, S, _T("Address4"), _T("Add4"), FALSE);
  AddExtraField(0xdb, S, _T("City"), _T("City"), FALSE);
  AddExtraField(0xdc, S, _T("State"), _T("State"), FALSE);
  AddExtraField(0xdd, S, _T("PostCode"), _T("PostCode"), FALSE);
  AddExtraField(0xde, S, _T("Country"), _T("Country"), FALSE);
  ClearValues();
}

CVendorRecord::CVendorRecord() {
  AddListFields(*this);
  SetKeyField(0xc9, S, _T("Name"), _T("Name"), TRUE);
  AddField(0xdf, S, _T("DataType"), _T(""), FALSE);
  AddExtraField(0xca, S, _T("CompanyName"), _T("CompanyName"), TRUE);
  AddExtraField(0xcb, S, _T("Address"), _T("Address"), TRUE);
  AddExtraField(0xcc, S, _T("Salutation"), _T("Salutation"), TRUE);
  AddExtraField(0xcd, S, _T("FirstName"), _T("FirstName"), TRUE);
  AddExtraField(0xce, S, _T("MiddleName"), _T("MiddleName"), TRUE);
  AddExtraField(0xcf, S, _T("LastName"), _T("LastName"), TRUE);
  AddExtraField(0xd0, S, _T("Suffix"), _T("Suffix"), TRUE);
  AddExtraField(0xd1, S, _T("Phone"), _T("Phone"), TRUE);
  AddExtraField(0xd2, S, _T("Mobile"), _T("Mobile"), TRUE);
  AddExtraField(0xd3, S, _T("Pager"), _T("Pager"), TRUE);
  AddExtraField(0xd4, S, _T("Fax"), _T("Fax"), TRUE);
  AddExtraField(0xd5, S, _T("Email"), _T("Email"), TRUE);
  AddExtraField(0xd6, S, _T("Contact"), _T("Contact"), TRUE);
  AddExtraField(0xd7, S, _T("NameOnCheck"), _T("NameOnCheck"), TRUE);
  AddExtraField(0xd8, S, _T("AccountNo"), _T("AccountNumber"), TRUE);
  AddExtraField(0xd9, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0xda, S, _T("Type"), _T("VendorType"), TRUE);
  AddExtraField(0xdb, S, _T("TaxIdent"), _T("VendorTaxIdent"), TRUE);
  AddExtraField(0xdc, S, _T("Terms"), _T("Terms"), TRUE);
  AddExtraField(0xdd, R8, _T("CreditLimit"), _T("CreditLimit"), TRUE);
  AddExtraField(0xde, R8, _T("Balance"), _T("Balance"), TRUE);
  AddExtraField(0xe0, S, _T("Address1"), _T("Add1"), FALSE);
  AddExtraField(0xe1, S, _T("Address2"), _T("Add2"), FALSE);
  AddExtraField(0xe2, S, _T("Address3"), _T("Add3"), FALSE);
  AddExtraField(0xe3, S, _T("Address4"), _T("Add4"), FALSE);
  AddExtraField(0xe4, S, _T("City"), _T("City"), FALSE);
  AddExtraField(0xe5, S, _T("State"), _T("State"), FALSE);
  AddExtraField(0xe6, S, _T("PostCode"), _T("PostCode"), FALSE);
  AddExtraField(0xe7, S, _T("Country"), _T("Country"), FALSE);
  ClearValues();
}

CStaffRecord::CStaffRecord() {
  AddListFields(*this);
  SetKeyField(0x64, S, _T("ID"), _T("staffID"), TRUE);
  AddField(0x65, S, _T("IC"), _T("staffIC"), TRUE);
  AddField(0x66, S, _T("Name"), _T("staffName"), TRUE);
  AddExtraField(0x67, S, _T("Outlet"), _T("outletName"), FALSE);
  AddExtraField(0x68, S, _T("Password"), _T("staffpassword"), FALSE);
  AddExtraField(0x69, S, _T("HP"), _T("StaffPhone"), TRUE);
  AddExtraField(0x6a, S, _T("Phone"), _T("StaffPhone"), TRUE);
  AddExtraField(0x6b, S, _T("Address"), _T("StaffAddress"), TRUE);
  AddExtraField(0x6c, S, _T("Session"), _T("session"), FALSE);
  AddExtraField(0x6d, S, _T("DOB"), _T("StaffBirthday"), TRUE);
  AddExtraField(0x6e, I2, _T("Type"), _T("userType"), FALSE);
  AddExtraField(0x6f, B, _T("wareHouse"), _T("warehouse"), FALSE);
  AddExtraField(0x70, S, _T("Salutation"), _T("Salutation"), TRUE);
  AddExtraField(0x71, S, _T("FirstName"), _T("FirstName"), TRUE);
  AddExtraField(0x72, S, _T("MiddleName"), _T("MiddleName"), TRUE);
  AddExtraField(0x73, S, _T("LastName"), _T("LastName"), TRUE);
  AddExtraField(0x74, S, _T("Suffix"), _T("Suffix"), TRUE);
  AddExtraField(0x75, S, _T("Pager"), _T("Pager"), TRUE);
  AddExtraField(0x76, S, _T("Fax"), _T("Fax"), TRUE);
  AddExtraField(0x77, S, _T("Email"), _T("Email"), TRUE);
  AddExtraField(0x78, S, _T("AccountNumber"), _T("AccountNumber"), TRUE);
  AddExtraField(0x79, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(0x7a, S, _T("SSN"), _T("SSN"), TRUE);
  AddExtraField(0x7b, S, _T("EmployeeType"), _T("EmployeeType"), TRUE);
  AddExtraField(0x7c, S, _T("Gender"), _T("Gender"), TRUE);
  AddExtraField(0x7d, S, _T("HiredDate"), _T("HiredDate"), TRUE);
  AddExtraField(0x7e, S, _T("ReleaseDate"), _T("ReleaseDate"), TRUE);
  ClearValues();
}

CClassRecord::CClassRecord() {
  AddListFields(*this);
  SetKeyField(0x65, S, _T("Name"), _T("productname"), TRUE);
  ClearValues();
}

CAccountRecord::CAccountRecord() {
  AddListFields(*this);
  SetKeyField(0xc9, S, _T("Name"), _T("Name"), TRUE);
  AddField(0xca, S, _T("Type"), _T("Type"), TRUE);
  AddExtraField(0xcb, R8, _T("Balance"), _T("Balance"), TRUE);
  ClearValues();
}

CTermRecord::CTermRecord() {
  AddListFields(*this);
  SetKeyField(0xc9, S, _T("Name"), _T("Name"), TRUE);
  AddExtraField(0xca, I2, _T("DueDays"), _T("DueDays"), TRUE);
  AddExtraField(0xcb, I2, _T("DiscountDays"), _T("DiscountDays"), TRUE);
  AddExtraField(0xcc, R8, _T("Discount"), _T("DiscountPct"), TRUE);
  ClearValues();
}

CPayrollItemRecord::CPayrollItemRecord() {
  AddListFields(*this);
  SetKeyField(0xc9, S, _T("Name"), _T("Name"), TRUE);
  AddField(0xcd, S, _T("ItemType"), _T(""), FALSE);
  AddExtraField(0xca, S, _T("Type"), _T("Type"), TRUE);
  AddExtraField(0xcb, S, _T("Account"), _T("ExpenseAccount"), TRUE);
  AddExtraField(0xcc, S, _T("LiabilityAccount"), _T("LiabilityAccount"), TRUE);
  ClearValues();
}

CTaxCodeRecord::CTaxCodeRecord() {
  AddListFields(*this);
  SetKeyField(0xc9, S, _T("Name"), _T("Name"), TRUE);
  AddExtraField(0xca, S, _T("Des"), _T("Des"), TRUE);
  AddExtraField(0xcb, R8, _T("Rate"), _T("Tax1Rate"), TRUE);
  AddExtraField(0xcc, R8, _T("Rate2"), _T("Tax2Rate"), TRUE);
  AddExtraField(0xcd, B, _T("Active"), _T("Tax1Active"), TRUE);
  AddExtraField(0xce, B, _T("Active2"), _T("Tax2Active"), TRUE);
  ClearValues();
}

CPaymentMethodRecord::CPaymentMethodRecord() {
  AddListFields(*this);
  SetKeyField(0xc9, S, _T("Name"), _T("Name"), TRUE);
  ClearValues();
}

CStockCheckRecord::CStockCheckRecord() {
  SetKeyField(0x65, S, _T("Name"), _T(""), FALSE);
  AddField(0x66, S, _T("Code"), _T("productID"), TRUE);
  AddField(0x6d, S, _T("Company"), _T(""), FALSE);
  AddExtraField(0x69, I2, _T("Inventory"), _T("inventory"), TRUE);
  AddExtraField(0x6a, S, _T("Account"), _T("account"), TRUE);
  ClearValues();
}

CLocationRecord::CLocationRecord() {
  SetKeyField(0xc9, S, _T("Company"), _T("Company"), TRUE);
  AddField(0xcb, I4, _T("DB"), _T("DB"), TRUE);
  AddExtraField(0xca, S, _T("Des"), _T("Des"), TRUE);
  ClearValues();
}

CNameIndexRecord::CNameIndexRecord() {
  SetKeyField(0, I4, _T("Index"), _T(""), FALSE);
  AddField(1, I4, _T("DB"), _T(""), FALSE);
  AddField(2, S, _T("FullName"), _T(""), FALSE);
  AddField(3, I2, _T("Type"), _T(""), FALSE);
  ClearValues();
}

CBrandRecord::CBrandRecord() {
  SetKeyField(0x64, S, _T("Name"), _T("BrandName"), TRUE);
  AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  AddField(0x65, S, _T("Supplier"), _T("SupplierName"), TRUE);
  AddField(0x68, B, _T("isHouseBrand"), _T("houseBrand"), TRUE);
  AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
  AddExtraField(0x66, S, _T("DiscountAmount"), _T("discountAmount"), TRUE);
  AddExtraField(0x67, S, _T("DiscountQty"), _T("discountQty"), TRUE);
  ClearValues();
}

CSupplierRecord::CSupplierRecord() {
  SetKeyField(0x64, I2, _T("ID"), _T("SupplierID"), TRUE);
  AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  AddField(0x65, S, _T("Name"), _T("SupplierName"), TRUE);
  AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
  AddExtraField(0x66, S, _T("Address"), _T("SupplierAddress"), TRUE);
  AddExtraField(0x67, S, _T("Phone"), _T("SupplierTel"), FALSE);
  AddExtraField(0x68, S, _T("Fax"), _T("SupplierFax"), TRUE);
  AddExtraField(0x69, S, _T("Email"), _T("SupplierEmail"), TRUE);
  AddExtraField(0x6a, B, _T("HasGST"), _T("SupplierGSTregistered"), TRUE);
  ClearValues();
}
