// The common upload procedure of the local documents and its members.
#include "server/upload_documents.h"

#include "app/appdata.h"
#include "server/call_executor.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/server_call.h"
#include "server/sync_jobs.h"
#include "server/upload_chains.h"
#include "server/upload_writeback.h"
#include "store/record_write.h"

#include "soapH.h"

#include <type_traits>
#include <vector>

namespace {

// What one member of the family does differently.
struct UploadMember {
  int command = 0;
  LPCTSTR statusLine = u"";
  // Per-document texts ("Uploading bill [%s] %d/%d" ...) when set.
  LPCTSTR documentNoun = nullptr;
  std::vector<LPCTSTR> replyFields;
  // Before the request: references to documents uploaded earlier, defaults.
  // FALSE keeps the record back for the next run, unsent and unchanged.
  BOOL (*prepare)(CAppData&, CRecord&) = nullptr;
  // After an accepted reply's fields were taken.
  void (*afterReply)(CAppData&, CRecord&) = nullptr;
  // The server id of the downloaded copies that give way to an accepted
  // document; 0: the kind has none.
  WORD copiesTxnIdProp = 0;
  BOOL deleteSent = FALSE;
  // The routine answers its last record's outcome (1 when sent, the call's
  // status flag when refused); otherwise 1 whatever became of its records.
  BOOL lastOutcome = FALSE;
};

CString TextOf(CRecord& record, LPCTSTR pszServerName) {
  CField* field = FindFieldByServerName(record, pszServerName);
  return field != nullptr ? field->FormatValue(2) : CString();
}

// A local document that has not reached the server yet: waiting, or
// refused by the last run.
BOOL IsStillWaiting(CRecord& document) {
  CField* status = FindFieldByCaption(document, u"status");
  return status != nullptr && (status->m_sValue == DOC_LOCAL || status->m_sValue == DOC_UPLOAD_FAILED);
}

// Fills an empty server id from the local document it points to. FALSE when
// that document still waits: without its id the server could not link the
// two, so the record waits with it.
BOOL CopyReference(CTable& source, CRecord& sourceRecord, CRecord& record, LPCTSTR pszLocalIdCaption,
                   LPCTSTR pszTargetName) {
  CField* target = FindFieldByServerName(record, pszTargetName);
  CField* localId = FindFieldByCaption(record, pszLocalIdCaption);
  if (target == nullptr || localId == nullptr || !target->m_strValue.IsEmpty()) return TRUE;
  sourceRecord.m_bValid = FALSE;
  source.FindByShort(&sourceRecord, sourceRecord.m_keyField.m_wPropId, localId->m_sValue, TRUE);
  if (!sourceRecord.m_bValid) return TRUE;
  if (IsStillWaiting(sourceRecord)) return FALSE;
  CField* txn = FindFieldByServerName(sourceRecord, u"TxnID");
  if (txn != nullptr) target->m_strValue = txn->m_strValue;
  return TRUE;
}

BOOL DefaultRefNo(CAppData&, CRecord& record) {
  CField* refNo = FindFieldByServerName(record, u"RefNO");
  if (refNo == nullptr || !refNo->m_strValue.IsEmpty()) return TRUE;
  refNo->m_strValue.Format(u"%d", record.m_keyField.m_sValue);
  return TRUE;
}

template <class TRecord>
void AddLineLists(const TRecord& record, CNameValueListArray& target) {
  if constexpr (std::is_base_of_v<CExpenseTxnRecord, TRecord>) {
    LineItemsToRequestLists(record.m_items, &record.m_expenses, target);
  } else if constexpr (std::is_base_of_v<CTxnRecord, TRecord>) {
    LineItemsToRequestLists(record.m_items, nullptr, target);
  }
}

template <class TRecord>
int RunUploadMember(CSyncRun& dlg, CTable& table, const UploadMember& member) {
  CAppData& app = *GetAppData();
  dlg.SetStatusText(member.statusLine);
  TRecord layout;
  CField* statusField = FindFieldByCaption(layout, u"status");
  if (statusField == nullptr) return 0;
  const WORD statusProp = statusField->m_wPropId;

  std::vector<TRecord> work;
  std::vector<TRecord> failedBefore;
  CCeDBProp waiting(statusProp, CEVT_I2);
  waiting.SetShort(DOC_LOCAL);
  LoadDocumentsByField(table, work, waiting);
  CCeDBProp failed(statusProp, CEVT_I2);
  failed.SetShort(DOC_UPLOAD_FAILED);
  LoadDocumentsByField(table, failedBefore, failed);
  work.insert(work.end(), failedBefore.begin(), failedBefore.end());
  PutResendsFirst(table, work);
  CDownloadedCopies copies(table, member.copiesTxnIdProp, statusProp);

  const int count = static_cast<int>(work.size());
  if (count == 0) return 1;
  dlg.SetProgressRange(count);
  if (!EnsureLoggedOn(app, FALSE)) return 0;

  int result = 1;
  for (int i = 0; i < count; ++i) {
    dlg.StepProgress();
    TRecord record;
    record = work[static_cast<size_t>(i)];
    if (member.prepare && !member.prepare(app, record)) continue;
    CString text;
    if (member.documentNoun != nullptr) {
      text.Format(u"Uploading %s [%s] %d/%d", member.documentNoun, static_cast<LPCTSTR>(TextOf(record, u"TxnID")),
                  i + 1, count);
      dlg.SetStatusText(text);
    }

    CUploadAnswerNote note(table, record.m_keyField.m_sValue);
    if (!note.Noted()) continue;

    CServerCall call;
    call.request.command = member.command;
    call.request.intPara1 = record.m_keyField.m_sValue;
    RecordToNameValues(&record, &call.request.confPara1);
    AddLineLists(record, call.request.confsPara1);

    CField* error = FindFieldByCaption(record, u"error");
    CField* hasError = FindFieldByCaption(record, u"hasError");
    const BOOL sent = ExecuteCall(app, call, FALSE);
    if (!note.Answered(call)) {
      // The document stays as it was sent, for its resend.
      if (member.lastOutcome) result = call.status;
      if (member.documentNoun != nullptr) {
        text.Format(u"Uploading %s [%s]: %s", member.documentNoun, static_cast<LPCTSTR>(TextOf(record, u"TxnID")),
                    kNoAnswerYetText);
        dlg.SetStatusText(text);
      }
      continue;
    }
    // The write-back lands with what the reply changes beside it, or none
    // of it: a kill between them would leave a deposited payment offered
    // again, or a copy beside its document.
    CRecordWrite write;
    if (sent) {
      result = 1;
      record.SetShortById(statusProp, DOC_SENT);
      if (call.replyMessage != nullptr && call.replyMessage->confPara1 != nullptr) {
        const CString unfit = TakeReplyFieldsByName(call.replyMessage->confPara1, record, member.replyFields.data(),
                                                    member.replyFields.size());
        if (!unfit.IsEmpty())
          dlg.SetStatusText(UnfitReplyText(member.documentNoun != nullptr ? member.documentNoun : u"document",
                                           TextOf(record, u"TxnID"), unfit));
        if (error != nullptr) record.SetStringValue(error, u"");
        if (hasError != nullptr) record.SetBoolValue(hasError, FALSE);
        if (member.afterReply) member.afterReply(app, record);
        if (member.copiesTxnIdProp != 0) copies.DropFor(record);
      }
      if (member.documentNoun != nullptr)
        text.Format(u"Uploading %s [%s] succeed!", member.documentNoun, static_cast<LPCTSTR>(TextOf(record, u"TxnID")));
    } else {
      // The others still go; only a failure that is not a refusal of this
      // record (codes 10 and 11) stops the run, and only where it counts.
      if (member.lastOutcome) result = call.status;
      MarkUploadFailed(call, record, statusProp, error != nullptr ? error->m_wPropId : 0,
                       hasError != nullptr ? hasError->m_wPropId : 0);
      if (member.documentNoun != nullptr)
        text.Format(u"Uploading %s [%s] failed: %s", member.documentNoun,
                    static_cast<LPCTSTR>(TextOf(record, u"TxnID")),
                    error != nullptr ? static_cast<LPCTSTR>(error->m_strValue) : u"");
    }
    if (member.documentNoun != nullptr) dlg.SetStatusText(text);
    write.Finish(table.SaveRecord(&record) && note.Settle());
  }
  // Sent records of these kinds are kept only until they are on the server.
  if (member.deleteSent && result != 0) table.DeleteWhereShort(statusProp, DOC_SENT);
  return result;
}

}  // namespace

