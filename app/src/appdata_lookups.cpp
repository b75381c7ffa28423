// Look-ups by full name, the type-ahead look-up over any table, the search
// dialog's result lists and the document adds.
#include "app/appdata.h"

#include "wince/msgbox.h"
#include "wince/wcrt.h"

namespace {

// A row passes when there is no filter, or it lacks the property, or the
// property's text is one of the words (letter case ignored).
bool PassesFilter(const CCeDBRecord& row, WORD wFilterProp, const CStringArray& words) {
  if (wFilterProp == 0 || words.GetSize() == 0) return true;
  const CCeDBProp* prop = row.GetPropFromIdent(wFilterProp);
  if (prop == nullptr) return true;
  // A property that is not text counts as an empty text here, so its row passes only if one of the
  // words is itself empty.
  const LPCTSTR text = prop->GetType() == CEVT_LPWSTR ? prop->GetString() : u"";
  for (INT_PTR i = 0; i < words.GetSize(); ++i)
    if (_wcsicmp(text, words[i]) == 0) return true;
  return false;
}

// The result of FindByString is dropped, so a caller learns of a miss from the record alone, the
// way AccountBalanceText reads m_bValid. A null name is looked up as an empty text.
template <class TRecord>
TRecord FindByFullName(CTable& table, LPCTSTR pszName, BOOL bExact) {
  TRecord record;
  record.ClearValues();
  table.FindByString(&record, LIST_FULLNAME, pszName != nullptr ? pszName : u"", bExact);
  return record;
}

// The rows from the nearest position of a text in the order of a property.
template <class TRecord>
WORD CollectFrom(CTable& table, WORD wSeekProp, LPCTSTR pszText, CArray<TRecord, const TRecord&>& results,
                 int nMax) {
  results.RemoveAll();
  if (!table.OpenFirst(wSeekProp)) return 0;
  CCeDBDatabase& db = table.GetDatabase();
  CCeDBProp value;
  value.SetIdent(wSeekProp);
  value.SetString(pszText != nullptr ? pszText : u"");
  // The seek only sets the starting point. No later row is compared with the text, so the list
  // runs on past the rows that resemble it, up to nMax or the end of the order.
  if (!db.SeekNearest(value)) return 0;
  for (;;) {
    TRecord record;
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) {
      MessageBoxW(NULL, u"get current record error", NULL, MB_OK);
      break;
    }
    // A row that cannot be converted ends the list instead of being skipped; the rows gathered
    // before it are still returned.
    if (!table.ConvertCeRecord(&row, &record)) break;
    results.Add(record);
    // -1 means no limit. The test comes after the Add: with nMax 3 the third row ends the walk,
    // and with 0 or 1 a single row is returned.
    if (nMax != -1 && results.GetSize() >= nMax) break;
    if (!db.SeekNext()) break;
  }
  return static_cast<WORD>(results.GetSize());
}

}  // namespace

CStaffRecord CAppData::FindStaff(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CStaffRecord>(m_staffTable, pszName, bExact);
}

CPayrollItemRecord CAppData::FindPayrollItem(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CPayrollItemRecord>(m_payrollItemTable, pszName, bExact);
}

CAccountRecord CAppData::FindAccount(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CAccountRecord>(m_accountTable, pszName, bExact);
}

// An unknown account gives an empty text, which a screen can tell apart from a balance of zero.
CString CAppData::AccountBalanceText(LPCTSTR pszFullName) {
  const CAccountRecord account = FindAccount(pszFullName, TRUE);
  if (!account.m_bValid) return CString();
  return account.FormatValue(ACCOUNT_BALANCE, 2);
}

CVendorRecord CAppData::FindVendor(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CVendorRecord>(m_vendorTable, pszName, bExact);
}

CCustomerRecord CAppData::FindCustomer(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CCustomerRecord>(m_customerTable, pszName, bExact);
}

CProductRecord CAppData::FindProduct(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CProductRecord>(m_productTable, pszName, bExact);
}

// The table is asked for at each call, so the same name may give another product once the current
// table changes; FindProduct stays with m_productTable.
CProductRecord CAppData::FindCompanyProduct(LPCTSTR pszName, BOOL bExact) {
  return FindByFullName<CProductRecord>(*GetCurrentProductTable(), pszName, bExact);
}

CWarehouseProductRecord CAppData::FindWarehouseProduct(LPCTSTR) {
  CWarehouseProductRecord record;
  record.ClearValues();
  return record;
}

// Returns 1 with the found row's text in strOut, or 0 with strOut empty. Without bExact the text
// may differ from what was typed, since the first row from the nearest position on that passes the
// filter is taken.
int CAppData::FindInTable(CTable* pTable, WORD wSeekProp, LPCTSTR pszText, WORD wFilterProp,
                          const CStringArray& words, CString& strOut, BOOL bExact) {
  strOut.Empty();
  if (pTable == nullptr || !pTable->OpenFirst(wSeekProp)) return 0;
  CCeDBDatabase& db = pTable->GetDatabase();
  CCeDBProp value;
  value.SetIdent(wSeekProp);
  value.SetString(pszText != nullptr ? pszText : u"");

  CCeDBRecord row;
  bool matched = false;
  if (bExact) {
    if (!db.SeekFirstEqual(value)) return 0;
    for (;;) {
      if (!db.ReadCurrRecord(&row)) return 0;
      if (PassesFilter(row, wFilterProp, words)) {
        matched = true;
        break;
      }
      // Only rows equal to the text are tried, so when the last of them fails the filter the
      // search ends without a match.
      if (!db.SeekNextEqual(value)) break;
    }
  } else {
    if (!db.SeekNearest(value)) return 0;
    for (;;) {
      if (!db.ReadCurrRecord(&row)) return 0;
      if (PassesFilter(row, wFilterProp, words)) {
        matched = true;
        break;
      }
      // A row that fails the filter and also lacks the searched property ends the walk, even if
      // more rows follow.
      if (row.GetPropFromIdent(wSeekProp) == nullptr) break;
      if (!db.SeekNext()) break;
    }
  }
  if (!matched) return 0;
  // The row still holds the record that passed the filter, as both loops stop right after reading
  // it.
  const CCeDBProp* found = row.GetPropFromIdent(wSeekProp);
  if (found == nullptr) return 0;
  strOut = found->GetType() == CEVT_LPWSTR ? found->GetString() : u"";
  return 1;
}

WORD CAppData::SearchProducts(LPCTSTR pszText, CProductArray& results, int nMax) {
  return CollectFrom<CProductRecord>(m_productTable, PRODUCT_DES, pszText, results, nMax);
}

WORD CAppData::SearchCustomers(LPCTSTR pszText, CCustomerArray& results, int nMax) {
  return CollectFrom<CCustomerRecord>(m_customerTable, CUSTOMER_NAME, pszText, results, nMax);
}

// Finds nothing whatever the text, but still empties the array so that rows of an earlier search
// do not stay in it.
WORD CAppData::SearchBrands(LPCTSTR, CArray<CBrandRecord, const CBrandRecord&>& results, int) {
  results.RemoveAll();
  return 0;
}

WORD CAppData::SearchSuppliers(LPCTSTR, CArray<CSupplierRecord, const CSupplierRecord&>& results, int) {
  results.RemoveAll();
  return 0;
}

// The user has already been told of a failure when this returns FALSE, so a caller only needs to
// stop its own work.
BOOL CAppData::AddDocument(CTable& table, CRecord* pRecord) {
  if (table.AddRecord(pRecord)) return TRUE;
  MessageBoxW(NULL, u"add error!", NULL, MB_OK);
  return FALSE;
}
