// The documents the handheld uploads, kept in uploads.db of the data folder
// with the transaction id the server gave each of them.
#pragma once

#include <string>

struct soap;
class ns1__ParaList;

bool OpenUploadStore(const std::string& dataDir, std::string& error);
// The reply to an upload command, or null when the command is not one.
ns1__ParaList* DispatchUploadCommand(struct soap* soap, ns1__ParaList* in);
// A payment that an accepted deposit (173) named by its transaction id.
bool IsDepositedPayment(const std::string& paymentTxnId);