int UploadBills(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_BILL;
  member.statusLine = u"Uploading all local bill...";
  member.documentNoun = u"bill";
  member.replyFields = {u"Amount", u"DueDate", u"Date", u"RefNO", u"TxnID", u"Terms"};
  member.copiesTxnIdProp = BILL_TXN_ID;
  member.lastOutcome = TRUE;
  member.prepare = [](CAppData& app, CRecord& bill) -> BOOL {
    CField* poTxn = FindFieldByServerName(bill, u"POTxnID");
    CField* poLocal = FindFieldByCaption(bill, u"POLOCALID");
    if (poTxn == nullptr || poLocal == nullptr || !poTxn->m_strValue.IsEmpty()) return TRUE;
    CPurchaseOrderRecord order;
    order.m_bValid = FALSE;
    app.m_purchaseOrderTable.FindByShort(&order, order.m_keyField.m_wPropId, poLocal->m_sValue, TRUE);
    if (!order.m_bValid) return TRUE;
    if (IsStillWaiting(order)) return FALSE;
    poTxn->m_strValue = TextOf(order, u"TxnID");
    if (CField* sequence = FindFieldByServerName(bill, u"POSequence")) {
      CField* orderSequence = FindFieldByCaption(order, u"Sequence");
      sequence->m_strValue = orderSequence != nullptr ? orderSequence->FormatValue(0) : CString();
    }
    return TRUE;
  };
  return RunUploadMember<CBillRecord>(dlg, GetAppData()->m_billTable, member);
}

