// Unpaid bills are worked out from what the server holds: the demo
// company's bills and the accepted bill uploads, each open for its Amount
// less the accepted payments that name it by "BillTxnID".
#include "bills_sync.h"
#include "app/server_commands.h"

#include "lists_common.h"
#include "open_documents.h"
#include "purchase_orders_sync.h"
#include "request_log.h"
#include "server_state.h"
#include "uploads_store.h"

#include "soapH.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace {


OpenDocument FromUpload(UploadedDocument& upload) {
  OpenDocument bill{std::move(upload.header), std::move(upload.lines)};
  PutFieldValue(bill.header, "TxnID", ServerId(upload));
  return bill;
}

// The bills still open, each with its open part as its Amount. The store
// works out what is open on the uploaded ones, so that only those are read.
std::vector<OpenDocument> UnpaidBills() {
  const std::map<std::string, double> paid = UploadedTotalsByNaming(CMD_UPLOAD_BILL_PAYMENT, "Amount", "BillTxnID");
  std::vector<OpenDocument> unpaid;
  for (const DemoCompany::Document& document : State().company.Documents("bill")) {
    OpenDocument bill{document.header, document.lines};
    if (LeaveOpenPart(bill.header, "Amount", SettledOn(paid, FieldValue(document.header, "TxnID"))))
      unpaid.push_back(std::move(bill));
  }
  for (const auto& [txnId, amount] : UploadedAmounts(CMD_UPLOAD_BILL, "Amount")) {
    if (amount - SettledOn(paid, txnId) < kSettledThreshold) {
      ForgetSettledUpload(txnId);
      continue;
    }
    std::optional<UploadedDocument> upload = UploadedDocumentById(CMD_UPLOAD_BILL, txnId);
    if (!upload) continue;
    OpenDocument bill = FromUpload(*upload);
    if (LeaveOpenPart(bill.header, "Amount", SettledOn(paid, txnId))) unpaid.push_back(std::move(bill));
  }
  return unpaid;
}

// One bill, if it is still open: only it and the payments naming it are
// read, since the handheld asks for each listed bill in turn.
std::optional<OpenDocument> UnpaidBill(const std::string& txnId) {
  std::optional<OpenDocument> bill;
  for (const DemoCompany::Document& document : State().company.Documents("bill"))
    if (FieldValue(document.header, "TxnID") == txnId) bill = OpenDocument{document.header, document.lines};
  if (!bill)
    if (std::optional<UploadedDocument> upload = UploadedDocumentById(CMD_UPLOAD_BILL, txnId)) bill = FromUpload(*upload);
  if (!bill) return std::nullopt;
  const double paid = FieldTotal(UploadedDocumentsNaming(CMD_UPLOAD_BILL_PAYMENT, "BillTxnID", txnId), "Amount");
  if (!LeaveOpenPart(bill->header, "Amount", paid)) return std::nullopt;
  return bill;
}

// The handheld reads every entry of the list by the first entry's names, so
// each bill is given the same fields in the same order.
Fields ListEntry(const Fields& header) {
  Fields entry;
  for (const char* name : {"VenderName", "RefNO", "Amount", "Date", "DueDate", "Terms", "TxnID"})
    entry.emplace_back(name, FieldValue(header, name));
  return entry;
}

ns1__ParaList* UnpaidBillList(struct soap* soap, ns1__ParaList* in) {
  ns1__ParaList* reply = NewSyncReply(soap, in->command);
  std::vector<Fields> headers;
  for (const OpenDocument& bill : UnpaidBills()) headers.push_back(ListEntry(bill.header));
  SetConfigLists(soap, reply, headers, false);
  return reply;
}

ns1__ParaList* UnpaidBillDetail(struct soap* soap, ns1__ParaList* in) {
  const std::string wanted = WireToUtf8(in->strPara1);
  return DetailReply(soap, in->command, UnpaidBill(wanted), "No unpaid bill " + wanted);
}

// A payment made from a bill as it stood before another handheld paid some
// of it may pay no more than is still open, or the bill is paid twice over.
std::string OverOpenPart(const Fields& payment, const Fields& openBill, const std::string& bill) {
  const double paying = Cents(std::atof(FieldValue(payment, "Amount").c_str()));
  const double open = Cents(std::atof(FieldValue(openBill, "Amount").c_str()));
  if (paying - open < kSettledThreshold) return {};
  return "The payment of " + MoneyText(paying) + " is more than the " + MoneyText(open) + " open on bill " + bill;
}

// A bill needs its vendor, and the order it names still open; a payment a
// bill the server holds, still open.
ns1__ParaList* CheckedUpload(struct soap* soap, ns1__ParaList* in) {
  const Fields header = FieldsOfList(in->confPara1);
  std::string refusal;
  if (in->command == CMD_UPLOAD_BILL) {
    const std::string order = FieldValue(header, "POTxnID");
    if (FieldValue(header, "VenderName").empty()) refusal = "The bill has no vendor";
    else if (!order.empty() && !IsPurchaseOrderOpen(order)) refusal = "No open purchase order " + order;
  }
  if (in->command == CMD_UPLOAD_BILL_PAYMENT) {
    const std::string bill = FieldValue(header, "BillTxnID");
    const std::optional<OpenDocument> open = bill.empty() ? std::nullopt : UnpaidBill(bill);
    if (bill.empty()) refusal = "The payment names no bill";
    else if (!open) refusal = "No unpaid bill " + bill;
    else refusal = OverOpenPart(header, open->header, bill);
  }
  // A bill that received the rest of its order, or a payment that paid its
  // bill, is not refused when it comes again for a reply that was lost.
  if (refusal.empty() || IsRepeatedUpload(soap, in)) return DispatchUploadCommand(soap, in);
  ns1__ParaList* reply = NewSyncReply(soap, in->command);
  RefuseRequest(soap, reply, refusal);
  return reply;
}

}  // namespace

ns1__ParaList* DispatchBillCommand(struct soap* soap, ns1__ParaList* in) {
  switch (in->command) {
    case CMD_LIST_UNPAID_BILLS: return UnpaidBillList(soap, in);
    case CMD_UNPAID_BILL_DETAIL: return UnpaidBillDetail(soap, in);
    case CMD_UPLOAD_BILL:
    case CMD_UPLOAD_BILL_PAYMENT: return CheckedUpload(soap, in);
    default: return nullptr;
  }
}
