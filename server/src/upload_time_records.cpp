#include "server/upload_time_records.h"

#include "app/appdata.h"
#include "app/naming_documents.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/upload_documents.h"
#include "server/upload_writeback.h"
#include "store/record_write.h"

#include "soapH.h"

#include <vector>

namespace {

constexpr WORD kReply[] = {TIME_TXN_ID};

// A time sheet downloaded while the record's answer was lost brought the
// server's copy of it under the id the answer now gives; the record stands
// for it, so the week counts its time once.
BOOL DropTimeSheetCopies(CTimeTrackingTable& table, const CTimeTrackingRecord& record) {
  const CString txnId = record.GetStringValue(TIME_TXN_ID);
  if (txnId.IsEmpty()) return TRUE;
  const short id = record.GetShortValue(TIME_ID);
  std::vector<short> copies;
  ForEachInKeyOrder(table, TIME_ID, {TIME_ID, TIME_TXN_ID}, [&](const CRecord& row, DWORD) {
    if (row.GetShortValue(TIME_ID) != id && row.GetStringValue(TIME_TXN_ID) == txnId)
      copies.push_back(row.GetShortValue(TIME_ID));
  });
  BOOL dropped = TRUE;
  for (short copy : copies) dropped = table.DeleteWhereShort(TIME_ID, copy) && dropped;
  return dropped;
}

}  // namespace

int UploadFinishedTimeRecords(CAppData& app, int* pWaiting) {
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
  PutResendsFirst(table, due);
  const CWaitingNewNames waitingCustomers(app, CCustomerTable::kDbType);
  int waiting = 0;
  for (CTimeTrackingRecord& record : due) {
    // A session the server ended on the last record is opened again for
    // the rest, which would each be refused with it and each say so.
    if (!app.m_bLoggedOn && !EnsureLoggedOn(app, FALSE)) break;
    // Its customer made here goes first, and a customer's new name still
    // to come down with the list comes first; until then the record waits.
    const CString customer = record.GetStringValue(TIME_CUSTOMER);
    if (waitingCustomers.Holds(customer) || IsDisplacedName(customer)) {
      ++waiting;
      continue;
    }
    const short id = record.GetShortValue(TIME_ID);
    // Noted before it goes: a reply lost on the way leaves it waiting for
    // its answer, unchanged, and it goes again as it is.
    CUploadAnswerNote note(table, id);
    if (!note.Noted()) continue;
    CServerCall call;
    call.request.command = CMD_UPLOAD_TIME_RECORD;
    // The record's id tells two alike records apart, and a record sent again
    // for a lost reply from a new one.
    call.request.intPara1 = id;
    RecordToNameValues(&record, &call.request.confPara1);
    const BOOL sent = ExecuteCall(app, call, FALSE);
    // The executor has said the server is out of reach; once is enough.
    if (!note.Answered(call)) break;
    // The answer and the note's end land together. The record as it is
    // stored now; one deleted meanwhile is not written back.
    CRecordWrite write;
    if (!write.Begun()) continue;
    BOOL written = TRUE;
    CTimeTrackingRecord stored;
    if (sent && table.FindByShort(&stored, TIME_ID, id, TRUE)) {
      stored.SetBoolById(TIME_UPLOADED, TRUE);
      // The server's id, as the other documents take it: a time sheet that
      // lists the record then replaces it instead of adding a second row.
      if (call.replyMessage != nullptr) TakeReplyFields(call.replyMessage->confPara1, stored, kReply, 1);
      // Only a resend can have a copy of its own here: on a first sending
      // another record under the answer's id is another record.
      written = table.SaveRecord(&stored) && (!note.Resend() || DropTimeSheetCopies(table, stored));
    }
    write.Finish(written && note.Settle());
  }
  if (pWaiting != nullptr) *pWaiting = waiting;
  return running;
}
