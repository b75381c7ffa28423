// The time-tracking window: a stop-watch for one task (who, for which
// customer, service, payroll item and class). It is the one modeless
// screen: made once, then only shown and hidden, so that its clock goes on
// while it is hidden and while other screens run modally. Save turns the
// task into a row of the time-tracking table.
#pragma once

#include "app/controls/auto_complete_combo.h"
#include "app/frame/base_dlg.h"
#include "banking/task_clock.h"
#include "mfc/ctime.h"
#include "resources/resource.h"

class CTimeTrackingDlg : public CBaseDlg {
 public:
  explicit CTimeTrackingDlg(CWnd* pParent = nullptr);

  static constexpr UINT kPortraitTemplate = IDD_TIME_TRACKING;
  static constexpr UINT kLandscapeTemplate = IDD_TIME_TRACKING_LANDSCAPE;
  static constexpr int kDate = IDC_TT_DATE;
  static constexpr int kNameBox = IDC_TT_NAME;
  static constexpr int kJobBox = IDC_TT_JOB;
  static constexpr int kServiceBox = IDC_TT_SERVICE;
  static constexpr int kPayrollBox = IDC_TT_PAYROLL;
  static constexpr int kClassBox = IDC_TT_CLASS;
  static constexpr int kNotes = IDC_TT_NOTES;
  static constexpr int kDuration = IDC_TT_DURATION;
  static constexpr int kSeconds = IDC_TT_SECONDS;
  static constexpr int kBillable = IDC_TT_BILLABLE;
  static constexpr UINT kCmdStart = ID_TT_START;
  static constexpr UINT kCmdPause = ID_TT_PAUSE;
  static constexpr UINT kCmdStop = ID_TT_STOP;
  static constexpr UINT kCmdSave = ID_TT_SAVE;
  static constexpr UINT kCmdList = ID_TT_LIST;
  static constexpr UINT kCmdClose = ID_TT_CLOSE;
  static constexpr UINT_PTR kClockTimer = 8;
  static constexpr UINT kClockIntervalMs = 1000;

  // Made hidden, with its command bar hidden.
  BOOL Create(CWnd* pParent);
  // Stores the task; FALSE (the task stays on the window) when it could not.
  BOOL SaveTimeRecord();
  // The same at the end of the run, when the window goes whatever happens:
  // names are taken as the boxes show them.
  BOOL SaveTimeRecordAtEnd();
  // The date of a task not yet begun follows the device clock, unless the
  // user picked one: midnight or a log-on may have moved the day since.
  void FollowToday();
  // The boxes listed again from the lists as they are now (another screen
  // may have changed them while the window was hidden); what the boxes show
  // stays.
  void RefillBoxes();
  void ShowStoredAgain() override { RefillBoxes(); }
  void Hide();

  CAutoCompleteCombo m_classBox;
  CAutoCompleteCombo m_payrollBox;
  CAutoCompleteCombo m_serviceBox;
  CAutoCompleteCombo m_jobBox;
  CAutoCompleteCombo m_nameBox;
  CEdit m_durationBox;
  CStatic m_secondsLabel;
  CString m_strNotes;
  CString m_strDuration;
  int m_bBillable = 0;
  CTime m_date;
  CString m_strName;
  CString m_strJob;
  CString m_strService;
  CString m_strPayroll;
  CString m_strClass;
  CTaskClock m_clock;
  // Set by Start and Pause, cleared by Stop: the stored task's Running mark.
  int m_bTimerInUse = 0;
  // Set by Start, cleared by a Save that stored the task.
  int m_bUnsaved = 0;
  // The user changed the date for the task on the window.
  BOOL m_bDatePicked = FALSE;

  BOOL OnInitDialog() override;

  afx_msg void OnStart();
  afx_msg void OnPause();
  afx_msg void OnStop();
  afx_msg void OnSave();
  afx_msg void OnList();
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDatePicked(NMHDR* pNotify, LRESULT* pResult);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillBoxes();
  void ShowClock();
  void StopClock();
  BOOL TypedDuration(long long& seconds) const;
  BOOL TakeTypedDuration(BOOL bSay);
  BOOL TakeTaskNames();
  void TakeTaskNamesAsShown();
  BOOL StoreTask();
  void ClearTask();

  // The box's text as the clock last wrote it: an unchanged box runs on
  // from the clock's own seconds.
  CString m_strShownDuration;
};
