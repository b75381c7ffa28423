// The open sales documents are worked out from what the server holds: the
// demo company's and the accepted uploads. An invoice is open until the
// accepted received payments naming it by "InvoiceTxnID" cover its
// balance, a received payment is undeposited until an accepted deposit
// names it by "PaymentTxnID", and an estimate stays open.
#include "sales_documents_sync.h"
#include "app/server_commands.h"

#include "lists_common.h"
#include "open_documents.h"
#include "request_log.h"
#include "server_state.h"
#include "uploads_store.h"

#include "soapH.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace {


// An uploaded invoice with the figures its upload was answered with.
OpenDocument InvoiceFromUpload(UploadedDocument& upload) {
  OpenDocument invoice{std::move(upload.header), std::move(upload.lines)};
  const InvoiceFigures figures = FiguresOfInvoice(invoice.header, invoice.lines);
  PutFieldValue(invoice.header, "TxnID", ServerId(upload));
  PutServerNumber(invoice.header, "OrderID", "INV-", upload);
  PutFieldValue(invoice.header, "SubTotal", MoneyText(figures.subTotal));
  PutFieldValue(invoice.header, "TaxTotal", MoneyText(figures.tax));
  PutFieldValue(invoice.header, "AppliedAmount", MoneyText(figures.applied));
  PutFieldValue(invoice.header, "Balance", MoneyText(figures.Balance()));
  return invoice;
}

// Sets the invoice's Balance to what is still open and counts the payments
// in its AppliedAmount; false when it is paid.
bool LeaveOpenInvoice(OpenDocument& invoice, double paid) {
  if (!LeaveOpenPart(invoice.header, "Balance", paid)) return false;
  if (paid > 0)
    PutFieldValue(invoice.header, "AppliedAmount",
                  MoneyText(std::atof(FieldValue(invoice.header, "AppliedAmount").c_str()) + paid));
  return true;
}

// The balances of the uploaded invoices by server id, worked out by the
// store so that only the open ones are read.
std::map<std::string, double> UploadedInvoiceBalances() {
  std::map<std::string, double> balances;
  for (const auto& [txnId, total] : UploadedLineTotals(CMD_UPLOAD_INVOICE)) balances[txnId] = total;
  for (const auto& [txnId, tax] : UploadedAmounts(CMD_UPLOAD_INVOICE, "TaxTotal"))
    if (auto found = balances.find(txnId); found != balances.end()) found->second += tax;
  // As FiguresOfInvoice: the handheld's own total where it sent one.
  for (const auto& [txnId, charged] : UploadedTexts(CMD_UPLOAD_INVOICE, "Totaltopay"))
    if (auto found = balances.find(txnId); found != balances.end() && std::atof(charged.c_str()) != 0)
      found->second = std::atof(charged.c_str());
  for (const auto& [txnId, applied] : UploadedAmounts(CMD_UPLOAD_INVOICE, "AppliedAmount"))
    if (auto found = balances.find(txnId); found != balances.end()) found->second -= applied;
  return balances;
}

std::vector<std::string> OpenInvoiceNumbers() {
  const std::map<std::string, double> paid =
      UploadedTotalsByNaming(CMD_UPLOAD_RECEIVED_PAYMENT, "Amount", "InvoiceTxnID");
  std::vector<std::string> numbers;
  for (const DemoCompany::Document& document : State().company.Documents("invoice")) {
    OpenDocument invoice{document.header, {}};
    if (LeaveOpenInvoice(invoice, SettledOn(paid, FieldValue(document.header, "TxnID"))))
      numbers.push_back(FieldValue(invoice.header, "OrderID"));
  }
  // Each open upload's own number, or the server's for one sent without.
  std::map<std::string, std::string> uploadNumbers;
  for (auto& [txnId, number] : UploadedTexts(CMD_UPLOAD_INVOICE, "OrderID"))
    uploadNumbers[txnId] = number.empty() ? "INV-" + txnId.substr(3) : std::move(number);
  for (const auto& [txnId, balance] : UploadedInvoiceBalances()) {
    if (balance - SettledOn(paid, txnId) < kSettledThreshold) {
      ForgetSettledUpload(txnId);
      continue;
    }
    if (auto number = uploadNumbers.find(txnId); number != uploadNumbers.end()) numbers.push_back(number->second);
  }
  return numbers;
}

