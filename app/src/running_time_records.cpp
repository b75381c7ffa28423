#include "app/running_time_records.h"

#include "app/appdata.h"
#include "app/table_walk.h"
#include "store/record_write.h"

#include <vector>

void MoveRunningTimeRecords(CAppData& app, long long seconds) {
  if (seconds == 0) return;
  // The log-on that moves the clock may run on a synchronisation's worker,
  // while the time tracking window writes the state object's table.
  CTimeTrackingTable table;
  std::vector<short> running;
  ForEachInKeyOrder(table, TIME_ID, [&](const CRecord& record, DWORD) {
    if (record.GetBoolValue(TIME_RUNNING) && !record.GetStringValue(TIME_LAST_TIME).IsEmpty())
      running.push_back(record.GetShortValue(TIME_ID));
  });
  for (short id : running) {
    // Read and written in one batch: a timer stopped meanwhile stays stopped.
    CRecordWrite write;
    CTimeTrackingRecord record;
    if (!write.Begun() || !table.FindByShort(&record, TIME_ID, id, TRUE)) continue;
    const CTime last = app.ParseDateTimeText(record.GetStringValue(TIME_LAST_TIME));
    if (!record.GetBoolValue(TIME_RUNNING) || last.GetTime() <= 0) continue;
    record.SetStringById(TIME_LAST_TIME, app.DateTimeIsoText(CTime(last.GetTime() + seconds)));
    write.Finish(table.SaveRecord(&record));
  }
}
