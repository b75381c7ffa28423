// The cached name lists of the screens' combo boxes, each built from its
// table on first use and kept until somebody empties it.
#include "app/appdata.h"

#include "wince/wcrt.h"

namespace {

// The text of a row's property; numbers in decimal, doubles with two
// decimals, empty when the row lacks it.
CString PropText(const CCeDBRecord& row, WORD wPropId) {
  const CCeDBProp* prop = row.GetPropFromIdent(wPropId);
  CString text;
  if (prop == nullptr) return text;
  switch (prop->GetType()) {
    case CEVT_LPWSTR: text = prop->GetString(); break;
    case CEVT_I2: text.Format(u"%d", static_cast<int>(prop->GetShort())); break;
    case CEVT_UI2: text.Format(u"%u", static_cast<unsigned>(prop->GetUShort())); break;
    // The casts bring the long types to the int size that %d and %u read.
    case CEVT_I4: text.Format(u"%d", static_cast<int>(prop->GetLong())); break;
    case CEVT_UI4: text.Format(u"%u", static_cast<unsigned>(prop->GetULong())); break;
    // A value of 2.5 becomes "2.50".
    case CEVT_R8: text.Format(u"%.2f", prop->GetDouble()); break;
    default: break;
  }
  return text;
}

}  // namespace

// Returns the address of the member list itself, not a copy, so what a caller changes in it is
// seen by every later user of that list.
CStringArray* CAppData::FillNameList(CStringArray& names, CTable& table, WORD wFilterProp,
                                     std::initializer_list<LPCTSTR> words) {
  // Changes in the table do not show until the list is emptied. A list that came out empty is not
  // remembered as built: the next call walks the table again.
  if (names.GetSize() > 0) return &names;
  if (!table.OpenFirst(LIST_FULLNAME)) return &names;
  CCeDBDatabase& db = table.GetDatabase();
  CCeDBProp first;
  first.SetIdent(LIST_FULLNAME);
  // The empty text serves as the lowest value, to start the walk at the beginning of the name
  // order.
  first.SetString(u"");
  if (!db.SeekNearest(first)) return &names;
  do {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) break;
    // Without words every row is taken and wFilterProp is never looked at, which is why the
    // unfiltered lists pass 0.
    bool taken = words.size() == 0;
    if (!taken) {
      const CCeDBProp* filter = row.GetPropFromIdent(wFilterProp);
      // A row without the property goes into every list filtered on it: a vendor row lacking
      // VENDOR_DATA_TYPE appears among both the vendors and the other names.
      if (filter == nullptr) {
        taken = true;
      } else {
        const LPCTSTR value = filter->GetType() == CEVT_LPWSTR ? filter->GetString() : u"";
        for (LPCTSTR word : words)
          if (_wcsicmp(value, word) == 0) taken = true;
      }
    }
    if (taken) names.Add(PropText(row, LIST_FULLNAME));
  } while (db.SeekNext());
  return &names;
}

CStringArray* CAppData::GetCustomerNameList() { return FillNameList(m_customerNames, m_customerTable, 0, {}); }

CStringArray* CAppData::GetTaxCodeList() { return FillNameList(m_taxCodeNames, m_taxCodeTable, 0, {}); }

// This list, the item names and the service items are three separate caches over m_productTable,
// so a change of products means emptying all three.
CStringArray* CAppData::GetInventoryItemList() {
  return FillNameList(m_inventoryItemNames, m_productTable, PRODUCT_TYPE, {u"Inventory Part", u"Inventory Assembly"});
}

CStringArray* CAppData::GetItemNameList() { return FillNameList(m_itemNames, m_productTable, 0, {}); }

CStringArray* CAppData::GetServiceItemList() {
  return FillNameList(m_serviceItemNames, m_productTable, PRODUCT_TYPE, {u"Service"});
}

CStringArray* CAppData::GetTermList() { return FillNameList(m_termNames, m_termTable, 0, {}); }

CStringArray* CAppData::GetEmployeeNameList() { return FillNameList(m_employeeNames, m_staffTable, 0, {}); }

CStringArray* CAppData::GetVendorNameList() {
  return FillNameList(m_vendorNames, m_vendorTable, VENDOR_DATA_TYPE, {u"Vendor"});
}

CStringArray* CAppData::GetOtherNameList() {
  return FillNameList(m_otherNames, m_vendorTable, VENDOR_DATA_TYPE, {u"Other Name"});
}

CStringArray* CAppData::GetBankAccountList() {
  return FillNameList(m_bankAccountNames, m_accountTable, ACCOUNT_TYPE, {u"Bank"});
}

// Bank accounts are in this list and in the bank account list, each with its own copy of the
// names.
CStringArray* CAppData::GetDepositAccountList() {
  return FillNameList(m_depositAccountNames, m_accountTable, ACCOUNT_TYPE,
                      {u"Bank", u"AccountsReceivable", u"OtherCurrentAsset"});
}

CStringArray* CAppData::GetCreditCardAccountList() {
  return FillNameList(m_creditCardAccountNames, m_accountTable, ACCOUNT_TYPE, {u"CreditCard"});
}

// Asks the table directly and leaves m_vendorNames unfilled. Only a row whose type is "Vendor"
// counts here, while GetVendorNameList also takes rows without a type.
BOOL CAppData::HasVendorList() {
  CVendorRecord record;
  return m_vendorTable.FindByString(&record, VENDOR_DATA_TYPE, u"Vendor", TRUE) ? record.m_bValid : FALSE;
}

BOOL CAppData::HasTerms() { return m_termTable.HasRows() > 0; }