int UploadEstimates(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_ESTIMATE;
  member.statusLine = u"Uploading all local Estimate...";
  member.replyFields = {u"OrderID", u"BillingAddress", u"DueDate", u"SubTotal", u"TaxTotal", u"TaxPer", u"Date", u"TxnID"};
  member.copiesTxnIdProp = ESTIMATE_TXN_ID;
  return RunUploadMember<CEstimateRecord>(dlg, GetAppData()->m_estimateTable, member);
}

int UploadPurchaseOrders(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_PURCHASE_ORDER;
  member.statusLine = u"Uploading all local PO...";
  member.replyFields = {u"ShipToAddress", u"VenderAddress", u"Totaltopay", u"DueDate", u"ExpectDate", u"TxnID", u"PONo"};
  member.afterReply = [](CAppData& app, CRecord& order) {
    app.GetLastPONumber(TextOf(order, u"PONo"));
  };
  member.copiesTxnIdProp = PO_TXN_ID;
  return RunUploadMember<CPurchaseOrderRecord>(dlg, GetAppData()->m_purchaseOrderTable, member);
}

int UploadCreditCardCharges(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_CARD_CHARGE;
  member.statusLine = u"Uploading all local CreditCardCharges...";
  member.replyFields = {u"Totaltopay", u"FromName", u"CreditCard", u"Date", u"RefNO", u"Notes", u"TxnID"};
  return RunUploadMember<CCardChargeRecord>(dlg, GetAppData()->m_cardChargeTable, member);
}

int UploadChecks(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_CHECK;
  member.statusLine = u"Uploading all local Check...";
  member.replyFields = {u"Totaltopay", u"FromName", u"BankAccount", u"Date", u"RefNO", u"Notes", u"TxnID"};
  return RunUploadMember<CCheckRecord>(dlg, GetAppData()->m_checkTable, member);
}

