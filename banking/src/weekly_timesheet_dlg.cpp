// The weekly time sheet over the time-tracking table; it only reads it,
// but for its command that empties it.
#include "banking/weekly_timesheet_dlg.h"

#include "app/appdata.h"
#include "app/controls/box_refill.h"
#include "app/settings_store.h"
#include "banking/duration_text.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "server/sync_jobs.h"

#include <algorithm>
#include <map>
#include <utility>

// Shows one name's recorded time for a week, Monday to Sunday, one grid row per line of work.
// OnDateChange derives the week from m_date, writes the headings and calls LoadWeek, which picks
// the matching records into m_weekRecords and sums them into cells. Each row's item data holds the
// index of its first record in column 0 and its week's minutes in column 1, and ShowLine reads
// both to fill the fields below the grid. Rows and m_weekRecords are therefore rebuilt together. A
// new name or a download goes straight to LoadWeek, as the week stays the same.
BEGIN_MESSAGE_MAP(CWeeklyTimesheetDlg, CBaseDlg)
  ON_COMMAND(CWeeklyTimesheetDlg::kCmdDownload, OnDownloadTimeSheets)
  ON_COMMAND(CWeeklyTimesheetDlg::kCmdClear, OnRecreateTable)
  ON_COMMAND(CWeeklyTimesheetDlg::kCmdExit, OnCmdExit)
  ON_NOTIFY(DTN_DATETIMECHANGE, CWeeklyTimesheetDlg::kDate, OnDateTimeChange)
  ON_NOTIFY(GVN_SELCHANGED, CWeeklyTimesheetDlg::kGrid, OnGridSelChanged)
  ON_MESSAGE(UWM_SELECTION_DONE, OnNameChosen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kDays = 7;
constexpr int kColumnWidth = 42;

// The day part of a stored date: a downloaded one may carry a time.
CString DayText(const CString& date) { return date.Left(10); }

}  // namespace

CWeeklyTimesheetDlg::CWeeklyTimesheetDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  // Set before the first data exchange, so the date control starts on the current day.
  m_date = GetAppData()->CurrentTime();
}

void CWeeklyTimesheetDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
  DDX_Text(pDX, kCustomer, m_strCustomer);
  DDX_Text(pDX, kService, m_strService);
  DDX_Text(pDX, kClass, m_strClass);
  DDX_Text(pDX, kTotal, m_strTotal);
  DDX_DateTimeCtrl(pDX, kDate, m_date);
  DDX_Text(pDX, kNotes, m_strNotes);
  DDX_Text(pDX, kWeekText, m_strWeekText);
  DDX_CBString(pDX, kNameBox, m_strName);
  DDX_Control(pDX, kGrid, m_grid);
}

BOOL CWeeklyTimesheetDlg::OnInitDialog() {
  InitScreen(IDT_WEEKLY_TIMESHEET, IDB_CHECK_CUSTOMER_TOOLBAR, kCmdExit, kPortraitTemplate, kLandscapeTemplate);
  RegisterLabels({1063u, 1151u, 1116u, 1118u, 1119u, 1120u, 1121u});
  SetUpListGrid(m_grid, {u"M", u"Tu", u"W", u"Th", u"F", u"Sa", u"Su"});
  m_grid.SetListMode(TRUE);
  FillNameBox();
  // The groups are added with headings, so the selection starts at the second entry rather than
  // the first.
  if (m_nameBox.GetCount() > 1) m_nameBox.SetCurSel(1);
  OnDateChange();
  SetColumnWidths();
  return TRUE;
}

void CWeeklyTimesheetDlg::FillNameBox() {
  CAppData* app = GetAppData();
  const struct {
    CStringArray* names;
    LPCTSTR heading;
  } groups[] = {{app->GetVendorNameList(), u"Vendor"},
                {app->GetEmployeeNameList(), u"Employee"},
                {app->GetOtherNameList(), u"Other Name"}};
  m_nameBox.ResetContent();
  // A list that is null or empty is left out together with its heading.
  for (const auto& group : groups)
    if (group.names != nullptr && group.names->GetSize() > 0) m_nameBox.SetItemsWithHeading(group.names, group.heading);
}

// A run from the Tool menu may have brought the week's time down, or the
// Data Manager emptied the records: the sheet shows them as held now.
void CWeeklyTimesheetDlg::ShowStoredAgain() {
  // The names are refilled first, because LoadWeek reads the chosen name back from the box.
  RefillKeepingTexts({&m_nameBox}, [this] { FillNameBox(); });
  LoadWeek();
}

void CWeeklyTimesheetDlg::SetColumnWidths() {
  // A size message can arrive before the grid has its window or its columns; there is nothing to
  // set then.
  if (m_grid.GetSafeHwnd() == nullptr || m_grid.GetColumnCount() < kDays) return;
  for (int col = 0; col < kDays; ++col) m_grid.SetColumnWidth(col, kColumnWidth);
}

void CWeeklyTimesheetDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  SetColumnWidths();
}

// Expects a time at noon and sets the result to noon again. Where a clock change makes a day 23 or
// 25 hours long, adding 86400 seconds lands at 13:00 or 11:00, still on the right day; from
// midnight it could slip into the day before.
CTime CWeeklyTimesheetDlg::AddDays(CTime noon, int nDays) {
  const CTime moved(noon.GetTime() + static_cast<time_t>(nDays) * 86400);
  return CTime(moved.GetYear(), moved.GetMonth(), moved.GetDay(), 12, 0, 0);
}

CTime CWeeklyTimesheetDlg::WeekStart(CTime date) {
  const CTime noon(date.GetYear(), date.GetMonth(), date.GetDay(), 12, 0, 0);
  const int weekday = noon.GetDayOfWeek() - 1;  // 0 Sunday
  // Counts back to Monday: a Wednesday (3) moves by -2, a Monday (1) by 0, and a Sunday (0) by -6,
  // as it closes the week instead of opening one.
  return AddDays(noon, weekday == 0 ? -6 : 1 - weekday);
}

void CWeeklyTimesheetDlg::OnDateChange() {
  CAppData* app = GetAppData();
  m_weekStart = WeekStart(m_date);
  m_weekEnd = AddDays(m_weekStart, kDays - 1);
  m_strWeekText.Format(u"Week of %s to %s", static_cast<LPCTSTR>(app->TodayDateText(m_weekStart)),
                       static_cast<LPCTSTR>(app->TodayDateText(m_weekEnd)));
  // The control gets the text before LoadWeek runs, since the UpdateData(TRUE) there reads the
  // member back from the control.
  SetDlgItemText(kWeekText, m_strWeekText);
  static const LPCTSTR kHeads[kDays] = {u"M %d", u"TU %d", u"W %d", u"Th %d", u"F %d", u"Sa %d", u"Su %d"};
  for (int col = 0; col < kDays; ++col) {
    CString head;
    head.Format(kHeads[col], AddDays(m_weekStart, col).GetDay());
    m_grid.SetItemText(0, col, head);
  }
  m_grid.Invalidate();
  LoadWeek();
}

void CWeeklyTimesheetDlg::LoadWeek() {
  CAppData* app = GetAppData();
  // Brings in the name as it now stands in the box; the filter below compares with m_strName.
  UpdateData(TRUE);
  m_grid.SetRowCount(1);
  m_lineKeys.clear();
  m_weekRecords.clear();
  const CString from = app->TodayDateText(m_weekStart), to = app->TodayDateText(m_weekEnd);
  ForEachInKeyOrder(app->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
    if (record.GetStringValue(TIME_ENTITY).CompareNoCase(m_strName) != 0) return;
    const CString day = DayText(record.GetStringValue(TIME_DATE));
    // The days are compared as text, so the stored dates and TodayDateText must share a format
    // whose text order is date order. Both ends of the week belong to it.
    if (day.Compare(from) < 0 || day.Compare(to) > 0) return;
    CTimeTrackingRecord copy;
    static_cast<CRecord&>(copy) = record;
    m_weekRecords.push_back(copy);
  });
  // The stable sort keeps records of one customer in TIME_ID order, so the rows come out in the
  // same order on each load.
  std::stable_sort(m_weekRecords.begin(), m_weekRecords.end(),
                   [](const CTimeTrackingRecord& a, const CTimeTrackingRecord& b) {
                     return a.GetStringValue(TIME_CUSTOMER).Compare(b.GetStringValue(TIME_CUSTOMER)) < 0;
                   });
  std::map<std::pair<int, int>, long long> dayTotals;  // minutes by line and day
  for (size_t i = 0; i < m_weekRecords.size(); ++i) {
    const CTimeTrackingRecord& record = m_weekRecords[i];
    // Records share a row only if customer, service, payroll item and notes all agree; the same
    // work with another note gets a row of its own.
    const CString key = record.GetStringValue(TIME_CUSTOMER) + u"|" + record.GetStringValue(TIME_SERVICE) + u"|" +
                        record.GetStringValue(TIME_PAYROLL) + u"|" + record.GetStringValue(TIME_NOTES);
    const auto found = std::find(m_lineKeys.begin(), m_lineKeys.end(), key);
    // m_lineKeys runs parallel to the grid rows, shifted by one for the heading: the key at index
    // 0 belongs to row 1.
    int row = static_cast<int>(found - m_lineKeys.begin()) + 1;
    if (found == m_lineKeys.end()) {
      row = m_grid.InsertRow(u"");
      m_lineKeys.push_back(key);
      m_grid.SetItemData(row, 0, static_cast<LPARAM>(i));
      m_grid.SetItemData(row, 1, 0);
      for (int col = 0; col < kDays; ++col) m_grid.SetItemEditStyle(row, col, ES_READONLY);
    }
    const CTime date = app->ParseDateText(DayText(record.GetStringValue(TIME_DATE)));
    // GetDayOfWeek counts from Sunday as 1, so Monday gives (2 + 5) % 7 = 0 and Sunday (1 + 5) % 7
    // = 6.
    const int col = (date.GetDayOfWeek() + 5) % kDays;  // Monday first
    // Two records of a line on one day show their sum, counted apart from
    // the cell's text: the longest durations add up beyond what one reads as.
    const long long minutes = app->ParseTimeText(record.GetStringValue(TIME_DURATION));
    // A day not met before starts at 0. Records of 90 and 45 minutes on one day leave 135 in the
    // cell, and both also go into the row's week total.
    const long long dayMinutes = (dayTotals[{row, col}] += minutes);
    m_grid.SetItemText(row, col, MinutesText(dayMinutes));
    m_grid.SetItemData(row, 1, m_grid.GetItemData(row, 1) + minutes);
  }
  m_grid.Refresh();
  if (!m_weekRecords.empty()) {
    m_grid.SetFocusCell(1, 0);
    ShowLine(1);
  } else {
    // Nothing of a line no longer on the sheet stays shown.
    m_strCustomer.Empty();
    m_strService.Empty();
    m_strClass.Empty();
    m_strNotes.Empty();
    m_strTotal.Empty();
    UpdateData(FALSE);
  }
}

