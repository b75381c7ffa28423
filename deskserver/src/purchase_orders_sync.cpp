// Open purchase orders are worked out from what the server holds: the demo
// company's orders and the accepted order uploads, each open until the
// accepted bills naming it by "POTxnID" cover its "Totaltopay" with their
// "Amount" less their expense lines. An order billed in part is answered
// with what is left of it: its lines less the quantities the bills
// received, and its total less what they billed of it; one whose lines the
// bills received in full is no longer open.
#include "purchase_orders_sync.h"
#include "app/server_commands.h"

#include "lists_common.h"
#include "open_documents.h"
#include "server_state.h"
#include "uploads_store.h"

#include "soapH.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// The line that parts a document's item lines from its expense lines.
const char kExpenseMarker[] = "-8";

OpenDocument FromUpload(UploadedDocument& upload) {
  OpenDocument order{std::move(upload.header), std::move(upload.lines)};
  PutFieldValue(order.header, "TxnID", ServerId(upload));
  PutServerNumber(order.header, "PONo", "PO-", upload);
  PutFieldValue(order.header, "Totaltopay", MoneyText(LinesTotal(order.lines)));
  return order;
}

// What a bill billed of the order it names: its Amount less its expense
// lines after the marker line, which are the bill's own (an order holds
// item lines only), and at least what its item lines come to.
double BilledOfOrder(const UploadedDocument& bill) {
  double items = 0;
  double expenses = 0;
  bool afterMarker = false;
  for (const Fields& line : bill.lines) {
    if (FieldValue(line, "ProductID") == kExpenseMarker) {
      afterMarker = true;
      continue;
    }
    const double price = std::atof(FieldValue(line, "UnitPrice").c_str());
    if (afterMarker) expenses += Cents(price);
    else items += Cents(price * std::atof(FieldValue(line, "Quantity").c_str()));
  }
  return std::max(Cents(items), std::atof(FieldValue(bill.header, "Amount").c_str()) - Cents(expenses));
}

// What the bills billed on each order they name, in one pass over the bills
// rather than one for every order.
std::map<std::string, double> BilledByOrder(const std::vector<UploadedDocument>& bills) {
  std::map<std::string, double> billed;
  for (const UploadedDocument& bill : bills) {
    const std::string order = FieldValue(bill.header, "POTxnID");
    if (!order.empty()) billed[order] += BilledOfOrder(bill);
  }
  return billed;
}

// An order no bill names is open whatever its total, as on the handheld.
bool IsOpen(const OpenDocument& order, const std::map<std::string, double>& billed) {
  const auto bills = billed.find(FieldValue(order.header, "TxnID"));
  return bills == billed.end() ||
         std::atof(FieldValue(order.header, "Totaltopay").c_str()) - bills->second >= kSettledThreshold;
}

// The item quantities the bills received, by product; the expense lines
// after the marker line take nothing.
std::map<std::string, double> ReceivedByProduct(const std::vector<UploadedDocument>& bills) {
  std::map<std::string, double> received;
  for (const UploadedDocument& bill : bills) {
    for (const Fields& line : bill.lines) {
      const std::string product = FieldValue(line, "ProductID");
      if (product == kExpenseMarker) break;
      const double quantity = std::atof(FieldValue(line, "Quantity").c_str());
      if (quantity > 0) received[product] += quantity;
    }
  }
  return received;
}

// Takes what the bills received and billed off the order, line by line in
// order; a line received whole goes, since the handheld would take a line
// of no quantity for one of 1.
void LeaveUnreceivedPart(OpenDocument& order, const std::vector<UploadedDocument>& bills, double billed) {
  if (bills.empty()) return;
  std::map<std::string, double> received = ReceivedByProduct(bills);
  std::vector<Fields> open;
  for (Fields& line : order.lines) {
    const double quantity = std::atof(FieldValue(line, "Quantity").c_str());
    double& taken = received[FieldValue(line, "ProductID")];
    if (quantity <= 0 || taken <= 0) {
      open.push_back(std::move(line));
      continue;
    }
    const double used = std::min(quantity, taken);
    taken -= used;
    if (quantity - used <= 0) continue;
    PutFieldValue(line, "Quantity", std::to_string(static_cast<long long>(quantity - used)));
    open.push_back(std::move(line));
  }
  order.lines = std::move(open);
  const double total = std::atof(FieldValue(order.header, "Totaltopay").c_str());
  PutFieldValue(order.header, "Totaltopay", MoneyText(total - billed));
}

// An order that bills received every line of is done with, whatever they
// billed for it: the handheld would be offered it with nothing to receive.
bool AllReceived(const OpenDocument& order, const std::vector<UploadedDocument>& bills) {
  if (bills.empty() || order.lines.empty()) return false;
  OpenDocument left = order;
  LeaveUnreceivedPart(left, bills, 0);
  return left.lines.empty();
}

// Open by its total, read with the bills that name it for what they billed
// of it and for its lines.
bool IsStillOpenWith(const OpenDocument& order, const std::vector<UploadedDocument>& bills) {
  return IsOpen(order, BilledByOrder(bills)) && !AllReceived(order, bills);
}

// As above; `named`: the orders some bill names, the others open by their
// total alone.
bool IsStillOpen(const OpenDocument& order, const std::map<std::string, double>& named) {
  const std::string txnId = FieldValue(order.header, "TxnID");
  return named.count(txnId) == 0 ||
         IsStillOpenWith(order, UploadedDocumentsNaming(CMD_UPLOAD_BILL, "POTxnID", txnId));
}

