// The Chart of Accounts: the downloaded accounts in name order with their
// type and balance; a fresh download of what changed, and emptying the
// local accounts so that the next download fetches them all.
#pragma once

#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "resources/resource.h"

class CRecord;

class CChartOfAccountsDlg : public CBaseDlg {
 public:
  explicit CChartOfAccountsDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_CHART_OF_ACCOUNTS;
  static constexpr UINT kLandscapeTemplate = IDD_CHART_OF_ACCOUNTS_LANDSCAPE;
  static constexpr int kGrid = IDC_COA_GRID;
  static constexpr UINT kCmdDownload = ID_COA_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_COA_CLEAR;
  static constexpr UINT kCmdExit = ID_COA_EXIT;

  CGridCtrlEx m_grid;

  BOOL OnInitDialog() override;
  void SizeColumns();
  void LoadAccounts();
  void AddAccountRow(const CRecord& account);
  void ShowStoredAgain() override { LoadAccounts(); }

  afx_msg void OnDownload();
  afx_msg void OnClear();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// An account's name as the chart shows it: a sub-account's own name after
// three blanks, a top-level account's name as it stands.
CString ChartAccountName(const CString& fullName);