void CWeeklyTimesheetDlg::ShowLine(int row) {
  if (row < 1 || row >= m_grid.GetRowCount()) return;
  const size_t index = static_cast<size_t>(m_grid.GetItemData(row, 0));
  // Guards the record list against an index that no longer fits it.
  if (index >= m_weekRecords.size()) return;
  const CTimeTrackingRecord& record = m_weekRecords[index];
  m_strCustomer = record.GetStringValue(TIME_CUSTOMER);
  m_strService = record.GetStringValue(TIME_SERVICE);
  m_strClass = record.GetStringValue(TIME_CLASS);
  m_strNotes = record.GetStringValue(TIME_NOTES);
  const LPARAM total = m_grid.GetItemData(row, 1);
  m_strTotal = MinutesText(static_cast<long long>(total));
  UpdateData(FALSE);
}

void CWeeklyTimesheetDlg::OnGridSelChanged(NMHDR*, LRESULT*) { ShowLine(m_grid.GetFocusCell().row); }

void CWeeklyTimesheetDlg::OnDateTimeChange(NMHDR*, LRESULT* pResult) {
  // The new date must reach m_date first, because OnDateChange works from the member.
  UpdateData(TRUE);
  OnDateChange();
  if (pResult != nullptr) *pResult = 0;
}

LRESULT CWeeklyTimesheetDlg::OnNameChosen(WPARAM wParam, LPARAM lParam) {
  // The text is taken before the tests, so this happens for messages that are otherwise ignored
  // too.
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  if (LOWORD(lParam) == kNameBox) {
    m_nameBox.ShowText(text);
    // The week's first line shows with the members, which selects the
    // whole name: a name being typed keeps its caret and completion.
    const DWORD typed = m_nameBox.GetEditSel();
    LoadWeek();
    m_nameBox.SetEditSel(LOWORD(typed), HIWORD(typed));
  }
  return 1;
}

void CWeeklyTimesheetDlg::OnDownloadTimeSheets() {
  if (SyncDownloadTimeSheets(*GetAppData(), nullptr)) LoadWeek();
}

void CWeeklyTimesheetDlg::OnRecreateTable() {
  CAppData* app = GetAppData();
  CTimeTrackingTable& table = app->m_timeTrackingTable;
  // Only what the server has and what no clock is counting goes: a record
  // not sent yet, or still running, exists nowhere else.
  std::vector<short> sent;
  // The ids are gathered first and deleted afterwards, so the table does not change under the
  // walk.
  ForEachInKeyOrder(table, TIME_ID, [&](const CRecord& record, DWORD) {
    if (record.GetBoolValue(TIME_UPLOADED) && !record.GetBoolValue(TIME_RUNNING))
      sent.push_back(record.GetShortValue(TIME_ID));
  });
  for (short id : sent) table.DeleteWhereShort(TIME_ID, id);
  // The table is made anew only when no row was kept; otherwise that would take the unsent and
  // running records with it.
  if (table.HasRows() == 0) app->RecreateTable(table);
  // Both the general entry and the one of each company go, even when some records were kept.
  CSettingsStore::DeleteEntry(u"download", u"TimeTrackingTo");
  for (int i = 0; i < app->m_companyList.GetSize(); ++i)
    CSettingsStore::DeleteEntry(u"download", CString(u"TimeTrackingTo") + app->m_companyList[i]);
  LoadWeek();
}
