// The weekly time sheet: one name's time records of one week, Monday to
// Sunday, one line per customer, service, payroll item and notes, one
// column per day; a tapped line shows its details and its week's total.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/controls/grid_ctrl_ex.h"
#include "app/frame/base_dlg.h"
#include "mfc/ctime.h"
#include "resources/resource.h"
#include "store/layouts_simple_txn.h"

#include <vector>

class CWeeklyTimesheetDlg : public CBaseDlg {
 public:
  explicit CWeeklyTimesheetDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_WEEKLY_TIMESHEET;
  static constexpr UINT kLandscapeTemplate = IDD_WEEKLY_TIMESHEET_LANDSCAPE;
  static constexpr int kNameBox = IDC_WTS_NAME;
  static constexpr int kGrid = IDC_WTS_GRID;
  static constexpr int kWeekText = IDC_WTS_WEEK;
  static constexpr int kCustomer = IDC_WTS_CUSTOMER;
  static constexpr int kService = IDC_WTS_SERVICE;
  static constexpr int kClass = IDC_WTS_CLASS;
  static constexpr int kTotal = IDC_WTS_TOTAL;
  static constexpr int kDate = IDC_WTS_DATE;
  static constexpr int kNotes = IDC_WTS_NOTES;
  static constexpr UINT kCmdDownload = ID_WTS_DOWNLOAD;
  static constexpr UINT kCmdClear = ID_WTS_CLEAR;
  static constexpr UINT kCmdExit = ID_WTS_EXIT;

  // The Monday of the date's week, at noon: days are counted on the
  // calendar, so a change to or from summer time moves no day.
  static CTime WeekStart(CTime date);
  static CTime AddDays(CTime noon, int nDays);

  void OnDateChange();
  void LoadWeek();

  CAutoCompleteCombo m_nameBox;
  CGridCtrlEx m_grid;
  CString m_strCustomer;
  CString m_strService;
  CString m_strClass;
  CString m_strTotal;
  CTime m_date;
  CString m_strNotes;
  CString m_strWeekText;
  CString m_strName;
  CTime m_weekStart;
  CTime m_weekEnd;
  std::vector<CTimeTrackingRecord> m_weekRecords;
  std::vector<CString> m_lineKeys;

  BOOL OnInitDialog() override;
  void ShowStoredAgain() override;

  afx_msg void OnDownloadTimeSheets();
  afx_msg void OnRecreateTable();
  afx_msg void OnDateTimeChange(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg LRESULT OnNameChosen(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillNameBox();
  void SetColumnWidths();
  void ShowLine(int row);
};
