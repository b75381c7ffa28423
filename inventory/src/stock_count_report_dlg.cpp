// The Stock Count Report over the stock check table and the current
// location's product table.
#include "inventory/stock_count_report_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "inventory/stock_count_upload.h"
#include "mfc/ddx.h"

// Both check boxes share one handler, since Fill reads their states itself.
BEGIN_MESSAGE_MAP(CStockCountReportDlg, CBaseDlg)
  ON_COMMAND(CStockCountReportDlg::kCmdUpload, OnUpload)
  ON_COMMAND(CStockCountReportDlg::kCmdDelete, OnDeleteCounts)
  ON_COMMAND(CStockCountReportDlg::kCmdExit, OnCmdExit)
  ON_COMMAND(ID_CHANGE_LOCATION, OnChangeLocation)
  ON_BN_CLICKED(CStockCountReportDlg::kOnlyCounted, OnFilterClicked)
  ON_BN_CLICKED(CStockCountReportDlg::kOnlyDifferent, OnFilterClicked)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CStockCountReportDlg::CStockCountReportDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CStockCountReportDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kAccountBox, m_accountBox);
  DDX_Control(pDX, kGrid, m_grid);
  DDX_Check(pDX, kOnlyCounted, m_bOnlyCounted);
  DDX_Check(pDX, kOnlyDifferent, m_bOnlyDifferent);
  // The edit text as it stands: an empty box must not pick the first account.
  DDX_Text(pDX, kAccountBox, m_strAccount);
}

BOOL CStockCountReportDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  InitScreen(kToolbar, kToolbarBitmap, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({IDC_SCR_ONLY_COUNTED, IDC_SCR_ONLY_DIFFERENT, IDC_SCR_ACCOUNT_LABEL});
  m_accountBox.FillFromTableAll(&app->m_accountTable, LIST_FULLNAME);
  // SizeColumns does nothing until the grid has three columns, so they are set up first.
  SetUpListGrid(m_grid, {u"code", u"Stock", u"Count"});
  m_grid.SetEditable(FALSE);
  m_grid.SetListMode(TRUE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  SizeColumns();
  Fill();
  return TRUE;
}

void CStockCountReportDlg::SizeColumns() {
  if (m_grid.GetSafeHwnd() == nullptr || m_grid.GetColumnCount() < 3) return;
  CRect client;
  m_grid.GetClientRect(&client);
  // At a client width of 240 the code gets 240 - 88 = 152 and the two figures 40 each, which
  // leaves 8 free; the max keeps a narrow grid from a negative width.
  m_grid.SetColumnWidth(0, std::max(0, static_cast<int>(client.Width()) - 88));
  m_grid.SetColumnWidth(1, 40);
  m_grid.SetColumnWidth(2, 40);
}

void CStockCountReportDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  SizeColumns();
}

void CStockCountReportDlg::AddRow(const CString& code, int stock, int count) {
  // The full code is kept here, in the order the rows are added, because the cell holds what
  // m_indenter.Show returns for it.
  m_rowCodes.Add(code);
  const int row = m_grid.InsertRow(m_indenter.Show(code));
  CString number;
  number.Format(u"%d", stock);
  m_grid.SetItemText(row, 1, number);
  number.Format(u"%d", count);
  m_grid.SetItemText(row, 2, number);
}

// Builds the rows from one of two walks: with m_bOnlyCounted over the location's stored counts,
// looking up each item, otherwise over the product table, looking up each count.
void CStockCountReportDlg::Fill() {
  CAppData* app = GetAppData();
  UpdateData(TRUE);
  m_rowCodes.RemoveAll();
  m_indenter.Reset();
  m_grid.DeleteNonFixedRows();
  if (m_bOnlyCounted) {
    ForEachLocationCount(*app, [&](const CStockCheckRecord& row) {
      const CString code = row.GetStringValue(STOCKCHECK_CODE);
      const CProductRecord item = app->FindCompanyProduct(code, TRUE);
      // A count whose item is not in the current location's list gets no row, though the count
      // stays stored.
      if (!item.m_bValid) return;
      const short stock = item.GetShortValue(PRODUCT_INVENTORY);
      const short count = row.GetShortValue(STOCKCHECK_INVENTORY);
      if (m_bOnlyDifferent && stock == count) return;
      AddRow(code, stock, count);
    });
  } else {
    ForEachInKeyOrder(*app->GetCurrentProductTable(), LIST_FULLNAME, [&](const CRecord& item, DWORD) {
      const CString name = item.GetStringValue(LIST_FULLNAME);
      const short stock = item.GetShortValue(PRODUCT_INVENTORY);
      CStockCheckRecord row;
      if (FindStockCount(*app, name, row)) {
        const short count = row.GetShortValue(STOCKCHECK_INVENTORY);
        if (m_bOnlyDifferent && stock == count) return;
        AddRow(row.GetStringValue(STOCKCHECK_CODE), stock, count);
      } else {
        // An item without a count is shown as counted 0, so under m_bOnlyDifferent a stock of 5 is
        // listed as 5 and 0, and a stock of 0 is left out.
        if (m_bOnlyDifferent && stock == 0) return;
        AddRow(name, stock, 0);
      }
    });
  }
  m_grid.Invalidate();
}

void CStockCountReportDlg::OnFilterClicked() { Fill(); }

void CStockCountReportDlg::OnUpload() {
  UpdateData(TRUE);
  // m_bOnlyDifferent is not passed on: it narrows the rows on screen, not what is uploaded.
  // Without m_bOnlyCounted, inventory items not counted are sent as 0 where their stock is not 0
  // already.
  switch (UploadStockCounts(*GetAppData(), m_bOnlyCounted, m_strAccount)) {
    case StockCountUpload::NothingToSend:
      ::MessageBoxW(GetSafeHwnd(), u"No count differs from the recorded stock: nothing to upload.",
                    u"Stock Count Report", MB_OK | MB_ICONINFORMATION);
      return;
    case StockCountUpload::ItemsMissing:
      ::MessageBoxW(GetSafeHwnd(),
                    u"Counted items are missing from this location's item list.\r\n"
                    u"Please download the items, then upload again.",
                    u"Stock Count Report", MB_OK | MB_ICONINFORMATION);
      return;
    case StockCountUpload::LocationGone:
      ::MessageBoxW(GetSafeHwnd(),
                    u"The server no longer lists the location these counts were taken at.\r\n"
                    u"They are kept for it and were not sent.",
                    u"Stock Count Report", MB_OK | MB_ICONINFORMATION);
      // The log-on has made another location current, so the rows now shown belong to that one.
      Fill();
      return;
    // Sent and NotSent both end here. After Sent the product table holds the uploaded quantities
    // and the location's counts are deleted; after NotSent the counts are still stored.
    default:
      Fill();
      return;
  }
}

void CStockCountReportDlg::OnDeleteCounts() {
  DeleteLocationCounts(*GetAppData());
  // The noted batch id goes with the counts. If it stayed, the next upload would reuse it, and new
  // counts would go out under an id the server may have applied already.
  ForgetWaitingStockCounts(*GetAppData());
  Fill();
}

// The report refills in ShowStoredAgain, as after every Tool menu command.
void CStockCountReportDlg::OnChangeLocation() { GetAppData()->ChooseLocation(); }

// A location change, or a synchronisation whose log-on moved the handheld,
// makes another location's counts current.
void CStockCountReportDlg::ShowStoredAgain() { Fill(); }
