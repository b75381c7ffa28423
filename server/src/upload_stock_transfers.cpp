// Stock transfer uploads: CMD_STOCK_ADJUSTMENT with "absvalue" = "0", one line per
// product with the signed change of stock at the request's location.
#include "server/upload_stock_transfers.h"

#include "app/appdata.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "server/upload_kinds.h"
#include "server/upload_writeback.h"
#include "store/record_write.h"

#include "soapH.h"

#include <vector>

namespace {

constexpr WORD kReplyFields[] = {TRANSFER_DATE, TRANSFER_REF_NO, TRANSFER_TXN_ID};

struct TransferSide {
  LPCTSTR prefix;
  WORD nameProp;     // the side named in brackets
  WORD companyProp;  // the location whose stock changes
  int sign;
};

// The first request of an incoming transfer credits "To"; the second
// (between locations) debits "From". Outgoing mirrors it.
TransferSide SideOf(bool incoming, bool second, short type) {
  if (second)
    return incoming ? TransferSide{u"Transfer to location [", TRANSFER_TO, TRANSFER_FROM, -1}
                    : TransferSide{u"Transfer from location [", TRANSFER_FROM, TRANSFER_TO, +1};
  static const LPCTSTR inPrefixes[] = {u"Transfer from location [", u"Incoming from customer [",
                                       u"Incoming from vendor [", u"Incoming from employee [", u"Incoming from ["};
  static const LPCTSTR outPrefixes[] = {u"Transfer to location [", u"Outgoing to customer [", u"Outgoing to vendor [",
                                        u"Outgoing to employee [", u"Outgoing to ["};
  const int index = type >= 0 && type <= 3 ? type : 4;
  return incoming ? TransferSide{inPrefixes[index], TRANSFER_FROM, TRANSFER_TO, +1}
                  : TransferSide{outPrefixes[index], TRANSFER_TO, TRANSFER_FROM, -1};
}

// One request; the call's ok, *pStatus its status flag. With a note (the
// first request) a call without an answer leaves the record as it was sent
// and *pAnswered FALSE.
template <class TRecord>
BOOL SendTransfer(CAppData& app, TRecord& record, bool incoming, bool second, BOOL* pStatus,
                  CUploadAnswerNote* pNote = nullptr, BOOL* pAnswered = nullptr) {
  const TransferSide side = SideOf(incoming, second, record.GetShortValue(TRANSFER_TYPE));
  CString text =
      CString(side.prefix) + record.GetStringValue(side.nameProp) + u"]" + record.GetStringValue(TRANSFER_NOTES);

  CServerCall call;
  call.request.command = CMD_STOCK_ADJUSTMENT;
  call.request.companyName = record.GetStringValue(side.companyProp);
  // The local id lets the server know a request it applied already when the
  // reply to it was lost.
  call.request.intPara1 = record.m_keyField.m_sValue;
  // The notes travel as the transfer text.
  TRecord copy;
  copy = record;
  if (!copy.GetStringValue(TRANSFER_NOTES).IsEmpty()) copy.SetStringById(TRANSFER_NOTES, text);
  RecordToNameValues(&copy, &call.request.confPara1);
  call.request.confPara1.Add(u"absvalue", u"0");
  call.request.confPara1.Add(u"Notes", text);
  for (int i = 0; i < record.m_items.GetSize(); ++i) {
    CStockCheckRecord stock;
    const CLineItemRecord& line = record.m_items[i];
    stock.SetStringById(STOCKCHECK_CODE, line.GetStringValue(LINE_CODE));
    const int change = side.sign * line.GetShortValue(LINE_QUANTITY);
    stock.SetShortById(STOCKCHECK_INVENTORY, static_cast<short>(change));
    CNameValueList list;
    RecordToNameValues(&stock, &list);
    // -32768 turned round is one more than the 16-bit count holds: the pair
    // carries the change whole.
    for (INT_PTR k = 0; k < list.keylist.GetSize(); ++k)
      if (list.keylist[k] == u"inventory") list.valuelist[k].Format(u"%d", change);
    call.request.confsPara1.Add(list);
  }

  BOOL ok = ExecuteCall(app, call, FALSE);
  if (pNote != nullptr && !pNote->Answered(call)) {
    if (pAnswered != nullptr) *pAnswered = FALSE;
    if (pStatus != nullptr) *pStatus = call.status;
    return FALSE;
  }
  if (ok) {
    if (call.replyMessage != nullptr && call.replyMessage->confPara1 != nullptr) {
      TakeReplyFields(call.replyMessage->confPara1, record, kReplyFields, std::size(kReplyFields));
      record.SetStringById(TRANSFER_ERROR, u"");
      record.SetBoolById(TRANSFER_HAS_ERROR, FALSE);
    }
  } else if (second) {
    // Still half applied: only the error text changes.
    short keep = record.GetShortValue(TRANSFER_STATUS);
    BOOL hadError = record.GetBoolValue(TRANSFER_HAS_ERROR);
    MarkUploadFailed(call, record, TRANSFER_STATUS, TRANSFER_ERROR, TRANSFER_HAS_ERROR);
    record.SetShortById(TRANSFER_STATUS, keep);
    record.SetBoolById(TRANSFER_HAS_ERROR, hadError);
  } else {
    MarkUploadFailed(call, record, TRANSFER_STATUS, TRANSFER_ERROR, TRANSFER_HAS_ERROR);
  }
  if (pStatus != nullptr) *pStatus = call.status;
  return ok;
}

template <class TRecord>
std::vector<TRecord> LoadStatus(CTable& table, short status) {
  std::vector<TRecord> out;
  CCeDBProp value(TRANSFER_STATUS, CEVT_I2);
  value.SetShort(status);
  LoadDocumentsByField(table, out, value);
  return out;
}

template <class TRecord>
int RunTransfers(CSyncRun& dlg, CTable& table, bool incoming) {
  CAppData& app = *GetAppData();
  dlg.SetStatusText(FindDocumentUpload(incoming ? SYNC_UPLOAD_INCOMING : SYNC_UPLOAD_OUTGOING)->statusLine);
  std::vector<TRecord> work = LoadStatus<TRecord>(table, DOC_LOCAL);
  std::vector<TRecord> failed = LoadStatus<TRecord>(table, DOC_UPLOAD_FAILED);
  work.insert(work.end(), failed.begin(), failed.end());
  const bool halfApplied = !LoadStatus<TRecord>(table, DOC_PARTIAL_SENT).empty();
  if (work.empty() && !halfApplied) return 1;
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  // A failed first request leaves its transfer for the next run and does
  // not stop this one.
  if (!work.empty()) dlg.SetProgressRange(static_cast<int>(work.size()));
  PutResendsFirst(table, work);
  for (TRecord& record : work) {
    // A session the server ended on the last transfer is opened again for
    // the rest, which would each be refused with it and each say so.
    if (!app.m_bLoggedOn && !EnsureLoggedOn(app, FALSE)) return 0;
    dlg.StepProgress();
    CUploadAnswerNote note(table, record.m_keyField.m_sValue);
    if (!note.Noted()) continue;
    BOOL answered = TRUE;
    if (SendTransfer(app, record, incoming, false, nullptr, &note, &answered))
      record.SetShortById(TRANSFER_STATUS, record.GetShortValue(TRANSFER_TYPE) == 0 ? DOC_PARTIAL_SENT : DOC_SENT);
    if (!answered) continue;
    CRecordWrite write;
    write.Finish(table.SaveRecord(&record) && note.Settle());
  }
  // The second half of transfers between locations, this run's and older;
  // the last of them answers for the routine.
  int result = 1;
  for (TRecord& record : LoadStatus<TRecord>(table, DOC_PARTIAL_SENT)) {
    if (!app.m_bLoggedOn && !EnsureLoggedOn(app, FALSE)) return 0;
    BOOL status = FALSE;
    if (SendTransfer(app, record, incoming, true, &status)) {
      record.SetShortById(TRANSFER_STATUS, DOC_SENT);
      result = 1;
    } else {
      result = status;
    }
    table.SaveRecord(&record);
  }
  return result;
}

}  // namespace

int UploadIncomingStock(CSyncRun& dlg, short) {
  return RunTransfers<CIncomingRecord>(dlg, GetAppData()->m_incomingTable, true);
}

int UploadOutgoingStock(CSyncRun& dlg, short) {
  return RunTransfers<COutgoingRecord>(dlg, GetAppData()->m_outgoingTable, false);
}
