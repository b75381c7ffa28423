// The Inventory Report over the locations' product tables.
#include "inventory/inventory_report_dlg.h"

#include "app/appdata.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/controls/list_grid.h"
#include "app/controls/listed_name.h"
#include "app/controls/selection_done.h"
#include "app/table_walk.h"
#include "inventory/stock_counts.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/sync_jobs.h"

#include <set>
#include <string>

BEGIN_MESSAGE_MAP(CInventoryReportDlg, CBaseDlg)
  ON_COMMAND(CInventoryReportDlg::kCmdDownload, OnDownloadProducts)
  ON_COMMAND(CInventoryReportDlg::kCmdClear, OnClearProductData)
  ON_COMMAND(CInventoryReportDlg::kCmdExit, OnCmdExit)
  ON_MESSAGE(UWM_SELECTION_DONE, OnLocationChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CInventoryReportDlg::CInventoryReportDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CInventoryReportDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kLocationBox, m_locationBox);
  DDX_Control(pDX, kGrid, m_grid);
  // The edit text as it stands, never the first entry that begins with it.
  DDX_Text(pDX, kLocationBox, m_strLocation);
}

BOOL CInventoryReportDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  m_skin.RegisterControl(this, IDC_IVR_LOCATION_LABEL);
  // Forced, as m_bAllLocations may already be FALSE, and an unforced call would then return before
  // the grid has its columns.
  SetupGrid(FALSE, TRUE);
  m_strLocation = app->m_strDefaultCompany;
  SetupLocations();
  Fill();
  return TRUE;
}

// The location box offers the configured locations; the location shown
// stays when it is still one of them, else the default one is shown.
void CInventoryReportDlg::SetupLocations() {
  CAppData* app = GetAppData();
  m_locationList.RemoveAll();
  // FollowLocations compares the locations from index 2 on, so these two entries must stay ahead
  // of them.
  m_locationList.Add(kAllLocations);
  m_locationList.Add(u"");
  for (INT_PTR i = 0; i < app->m_companyList.GetSize(); ++i) m_locationList.Add(app->m_companyList[i]);
  m_locationBox.ResetContent();
  if (app->m_companyList.GetSize() >= 2) {
    m_locationBox.SetItemsWithHeading(&m_locationList, nullptr);
    bool listed = false;
    for (INT_PTR i = 0; i < m_locationList.GetSize(); ++i) listed = listed || m_locationList[i] == m_strLocation;
    // The empty entry counts as listed, so an empty name needs its own test to fall back to the
    // default.
    if (!listed || m_strLocation.IsEmpty()) m_strLocation = app->m_strDefaultCompany;
    m_locationBox.EnableWindow(TRUE);
  } else {
    // With fewer than two locations the name stays empty: Fill passes it to GetCompanyProductTable
    // as it is, and the box, also empty, passes TakeChosenLocation.
    m_strLocation.Empty();
    m_locationBox.EnableWindow(FALSE);
  }
  m_locationBox.SetWindowText(m_strLocation);
}

// Rebuilds the grid when the mode changes or bForced is set. The rows are deleted too, so the
// caller must run Fill afterwards.
void CInventoryReportDlg::SetupGrid(BOOL bAllLocations, BOOL bForced) {
  if (!bForced && bAllLocations == m_bAllLocations) return;
  m_bAllLocations = bAllLocations;
  const CStringArray& companies = GetAppData()->m_companyList;
  m_grid.DeleteAllItems();
  // Three locations give 3 + 1 = 4 columns, where column j holds companies[j - 1]; a single
  // location has the code and its stock.
  const int columns = bAllLocations ? static_cast<int>(companies.GetSize()) + 1 : 2;
  m_grid.SetColumnCount(columns);
  m_grid.SetRowCount(1);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(0);
  m_grid.SetItemText(0, 0, u"Code");
  if (bAllLocations) {
    for (int j = 1; j < columns; ++j) m_grid.SetItemText(0, j, companies[j - 1]);
  } else {
    m_grid.SetItemText(0, 1, u"Stock");
  }
  m_grid.SetRowHeight(0, 18);
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SizeColumns();
}

void CInventoryReportDlg::SizeColumns() {
  if (m_grid.GetSafeHwnd() == nullptr) return;
  CRect client;
  m_grid.GetClientRect(&client);
  const int width = client.Width();
  if (!m_bAllLocations) {
    if (m_grid.GetColumnCount() < 2) return;
    // A client width of 240 gives the code 184 and the stock 40; below 56 the code column stops at
    // 0.
    m_grid.SetColumnWidth(0, std::max(0, width - 56));
    m_grid.SetColumnWidth(1, 40);
    return;
  }
  int locations = 0;
  for (int j = 1; j < m_grid.GetColumnCount(); ++j) {
    m_grid.SetColumnWidth(j, 40);
    m_grid.AutoSizeColumn(j);
    locations += m_grid.GetColumnWidth(j);
  }
  // The code column takes what the location columns leave, but at least 60: in a width of 240,
  // locations of 100 leave it 124, while 200 would leave 24 and it is held at 60.
  m_grid.SetColumnWidth(0, std::max(60, width - locations - 16));
}

void CInventoryReportDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  SizeColumns();
}

