// What the open document lists share: what a document comes to, the part
// of it still open once the uploads that settle it are counted, the
// uploaded documents that go by a number, and the reply forms the handheld
// reads.
#pragma once

#include "demo_company.h"
#include "uploads_store.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct soap;
class ns1__ParaList;

// Less than a cent left to pay or bill is settled.
constexpr double kSettledThreshold = 0.005;

// An uploaded document's server id: "TX-" + its transaction id.
std::string ServerId(const UploadedDocument& upload);
// Gives an uploaded document sent without a number in the field the
// server's: prefix + its transaction id.
void PutServerNumber(Fields& header, const std::string& field, const std::string& prefix,
                     const UploadedDocument& upload);
// What the lines come to: UnitPrice x Quantity, each line to the cent.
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

// A document as the server answers for it.
struct OpenDocument {
  Fields header;
  std::vector<Fields> lines;
};
// The documents going by a number: the demo company's of the numbering's
// kind, and the uploaded ones of its command (as fromUpload answers for
// them) sent with it in its field, or sent without one and going by the
// server's (prefix + the transaction id).
std::vector<OpenDocument> DocumentsByNumber(const Numbering& numbering, const std::string& number,
                                            OpenDocument (*fromUpload)(UploadedDocument&));

// The handheld reads every entry of a list, and every line of a detail, by
// the first one's names: each record gets the names of all of them, in the
// order they first appear.
std::vector<Fields> SameNamedRecords(const std::vector<Fields>& records);
// The reply to a detail request: the document with its lines, or the
// refusal (error code 10) when it is not open.
ns1__ParaList* DetailReply(struct soap* soap, int command, const std::optional<OpenDocument>& document,
                           const std::string& refusal);
// A reply listing document numbers in keyPara1.
ns1__ParaList* NumberListReply(struct soap* soap, int command, const std::vector<std::string>& numbers);
