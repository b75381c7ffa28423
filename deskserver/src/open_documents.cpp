// Helpers of the open document lists.
#include "open_documents.h"

#include "lists_common.h"
#include "request_log.h"
#include "server_state.h"

#include "soapH.h"

#include <algorithm>
#include <cstdlib>

std::string ServerId(const UploadedDocument& upload) { return "TX-" + std::to_string(upload.txnId); }

void PutServerNumber(Fields& header, const std::string& field, const std::string& prefix,
                     const UploadedDocument& upload) {
  // A number that came with the document is kept; only an empty field is filled. Upload 57 with
  // the prefix "PO-" becomes "PO-57", the form DocumentsByNumber takes apart again.
  if (FieldValue(header, field).empty()) PutFieldValue(header, field, prefix + std::to_string(upload.txnId));
}

double LinesTotal(const std::vector<Fields>& lines) {
  double total = 0;
  // Rounding comes before adding: three lines of 1 x 1.333 make 3.99, not 4.00. Text that is no
  // number counts as 0.
  for (const Fields& line : lines)
    total += Cents(std::atof(FieldValue(line, "UnitPrice").c_str()) * std::atof(FieldValue(line, "Quantity").c_str()));
  // Sums of doubles can carry a tiny binary remainder, so the total is rounded once more.
  return Cents(total);
}

double FieldTotal(const std::vector<UploadedDocument>& documents, const std::string& field) {
  double total = 0;
  for (const UploadedDocument& document : documents) total += std::atof(FieldValue(document.header, field).c_str());
  return total;
}

double SettledOn(const std::map<std::string, double>& settled, const std::string& txnId) {
  const auto found = settled.find(txnId);
  return found != settled.end() ? found->second : 0.0;
}

bool LeaveOpenPart(Fields& header, const std::string& amountField, double settled) {
  const double open = std::atof(FieldValue(header, amountField).c_str()) - settled;
  // An overpaid document leaves a negative rest and counts as settled too. With 100.00 owed,
  // 99.996 settled leaves 0.004 and returns false; 60 settled writes 40 back.
  if (open < kSettledThreshold) return false;
  PutFieldValue(header, amountField, MoneyText(open));
  return true;
}

InvoiceFigures FiguresOfInvoice(const Fields& header, const std::vector<Fields>& lines) {
  const double tax = std::atof(FieldValue(header, "TaxTotal").c_str());
  // The total the handheld charged, its discounts taken, where it sent one
  // (the lines carry their prices before discount); from the lines otherwise.
  const double charged = std::atof(FieldValue(header, "Totaltopay").c_str());
  // A charged total of 108 with 8 tax gives a subtotal of 100, so Balance(), which adds the tax
  // again, comes back to the 108 less what was applied. A total of 0 counts as not sent.
  const double subTotal = charged != 0 ? charged - tax : LinesTotal(lines);
  return {subTotal, tax, std::atof(FieldValue(header, "AppliedAmount").c_str())};
}

std::vector<OpenDocument> DocumentsByNumber(const Numbering& numbering, const std::string& number,
                                            OpenDocument (*fromUpload)(UploadedDocument&)) {
  const int command = numbering.command;
  const std::string numberField = numbering.field;
  const std::string prefix = numbering.prefix;
  std::vector<OpenDocument> found;
  // The company's documents go in ahead of the uploads, so a caller that stops at the first
  // fitting one prefers them.
  for (const DemoCompany::Document& document : State().company.Documents(numbering.companyKind))
    if (FieldValue(document.header, numberField) == number) found.push_back({document.header, document.lines});
  for (UploadedDocument& upload : UploadedDocumentsNaming(command, numberField, number))
    found.push_back(fromUpload(upload));
  // For the prefix "PO-", the number "PO-57" looks up the id "TX-57". The upload's own field must
  // be empty: one that has its own number does not answer to the server's, nor is it found twice.
  // The test has to come before fromUpload, which may fill that field.
  if (number.rfind(prefix, 0) == 0)
    if (std::optional<UploadedDocument> upload = UploadedDocumentById(command, "TX-" + number.substr(prefix.size()));
        upload && FieldValue(upload->header, numberField).empty())
      found.push_back(fromUpload(*upload));
  return found;
}

std::vector<Fields> SameNamedRecords(const std::vector<Fields>& records) {
  std::vector<std::string> names;
  // A linear search over a vector keeps the names in order of first appearance, which a sorted set
  // would lose. Records with A, B and with B, C both come out as A, B, C.
  for (const Fields& record : records)
    for (const auto& field : record)
      if (std::find(names.begin(), names.end(), field.first) == names.end()) names.push_back(field.first);
  std::vector<Fields> same;
  for (const Fields& record : records) {
    Fields entry;
    for (const std::string& name : names) entry.emplace_back(name, FieldValue(record, name));
    same.push_back(std::move(entry));
  }
  return same;
}

ns1__ParaList* DetailReply(struct soap* soap, int command, const std::optional<OpenDocument>& document,
                           const std::string& refusal) {
  ns1__ParaList* reply = NewSyncReply(soap, command);
  if (!document) {
    RefuseRequest(soap, reply, refusal);
    return reply;
  }
  reply->confPara1 = NewFieldList(soap, document->header, true);
  // Lines may carry different fields, so they are evened out before they become lists.
  SetConfigLists(soap, reply, SameNamedRecords(document->lines), false);
  return reply;
}

ns1__ParaList* NumberListReply(struct soap* soap, int command, const std::vector<std::string>& numbers) {
  ns1__ParaList* reply = NewSyncReply(soap, command);
  ns1__KeyList* keys = soap_new_ns1__KeyList(soap, -1);
  keys->soap_default(soap);
  const int count = static_cast<int>(numbers.size());
  keys->__sizeidlist = keys->size = count;
  // An empty list still gets one slot, so the size asked for is never zero, while both size fields
  // stay 0.
  keys->idlist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  // The converted text is a temporary that ends with the statement, so the reply needs a copy in
  // memory the soap context owns.
  for (int i = 0; i < count; ++i)
    keys->idlist[i] = soap_strdup(soap, Utf8ToWire(numbers[static_cast<size_t>(i)]).c_str());
  reply->keyPara1 = keys;
  return reply;
}
