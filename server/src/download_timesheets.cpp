// The time-sheet download: windows of at most 31 days from the last mark
// (or from a year ago) up to now, each entry replacing the local rows of
// its transaction id.
#include "app/appdata.h"
#include "app/settings_store.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "download_documents_common.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/sync_progress_dlg.h"
#include "store/record_write.h"
#include "wince/device.h"

#include "soapH.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

const WORD kTimeId = 112;
const WORD kTimeRunning = 113;
const WORD kTimeUploaded = 111;
const WORD kTimeTxnId = 115;
const LONGLONG kYearBack = 31622400;  // 366 days
const LONGLONG kWindow = 2678400;     // 31 days

// A Duration in the schema's form ("PT1H30M", "P1DT2H") read whole into the
// records' "HH:MM", the seconds dropped; any other text stays as it came.
CString HoursAndMinutes(const CString& duration) {
  const std::u16string text(static_cast<LPCTSTR>(duration));
  if (text.size() < 2 || text[0] != u'P') return duration;
  const long long kMost = 100000000;  // minutes: far beyond any time sheet
  long long minutes = 0, number = 0;
  bool digits = false, timePart = false;
  for (size_t i = 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      number = number * 10 + (c - u'0');
      if (number > kMost) return duration;
      digits = true;
      continue;
    }
    if (c == u'T' && !timePart && !digits) {
      timePart = true;
      continue;
    }
    if (!digits) return duration;
    if (c == u'D' && !timePart) minutes += number * 1440;
    else if (c == u'H' && timePart) minutes += number * 60;
    else if (c == u'M' && timePart) minutes += number;
    else if (c != u'S' || !timePart) return duration;
    if (minutes > kMost) return duration;
    number = 0;
    digits = false;
  }
  if (digits) return duration;
  CString hoursAndMinutes;
  hoursAndMinutes.Format(u"%02lld:%02lld", minutes / 60, minutes % 60);
  return hoursAndMinutes;
}

// Whether the time screens read the text as the duration it says: "H:M" in
// digits ("2:" is two hours) with fewer than 60 minutes, or nothing. A bare
// "90", a "P1Y" or a ":30" would count as no time at all, and a "25:61"
// as another time than it says.
bool ReadsAsHoursAndMinutes(const CString& duration) {
  const std::u16string text(static_cast<LPCTSTR>(duration));
  if (text.empty()) return true;
  const size_t colon = text.find(u':');
  if (colon == std::u16string::npos || colon == 0) return false;
  int minutes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < u'0' || text[i] > u'9') return false;
    if (i > colon) minutes = minutes * 10 + (text[i] - u'0');
    if (minutes >= 60) return false;
  }
  return true;
}

// What tells one piece of work from another as the server lists it back:
// who, the day, for whom, the items, the notes and the minutes.
CString WorkKey(CAppData& app, const CRecord& record) {
  CString minutes;
  minutes.Format(u"%d", app.ParseTimeToMinutes(record.GetStringValue(TIME_DURATION)));
  CString key;
  for (const WORD prop : {TIME_ENTITY, TIME_CUSTOMER, TIME_SERVICE, TIME_PAYROLL, TIME_CLASS, TIME_NOTES})
    key += record.GetStringValue(prop) + u"|";
  return key + record.GetStringValue(TIME_DATE).Left(10) + u"|" + minutes;
}

// The handheld's own records that a server accepted without answering its
// id: an entry of the same work is the server's copy of one of them (or of
// an alike one, which comes down too) and takes its place, one record for
// one entry, so that the week counts the work once. A copy that came down
// while the answer was lost holds the entry's id already.
class CAnsweredWithoutId {
 public:
  CAnsweredWithoutId(CAppData& app, CTimeTrackingTable& table) : m_app(app) {
    ForEachInKeyOrder(table, TIME_ID, [&](const CRecord& record, DWORD) {
      if (record.GetBoolValue(TIME_UPLOADED) && record.GetStringValue(TIME_TXN_ID).IsEmpty())
        m_records.emplace_back(record.GetShortValue(TIME_ID), WorkKey(app, record));
    });
  }
  // The ID of such a record of the entry's work, taken; -1 for none.
  int Take(const CRecord& entry) {
    if (m_records.empty()) return -1;
    const CString key = WorkKey(m_app, entry);
    for (size_t i = 0; i < m_records.size(); ++i) {
      if (m_records[i].second != key) continue;
      const short id = m_records[i].first;
      m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
      return id;
    }
    return -1;
  }

 private:
  CAppData& m_app;
  std::vector<std::pair<short, CString>> m_records;
};

}  // namespace

