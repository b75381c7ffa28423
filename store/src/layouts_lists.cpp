/*
 * Builds the field layouts of the list records, such as products, customers, vendors and staff.
 * The constructors only describe columns; CRecord stores the rows and later finds them by id.
 * SetKeyField fills a single separate member, while AddField and AddExtraField append to two
 * ordered lists, so the order of rows here is the order in which CRecord::GetStoredPropIds reports
 * them. Each constructor ends by resetting the values, once its last row is in place.
 */
#include "store/layouts_lists.h"

namespace {

// The type in a row decides which setter works on it later: CRecord's typed setters ignore a field
// of another type, so changing R8 to S in a row makes SetDoubleById on it do nothing.
constexpr DWORD S = FIELD_STRING;
constexpr DWORD I2 = FIELD_SHORT;
constexpr DWORD I4 = FIELD_LONG;
constexpr DWORD B = FIELD_BOOL;
constexpr DWORD R8 = FIELD_DOUBLE;

// The two fields every downloaded list layout begins with.
void AddListFields(CRecord& r) {
  // FullName joins the main list and ListID the extra list. Constructors that call this before
  // adding their own rows therefore have each of them at index 0 of its list.
  r.AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  r.AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
}

}  // namespace

// Holds 13 stored ids: the key, three main fields and nine extras. Asked for visible ones only,
// GetStoredPropIds drops ListID, Brand and Customer and returns 10.
CProductRecord::CProductRecord() {
  AddListFields(*this);
  SetKeyField(PRODUCT_CODE, S, _T("Code"), _T("productID"), TRUE);
  AddField(PRODUCT_DES, S, _T("Des"), _T("productName"), TRUE);
  AddField(PRODUCT_TYPE, S, _T("Type"), _T(""), TRUE);
  AddExtraField(PRODUCT_PRICE, R8, _T("Price"), _T("unitPrice"), TRUE);
  AddExtraField(PRODUCT_BRAND, S, _T("Brand"), _T("brandName"), FALSE);
  AddExtraField(PRODUCT_INVENTORY, I2, _T("Inventory"), _T("inventory"), TRUE);
  AddExtraField(PRODUCT_ACCOUNT, S, _T("Account"), _T("account"), TRUE);
  AddExtraField(PRODUCT_TAX, S, _T("Tax"), _T("TaxCode"), TRUE);
  AddExtraField(PRODUCT_TAX2, S, _T("Tax2"), _T("TaxCode2"), TRUE);
  AddExtraField(PRODUCT_INCLUDE_VAT, B, _T("IncludeVAT"), _T("includeTax"), TRUE);
  // CRecord::GetProp112Text reads this row by its id, and GetProp110Text reads the Tax2 row, so
  // both must stay for those getters to return product text.
  AddExtraField(PRODUCT_CUSTOMER, S, _T("Customer"), _T(""), FALSE);
  // Must come last: it walks the lists as they stand, so a row added below it would miss the
  // reset.
  ClearValues();
}

CCustomerRecord::CCustomerRecord() { BuildLayout(); }

// The argument is unnamed and unused: TRUE and FALSE build the same record as the default
// constructor.
CCustomerRecord::CCustomerRecord(BOOL) { BuildLayout(); }

