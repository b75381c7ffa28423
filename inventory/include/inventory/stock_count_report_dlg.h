// The Stock Count Report: the current location's counts beside the recorded
// stock, narrowed to the counted and to the differing items; from here the
// counts are uploaded as the new stock levels or deleted.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "inventory/stock_counts.h"
#include "resources/resource.h"

class CStockCountReportDlg : public CBaseDlg {
 public:
  explicit CStockCountReportDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_STOCK_COUNT_REPORT;
  static constexpr UINT kLandscapeTemplate = IDD_STOCK_COUNT_REPORT_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_STOCK_COUNT_REPORT;
  static constexpr UINT kToolbarBitmap = IDB_STOCK_COUNT_REPORT_TOOLBAR;
  static constexpr int kGrid = IDC_SCR_GRID;
  static constexpr int kOnlyCounted = IDC_SCR_ONLY_COUNTED;
  static constexpr int kOnlyDifferent = IDC_SCR_ONLY_DIFFERENT;
  static constexpr int kAccountBox = IDC_SCR_ACCOUNT;
  static constexpr UINT kCmdUpload = ID_SCR_UPLOAD;
  static constexpr UINT kCmdDelete = ID_SCR_DELETE;
  static constexpr UINT kCmdExit = ID_SCR_EXIT;

  int m_bOnlyCounted = TRUE;
  int m_bOnlyDifferent = FALSE;
  CString m_strAccount;
  CAutoCompleteCombo m_accountBox;
  CGridCtrlEx m_grid;
  CStringArray m_rowCodes;

  BOOL OnInitDialog() override;
  // Lists the counts again as the two check boxes ask.
  void Fill();

  afx_msg void OnUpload();
  afx_msg void OnDeleteCounts();
  afx_msg void OnFilterClicked();
  afx_msg void OnChangeLocation();
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void ShowStoredAgain() override;
  DECLARE_MESSAGE_MAP()

 private:
  void SizeColumns();
  void AddRow(const CString& code, int stock, int count);

  CCodeIndenter m_indenter;
};