// The store works out which orders the bills name, so that only those are
// read with their bills.
std::vector<OpenDocument> OpenOrders() {
  const std::map<std::string, double> named = UploadedTotalsByNaming(CMD_UPLOAD_BILL, "Amount", "POTxnID");
  std::vector<OpenDocument> open;
  for (const DemoCompany::Document& document : State().company.Documents("purchaseorder")) {
    OpenDocument order{document.header, document.lines};
    if (IsStillOpen(order, named)) open.push_back(std::move(order));
  }
  for (const auto& [txnId, total] : UploadedLineTotals(CMD_UPLOAD_PURCHASE_ORDER)) {
    std::optional<UploadedDocument> upload = UploadedDocumentById(CMD_UPLOAD_PURCHASE_ORDER, txnId);
    if (!upload) continue;
    OpenDocument order = FromUpload(*upload);
    if (IsStillOpen(order, named)) {
      open.push_back(std::move(order));
    } else if (named.count(txnId) != 0) {
      // Billed or received in full: later bills only take more of it.
      ForgetSettledUpload(txnId);
    }
  }
  return open;
}

// The open order of a number: only the orders of that number and the bills
// naming them are read, since the handheld asks for each listed order in
// turn. An uploaded order without a number of its own goes by the server's.
std::optional<OpenDocument> OpenOrder(const std::string& number) {
  for (OpenDocument& order :
       DocumentsByNumber(*NumberingOf(CMD_UPLOAD_PURCHASE_ORDER), number, &FromUpload)) {
    const std::string txnId = FieldValue(order.header, "TxnID");
    const std::vector<UploadedDocument> bills = UploadedDocumentsNaming(CMD_UPLOAD_BILL, "POTxnID", txnId);
    const std::map<std::string, double> billed = BilledByOrder(bills);
    if (!IsOpen(order, billed)) continue;
    const bool hadLines = !order.lines.empty();
    LeaveUnreceivedPart(order, bills, SettledOn(billed, txnId));
    // Received in full, whatever was billed for it.
    if (hadLines && !bills.empty() && order.lines.empty()) continue;
    return std::move(order);
  }
  return std::nullopt;
}

// The order the server knows by its id, the company's own or an uploaded one.
std::optional<OpenDocument> OrderById(const std::string& txnId) {
  for (const DemoCompany::Document& document : State().company.Documents("purchaseorder"))
    if (FieldValue(document.header, "TxnID") == txnId) return OpenDocument{document.header, document.lines};
  if (std::optional<UploadedDocument> upload = UploadedDocumentById(CMD_UPLOAD_PURCHASE_ORDER, txnId))
    return FromUpload(*upload);
  return std::nullopt;
}

ns1__ParaList* OpenOrderList(struct soap* soap, ns1__ParaList* in) {
  std::vector<std::string> numbers;
  for (const OpenDocument& order : OpenOrders()) numbers.push_back(FieldValue(order.header, "PONo"));
  return NumberListReply(soap, in->command, numbers);
}

ns1__ParaList* OpenOrderDetail(struct soap* soap, ns1__ParaList* in) {
  const std::string wanted = WireToUtf8(in->strPara1);
  return DetailReply(soap, in->command, OpenOrder(wanted), "No open purchase order " + wanted);
}

// An order needs its vendor. An accepted one is answered with the values the
// handheld takes back: the addresses and dates it sent, and the total of its
// lines.
ns1__ParaList* UploadOrder(struct soap* soap, ns1__ParaList* in) {
  const Fields header = FieldsOfList(in->confPara1);
  if (FieldValue(header, "VenderName").empty()) {
    ns1__ParaList* reply = NewSyncReply(soap, in->command);
    RefuseRequest(soap, reply, "The purchase order has no vendor");
    return reply;
  }
  ns1__ParaList* reply = DispatchUploadCommand(soap, in);
  if (reply == nullptr || !reply->boolPara1) return reply;
  std::vector<Fields> lines;
  for (int i = 0; i < in->__sizeconfsPara1; ++i) lines.push_back(FieldsOfList(in->confsPara1[i]));
  Fields answer = FieldsOfList(reply->confPara1);
  for (const char* name : {"VenderAddress", "ShipToAddress", "DueDate", "ExpectDate"})
    PutFieldValue(answer, name, FieldValue(header, name));
  PutFieldValue(answer, "Totaltopay", MoneyText(LinesTotal(lines)));
  reply->confPara1 = NewFieldList(soap, answer, true);
  return reply;
}

}  // namespace

bool IsPurchaseOrderOpen(const std::string& txnId) {
  const std::optional<OpenDocument> order = OrderById(txnId);
  return order && IsStillOpenWith(*order, UploadedDocumentsNaming(CMD_UPLOAD_BILL, "POTxnID", txnId));
}

ns1__ParaList* DispatchPurchaseOrderCommand(struct soap* soap, ns1__ParaList* in) {
  switch (in->command) {
    case CMD_LIST_OPEN_PO: return OpenOrderList(soap, in);
    case CMD_OPEN_PO_DETAIL: return OpenOrderDetail(soap, in);
    case CMD_UPLOAD_PURCHASE_ORDER: return UploadOrder(soap, in);
    default: return nullptr;
  }
}
