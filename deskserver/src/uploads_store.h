// The documents the handheld uploads, kept in uploads.db of the data folder
// with the transaction id the server gave each of them.
#pragma once

#include "demo_company.h"

#include <string>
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
// A payment that an accepted deposit (173) named by its transaction id.
bool IsDepositedPayment(const std::string& paymentTxnId);

// The accepted documents of one upload command, in the order they came.
struct UploadedDocument {
  long long txnId = 0;  // the server's number: "TX-" + txnId
  int localId = 0;
  Fields header;
  std::vector<Fields> lines;
};
std::vector<UploadedDocument> UploadedDocuments(int command);
