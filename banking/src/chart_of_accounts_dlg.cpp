#include "banking/chart_of_accounts_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/server_commands.h"
#include "app/settings_store.h"
#include "app/table_walk.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "server/list_download_marks.h"
#include "server/sync_jobs.h"

#include <cmath>

namespace {

// The smallest balance the chart shows, either side of zero.
constexpr double kShownBalanceFrom = 0.001;

}  // namespace

BEGIN_MESSAGE_MAP(CChartOfAccountsDlg, CBaseDlg)
  ON_COMMAND(CChartOfAccountsDlg::kCmdExit, OnCmdExit)
  ON_WM_SIZE()
  ON_COMMAND(CChartOfAccountsDlg::kCmdDownload, OnDownload)
  ON_COMMAND(CChartOfAccountsDlg::kCmdClear, OnClear)
END_MESSAGE_MAP()

CString ChartAccountName(const CString& fullName) {
  CString shown = fullName;
  for (int colon = shown.Find(u':'); colon >= 0; colon = shown.Find(u':'))
    shown = u"   " + shown.Mid(colon + 1);
  return shown;
}

CChartOfAccountsDlg::CChartOfAccountsDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CChartOfAccountsDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL CChartOfAccountsDlg::OnInitDialog() {
  InitScreen(IDT_CHART_OF_ACCOUNTS, IDB_CHART_OF_ACCOUNTS_TOOLBAR, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  SetUpListGrid(m_grid, {u"Name", u"Type", u"Balance"});
  SetListSelection(m_grid);
  SizeColumns();
  LoadAccounts();
  return TRUE;
}

void CChartOfAccountsDlg::SizeColumns() { SizeListColumns(m_grid, {0, 70, 75}, 0, 159); }

void CChartOfAccountsDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  SizeColumns();
}

void CChartOfAccountsDlg::LoadAccounts() {
  m_grid.SetRowCount(1);
  ForEachInKeyOrder(GetAppData()->m_accountTable, LIST_FULLNAME,
                    [&](const CRecord& account, DWORD) { AddAccountRow(account); });
  m_grid.Refresh();
}

void CChartOfAccountsDlg::AddAccountRow(const CRecord& account) {
  const int row = m_grid.InsertRow(ChartAccountName(account.GetStringValue(LIST_FULLNAME)));
  m_grid.SetItemText(row, 1, account.GetStringValue(ACCOUNT_TYPE));
  // A balance shows with its sign, as an overdrawn account or a card's debt
  // matters most of all; an absent one, or one nearer zero than 0.001, leaves
  // the cell empty rather than "0.00" or "-0.00".
  const CField* balance = account.FindField(ACCOUNT_BALANCE);
  if (balance != nullptr && std::fabs(balance->m_dValue) >= kShownBalanceFrom)
    m_grid.SetItemText(row, 2, account.FormatValue(ACCOUNT_BALANCE, 2));
  for (int col = 0; col < 3; ++col) m_grid.SetItemEditStyle(row, col, ES_READONLY);
}

void CChartOfAccountsDlg::OnDownload() {
  if (SyncDownloadAccounts(*GetAppData(), nullptr)) LoadAccounts();
}

void CChartOfAccountsDlg::OnClear() {
  CWaitCursor wait;
  CAppData* app = GetAppData();
  app->m_accountTable.Delete();
  if (app->m_accountTable.Create()) app->m_accountTable.Open(0);
  app->m_depositAccountNames.RemoveAll();
  app->m_bankAccountNames.RemoveAll();
  app->m_creditCardAccountNames.RemoveAll();
  // An integer 0 where a download keeps a name: read as a name it is no
  // value, so the next download starts from the first account.
  CSettingsStore::WriteInt(u"download", ListDownloadMarkName(u"", CMD_LIST_ACCOUNTS), 0);
  LoadAccounts();
}
