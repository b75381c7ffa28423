// The companies (locations) the handheld serves: which product table holds
// a company's items, the cache of those tables, the choice of the current
// company and the reset of all product data.
#include "app/appdata.h"

#include "app/server_commands.h"
#include "app/services.h"
#include "app/settings_store.h"

namespace {

constexpr LONG kCompanyDbBase = 10000;

// The product table of one non-default company: the product layout under
// the company's own database name and type.
class CCompanyProductTable : public CProductTable {
 public:
  CCompanyProductTable(const CString& name, DWORD type) {
    m_strDbName = name;
    m_dwDbType = type;
  }
};

}  // namespace

BOOL CAppData::IsDefaultCompany(LPCTSTR pszCompany) {
  const CString name(pszCompany);
  return m_companyList.GetSize() < 2 || m_strDefaultCompany.IsEmpty() || name.IsEmpty() ||
         name == m_strDefaultCompany;
}

BOOL CAppData::IsCurrentCompany(LPCTSTR pszCompany) {
  if (m_companyList.GetSize() < 2) return TRUE;
  if (IsCurrentCompanyDefault() && IsDefaultCompany(pszCompany)) return TRUE;
  return m_strCurrentCompany == CString(pszCompany);
}

CString CAppData::GetCompanyDatabaseName(LONG nBase, LONG nDbNumber) {
  CString name;
  name.Format(u"BQDB%d", static_cast<int>(CompanyDatabaseNumber(nBase, nDbNumber)));
  return name;
}

CProductTable* CAppData::GetCompanyProductTable(LPCTSTR pszCompany) {
  if (IsDefaultCompany(pszCompany)) return &m_productTable;
  CLocationRecord location;
  if (!m_locationTable.FindByString(&location, LOCATION_COMPANY, pszCompany, TRUE)) {
    location.ClearValues();
    location.SetStringById(LOCATION_COMPANY, pszCompany);
    location.SetStringById(LOCATION_DES, pszCompany);
    LONG number = 1;
    for (;;) {
      CLocationRecord probe;
      if (!m_locationTable.FindByLong(&probe, LOCATION_DB, number, TRUE)) break;
      ++number;
    }
    location.SetLongValue(location.FindField(LOCATION_DB), number);
    location.m_bValid = TRUE;
    m_locationTable.AddRecord(&location);

    // A database left behind under this number must not leak old items
    // into the new company.
    CCompanyProductTable leftover(GetCompanyDatabaseName(kCompanyDbBase, number),
                                  static_cast<DWORD>(CompanyDatabaseNumber(kCompanyDbBase, number)));
    leftover.Delete();
  }
  return OpenCompanyProductTable(location.GetLongValue(LOCATION_DB));
}

CProductTable* CAppData::OpenCompanyProductTable(LONG nDbNumber) {
  const CString name = GetCompanyDatabaseName(kCompanyDbBase, nDbNumber);
  const DWORD type = static_cast<DWORD>(CompanyDatabaseNumber(kCompanyDbBase, nDbNumber));
  for (CProductTable* table : m_companyProductTables)
    if (table->GetDbType() == type && table->GetDbName() == name) return table;

  CProductTable* table = new CCompanyProductTable(name, type);
  if (!CCeDBDatabase::Exists(name)) {
    if (table->Create()) table->Open(0);
  }
  m_companyProductTables.push_back(table);
  return table;
}

void CAppData::CloseCompanyTables() {
  for (INT_PTR i = 0; i < m_companyList.GetSize(); ++i) GetCompanyProductTable(m_companyList[i])->Close();
}

BOOL CAppData::ChooseLocation() {
  if (m_companyList.GetSize() < 2) return FALSE;
  CString chosen;
  if (!Services().chooseFromList(u"Please choose location", m_companyList, m_strCurrentCompany, chosen)) return FALSE;
  if (chosen == m_strCurrentCompany) return FALSE;
  m_strCurrentCompany = chosen;
  return TRUE;
}

void CAppData::RecreateTable(CTable& table) {
  table.Delete();
  if (table.Create()) table.Open(0);
}

namespace {

const int kItemListCodes[] = {
    CMD_LIST_INVENTORY_PARTS, CMD_LIST_SERVICES,        CMD_LIST_INVENTORY_ASSEMBLIES, CMD_LIST_NON_INVENTORY_PARTS,
    CMD_LIST_OTHER_CHARGES,   CMD_LIST_SUBTOTALS,       CMD_LIST_OTHER_ITEMS,          CMD_LIST_DISCOUNTS,
    CMD_LIST_TAX_CODES,       CMD_LIST_SALES_TAX_ITEMS, CMD_LIST_SALES_TAX_GROUPS};

void DeleteItemListMarks(const CString& part) {
  for (int code : kItemListCodes) {
    CString mark;
    mark.Format(u"lastIDItem%s%d", static_cast<LPCTSTR>(part), code);
    CSettingsStore::DeleteEntry(u"download", mark);
  }
}

}  // namespace

void CAppData::ResetCompanyProducts(LPCTSTR pszCompany) {
  RecreateTable(*GetCompanyProductTable(pszCompany));
  DeleteItemListMarks(IsDefaultCompany(pszCompany) ? CString() : CString(pszCompany));
  ForgetProductNames();
}

void CAppData::ForgetProductNames() {
  m_itemNames.RemoveAll();
  m_inventoryItemNames.RemoveAll();
  m_serviceItemNames.RemoveAll();
  m_discountCache.RemoveAll();
}

void CAppData::TakeNewDefaultCompany(const CString& strOldDefault) {
  if (strOldDefault.IsEmpty() || m_strDefaultCompany.IsEmpty() || strOldDefault == m_strDefaultCompany) return;
  // The main product table held the old default's items and stock.
  ResetCompanyProducts(m_strDefaultCompany);
  // A still listed old default reads its own table from now on, which holds
  // what it had before it became the default, if anything.
  for (INT_PTR i = 0; i < m_companyList.GetSize(); ++i)
    if (m_companyList[i] == strOldDefault) ResetCompanyProducts(strOldDefault);
  // The new default's own table is left behind; should it stop being the
  // default one day, it starts again empty rather than with today's stock.
  CLocationRecord location;
  if (m_locationTable.FindByString(&location, LOCATION_COMPANY, m_strDefaultCompany, TRUE)) {
    CTable& own = *OpenCompanyProductTable(location.GetLongValue(LOCATION_DB));
    RecreateTable(own);
    own.Close();
    DeleteItemListMarks(m_strDefaultCompany);
  }
  // The tables now belong to the new default: a power loss before the
  // program ends must not start it again under the old one.
  SaveCompanySettings();
}

void CAppData::ResetProductData() {
  CStringArray companies;
  companies.Copy(m_companyList);
  if (companies.GetSize() == 0) companies.Add(CString());
  for (INT_PTR i = 0; i < companies.GetSize(); ++i) ResetCompanyProducts(companies[i]);
  RecreateTable(m_taxCodeTable);
  m_taxCodeNames.RemoveAll();
}
