// What the open document lists share: what a document comes to, the part
// of it still open once the uploads that settle it are counted, the
// uploaded documents that go by a number, and the reply forms the handheld
// reads.
#pragma once

#include "demo_company.h"
#include "uploads_store.h"

#include <map>
#include <string>
#include <vector>

struct soap;
class ns1__ParaList;

// Less than a cent left to pay or bill is settled.
constexpr double kSettledThreshold = 0.005;

// What the lines come to: UnitPrice x Quantity.
double LinesTotal(const std::vector<Fields>& lines);
// A header field's total over the documents.
double FieldTotal(const std::vector<UploadedDocument>& documents, const std::string& field);
// What the totals by server id settled on one document; 0 when none names it.
double SettledOn(const std::map<std::string, double>& settled, const std::string& txnId);
// Sets the header's amount field to what is still open after what was
// settled on it; false (and nothing set) when it is settled.
bool LeaveOpenPart(Fields& header, const std::string& amountField, double settled);

// An invoice's figures as the server works them out.
struct InvoiceFigures {
  double subTotal = 0;
  double tax = 0;
  double applied = 0;
  double Balance() const { return subTotal + tax - applied; }
};
InvoiceFigures FiguresOfInvoice(const Fields& header, const std::vector<Fields>& lines);

// The uploaded documents of a command going by a number: those sent with it
// in numberField, and the one that was sent without a number and goes by
// the server's (prefix + its transaction id).
std::vector<UploadedDocument> UploadedByNumber(int command, const std::string& numberField,
                                               const std::string& prefix, const std::string& number);

// The handheld reads every entry of a list, and every line of a detail, by
// the first one's names: each record gets the names of all of them, in the
// order they first appear.
std::vector<Fields> SameNamedRecords(const std::vector<Fields>& records);
// A reply listing document numbers in keyPara1.
ns1__ParaList* NumberListReply(struct soap* soap, int command, const std::vector<std::string>& numbers);
