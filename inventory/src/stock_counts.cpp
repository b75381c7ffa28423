// Count rows of the stock check table, keyed by item and location.
#include "inventory/stock_counts.h"

#include "app/appdata.h"
#include "app/table_walk.h"

#include <vector>

BOOL IsInventoryType(const CString& type) { return type == u"Inventory Part" || type == u"Inventory Assembly"; }

CString MakeStockCountKey(const CString& fullName) {
  CString name = fullName;
  name.Replace(u"\\", u"\\\\");
  name.Replace(u"_", u"\\-");
  return name + u"_" + GetAppData()->m_strCurrentCompany;
}

BOOL FindStockCount(CAppData& app, const CString& fullName, CStockCheckRecord& row) {
  return app.m_stockCheckTable.FindByString(&row, STOCKCHECK_NAME, MakeStockCountKey(fullName), TRUE) != 0;
}

void StoreStockCount(CAppData& app, const CString& fullName, short count) {
  CStockCheckRecord row;
  row.ClearValues();
  row.SetStringById(STOCKCHECK_NAME, MakeStockCountKey(fullName));
  row.SetStringById(STOCKCHECK_CODE, fullName);
  row.SetShortById(STOCKCHECK_INVENTORY, count);
  row.SetStringById(STOCKCHECK_COMPANY, app.m_strCurrentCompany);
  row.m_bValid = TRUE;
  app.m_stockCheckTable.SaveRecord(&row);
}

namespace {

// With fewer than two locations listed every name reads as the default one,
// also that of a location the server has stopped listing: its counts are
// told apart by their name, so they never stand for this location's stock.
bool IsCurrentLocationCount(CAppData& app, const CString& company) {
  if (app.m_companyList.GetSize() >= 2) return app.IsCurrentCompany(company);
  return company.IsEmpty() || company == app.m_strCurrentCompany || company == app.m_strDefaultCompany;
}

}  // namespace

void ForEachLocationCount(CAppData& app, const std::function<void(const CStockCheckRecord&)>& visit) {
  // Read first: a visit may look items up and move the table.
  std::vector<CStockCheckRecord> rows;
  ForEachInKeyOrder(app.m_stockCheckTable, STOCKCHECK_NAME, [&](const CRecord& record, DWORD) {
    if (!IsCurrentLocationCount(app, record.GetStringValue(STOCKCHECK_COMPANY))) return;
    CStockCheckRecord row;
    row.Copy(record);
    rows.push_back(row);
  });
  for (const CStockCheckRecord& row : rows) visit(row);
}

void DeleteLocationCounts(CAppData& app) {
  std::vector<CString> keys;
  ForEachLocationCount(app, [&](const CStockCheckRecord& row) { keys.push_back(row.GetStringValue(STOCKCHECK_NAME)); });
  for (const CString& key : keys) app.m_stockCheckTable.DeleteWhereString(STOCKCHECK_NAME, key);
}

CString CCodeIndenter::Show(const CString& code) {
  const int colon = code.Find(u':');
  if (colon < 0) {
    m_strParent = code;
    return code;
  }
  const CString parent = code.Left(colon);
  const BOOL under = !m_strParent.IsEmpty() && m_strParent.CompareNoCase(parent) == 0;
  m_strParent = parent;
  return under ? CString(u"   ") + code.Mid(colon + 1) : code;
}