// Adds one row, with an entry of stocks for each column after the first. m_rowCodes keeps the full
// code, because the cell holds only what m_indenter.Show returns for it.
void CInventoryReportDlg::AddRow(const CString& code, const std::vector<std::optional<short>>& stocks) {
  const int row = m_grid.InsertRow(m_indenter.Show(code));
  m_rowCodes.Add(code);
  m_grid.SetItemEditStyle(row, 0, ES_READONLY);
  for (size_t j = 0; j < stocks.size(); ++j) {
    CString text = u"x";
    // The test is for a value being present, not for its being non-zero: a stock of 0 shows as 0,
    // and an empty entry keeps the x.
    if (stocks[j]) text.Format(u"%d", static_cast<int>(*stocks[j]));
    m_grid.SetItemText(row, static_cast<int>(j) + 1, text);
    // A figure typed over would show a stock that nothing holds.
    SetCellReadOnly(&m_grid, row, static_cast<int>(j) + 1, TRUE);
  }
}

// Walks the tables in location order and gives an item its row at the first location that holds it
// as an inventory item. One first met in the second of three locations gets x, the second's stock,
// then the third's stock or x. Rows are in key order within each walk, not over the whole grid.
void CInventoryReportDlg::FillAllLocations() {
  CAppData* app = GetAppData();
  CStringArray companies;
  companies.Copy(app->m_companyList);
  const size_t count = static_cast<size_t>(companies.GetSize());
  std::set<std::u16string> listed;
  for (size_t j = 0; j < count; ++j) {
    ForEachInKeyOrder(*app->GetCompanyProductTable(companies[j]), LIST_FULLNAME, [&](const CRecord& item, DWORD) {
      if (!IsInventoryType(item.GetStringValue(PRODUCT_TYPE))) return;
      const CString name = item.GetStringValue(LIST_FULLNAME);
      if (!listed.insert(std::u16string(static_cast<LPCTSTR>(name))).second) return;
      std::vector<std::optional<short>> stocks(count);
      stocks[j] = item.GetShortValue(PRODUCT_INVENTORY);
      // Earlier locations need no lookup: had one held the name as an inventory item, the name
      // would be in listed already.
      for (size_t k = j + 1; k < count; ++k) {
        CProductRecord other;
        if (app->GetCompanyProductTable(companies[k])->FindByString(&other, LIST_FULLNAME, name, TRUE))
          stocks[k] = other.GetShortValue(PRODUCT_INVENTORY);
      }
      AddRow(name, stocks);
    });
  }
}

void CInventoryReportDlg::Fill() {
  CAppData* app = GetAppData();
  // A refused name leaves the old rows standing, since nothing has been cleared yet.
  if (!TakeChosenLocation()) return;
  CWaitCursor wait;
  m_rowCodes.RemoveAll();
  m_indenter.Reset();
  m_grid.DeleteNonFixedRows();
  if (app->m_companyList.GetSize() >= 2 && m_strLocation == kAllLocations) {
    FillAllLocations();
  } else {
    ForEachInKeyOrder(*app->GetCompanyProductTable(m_strLocation), LIST_FULLNAME, [&](const CRecord& item, DWORD) {
      if (IsInventoryType(item.GetStringValue(PRODUCT_TYPE)))
        AddRow(item.GetStringValue(LIST_FULLNAME), {item.GetShortValue(PRODUCT_INVENTORY)});
    });
  }
  m_grid.Invalidate();
}

// The box names a location only by one of its own names: a name typed but
// not chosen is refused, so that no location is made up from it.
BOOL CInventoryReportDlg::TakeChosenLocation() {
  CString shown;
  m_locationBox.GetWindowText(shown);
  if (shown == m_strLocation) return TRUE;
  for (INT_PTR i = 0; i < m_locationList.GetSize(); ++i) {
    if (m_locationList[i].IsEmpty() || shown.CompareNoCase(m_locationList[i]) != 0) continue;
    // The list's spelling replaces the typed one, so "main" becomes "Main" and later exact
    // comparisons with the list still match.
    m_strLocation = m_locationList[i];
    m_locationBox.SetWindowText(m_strLocation);
    return TRUE;
  }
  RefuseUnlistedName(*this, m_locationBox, shown, u"Location");
  return FALSE;
}

LRESULT CInventoryReportDlg::OnLocationChosen(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0 || text.IsEmpty()) return 1;
  m_strLocation = text;
  // Not forced: going from one location to another keeps the columns, and only a change to or from
  // kAllLocations rebuilds them.
  SetupGrid(GetAppData()->m_companyList.GetSize() >= 2 && text == kAllLocations, FALSE);
  UpdateData(FALSE);
  Fill();
  return 1;
}

// A log-on may have brought other locations: the box and the columns
// follow, so that no location shows another's table.
void CInventoryReportDlg::FollowLocations() {
  const CStringArray& companies = GetAppData()->m_companyList;
  // The box's list is "All locations", the empty entry, then the locations.
  bool same = m_locationList.GetSize() == companies.GetSize() + 2;
  // The order counts too, since the columns follow it. The sizes match when the loop runs, so i +
  // 2 stays inside the list.
  for (INT_PTR i = 0; same && i < companies.GetSize(); ++i) same = m_locationList[i + 2] == companies[i];
  if (same) return;
  SetupLocations();
  // Forced, as the names or their number may have changed while the mode has not.
  SetupGrid(companies.GetSize() >= 2 && m_strLocation == kAllLocations, TRUE);
}

// The Tool menu's synchronisation, log-on or Data Manager may have brought
// items down, cleared them or changed the locations.
void CInventoryReportDlg::ShowStoredAgain() {
  FollowLocations();
  Fill();
}

void CInventoryReportDlg::OnDownloadProducts() {
  DownloadProductsAllCompanies(*GetAppData(), nullptr);
  // Runs before Fill, because FillAllLocations writes one figure per current location and needs a
  // column for each.
  FollowLocations();
  Fill();
}

void CInventoryReportDlg::OnClearProductData() {
  GetAppData()->ResetProductData();
  Fill();
}
