// The Inventory Report: the recorded stock of every inventory item, for one
// location or, with "All locations", one column per location.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "inventory/stock_counts.h"
#include "resources/resource.h"

#include <optional>
#include <vector>

class CInventoryReportDlg : public CBaseDlg {
 public:
  explicit CInventoryReportDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_INVENTORY_REPORT;
  static constexpr UINT kLandscapeTemplate = IDD_INVENTORY_REPORT_LANDSCAPE;
  static constexpr UINT kToolbar = IDT_INVENTORY_REPORT;
  // The Inventory Check screen uses this bitmap too, so a change to its images shows on both.
  static constexpr UINT kToolbarBitmap = IDB_CHECK_CUSTOMER_TOOLBAR;
  static constexpr int kGrid = IDC_IVR_GRID;
  static constexpr int kLocationBox = IDC_IVR_LOCATION;
  static constexpr UINT kCmdDownload = ID_IVR_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_IVR_CLEAR;
  static constexpr UINT kCmdExit = ID_IVR_EXIT;
  static constexpr const TCHAR* kAllLocations = u"All locations";

  CString m_strLocation;
  BOOL m_bAllLocations = FALSE;
  CAutoCompleteCombo m_locationBox;
  CGridCtrlEx m_grid;
  // The grid's text cannot identify an item, because CCodeIndenter may show "Parts:Bolts" as just
  // "Bolts" after three blanks.
  CStringArray m_rowCodes;

  BOOL OnInitDialog() override;
  void Fill();
  // FALSE, with a message, when the box shows a name it does not list.
  BOOL TakeChosenLocation();

  afx_msg void OnDownloadProducts();
  afx_msg void OnClearProductData();
  // WM_SIZE can arrive before OnInitDialog has run, when the controls may not exist yet.
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // Message handlers for custom window messages need exactly this signature, even where the
  // parameters go unused.
  afx_msg LRESULT OnLocationChosen(WPARAM wParam, LPARAM lParam);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void ShowStoredAgain() override;
  DECLARE_MESSAGE_MAP()

 private:
  void SetupLocations();
  void FollowLocations();
  void SetupGrid(BOOL bAllLocations, BOOL bForced);
  void SizeColumns();
  // An empty optional is distinct from 0, so a missing figure need not look like an item that is
  // out of stock.
  void AddRow(const CString& code, const std::vector<std::optional<short>>& stocks);
  void FillAllLocations();

  CStringArray m_locationList;
  // Remembers the parent from row to row, so the order of the rows decides what is indented.
  // Without a Reset before a new listing, its first row could be indented under the last parent of
  // the old one.
  CCodeIndenter m_indenter;
};
