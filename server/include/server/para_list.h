// The records in which the program builds a request to the desktop server
// and receives its reply: a list of name/value pairs, parallel key lists and
// the whole parameter list. They mirror the service's message types member
// for member, with UTF-16 texts and growable arrays.
#pragma once

#include "mfc/collections.h"
#include "mfc/cstring.h"

typedef CArray<float, float> CFloatArray;
typedef CArray<int, int> CIntArray;

class CNameValueList {
 public:
  CNameValueList() = default;

  void RemoveAll();
  // Empties this list first, so copying a list onto itself leaves it empty.
  CNameValueList& Copy(const CNameValueList& other);
  // Appends one pair and counts it in size.
  void Add(LPCTSTR pszName, LPCTSTR pszValue);

  CStringArray keylist;
  CStringArray valuelist;
  int size = 0;
};

class CKeyList {
 public:
  CKeyList() = default;

  void RemoveAll();
  CKeyList& Copy(const CKeyList& other);
  BOOL HasEntries() const;

  CStringArray idlist;
  CStringArray idlist1;
  CIntArray intlist1;
  CIntArray intlist2;
  CFloatArray float1list;
  CFloatArray float2list;
  int size = 0;
};

typedef CArray<CNameValueList, const CNameValueList&> CNameValueListArray;

class CParaList {
 public:
  CParaList() = default;
  CParaList(const CParaList& other);
  CParaList& operator=(const CParaList& other);

  // Ready for the next request; the company and the reply's error report
  // are kept.
  void Reset();

  int command = -1;
  CString companyName;
  CString strPara1;
  CString strPara2;
  CString strPara3;
  int intPara1 = 0;
  int intPara2 = 0;
  int intPara3 = 0;
  float floatPara1 = 0;
  float floatPara2 = 0;
  BOOL boolPara1 = FALSE;
  BOOL boolPara2 = FALSE;
  BOOL boolPara3 = FALSE;
  CKeyList keyPara1;
  CNameValueListArray confsPara1;
  CNameValueList confPara1;
  BOOL error1 = FALSE;
  BOOL error2 = FALSE;
  BOOL error3 = FALSE;
  int errorCode1 = 0;
  int errorCode2 = 0;
  int errorCode3 = 0;
  CString status1;
  CString status2;
  CString status3;

 private:
  void CopyFrom(const CParaList& other);
};

// Command codes of the requests that the program sends.
enum ServerCommand : int {
  CMD_PRINT_INVOICE = 21,
  CMD_LOG_OFF = 24,
  CMD_DELETE_PRODUCT = 25,
  CMD_LIST_CUSTOMERS = 37,
  CMD_LIST_INVENTORY_PARTS = 96,
  CMD_UPLOAD_PURCHASE_ORDER = 114,
  CMD_UPLOAD_INVOICE = 120,
  CMD_LOG_ON = 128,
  CMD_STOCK_ADJUSTMENT = 130,
  CMD_LIST_SERVICES = 133,
  CMD_LIST_INVENTORY_ASSEMBLIES = 134,
  CMD_LIST_NON_INVENTORY_PARTS = 135,
  CMD_LIST_OTHER_CHARGES = 136,
  CMD_LIST_SUBTOTALS = 137,
  CMD_LIST_DISCOUNTS = 138,
  CMD_COMPANY_INFO = 139,
  CMD_OPEN_INVOICE_DETAIL = 141,
  CMD_LIST_SALES_TAX_ITEMS = 142,
  CMD_LIST_SALES_TAX_GROUPS = 143,
  CMD_LIST_VENDORS = 145,
  CMD_LIST_STAFF = 146,
  CMD_LIST_PAYROLL_ITEMS = 147,
  CMD_LIST_OTHER_NAMES = 149,
  CMD_LIST_CLASSES = 150,
  CMD_LIST_TIME_SHEETS = 151,
  CMD_OPEN_PO_DETAIL = 153,
  CMD_LIST_OPEN_PO = 155,
  CMD_LIST_ACCOUNTS = 156,
  CMD_LIST_TERMS = 157,
  CMD_LIST_TAX_CODES = 159,
  CMD_UPLOAD_BILL = 160,
  CMD_LIST_UNPAID_BILLS = 162,
  CMD_UNPAID_BILL_DETAIL = 163,
  CMD_UPLOAD_BILL_PAYMENT = 164,
  CMD_LIST_PAYMENT_METHODS = 167,
  CMD_UPLOAD_RECEIVED_PAYMENT = 170,
  CMD_LIST_OPEN_INVOICES = 171,
  CMD_LIST_UNDEPOSITED_PAYMENTS = 172,
  CMD_UPLOAD_PAYMENT_TO_DEPOSIT = 173,
  CMD_UPLOAD_CARD_CHARGE = 174,
  CMD_UPLOAD_ESTIMATE = 175,
  CMD_LIST_ESTIMATES = 176,
  CMD_ESTIMATE_DETAIL = 177,
  CMD_UPLOAD_CHECK = 178,
  CMD_UPLOAD_CHECK_REGISTER = 179,
  CMD_NEW_CUSTOMER = 180,
  CMD_NEW_VENDOR = 181,
};
