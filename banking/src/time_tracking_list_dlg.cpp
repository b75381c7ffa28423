// The time tracking list over the time-tracking table. Running records are
// counted on from their stored Duration and LastTime by a task clock, the
// one the time tracking window counts with: a setting of the device clock
// (log-on sets it) is no time worked.
#include "banking/time_tracking_list_dlg.h"

#include "app/appdata.h"
#include "banking/duration_text.h"
#include "gridctrl/GridNotify.h"
#include "mfc/ddx.h"
#include "app/controls/list_grid.h"
#include "app/table_walk.h"
#include "store/document_status.h"

// Shows the time records of one chosen name in a grid and keeps the running ones counting.
// FillNameList gathers the names from the table, ShowNameRecords rebuilds the rows for the
// selected name, and AddTimeRow gives a running record its clock in m_clocks. A row carries its
// state as item data: the record id in column 0, the running flag in column 1 and the running
// minutes in column 2. OnTimer redraws the running durations from the clocks, and OnStopTimer
// writes the final time back to the table.
BEGIN_MESSAGE_MAP(CTimeTrackingListDlg, CListScreenDlg)
  ON_COMMAND(CTimeTrackingListDlg::kCmdUpload, UploadTimeTracking)
  ON_COMMAND(CTimeTrackingListDlg::kCmdDelete, OnDelete)
  ON_COMMAND(CTimeTrackingListDlg::kCmdStop, OnStopTimer)
  ON_COMMAND(CTimeTrackingListDlg::kCmdExit, OnCmdExit)
  ON_BN_CLICKED(CTimeTrackingListDlg::kDetailButton, OnDetail)
  ON_CBN_SELENDOK(CTimeTrackingListDlg::kNameBox, OnNameChosen)
  ON_NOTIFY(GVN_SELCHANGED, CTimeTrackingListDlg::kGrid, OnGridSelChanged)
  ON_WM_TIMER()
END_MESSAGE_MAP()

// Time records upload their own way (finished ones only) and have no
// status word but the one of a lost answer.
CTimeTrackingListDlg::CTimeTrackingListDlg(CWnd* pParent)
    : CListScreenDlg({.nPortrait = kPortraitTemplate, .nLandscape = kLandscapeTemplate,
                      .nToolbar = IDT_TIME_TRACKING_LIST, .nToolbarBitmap = IDB_TIME_TRACKING_LIST_TOOLBAR,
                      .nExitCommand = kCmdExit, .nGrid = kGrid, .nDetailButton = kDetailButton,
                      .nPicture = IDC_TTL_PICTURE, .nPictureBitmap = IDB_DETAIL_PICTURE, .wIdProp = TIME_ID,
                      .words = {}, .upload = nullptr, .download = nullptr, .bRenewEmptiedTable = TRUE},
                     pParent) {}

void CTimeTrackingListDlg::DoDataExchange(CDataExchange* pDX) {
  CListScreenDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kNameBox, m_nameBox);
}

CTable& CTimeTrackingListDlg::Table() { return GetAppData()->m_timeTrackingTable; }

// Row 0 is the heading, so -1 stands for a focus on it or outside the rows.
int CTimeTrackingListDlg::ChosenId() {
  const int row = m_grid.GetFocusCell().row;
  if (row < 1 || row >= m_grid.GetRowCount()) return -1;
  return static_cast<short>(m_grid.GetItemData(row, 0));
}

BOOL CTimeTrackingListDlg::OnInitDialog() {
  InitListScreen();
  m_images.Create(IDB_CHECK_GLYPHS, 13, 1, RGB(255, 0, 255));
  m_grid.SetImageList(&m_images);
  SetUpListGrid(m_grid, {u"v", u"Customer", u"Service", u"Duration"});
  m_grid.SetListMode(TRUE);
  m_grid.SetEditable(TRUE);
  SizeColumns();
  FillNameList();
  return TRUE;
}

void CTimeTrackingListDlg::SizeColumns() { SizeListColumns(m_grid, {25, 50, 0, 60}, 2, 141); }

// A start that does not parse to a time, or that lies ahead of the current time, counts as 0
// seconds, so a Duration is never reduced.
long long CTimeTrackingListDlg::SecondsSince(const CString& lastTime) {
  CAppData* app = GetAppData();
  const CTime start = app->ParseDateTimeText(lastTime);
  if (start.GetTime() <= 0) return 0;
  const long long seconds = static_cast<long long>(app->CurrentTime().GetTime() - start.GetTime());
  return seconds > 0 ? seconds : 0;
}

