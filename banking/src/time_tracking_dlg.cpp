// The time-tracking window. Its clock reads the device clock at each tick
// of timer 8, so a tick lost while the device sleeps is no time lost.
#include "banking/time_tracking_dlg.h"

#include "app/appdata.h"
#include "app/controls/box_refill.h"
#include "app/controls/listed_name.h"
#include "banking/duration_text.h"
#include "banking/time_tracking_list_dlg.h"
#include "mfc/ddx.h"
#include "store/layouts_simple_txn.h"

BEGIN_MESSAGE_MAP(CTimeTrackingDlg, CBaseDlg)
  ON_COMMAND(CTimeTrackingDlg::kCmdStart, OnStart)
  ON_COMMAND(CTimeTrackingDlg::kCmdPause, OnPause)
  ON_COMMAND(CTimeTrackingDlg::kCmdStop, OnStop)
  ON_COMMAND(CTimeTrackingDlg::kCmdSave, OnSave)
  ON_COMMAND(CTimeTrackingDlg::kCmdList, OnList)
  ON_COMMAND(CTimeTrackingDlg::kCmdClose, OnClose)
  ON_WM_CLOSE()
  ON_WM_TIMER()
  ON_NOTIFY(DTN_DATETIMECHANGE, CTimeTrackingDlg::kDate, OnDatePicked)
END_MESSAGE_MAP()

namespace {

bool StartsWithDigit(const CString& text) { return !text.IsEmpty() && text[0] >= u'0' && text[0] <= u'9'; }

}  // namespace

CTimeTrackingDlg::CTimeTrackingDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  m_date = GetAppData()->CurrentTime();
}

BOOL CTimeTrackingDlg::Create(CWnd* pParent) {
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  return CreateModeless(pParent);
}

void CTimeTrackingDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kClassBox, m_classBox);
  DDX_Control(pDX, kPayrollBox, m_payrollBox);
  DDX_Control(pDX, kServiceBox, m_serviceBox);
  DDX_Control(pDX, kJobBox, m_jobBox);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Control(pDX, kDuration, m_durationBox);
  DDX_Control(pDX, kSeconds, m_secondsLabel);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kDuration, m_strDuration);
  DDX_Check(pDX, kBillable, m_bBillable);
  DDX_DateTimeCtrl(pDX, kDate, m_date);
  // The five names are taken from their boxes by TakeTaskNames alone.
}

BOOL CTimeTrackingDlg::OnInitDialog() {
  m_nMenuBarId = GetAppData()->GetToolMenuId();
  m_nToolbarId = IDT_TIME_TRACKING;
  m_nRightButtonId = kCmdList;
  SetToolbarBitmap(IDB_TIME_TRACKING_TOOLBAR);
  CBaseDlg::OnInitDialog();
  RegisterLabels({1116u, 1117u, 1118u, 1120u, 1121u, 1119u, 1122u, 1124u, 1079u, 1135u});
  m_skin.SetControlImage(this, IDC_TT_PICTURE, IDB_TIME_CLOCK);
  FillBoxes();
  ShowClock();
  return TRUE;
}

void CTimeTrackingDlg::FillBoxes() {
  CAppData* app = GetAppData();
  m_jobBox.SetItems(app->GetCustomerNameList());
  m_serviceBox.SetItems(app->GetServiceItemList());
  m_nameBox.ResetContent();
  m_nameBox.SetItemsWithHeading(app->GetVendorNameList(), u"Vendor");
  m_nameBox.SetItemsWithHeading(app->GetEmployeeNameList(), u"Employee");
  m_nameBox.SetItemsWithHeading(app->GetOtherNameList(), u"Other Name");
  m_classBox.FillFromTableAll(&app->m_classTable, LIST_FULLNAME);
  m_payrollBox.FillFromTableAll(&app->m_payrollItemTable, LIST_FULLNAME);
}

void CTimeTrackingDlg::RefillBoxes() {
  RefillKeepingTexts({&m_nameBox, &m_jobBox, &m_serviceBox, &m_payrollBox, &m_classBox}, [this] { FillBoxes(); });
}

void CTimeTrackingDlg::ShowClock() {
  const long long total = m_clock.Seconds();
  m_strShownDuration = MinutesText(total / 60);
  m_durationBox.SetWindowText(m_strShownDuration);
  CString seconds;
  seconds.Format(u"%02lld", total % 60);
  m_secondsLabel.SetWindowText(seconds);
}

void CTimeTrackingDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kClockTimer) ShowClock();
  Default();
}

