// The documents the handheld uploads, kept in uploads.db of the data folder
// with the transaction id the server gave each of them.
#pragma once

#include "demo_company.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct soap;
class ns1__ParaList;

bool OpenUploadStore(const std::string& dataDir, std::string& error);
// The reply to an upload command, or null when the command is not one.
ns1__ParaList* DispatchUploadCommand(struct soap* soap, ns1__ParaList* in);
// The device whose session sent the request; empty when unknown.
std::string RequestDevice(struct soap* soap);
// The upload is one its device sent before as it is now, and stored: its
// first reply was lost on the way. It is answered as the first was, not
// judged again by what the server holds since.
bool IsRepeatedUpload(struct soap* soap, const ns1__ParaList* in);

// The documents that the lists and the detail requests find by their
// numbers: invoices by "OrderID", purchase orders by "PONo". Each goes by
// the server's number (prefix + transaction id) when sent without one.
struct Numbering {
  int command;
  const char* field;
  const char* prefix;
  const char* companyKind;
};
// The numbering of the upload command's documents; null for none.
const Numbering* NumberingOf(int command);

// An accepted document of one upload command.
struct UploadedDocument {
  long long txnId = 0;  // the server's number: "TX-" + txnId
  int localId = 0;
  Fields header;
  std::vector<Fields> lines;
};
// The documents of the command whose header field holds the value, in the
// order they came; the store looks them up by an index of the field.
std::vector<UploadedDocument> UploadedDocumentsNaming(int command, const std::string& field, const std::string& value);
// Every document of the command, in the order they came.
std::vector<UploadedDocument> UploadedDocumentsOf(int command);
// The one the server numbered so ("TX-" + its transaction id).
std::optional<UploadedDocument> UploadedDocumentById(int command, const std::string& serverId);
// Figures the store works out itself, so that a list of the open documents
// reads only those that are open: each document still noted open with a
// header field's number, or with what its lines come to (UnitPrice x
// Quantity); and one header field's total over the documents, by the server
// id that another of their fields names (a payment its bill), for the named
// documents still open and the company's own.
std::vector<std::pair<std::string, double>> UploadedAmounts(int command, const std::string& field);
// A header field's text of each document still noted open ("" where it has
// none), by server id, so that a list of their numbers reads no document.
std::vector<std::pair<std::string, std::string>> UploadedTexts(int command, const std::string& field);
std::vector<std::pair<std::string, double>> UploadedLineTotals(int command);
std::map<std::string, double> UploadedTotalsByNaming(int command, const std::string& totalField,
                                                     const std::string& namingField);
// An uploaded document (by server id) that a list found settled: the lists
// read it no more. Later uploads only settle a document further.
void ForgetSettledUpload(const std::string& serverId);
