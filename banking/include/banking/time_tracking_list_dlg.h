// The time tracking list: the stored time records of one name at a time,
// running ones counting on once a second; a running task is stopped here,
// a record shown or deleted, and the finished records uploaded.
#pragma once

#include "app/frame/list_screen_dlg.h"
#include "banking/task_clock.h"
#include "mfc/imagelist.h"
#include "resources/resource.h"
#include "store/layouts_simple_txn.h"

#include <map>

class CTimeTrackingListDlg : public CListScreenDlg {
 public:
  explicit CTimeTrackingListDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_TIME_TRACKING_LIST;
  static constexpr UINT kLandscapeTemplate = IDD_TIME_TRACKING_LIST_LANDSCAPE;
  static constexpr int kNameBox = IDC_TTL_NAME;
  static constexpr int kGrid = IDC_TTL_GRID;
  static constexpr int kDetailButton = IDC_TTL_DETAIL;
  static constexpr UINT kCmdUpload = ID_TTL_UPLOAD;
  static constexpr UINT kCmdDelete = ID_TTL_DELETE;
  static constexpr UINT kCmdStop = ID_TTL_STOP;
  static constexpr UINT kCmdExit = ID_TTL_EXIT;
  static constexpr UINT_PTR kClockTimer = 8;
  static constexpr int kRunningImage = 4;

  // Seconds from a record's LastTime to now: 0 for an empty or unreadable
  // time and for one later than now (a clock set back).
  static long long SecondsSince(const CString& lastTime);
  // A running record's worked minutes and the seconds past them, as stored:
  // its Duration and the time since its LastTime.
  static void RunningTotal(const CTimeTrackingRecord& record, long long& minutes, long long& seconds);

  void FillNameList();
  void ShowNameRecords();
  void AddTimeRow(const CTimeTrackingRecord& record);
  void UploadTimeTracking();

  CComboBox m_nameBox;
  CImageList m_images;
  int m_bSomeRowRunning = 0;
  // The running rows' clocks by record ID, started from what was stored,
  // and the clock they read.
  std::map<short, CTaskClock> m_clocks;
  CTaskClock::PFN_NOW m_pfnNow = &CTaskClock::DeviceWorkedSeconds;

  BOOL OnInitDialog() override;

  afx_msg void OnStopTimer();
  afx_msg void OnDetail();
  afx_msg void OnNameChosen();
  afx_msg void OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnTimer(UINT_PTR nIDEvent);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  CTable& Table() override;
  // The record of the row with the focus; -1 for none.
  int ChosenId() override;
  void Refill() override { FillNameList(); }
  void SizeColumns() override;
  DECLARE_MESSAGE_MAP()

 private:
  BOOL FindRecord(int row, CTimeTrackingRecord& record);
  void StartRowClock(const CTimeTrackingRecord& record);
  long long RowSeconds(int row);
  void ShowRunningDuration(int row);
  CString RowDuration(int row);
};