void CTimeTrackingDlg::OnDatePicked(NMHDR*, LRESULT* pResult) {
  m_bDatePicked = TRUE;
  if (pResult != nullptr) *pResult = 0;
}

// Only the picker is written: the other controls may hold what the user
// typed and the members not yet.
void CTimeTrackingDlg::FollowToday() {
  if (m_bUnsaved || m_bDatePicked) return;
  m_date = GetAppData()->CurrentTime();
  SYSTEMTIME day{};
  if (GetSafeHwnd() != nullptr && m_date.GetAsSystemTime(day))
    ::SendMessageW(::GetDlgItem(GetSafeHwnd(), kDate), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
}

// The box's "h:mm" in seconds, read as the program reads every duration;
// FALSE for a text that holds no hours and minutes.
BOOL CTimeTrackingDlg::TypedDuration(long long& seconds) const {
  CString text = m_strDuration;
  text.Trim();
  const int colon = text.Find(u':');
  if (colon <= 0 || !StartsWithDigit(text) || !StartsWithDigit(text.Mid(colon + 1))) return FALSE;
  seconds = static_cast<long long>(GetAppData()->ParseTimeToMinutes(text)) * 60;
  return TRUE;
}

// A duration typed into the box while the clock stands becomes the clock's,
// with the seconds it had; a box the user left alone keeps the clock as it
// is, seconds and all. A text that reads as no duration is said when bSay
// is set (FALSE, the clock kept), else left for the clock's own.
BOOL CTimeTrackingDlg::TakeTypedDuration(BOOL bSay) {
  if (m_clock.IsRunning()) return TRUE;
  UpdateData(TRUE);
  if (m_strDuration == m_strShownDuration) return TRUE;
  long long typed = 0;
  if (!TypedDuration(typed)) {
    if (!bSay) return TRUE;
    ::MessageBoxW(GetSafeHwnd(), u"Please enter the time as hours and minutes, such as 1:30.", u"Time Tracking",
                  MB_OK | MB_ICONEXCLAMATION);
    m_durationBox.SetFocus();
    return FALSE;
  }
  m_clock.Set(typed + m_clock.Seconds() % 60);
  return TRUE;
}

void CTimeTrackingDlg::OnStart() {
  if (!TakeTypedDuration(TRUE)) return;
  // A new task belongs to the day it starts on.
  FollowToday();
  m_durationBox.EnableWindow(FALSE);
  m_clock.Start(m_clock.Seconds());
  ShowClock();
  m_bTimerInUse = 1;
  m_bUnsaved = 1;
  SetTimer(kClockTimer, kClockIntervalMs);
}

void CTimeTrackingDlg::StopClock() {
  KillTimer(kClockTimer);
  m_clock.Stop();
  m_durationBox.EnableWindow(TRUE);
}

void CTimeTrackingDlg::OnPause() {
  StopClock();
  m_bTimerInUse = 1;
  ShowClock();
}

void CTimeTrackingDlg::OnStop() {
  StopClock();
  m_bTimerInUse = 0;
  // The time up to this moment stays; only the seconds are dropped.
  m_clock.Set(m_clock.Seconds() / 60 * 60);
  ShowClock();
  m_secondsLabel.SetWindowText(u"");
}

void CTimeTrackingDlg::OnSave() { SaveTimeRecord(); }

// Each box names a record only by one of its own names.
BOOL CTimeTrackingDlg::TakeTaskNames() {
  return TakeListedName(*this, m_nameBox, m_strName, u"Name") && TakeListedName(*this, m_jobBox, m_strJob, u"Job") &&
         TakeListedName(*this, m_serviceBox, m_strService, u"Service") &&
         TakeListedName(*this, m_payrollBox, m_strPayroll, u"Payroll") &&
         TakeListedName(*this, m_classBox, m_strClass, u"Class");
}

// The window cannot stay at the end of the run for a name to be chosen
// again, so a name no list holds is kept as typed rather than the worked
// time thrown away; its upload tells if the server does not know it.
void CTimeTrackingDlg::TakeTaskNamesAsShown() {
  const struct {
    CAutoCompleteCombo* box;
    CString* name;
  } boxes[] = {{&m_nameBox, &m_strName},
               {&m_jobBox, &m_strJob},
               {&m_serviceBox, &m_strService},
               {&m_payrollBox, &m_strPayroll},
               {&m_classBox, &m_strClass}};
  for (const auto& [box, name] : boxes) {
    CString shown;
    box->GetWindowText(shown);
    if (!TakeMatchingListedName(*box, shown, *name)) *name = shown;
  }
}

BOOL CTimeTrackingDlg::SaveTimeRecordAtEnd() {
  TakeTaskNamesAsShown();
  TakeTypedDuration(FALSE);
  return StoreTask();
}

BOOL CTimeTrackingDlg::SaveTimeRecord() {
  // A name refused keeps the task here, its clock going on; the time saved
  // is the one the box shows.
  return TakeTaskNames() && TakeTypedDuration(TRUE) && StoreTask();
}

BOOL CTimeTrackingDlg::StoreTask() {
  CAppData* app = GetAppData();
  const BOOL bWasRunning = m_clock.IsRunning();
  const int bRunning = m_bTimerInUse;
  const CTime now = app->CurrentTime();
  KillTimer(kClockTimer);
  // The clock runs on until the task is stored: a save refused after
  // waiting out a synchronisation's write costs the task no time.
  const long long total = m_clock.Seconds();
  FollowToday();
  UpdateData(TRUE);

  CTimeTrackingRecord record;
  record.ClearValues();
  record.SetShortById(TIME_ID, static_cast<short>(app->NextTransactionId()));
  record.SetStringById(TIME_ENTITY, m_strName);
  record.SetBoolById(TIME_RUNNING, bRunning);
  record.SetStringById(TIME_TXN_ID, u"");
  record.SetStringById(TIME_DATE, app->TodayDateText(m_date));
  record.SetStringById(TIME_CUSTOMER, m_strJob);
  record.SetStringById(TIME_SERVICE, m_strService);
  record.SetStringById(TIME_RATE, u"");
  record.SetStringById(TIME_DURATION, MinutesText(total / 60));
  record.SetStringById(TIME_CLASS, m_strClass);
  record.SetStringById(TIME_PAYROLL, m_strPayroll);
  record.SetStringById(TIME_NOTES, m_strNotes);
  record.SetBoolById(TIME_BILLABLE, m_bBillable);
  record.SetBoolById(TIME_BILLED, FALSE);
  record.SetBoolById(TIME_UPLOADED, FALSE);
  // A paused task stays in use but counts no time until it runs again. A
  // running one counts on from the moment its clock passed the minute the
  // Duration holds: the seconds it had are not dropped.
  const CTime countedFrom(now.GetTime() - total % 60);
  record.SetStringById(TIME_LAST_TIME, bWasRunning ? app->DateTimeIsoText(countedFrom) : CString());
  record.m_bValid = TRUE;

  if (!app->m_timeTrackingTable.AddRecord(&record)) {
    // Nothing is lost: the task stays as it was, its clock going on.
    const BOOL bBusy = GetLastError() == ERROR_SHARING_VIOLATION;
    if (bWasRunning) SetTimer(kClockTimer, kClockIntervalMs);
    ::MessageBoxW(GetSafeHwnd(),
                  bBusy ? u"A synchronisation is writing the time records. The time task stays here; save it again "
                          u"when the synchronisation ends."
                        : u"The time task could not be saved. It stays here; try again.",
                  u"Time Tracking", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_bUnsaved = 0;
  m_bTimerInUse = 0;
  ClearTask();
  Hide();
  return TRUE;
}

// After a save the next task starts from nothing.
void CTimeTrackingDlg::ClearTask() {
  m_strName.Empty();
  m_strJob.Empty();
  m_strService.Empty();
  m_strPayroll.Empty();
  m_strClass.Empty();
  m_strNotes.Empty();
  m_bDatePicked = FALSE;
  m_clock.Set(0);
  for (CAutoCompleteCombo* box : {&m_nameBox, &m_jobBox, &m_serviceBox, &m_payrollBox, &m_classBox}) {
    box->SetCurSel(-1);
    box->SetWindowText(u"");
  }
  UpdateData(FALSE);
  ShowClock();
  m_secondsLabel.SetWindowText(u"");
  m_durationBox.EnableWindow(TRUE);
}

void CTimeTrackingDlg::Hide() {
  ShowWindow(SW_HIDE);
  ShowCommandBar(FALSE);
}

// Hides the window; the clock goes on.
void CTimeTrackingDlg::OnClose() {
  if (m_bUnsaved) {
    const int answer = ::MessageBoxW(GetSafeHwnd(), u"Time task not saved. Save it?", u"Time Tracking",
                                     MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      SaveTimeRecord();
      return;
    }
  }
  Hide();
}

// The list opens whatever the answer to the question was.
void CTimeTrackingDlg::OnList() {
  OnClose();
  CTimeTrackingListDlg list(nullptr);
  list.DoModal();
}