// The open invoice of a number: only the invoices of that number and the
// payments naming them are read, since the handheld asks for each listed
// invoice in turn.
std::optional<OpenDocument> OpenInvoice(const std::string& number) {
  for (OpenDocument& invoice :
       DocumentsByNumber(*NumberingOf(CMD_UPLOAD_INVOICE), number, &InvoiceFromUpload)) {
    const std::string txnId = FieldValue(invoice.header, "TxnID");
    const double paid =
        FieldTotal(UploadedDocumentsNaming(CMD_UPLOAD_RECEIVED_PAYMENT, "InvoiceTxnID", txnId), "Amount");
    if (LeaveOpenInvoice(invoice, paid)) return std::move(invoice);
  }
  return std::nullopt;
}

OpenDocument EstimateFromUpload(UploadedDocument& upload) {
  OpenDocument estimate{std::move(upload.header), std::move(upload.lines)};
  PutFieldValue(estimate.header, "TxnID", ServerId(upload));
  PutServerNumber(estimate.header, "OrderID", "EST-", upload);
  return estimate;
}

// No upload closes an estimate: every one the server holds is listed.
std::vector<Fields> EstimateHeaders() {
  std::vector<Fields> headers;
  for (const DemoCompany::Document& document : State().company.Documents("estimate"))
    headers.push_back(document.header);
  for (UploadedDocument& upload : UploadedDocumentsOf(CMD_UPLOAD_ESTIMATE))
    headers.push_back(EstimateFromUpload(upload).header);
  return headers;
}

std::optional<OpenDocument> Estimate(const std::string& txnId) {
  for (const DemoCompany::Document& document : State().company.Documents("estimate"))
    if (FieldValue(document.header, "TxnID") == txnId) return OpenDocument{document.header, document.lines};
  if (std::optional<UploadedDocument> upload = UploadedDocumentById(CMD_UPLOAD_ESTIMATE, txnId))
    return EstimateFromUpload(*upload);
  return std::nullopt;
}

// The payments no accepted deposit has taken yet; only the uploaded ones
// still undeposited are read.
std::vector<Fields> UndepositedPayments() {
  const std::map<std::string, double> deposited = UploadedTotalsByNaming(CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "Amount", "PaymentTxnID");
  std::vector<Fields> headers;
  for (const DemoCompany::Document& document : State().company.Documents("payment"))
    if (deposited.count(FieldValue(document.header, "TxnID")) == 0) headers.push_back(document.header);
  for (const auto& [txnId, amount] : UploadedAmounts(CMD_UPLOAD_RECEIVED_PAYMENT, "Amount")) {
    if (deposited.count(txnId) != 0) {
      ForgetSettledUpload(txnId);
      continue;
    }
    if (std::optional<UploadedDocument> upload = UploadedDocumentById(CMD_UPLOAD_RECEIVED_PAYMENT, txnId)) {
      PutFieldValue(upload->header, "TxnID", txnId);
      headers.push_back(std::move(upload->header));
    }
  }
  return headers;
}

ns1__ParaList* HeaderList(struct soap* soap, int command, const std::vector<Fields>& headers) {
  ns1__ParaList* reply = NewSyncReply(soap, command);
  SetConfigLists(soap, reply, SameNamedRecords(headers), false);
  return reply;
}

ns1__ParaList* OpenInvoiceDetail(struct soap* soap, ns1__ParaList* in) {
  const std::string wanted = WireToUtf8(in->strPara1);
  return DetailReply(soap, in->command, OpenInvoice(wanted), "No open invoice " + wanted);
}

ns1__ParaList* EstimateDetail(struct soap* soap, ns1__ParaList* in) {
  const std::string wanted = WireToUtf8(in->strPara1);
  return DetailReply(soap, in->command, Estimate(wanted), "No estimate " + wanted);
}

}  // namespace

ns1__ParaList* DispatchSalesDocumentCommand(struct soap* soap, ns1__ParaList* in) {
  switch (in->command) {
    case CMD_LIST_OPEN_INVOICES: return NumberListReply(soap, in->command, OpenInvoiceNumbers());
    case CMD_OPEN_INVOICE_DETAIL: return OpenInvoiceDetail(soap, in);
    case CMD_LIST_ESTIMATES: return HeaderList(soap, in->command, EstimateHeaders());
    case CMD_ESTIMATE_DETAIL: return EstimateDetail(soap, in);
    case CMD_LIST_UNDEPOSITED_PAYMENTS: return HeaderList(soap, in->command, UndepositedPayments());
    default: return nullptr;
  }
}
