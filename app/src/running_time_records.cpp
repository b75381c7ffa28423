#include "app/running_time_records.h"

#include "app/appdata.h"
#include "app/table_walk.h"

#include <vector>

void MoveRunningTimeRecords(CAppData& app, long long seconds) {
  if (seconds == 0) return;
  CTimeTrackingTable& table = app.m_timeTrackingTable;
  std::vector<short> running;
  ForEachInKeyOrder(table, TIME_ID, [&](const CRecord& record, DWORD) {
    if (record.GetBoolValue(TIME_RUNNING) && !record.GetStringValue(TIME_LAST_TIME).IsEmpty())
      running.push_back(record.GetShortValue(TIME_ID));
  });
  for (short id : running) {
    CTimeTrackingRecord record;
    if (!table.FindByShort(&record, TIME_ID, id, TRUE)) continue;
    const CTime last = app.ParseDateTimeText(record.GetStringValue(TIME_LAST_TIME));
    if (last.GetTime() <= 0) continue;
    record.SetStringById(TIME_LAST_TIME, app.DateTimeIsoText(CTime(last.GetTime() + seconds)));
    table.SaveRecord(&record);
  }
}
