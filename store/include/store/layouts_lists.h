// Record layouts of the downloaded lists and of the handheld's own small
// lists (stock counts, locations, the name index, brands and suppliers).
#pragma once

#include "store/record.h"

// Every downloaded list layout begins with these two fields.
enum ListProp : WORD {
  LIST_FULLNAME = 0x51,
  LIST_LISTID = 0x52,
};

// Property ids of the product layout.
enum ProductProp : WORD {
  PRODUCT_DES = 0x65,
  PRODUCT_CODE = 0x66,  // key
  PRODUCT_PRICE = 0x67,
  PRODUCT_BRAND = 0x68,
  PRODUCT_INVENTORY = 0x69,
  PRODUCT_ACCOUNT = 0x6a,
  PRODUCT_TYPE = 0x6b,
  PRODUCT_TAX = 0x6c,
  PRODUCT_TAX2 = 0x6e,
  PRODUCT_INCLUDE_VAT = 0x6f,
  PRODUCT_CUSTOMER = 0x70,
};

class CProductRecord : public CRecord {
 public:
  CProductRecord();
  BQ_RECORD_COPY(CProductRecord, CRecord)
};

// Property ids of the customer layout.
enum CustomerProp : WORD {
  CUSTOMER_IC = 0xc9,
  CUSTOMER_NAME = 0xca,  // key
  CUSTOMER_STAFF = 0xcb,
  CUSTOMER_DOB = 0xcc,
  CUSTOMER_ADDRESS = 0xcd,
  CUSTOMER_EMAIL = 0xce,
  CUSTOMER_HAND_PHONE = 0xcf,
  CUSTOMER_PHONE = 0xd0,
  CUSTOMER_OCCUPATION = 0xd1,
  CUSTOMER_HOBBIES = 0xd2,
  CUSTOMER_POINT = 0xd3,
  CUSTOMER_OUTLET = 0xd4,
  CUSTOMER_BALANCE = 0xd5,
  CUSTOMER_NOTES = 0xd6,
  CUSTOMER_ADDRESS1 = 0xd7,
  CUSTOMER_ADDRESS2 = 0xd8,
  CUSTOMER_ADDRESS3 = 0xd9,
  CUSTOMER_ADDRESS4 = 0xda,
  CUSTOMER_CITY = 0xdb,
  CUSTOMER_STATE = 0xdc,
  CUSTOMER_POSTCODE = 0xdd,
  CUSTOMER_COUNTRY = 0xde,
};

class CCustomerRecord : public CRecord {
 public:
  CCustomerRecord();
  // Used for the elements of the customer search's result list; same layout.
  explicit CCustomerRecord(BOOL bSearchResult);
  BQ_RECORD_COPY(CCustomerRecord, CRecord)

 private:
  void BuildLayout();
};

// Property ids of the vendor layout.
enum VendorProp : WORD {
  VENDOR_NAME = 0xc9,  // key
  VENDOR_COMPANY_NAME = 0xca,
  VENDOR_ADDRESS = 0xcb,
  VENDOR_SALUTATION = 0xcc,
  VENDOR_FIRST_NAME = 0xcd,
  VENDOR_MIDDLE_NAME = 0xce,
  VENDOR_LAST_NAME = 0xcf,
  VENDOR_SUFFIX = 0xd0,
  VENDOR_PHONE = 0xd1,
  VENDOR_MOBILE = 0xd2,
  VENDOR_PAGER = 0xd3,
  VENDOR_FAX = 0xd4,
  VENDOR_EMAIL = 0xd5,
  VENDOR_CONTACT = 0xd6,
  VENDOR_NAME_ON_CHECK = 0xd7,
  VENDOR_ACCOUNT_NO = 0xd8,
  VENDOR_NOTES = 0xd9,
  VENDOR_TYPE = 0xda,
  VENDOR_TAX_IDENT = 0xdb,
  VENDOR_TERMS = 0xdc,
  VENDOR_CREDIT_LIMIT = 0xdd,
  VENDOR_BALANCE = 0xde,
  VENDOR_DATA_TYPE = 0xdf,
  VENDOR_ADDRESS1 = 0xe0,
  VENDOR_ADDRESS2 = 0xe1,
  VENDOR_ADDRESS3 = 0xe2,
  VENDOR_ADDRESS4 = 0xe3,
  VENDOR_CITY = 0xe4,
  VENDOR_STATE = 0xe5,
  VENDOR_POSTCODE = 0xe6,
  VENDOR_COUNTRY = 0xe7,
};

class CVendorRecord : public CRecord {
 public:
  CVendorRecord();
  BQ_RECORD_COPY(CVendorRecord, CRecord)
};

// Property ids of the staff layout.
enum StaffProp : WORD {
  STAFF_ID = 0x64,  // key
  STAFF_IC = 0x65,
  STAFF_NAME = 0x66,
  STAFF_OUTLET = 0x67,
  STAFF_PASSWORD = 0x68,
  STAFF_HP = 0x69,
  STAFF_PHONE = 0x6a,
  STAFF_ADDRESS = 0x6b,
  STAFF_SESSION = 0x6c,
  STAFF_DOB = 0x6d,
  STAFF_USER_TYPE = 0x6e,
  STAFF_WAREHOUSE = 0x6f,
  STAFF_SALUTATION = 0x70,
  STAFF_FIRST_NAME = 0x71,
  STAFF_MIDDLE_NAME = 0x72,
  STAFF_LAST_NAME = 0x73,
  STAFF_SUFFIX = 0x74,
  STAFF_PAGER = 0x75,
  STAFF_FAX = 0x76,
  STAFF_EMAIL = 0x77,
  STAFF_ACCOUNT_NUMBER = 0x78,
  STAFF_NOTES = 0x79,
  STAFF_SSN = 0x7a,
  STAFF_EMPLOYEE_TYPE = 0x7b,
  STAFF_GENDER = 0x7c,
  STAFF_HIRED_DATE = 0x7d,
  STAFF_RELEASE_DATE = 0x7e,
};