int CSyncRun::DownloadTimeSheets() {
  CAppData& app = *GetAppData();
  SetStatusText(CString(u"Downloading ") + m_strCurDisplayName);
  CString markName;
  markName.Format(u"TimeTrackingTo%s", static_cast<LPCTSTR>(m_strCurLocation));
  const CString mark = CSettingsStore::GetString(u"download", markName, u"");

  // A mark that does not read as a date-time counts as none, rather than
  // asking for every window since 1970.
  const CTime done = mark.IsEmpty() ? CTime() : app.ParseDateTimeText(mark);
  if (done.GetTime() > 0 && done >= app.CurrentTime()) return 1;
  if (!EnsureLoggedOn(app, FALSE)) return 0;
  // Now on the server's clock, which the log-on may have set: a mark ahead
  // of it would hold back every entry the server takes until the device's
  // old time comes round.
  const CTime now = app.CurrentTime();
  if (done.GetTime() > 0 && done >= now) return 1;
  CTime start = done.GetTime() > 0 ? done + CTimeSpan(1) : CTime(now.GetTime() - kYearBack);
  // The server files an entry under its day, and another handheld may send
  // one for a day this one has downloaded already: each download asks
  // again for the last 31 days, its entries replacing the rows of their ids.
  if (start.GetTime() > now.GetTime() - kWindow) start = CTime(now.GetTime() - kWindow);

  // The worker's own open of the time table: the time tracking window
  // writes the state object's table meanwhile on its own thread.
  CTimeTrackingTable table;
  CAnsweredWithoutId answeredWithoutId(app, table);
  while (start <= now) {
    CTime end(start.GetTime() + kWindow);
    if (end > now) end = now;
    CString text;
    text.Format(u"Downloading timesheet from %s to %s", static_cast<LPCTSTR>(app.TodayDateText(start)),
                static_cast<LPCTSTR>(app.TodayDateText(end)));
    SetStatusText(text);
    SystemIdleTimerReset();

    const CString from = app.DateTimeIsoText(start), to = app.DateTimeIsoText(end);
    CServerCall call;
    call.request.command = m_nCurCommand != 0 ? m_nCurCommand : CMD_LIST_TIME_SHEETS;
    call.request.companyName = m_strCurLocation.IsEmpty() ? app.m_strDefaultCompany : m_strCurLocation;
    call.request.confPara1.Add(u"BQQueryFromDate", from);
    call.request.confPara1.Add(u"BQQueryToDate", to);
    ExecuteCall(app, call, FALSE);
    // A refusal with code 10 or 11 counts as a window done.
    if (!call.ok && !call.status) return 0;

    const ns1__ParaList* reply = call.replyMessage;
    const int n = reply != nullptr ? reply->__sizeconfsPara1 : 0;
    text.Format(u"Downloaded %d records [%s] - [%s]", n, static_cast<LPCTSTR>(from), static_cast<LPCTSTR>(to));
    SetStatusText(text);
    const ns1__ConfigList* names = n > 0 ? reply->confsPara1[0] : nullptr;
    for (int i = 0; i < n; ++i) {
      const ns1__ConfigList* entry = reply->confsPara1[i];
      if (entry == nullptr) continue;
      CTimeTrackingRecord record;
      ValueFit fit = ValueFit::Fits;
      NameValuesToRecord(entry, &record, names != nullptr ? names : entry, &fit);
      record.SetStringById(TIME_DURATION, HoursAndMinutes(record.GetStringValue(TIME_DURATION)));
      // A duration or date the time screens cannot read is left out, and its
      // local copy kept, rather than stored to count as another time; so is
      // an entry without its id, which a window fetched again after a stopped
      // run would bring a second time.
      if (!ReadsAsHoursAndMinutes(record.GetStringValue(TIME_DURATION)) || !docsync::DatesRead(record) ||
          record.GetStringValue(kTimeTxnId).IsEmpty())
        fit = ValueFit::Unfit;
      // Held at a field's limit or left out alone: the window goes on.
      if (fit != ValueFit::Fits)
        NoteUnfitEntry(fit == ValueFit::Unfit, u"time record [" + record.GetStringValue(kTimeTxnId) + u"]");
      if (fit == ValueFit::Unfit) continue;
      record.SetShortValue(record.FindField(kTimeId), static_cast<short>(app.NextTransactionId()));
      record.SetBoolValue(record.FindField(kTimeRunning), FALSE);
      record.SetBoolValue(record.FindField(kTimeUploaded), TRUE);
      const CString txnId = record.GetStringValue(kTimeTxnId);
      CTimeTrackingRecord probe;
      const BOOL existed = table.FindByString(&probe, kTimeTxnId, txnId, TRUE) != 0;
      const int own = answeredWithoutId.Take(record);
      SetStatusText(CString(existed || own >= 0 ? u"Updating [" : u"Adding [") + txnId + u"]");
      // The copies go and the entry comes in one batch, so that no other
      // write falls between them and a failure keeps the copies. The text
      // is shown first: it waits on the user-interface thread, which may be
      // waiting on the batch.
      CRecordWrite write;
      BOOL stored = write.Begun();
      if (stored) stored = table.DeleteWhereString(kTimeTxnId, txnId);
      if (stored && own >= 0) stored = table.DeleteWhereShort(kTimeId, static_cast<short>(own));
      if (stored) stored = table.AddRecord(&record);
      if (!write.Finish(stored)) {
        SetStatusText(u"Updating local database error!");
        return 0;
      }
    }
    CSettingsStore::WriteString(u"download", markName, to);
    start = CTime(end.GetTime() + 1);
  }
  return 1;
}
