#include "server/upload_time_records.h"

#include "app/appdata.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/upload_writeback.h"
#include "store/record_write.h"

#include "soapH.h"

#include <vector>

namespace {

constexpr LPCTSTR kTxnId = u"TxnID";

}  // namespace

int UploadFinishedTimeRecords(CAppData& app) {
  // A table of the upload's own: the time tracking window writes the state
  // object's one meanwhile.
  CTimeTrackingTable table;
  std::vector<CTimeTrackingRecord> due;
  int running = 0;
  ForEachInKeyOrder(table, TIME_ID, [&](const CRecord& record, DWORD) {
    if (record.GetBoolValue(TIME_UPLOADED)) return;
    if (record.GetBoolValue(TIME_RUNNING)) {
      ++running;
      return;
    }
    CTimeTrackingRecord copy;
    static_cast<CRecord&>(copy) = record;
    due.push_back(copy);
  });
  for (CTimeTrackingRecord& record : due) {
    CServerCall call;
    call.request.command = CMD_UPLOAD_TIME_RECORD;
    // The record's id tells two alike records apart, and a record sent again
    // for a lost reply from a new one.
    call.request.intPara1 = record.GetShortValue(TIME_ID);
    RecordToNameValues(&record, &call.request.confPara1);
    if (ExecuteCall(app, call, FALSE)) {
      // The record as it is stored now, which may have changed during the
      // call; one deleted meanwhile is not written back.
      CRecordWrite write;
      CTimeTrackingRecord stored;
      if (!write.Begun() || !table.FindByShort(&stored, TIME_ID, record.GetShortValue(TIME_ID), TRUE)) continue;
      stored.SetBoolById(TIME_UPLOADED, TRUE);
      // The server's id, as the other documents take it: a time sheet that
      // lists the record then replaces it instead of adding a second row.
      if (call.replyMessage != nullptr) TakeReplyFieldsByName(call.replyMessage->confPara1, stored, &kTxnId, 1);
      write.Finish(table.SaveRecord(&stored));
      continue;
    }
    // The executor has said the server is out of reach; once is enough.
    if (!call.reached) break;
  }
  return running;
}