class CStaffRecord : public CRecord {
 public:
  CStaffRecord();
  BQ_RECORD_COPY(CStaffRecord, CRecord)
};

// Property ids of the class layout.
enum ClassProp : WORD {
  CLASS_NAME = 0x65,  // key
};

class CClassRecord : public CRecord {
 public:
  CClassRecord();
  BQ_RECORD_COPY(CClassRecord, CRecord)
};

// Property ids of the account layout.
enum AccountProp : WORD {
  ACCOUNT_NAME = 0xc9,  // key
  ACCOUNT_TYPE = 0xca,
  ACCOUNT_BALANCE = 0xcb,
};

class CAccountRecord : public CRecord {
 public:
  CAccountRecord();
  BQ_RECORD_COPY(CAccountRecord, CRecord)
};

// Property ids of the terms layout.
enum TermProp : WORD {
  TERM_NAME = 0xc9,  // key
  TERM_DUE_DAYS = 0xca,
  TERM_DISCOUNT_DAYS = 0xcb,
  TERM_DISCOUNT = 0xcc,
};

class CTermRecord : public CRecord {
 public:
  CTermRecord();
  BQ_RECORD_COPY(CTermRecord, CRecord)
};

// Property ids of the payroll item layout.
enum PayrollItemProp : WORD {
  PAYROLL_NAME = 0xc9,  // key
  PAYROLL_TYPE = 0xca,
  PAYROLL_ACCOUNT = 0xcb,
  PAYROLL_LIABILITY_ACCOUNT = 0xcc,
  PAYROLL_ITEM_TYPE = 0xcd,
};

class CPayrollItemRecord : public CRecord {
 public:
  CPayrollItemRecord();
  BQ_RECORD_COPY(CPayrollItemRecord, CRecord)
};

// Property ids of the tax code layout.
enum TaxCodeProp : WORD {
  TAXCODE_NAME = 0xc9,  // key
  TAXCODE_DES = 0xca,
  TAXCODE_RATE = 0xcb,
  TAXCODE_RATE2 = 0xcc,
  TAXCODE_ACTIVE = 0xcd,
  TAXCODE_ACTIVE2 = 0xce,
};

class CTaxCodeRecord : public CRecord {
 public:
  CTaxCodeRecord();
  BQ_RECORD_COPY(CTaxCodeRecord, CRecord)
};

// Property ids of the payment method layout.
enum PaymentMethodProp : WORD {
  PAYMETHOD_NAME = 0xc9,  // key
};

class CPaymentMethodRecord : public CRecord {
 public:
  CPaymentMethodRecord();
  BQ_RECORD_COPY(CPaymentMethodRecord, CRecord)
};

// Property ids of the stock count layout.
enum StockCheckProp : WORD {
  STOCKCHECK_NAME = 0x65,  // key
  STOCKCHECK_CODE = 0x66,
  STOCKCHECK_INVENTORY = 0x69,
  STOCKCHECK_ACCOUNT = 0x6a,
  STOCKCHECK_COMPANY = 0x6d,
};

class CStockCheckRecord : public CRecord {
 public:
  CStockCheckRecord();
  BQ_RECORD_COPY(CStockCheckRecord, CRecord)
};

// Property ids of the location layout.
enum LocationProp : WORD {
  LOCATION_COMPANY = 0xc9,  // key
  LOCATION_DES = 0xca,
  LOCATION_DB = 0xcb,
};

class CLocationRecord : public CRecord {
 public:
  CLocationRecord();
  BQ_RECORD_COPY(CLocationRecord, CRecord)
};

// Property ids of the name index layout.
enum NameIndexProp : WORD {
  NAMEINDEX_INDEX = 0,  // key
  NAMEINDEX_DB = 1,
  NAMEINDEX_FULLNAME = 2,
  NAMEINDEX_TYPE = 3,
};

class CNameIndexRecord : public CRecord {
 public:
  CNameIndexRecord();
  BQ_RECORD_COPY(CNameIndexRecord, CRecord)
};

// Property ids of the brand layout.
enum BrandProp : WORD {
  BRAND_NAME = 0x64,  // key
  BRAND_SUPPLIER = 0x65,
  BRAND_DISCOUNT_AMOUNT = 0x66,
  BRAND_DISCOUNT_QTY = 0x67,
  BRAND_IS_HOUSE_BRAND = 0x68,
};

// Property ids of the supplier layout.
enum SupplierProp : WORD {
  SUPPLIER_ID = 0x64,  // key
  SUPPLIER_NAME = 0x65,
  SUPPLIER_ADDRESS = 0x66,
  SUPPLIER_PHONE = 0x67,
  SUPPLIER_FAX = 0x68,
  SUPPLIER_EMAIL = 0x69,
  SUPPLIER_HAS_GST = 0x6a,
};

// Brand and supplier records of the search dialog; no table holds them.
class CBrandRecord : public CRecord {
 public:
  CBrandRecord();
  BQ_RECORD_COPY(CBrandRecord, CRecord)
};

class CSupplierRecord : public CRecord {
 public:
  CSupplierRecord();
  BQ_RECORD_COPY(CSupplierRecord, CRecord)
};

typedef CArray<CNameIndexRecord, const CNameIndexRecord&> CNameIndexArray;
typedef CArray<CStockCheckRecord, const CStockCheckRecord&> CStockCheckArray;
typedef CArray<CProductRecord, const CProductRecord&> CProductArray;
typedef CArray<CCustomerRecord, const CCustomerRecord&> CCustomerArray;
