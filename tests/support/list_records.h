// Records the screen tests put in the tables: a named entry of a list, an
// account, a document line and a time record.
#pragma once

#include "store/layouts_lists.h"
#include "store/layouts_simple_txn.h"
#include "store/line_items.h"

namespace test_support {

// An entry of a name list: its key name and full name, ready to add.
template <class Record>
Record NamedRecord(WORD wNameProp, const char16_t* name) {
  Record record;
  record.SetStringById(wNameProp, name);
  record.SetStringById(LIST_FULLNAME, name);
  record.m_bValid = TRUE;
  return record;
}

inline CAccountRecord AccountRecord(const char16_t* name, const char16_t* type, double balance) {
  CAccountRecord account = NamedRecord<CAccountRecord>(ACCOUNT_NAME, name);
  account.SetStringById(ACCOUNT_TYPE, type);
  account.SetDoubleById(ACCOUNT_BALANCE, balance);
  return account;
}

// A line of a document: an item code with its quantity, price and text.
inline CLineItemRecord ItemLine(const char16_t* code, short qty, double price, const char16_t* des = u"") {
  CLineItemRecord line;
  line.SetStringById(LINE_CODE, code);
  line.SetStringById(LINE_DES, des);
  line.SetShortById(LINE_QUANTITY, qty);
  line.SetDoubleById(LINE_PRICE, price);
  line.m_bValid = TRUE;
  return line;
}

// A line under its tax code, its code standing as its text.
inline CLineItemRecord TaxedLine(const char16_t* code, short qty, double price, const char16_t* taxCode) {
  CLineItemRecord line = ItemLine(code, qty, price, code);
  line.SetStringById(LINE_TAX, taxCode);
  return line;
}

// Half an hour of Ada's for the customer on 18 December 2026, finished and
// not yet sent.
inline CTimeTrackingRecord HalfHourRecord(short id, const char16_t* customer) {
  CTimeTrackingRecord record;
  record.ClearValues();
  record.SetShortById(TIME_ID, id);
  record.SetStringById(TIME_ENTITY, u"Ada");
  record.SetStringById(TIME_CUSTOMER, customer);
  record.SetStringById(TIME_DURATION, u"00:30");
  record.SetStringById(TIME_DATE, u"2026-12-18");
  record.m_bValid = TRUE;
  return record;
}

}  // namespace test_support