// Splits the time into whole minutes and left-over seconds: a stored Duration of 70 minutes with a
// LastTime 95 seconds back gives 71 minutes and 35 seconds.
void CTimeTrackingListDlg::RunningTotal(const CTimeTrackingRecord& record, long long& minutes, long long& seconds) {
  const long long elapsed = SecondsSince(record.GetStringValue(TIME_LAST_TIME));
  minutes = GetAppData()->ParseTimeToMinutes(record.GetStringValue(TIME_DURATION)) + elapsed / 60;
  seconds = elapsed % 60;
}

// One entry per name, names that differ only in case being one.
void CTimeTrackingListDlg::FillNameList() {
  m_nameBox.ResetContent();
  // The walk goes by TIME_ID, so of several spellings the one on the lowest id is listed. The
  // return below only skips that record, it does not end the walk.
  ForEachInKeyOrder(GetAppData()->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
    const CString name = record.GetStringValue(TIME_ENTITY);
    for (int i = 0; i < m_nameBox.GetCount(); ++i) {
      CString listed;
      m_nameBox.GetLBText(i, listed);
      if (listed.CompareNoCase(name) == 0) return;
    }
    m_nameBox.AddString(name);
  });
  if (m_nameBox.GetCount() > 0) m_nameBox.SetCurSel(0);
  ShowNameRecords();
}

void CTimeTrackingListDlg::OnNameChosen() { ShowNameRecords(); }

// The chosen name's records, whatever the case their names were typed in.
void CTimeTrackingListDlg::ShowNameRecords() {
  if (m_nameBox.GetCurSel() < 0 && m_nameBox.GetCount() > 0) m_nameBox.SetCurSel(0);
  // One row stays for the heading. Rows, clocks and the running flag are reset together, because
  // AddTimeRow fills all three again.
  m_grid.SetRowCount(1);
  m_clocks.clear();
  m_bSomeRowRunning = 0;
  const int sel = m_nameBox.GetCurSel();
  if (sel >= 0) {
    CString name;
    m_nameBox.GetLBText(sel, name);
    ForEachInKeyOrder(GetAppData()->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
      if (record.GetStringValue(TIME_ENTITY).CompareNoCase(name) != 0) return;
      CTimeTrackingRecord row;
      // Copies the base part, since the walk hands out a plain CRecord and AddTimeRow takes the
      // derived type.
      static_cast<CRecord&>(row) = record;
      AddTimeRow(row);
    });
  }
  m_grid.Refresh();
  // Setting the same timer id again replaces the timer already going, so changing names does not
  // pile up timers.
  if (m_bSomeRowRunning) SetTimer(kClockTimer, 1000);
}

// A paused task was stored without a LastTime: its clock stands still.
void CTimeTrackingListDlg::StartRowClock(const CTimeTrackingRecord& record) {
  long long minutes = 0, seconds = 0;
  RunningTotal(record, minutes, seconds);
  // The clock is keyed by record id, not by row, and an older clock of the same id is replaced.
  // With 71 minutes and 35 seconds it begins at 4295 seconds.
  CTaskClock& clock = m_clocks.insert_or_assign(record.GetShortValue(TIME_ID), CTaskClock(m_pfnNow)).first->second;
  if (record.GetStringValue(TIME_LAST_TIME).IsEmpty()) clock.Set(minutes * 60 + seconds);
  else clock.Start(minutes * 60 + seconds);
}

// The id is cut to short to match the keys of m_clocks. A row without a clock gives 0, so a clock
// must be in place before its time is read.
long long CTimeTrackingListDlg::RowSeconds(int row) {
  const auto found = m_clocks.find(static_cast<short>(m_grid.GetItemData(row, 0)));
  return found != m_clocks.end() ? found->second.Seconds() : 0;
}

void CTimeTrackingListDlg::ShowRunningDuration(int row) {
  const long long total = RowSeconds(row);
  const long long minutes = total / 60;
  m_grid.SetItemData(row, 2, static_cast<LPARAM>(minutes));
  CString text;
  // Hours are not wrapped at a day: 4295 seconds read 01:11:35, and 90000 seconds read 25:00:00.
  text.Format(u"%02lld:%02lld:%02lld", minutes / 60, minutes % 60, total % 60);
  m_grid.SetItemText(row, 3, text);
}

// A running row's time up to this moment as a Duration, "HH:MM".
CString CTimeTrackingListDlg::RowDuration(int row) {
  return MinutesText(RowSeconds(row) / 60);
}