int UploadBillPayments(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_BILL_PAYMENT;
  member.statusLine = u"Uploading all local paybill...";
  member.replyFields = {u"Date", u"RefNO", u"TxnID"};
  member.prepare = [](CAppData& app, CRecord& payment) -> BOOL {
    CBillRecord bill;
    return CopyReference(app.m_billTable, bill, payment, u"BillLOCALID", u"BillTxnID") && DefaultRefNo(app, payment);
  };
  member.deleteSent = TRUE;
  member.lastOutcome = TRUE;
  return RunUploadMember<CBillPaymentRecord>(dlg, GetAppData()->m_billPaymentTable, member);
}

int UploadCheckRegister(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_CHECK_REGISTER;
  member.statusLine = u"Uploading all local CheckRegister...";
  member.replyFields = {u"Date", u"RefNO", u"TxnID"};
  member.prepare = &DefaultRefNo;
  member.lastOutcome = TRUE;
  return RunUploadMember<CCheckRegisterRecord>(dlg, GetAppData()->m_checkRegisterTable, member);
}

int UploadReceivedPayments(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_RECEIVED_PAYMENT;
  member.statusLine = u"Uploading all local ReceivePayment...";
  member.replyFields = {u"Date", u"ExpDate", u"CustomerID", u"RefNO", u"TxnID"};
  member.copiesTxnIdProp = PAYMENT_TXN_ID;
  member.prepare = [](CAppData& app, CRecord& payment) -> BOOL {
    CSalesRecord invoice;
    return CopyReference(app.m_salesTable, invoice, payment, u"InvoiceLOCALID", u"InvoiceTxnID");
  };
  member.lastOutcome = TRUE;
  return RunUploadMember<CReceivePaymentRecord>(dlg, GetAppData()->m_receivePaymentTable, member);
}

int UploadPaymentsToDeposit(CSyncRun& dlg, short) {
  UploadMember member;
  member.command = CMD_UPLOAD_PAYMENT_TO_DEPOSIT;
  member.statusLine = u"Uploading all local PaymentToDeposit...";
  member.replyFields = {u"Date"};
  // The payment is on the server deposited now: it is offered no more, as
  // the refresh of the undeposited payments after the run would do too.
  member.afterReply = [](CAppData& app, CRecord& deposit) {
    CField* payment = FindFieldByCaption(deposit, u"PaymentLocalID");
    if (payment != nullptr && payment->m_sValue != 0)
      app.m_receivePaymentTable.DeleteWhereShort(PAYMENT_PDAID, payment->m_sValue);
  };
  member.prepare = [](CAppData& app, CRecord& deposit) -> BOOL {
    CReceivePaymentRecord payment;
    return CopyReference(app.m_receivePaymentTable, payment, deposit, u"PaymentLocalID", u"PaymentTxnID");
  };
  member.deleteSent = TRUE;
  member.lastOutcome = TRUE;
  return RunUploadMember<CPaymentDepositRecord>(dlg, GetAppData()->m_paymentDepositTable, member);
}

void RegisterDocumentUploads(CSyncRoutines& routines) {
  routines.Wire(SYNC_UPLOAD_BILLS, &UploadBills);
  routines.Wire(SYNC_UPLOAD_ESTIMATES, &UploadEstimates);
  routines.Wire(SYNC_UPLOAD_PURCHASE_ORDERS, &UploadPurchaseOrders);
  routines.Wire(SYNC_UPLOAD_CARD_CHARGES, &UploadCreditCardCharges);
  routines.Wire(SYNC_UPLOAD_CHECKS, &UploadChecks);
  routines.Wire(SYNC_UPLOAD_BILL_PAYMENTS, &UploadBillPayments);
  routines.Wire(SYNC_UPLOAD_CHECK_REGISTER, &UploadCheckRegister);
  routines.Wire(SYNC_UPLOAD_RECEIVED_PAYMENTS, &UploadReceivedPayments);
  routines.Wire(SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, &UploadPaymentsToDeposit);
}