// Rows are appended, not replaced, so this must run once per object. A second call would add each
// main and extra row again, while FindField went on returning the first copy.
void CCustomerRecord::BuildLayout() {
  AddListFields(*this);
  SetKeyField(CUSTOMER_NAME, S, _T("Name"), _T("Name"), TRUE);
  AddField(CUSTOMER_IC, S, _T("IC"), _T("CustomerID"), FALSE);
  AddExtraField(CUSTOMER_STAFF, S, _T("Staff"), _T("StaffID"), FALSE);
  AddExtraField(CUSTOMER_DOB, S, _T("DOB"), _T("Birthday"), FALSE);
  AddExtraField(CUSTOMER_ADDRESS, S, _T("Address"), _T("Address"), TRUE);
  AddExtraField(CUSTOMER_EMAIL, S, _T("Email"), _T("Email"), TRUE);
  AddExtraField(CUSTOMER_HAND_PHONE, S, _T("Hand Phone"), _T("Handphone"), TRUE);
  AddExtraField(CUSTOMER_PHONE, S, _T("Phone"), _T("Phone"), TRUE);
  AddExtraField(CUSTOMER_OCCUPATION, S, _T("Occupation"), _T("Occupation"), FALSE);
  AddExtraField(CUSTOMER_HOBBIES, S, _T("Hobbiles"), _T("Hobbies"), FALSE);
  // The one LONG in this layout. Read it with GetLongValue: the getters do not check the type, and
  // GetShortValue would return m_sValue instead.
  AddExtraField(CUSTOMER_POINT, I4, _T("Point"), _T("PointsAward"), FALSE);
  AddExtraField(CUSTOMER_OUTLET, S, _T("Outlet"), _T("OutletID"), FALSE);
  AddExtraField(CUSTOMER_BALANCE, R8, _T("Balance"), _T("Balance"), TRUE);
  AddExtraField(CUSTOMER_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  // The split address is hidden while the single Address row is shown. Of the 24 stored ids, a
  // visible-only request returns 8: Name, FullName, Address, Email, Hand Phone, Phone, Balance and
  // Notes.
  AddExtraField(CUSTOMER_ADDRESS1, S, _T("Address1"), _T("Add1"), FALSE);
  AddExtraField(CUSTOMER_ADDRESS2, S, _T("Address2"), _T("Add2"), FALSE);
  AddExtraField(CUSTOMER_ADDRESS3, S, _T("Address3"), _T("Add3"), FALSE);
  AddExtraField(CUSTOMER_ADDRESS4, S, _T("Address4"), _T("Add4"), FALSE);
  AddExtraField(CUSTOMER_CITY, S, _T("City"), _T("City"), FALSE);
  AddExtraField(CUSTOMER_STATE, S, _T("State"), _T("State"), FALSE);
  AddExtraField(CUSTOMER_POSTCODE, S, _T("PostCode"), _T("PostCode"), FALSE);
  AddExtraField(CUSTOMER_COUNTRY, S, _T("Country"), _T("Country"), FALSE);
  ClearValues();
}

CVendorRecord::CVendorRecord() {
  AddListFields(*this);
  SetKeyField(VENDOR_NAME, S, _T("Name"), _T("Name"), TRUE);
  AddField(VENDOR_DATA_TYPE, S, _T("DataType"), _T(""), FALSE);
  AddExtraField(VENDOR_COMPANY_NAME, S, _T("CompanyName"), _T("CompanyName"), TRUE);
  AddExtraField(VENDOR_ADDRESS, S, _T("Address"), _T("Address"), TRUE);
  AddExtraField(VENDOR_SALUTATION, S, _T("Salutation"), _T("Salutation"), TRUE);
  AddExtraField(VENDOR_FIRST_NAME, S, _T("FirstName"), _T("FirstName"), TRUE);
  AddExtraField(VENDOR_MIDDLE_NAME, S, _T("MiddleName"), _T("MiddleName"), TRUE);
  AddExtraField(VENDOR_LAST_NAME, S, _T("LastName"), _T("LastName"), TRUE);
  AddExtraField(VENDOR_SUFFIX, S, _T("Suffix"), _T("Suffix"), TRUE);
  AddExtraField(VENDOR_PHONE, S, _T("Phone"), _T("Phone"), TRUE);
  AddExtraField(VENDOR_MOBILE, S, _T("Mobile"), _T("Mobile"), TRUE);
  AddExtraField(VENDOR_PAGER, S, _T("Pager"), _T("Pager"), TRUE);
  AddExtraField(VENDOR_FAX, S, _T("Fax"), _T("Fax"), TRUE);
  AddExtraField(VENDOR_EMAIL, S, _T("Email"), _T("Email"), TRUE);
  AddExtraField(VENDOR_CONTACT, S, _T("Contact"), _T("Contact"), TRUE);
  AddExtraField(VENDOR_NAME_ON_CHECK, S, _T("NameOnCheck"), _T("NameOnCheck"), TRUE);
  AddExtraField(VENDOR_ACCOUNT_NO, S, _T("AccountNo"), _T("AccountNumber"), TRUE);
  AddExtraField(VENDOR_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(VENDOR_TYPE, S, _T("Type"), _T("VendorType"), TRUE);
  AddExtraField(VENDOR_TAX_IDENT, S, _T("TaxIdent"), _T("VendorTaxIdent"), TRUE);
  AddExtraField(VENDOR_TERMS, S, _T("Terms"), _T("Terms"), TRUE);
  AddExtraField(VENDOR_CREDIT_LIMIT, R8, _T("CreditLimit"), _T("CreditLimit"), TRUE);
  AddExtraField(VENDOR_BALANCE, R8, _T("Balance"), _T("Balance"), TRUE);
  // These eight hidden parts, with DataType and ListID, are what a visible-only request leaves
  // out: 33 stored ids become 23.
  AddExtraField(VENDOR_ADDRESS1, S, _T("Address1"), _T("Add1"), FALSE);
  AddExtraField(VENDOR_ADDRESS2, S, _T("Address2"), _T("Add2"), FALSE);
  AddExtraField(VENDOR_ADDRESS3, S, _T("Address3"), _T("Add3"), FALSE);
  AddExtraField(VENDOR_ADDRESS4, S, _T("Address4"), _T("Add4"), FALSE);
  AddExtraField(VENDOR_CITY, S, _T("City"), _T("City"), FALSE);
  AddExtraField(VENDOR_STATE, S, _T("State"), _T("State"), FALSE);
  AddExtraField(VENDOR_POSTCODE, S, _T("PostCode"), _T("PostCode"), FALSE);
  AddExtraField(VENDOR_COUNTRY, S, _T("Country"), _T("Country"), FALSE);
  ClearValues();
}

// Staff are keyed by ID rather than by name, so Name is an ordinary main field, at index 2 of
// m_fields after FullName and IC.
CStaffRecord::CStaffRecord() {
  AddListFields(*this);
  SetKeyField(STAFF_ID, S, _T("ID"), _T("staffID"), TRUE);
  AddField(STAFF_IC, S, _T("IC"), _T("staffIC"), TRUE);
  AddField(STAFF_NAME, S, _T("Name"), _T("staffName"), TRUE);
  AddExtraField(STAFF_OUTLET, S, _T("Outlet"), _T("outletName"), FALSE);
  AddExtraField(STAFF_PASSWORD, S, _T("Password"), _T("staffpassword"), FALSE);
  AddExtraField(STAFF_HP, S, _T("HP"), _T("StaffPhone"), TRUE);
  AddExtraField(STAFF_PHONE, S, _T("Phone"), _T("StaffPhone"), TRUE);
  AddExtraField(STAFF_ADDRESS, S, _T("Address"), _T("StaffAddress"), TRUE);
  AddExtraField(STAFF_SESSION, S, _T("Session"), _T("session"), FALSE);
  AddExtraField(STAFF_DOB, S, _T("DOB"), _T("StaffBirthday"), TRUE);
  AddExtraField(STAFF_USER_TYPE, I2, _T("Type"), _T("userType"), FALSE);
  AddExtraField(STAFF_WAREHOUSE, B, _T("wareHouse"), _T("warehouse"), FALSE);
  AddExtraField(STAFF_SALUTATION, S, _T("Salutation"), _T("Salutation"), TRUE);
  AddExtraField(STAFF_FIRST_NAME, S, _T("FirstName"), _T("FirstName"), TRUE);
  AddExtraField(STAFF_MIDDLE_NAME, S, _T("MiddleName"), _T("MiddleName"), TRUE);
  AddExtraField(STAFF_LAST_NAME, S, _T("LastName"), _T("LastName"), TRUE);
  AddExtraField(STAFF_SUFFIX, S, _T("Suffix"), _T("Suffix"), TRUE);
  AddExtraField(STAFF_PAGER, S, _T("Pager"), _T("Pager"), TRUE);
  AddExtraField(STAFF_FAX, S, _T("Fax"), _T("Fax"), TRUE);
  AddExtraField(STAFF_EMAIL, S, _T("Email"), _T("Email"), TRUE);
  AddExtraField(STAFF_ACCOUNT_NUMBER, S, _T("AccountNumber"), _T("AccountNumber"), TRUE);
  AddExtraField(STAFF_NOTES, S, _T("Notes"), _T("Notes"), TRUE);
  AddExtraField(STAFF_SSN, S, _T("SSN"), _T("SSN"), TRUE);
  AddExtraField(STAFF_EMPLOYEE_TYPE, S, _T("EmployeeType"), _T("EmployeeType"), TRUE);
  AddExtraField(STAFF_GENDER, S, _T("Gender"), _T("Gender"), TRUE);
  // Dates are text here. SetStringValue takes whatever it is given, so the writer has to supply
  // the format that readers expect.
  AddExtraField(STAFF_HIRED_DATE, S, _T("HiredDate"), _T("HiredDate"), TRUE);
  AddExtraField(STAFF_RELEASE_DATE, S, _T("ReleaseDate"), _T("ReleaseDate"), TRUE);
  ClearValues();
}

// Just a key plus the two shared rows, giving three stored ids, of which Name and FullName are
// visible.
CClassRecord::CClassRecord() {
  AddListFields(*this);
  SetKeyField(CLASS_NAME, S, _T("Name"), _T("productname"), TRUE);
  ClearValues();
}

CAccountRecord::CAccountRecord() {
  AddListFields(*this);
  SetKeyField(ACCOUNT_NAME, S, _T("Name"), _T("Name"), TRUE);
  AddField(ACCOUNT_TYPE, S, _T("Type"), _T("Type"), TRUE);
  AddExtraField(ACCOUNT_BALANCE, R8, _T("Balance"), _T("Balance"), TRUE);
  ClearValues();
}

// Both day counts are shorts and hold whole days only, while the discount is a double and can hold
// a fraction such as 1.5.
CTermRecord::CTermRecord() {
  AddListFields(*this);
  SetKeyField(TERM_NAME, S, _T("Name"), _T("Name"), TRUE);
  AddExtraField(TERM_DUE_DAYS, I2, _T("DueDays"), _T("DueDays"), TRUE);
  AddExtraField(TERM_DISCOUNT_DAYS, I2, _T("DiscountDays"), _T("DiscountDays"), TRUE);
  AddExtraField(TERM_DISCOUNT, R8, _T("Discount"), _T("DiscountPct"), TRUE);
  ClearValues();
}

// ItemType and Type are separate rows: the first is a hidden main field, the second a visible
// extra, and setting one leaves the other alone.
CPayrollItemRecord::CPayrollItemRecord() {
  AddListFields(*this);
  SetKeyField(PAYROLL_NAME, S, _T("Name"), _T("Name"), TRUE);
  AddField(PAYROLL_ITEM_TYPE, S, _T("ItemType"), _T(""), FALSE);
  AddExtraField(PAYROLL_TYPE, S, _T("Type"), _T("Type"), TRUE);
  AddExtraField(PAYROLL_ACCOUNT, S, _T("Account"), _T("ExpenseAccount"), TRUE);
  AddExtraField(PAYROLL_LIABILITY_ACCOUNT, S, _T("LiabilityAccount"), _T("LiabilityAccount"), TRUE);
  ClearValues();
}

// The two rates and two flags are independent rows. Clearing a flag does not change its rate, so a
// reader that cares must test the flag itself.
CTaxCodeRecord::CTaxCodeRecord() {
  AddListFields(*this);
  SetKeyField(TAXCODE_NAME, S, _T("Name"), _T("Name"), TRUE);
  AddExtraField(TAXCODE_DES, S, _T("Des"), _T("Des"), TRUE);
  AddExtraField(TAXCODE_RATE, R8, _T("Rate"), _T("Tax1Rate"), TRUE);
  AddExtraField(TAXCODE_RATE2, R8, _T("Rate2"), _T("Tax2Rate"), TRUE);
  AddExtraField(TAXCODE_ACTIVE, B, _T("Active"), _T("Tax1Active"), TRUE);
  AddExtraField(TAXCODE_ACTIVE2, B, _T("Active2"), _T("Tax2Active"), TRUE);
  ClearValues();
}

CPaymentMethodRecord::CPaymentMethodRecord() {
  AddListFields(*this);
  SetKeyField(PAYMETHOD_NAME, S, _T("Name"), _T("Name"), TRUE);
  ClearValues();
}

// Does not call AddListFields, so it has no shared FullName or ListID row. The key is hidden, so a
// visible-only request starts at Code and returns 3 of the 5 stored ids.
CStockCheckRecord::CStockCheckRecord() {
  SetKeyField(STOCKCHECK_NAME, S, _T("Name"), _T(""), FALSE);
  AddField(STOCKCHECK_CODE, S, _T("Code"), _T("productID"), TRUE);
  AddField(STOCKCHECK_COMPANY, S, _T("Company"), _T(""), FALSE);
  AddExtraField(STOCKCHECK_INVENTORY, I2, _T("Inventory"), _T("inventory"), TRUE);
  AddExtraField(STOCKCHECK_ACCOUNT, S, _T("Account"), _T("account"), TRUE);
  ClearValues();
}

CLocationRecord::CLocationRecord() {
  SetKeyField(LOCATION_COMPANY, S, _T("Company"), _T("Company"), TRUE);
  AddField(LOCATION_DB, I4, _T("DB"), _T("DB"), TRUE);
  AddExtraField(LOCATION_DES, S, _T("Des"), _T("Des"), TRUE);
  ClearValues();
}

// Every row is hidden, so GetStoredPropIds with bVisibleOnly set gives an empty list; without it,
// the ids come as Index, DB, FullName, Type.
CNameIndexRecord::CNameIndexRecord() {
  SetKeyField(NAMEINDEX_INDEX, I4, _T("Index"), _T(""), FALSE);
  AddField(NAMEINDEX_DB, I4, _T("DB"), _T(""), FALSE);
  AddField(NAMEINDEX_FULLNAME, S, _T("FullName"), _T(""), FALSE);
  AddField(NAMEINDEX_TYPE, I2, _T("Type"), _T(""), FALSE);
  ClearValues();
}

// Adds the shared rows by hand after the key. FullName and ListID still come first in their lists,
// because the key lives outside both and its turn does not matter.
CBrandRecord::CBrandRecord() {
  SetKeyField(BRAND_NAME, S, _T("Name"), _T("BrandName"), TRUE);
  AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  AddField(BRAND_SUPPLIER, S, _T("Supplier"), _T("SupplierName"), TRUE);
  AddField(BRAND_IS_HOUSE_BRAND, B, _T("isHouseBrand"), _T("houseBrand"), TRUE);
  AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
  // Both discount rows are strings, so SetDoubleById and SetShortById leave them unchanged;
  // SetStringById writes them.
  AddExtraField(BRAND_DISCOUNT_AMOUNT, S, _T("DiscountAmount"), _T("discountAmount"), TRUE);
  AddExtraField(BRAND_DISCOUNT_QTY, S, _T("DiscountQty"), _T("discountQty"), TRUE);
  ClearValues();
}

// Keyed by a short, so an ID cannot exceed 32767; the name is an ordinary main field after
// FullName.
CSupplierRecord::CSupplierRecord() {
  SetKeyField(SUPPLIER_ID, I2, _T("ID"), _T("SupplierID"), TRUE);
  AddField(LIST_FULLNAME, S, _T("FullName"), _T("EX_FullName"), TRUE);
  AddField(SUPPLIER_NAME, S, _T("Name"), _T("SupplierName"), TRUE);
  AddExtraField(LIST_LISTID, S, _T("EX_ListID"), _T("EX_ListID"), FALSE);
  AddExtraField(SUPPLIER_ADDRESS, S, _T("Address"), _T("SupplierAddress"), TRUE);
  AddExtraField(SUPPLIER_PHONE, S, _T("Phone"), _T("SupplierTel"), FALSE);
  AddExtraField(SUPPLIER_FAX, S, _T("Fax"), _T("SupplierFax"), TRUE);
  AddExtraField(SUPPLIER_EMAIL, S, _T("Email"), _T("SupplierEmail"), TRUE);
  AddExtraField(SUPPLIER_HAS_GST, B, _T("HasGST"), _T("SupplierGSTregistered"), TRUE);
  ClearValues();
}