void CTimeTrackingListDlg::AddTimeRow(const CTimeTrackingRecord& record) {
  const int row = m_grid.InsertRow(u"");
  // The id comes first, because ShowRunningDuration below finds the row's clock through it.
  m_grid.SetItemData(row, 0, record.GetShortValue(TIME_ID));
  m_grid.SetItemText(row, 1, record.GetStringValue(TIME_CUSTOMER));
  // A record whose upload lost its answer says so where it has the room.
  const CString waiting = ShownStatusWord(record.GetShortValue(TIME_ID), DOC_LOCAL);
  m_grid.SetItemText(row, 2, waiting.IsEmpty() ? record.GetStringValue(TIME_SERVICE) : waiting);
  if (record.GetBoolValue(TIME_RUNNING)) {
    m_grid.SetItemImage(row, 0, kRunningImage);
    m_grid.SetItemData(row, 1, 1);
    m_bSomeRowRunning = 1;
    // The clock must exist before the duration is shown, or the cell would start at 00:00:00.
    StartRowClock(record);
    ShowRunningDuration(row);
  } else {
    m_grid.SetItemData(row, 1, 0);
    m_grid.SetItemData(row, 2, 0);
    m_grid.SetItemText(row, 3, ShownDuration(record.GetStringValue(TIME_DURATION)));
  }
  SetCellReadOnly(&m_grid, row, 0, TRUE);
  for (int col = 1; col < 4; ++col) m_grid.SetItemEditStyle(row, col, ES_READONLY);
}

// Returns FALSE for the heading and for rows out of range, so callers may pass the focus row
// unchecked.
BOOL CTimeTrackingListDlg::FindRecord(int row, CTimeTrackingRecord& record) {
  if (row < 1 || row >= m_grid.GetRowCount()) return FALSE;
  return GetAppData()->m_timeTrackingTable.FindByShort(&record, TIME_ID,
                                                      static_cast<short>(m_grid.GetItemData(row, 0)), TRUE) != 0;
}

void CTimeTrackingListDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kClockTimer) {
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
      // Rows not marked as running are passed over, so a stopped row keeps its final text.
      if (m_grid.GetItemData(row, 1) != 1) continue;
      ShowRunningDuration(row);
      m_grid.RedrawCell(row, 3);
    }
  }
  Default();
}

void CTimeTrackingListDlg::OnGridSelChanged(NMHDR* pNotifyStruct, LRESULT*) {
  const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNotifyStruct);
  // Only a notice for column 0 of a record row counts. Stop is then enabled exactly when that row
  // is marked as running.
  if (item->iRow < 1 || item->iRow >= m_grid.GetRowCount() || item->iColumn != 0) return;
  EnableToolbarButton(kCmdStop, m_grid.GetItemData(item->iRow, 1) == 1);
}

// Works in a fixed order: read the clock, store the record, and only then change the row.
// RowDuration needs the clock, so it must run before the erase, and the early returns leave grid
// and clock untouched.
void CTimeTrackingListDlg::OnStopTimer() {
  const int row = m_grid.GetFocusCell().row;
  if (row < 1 || row >= m_grid.GetRowCount() || m_grid.GetItemData(row, 1) != 1) return;
  CTimeTrackingRecord record;
  if (!FindRecord(row, record)) return;
  // The time up to this moment, not up to the last tick.
  const CString duration = RowDuration(row);
  record.SetStringById(TIME_DURATION, duration);
  record.SetBoolById(TIME_RUNNING, FALSE);
  // The emptied LastTime goes with the cleared running flag: no start is left from which a later
  // reading could add time.
  record.SetStringById(TIME_LAST_TIME, u"");
  // A stop that could not be stored (the store has said why) leaves the row running.
  if (!GetAppData()->m_timeTrackingTable.SaveRecord(&record)) return;
  m_clocks.erase(record.GetShortValue(TIME_ID));
  m_grid.SetItemData(row, 1, 0);
  m_grid.SetItemData(row, 2, 0);
  // An image index of -1 takes the running mark off the row.
  m_grid.SetItemImage(row, 0, -1);
  m_grid.SetItemText(row, 3, duration);
  m_grid.RedrawCell(row, 3);
  m_grid.RedrawCell(row, 0);
}

// The duration is put into a local copy of the record, for the detail view; nothing is saved here.
// A running row gives its clock's time, since the stored Duration lags behind it.
void CTimeTrackingListDlg::OnDetail() {
  const int row = m_grid.GetFocusCell().row;
  CTimeTrackingRecord record;
  if (!FindRecord(row, record)) return;
  if (record.GetBoolValue(TIME_RUNNING) && m_grid.GetItemData(row, 1) == 1)
    record.SetStringById(TIME_DURATION, RowDuration(row));
  else
    record.SetStringById(TIME_DURATION, ShownDuration(record.GetStringValue(TIME_DURATION)));
  ShowDetail(record);
}
