// The commands of the handheld's synchronisation: the list downloads in
// pages, the open sales documents, the time sheets of a period and the new
// customers and vendors made on the handheld.
#pragma once

#include <string>

struct soap;
class ns1__ParaList;

// The reply to a synchronisation command, or null when the command is not
// one of them.
ns1__ParaList* DispatchSyncCommand(struct soap* soap, ns1__ParaList* in);

// Replaces a list kind's records ("inventory", "customer", ...) by count
// generated ones, for trying large downloads; false when the kind is unknown.
bool GenerateListRecords(const std::string& kind, int count);
// Whether GenerateListRecords takes the kind, asked before anything is made.
bool IsGeneratedListKind(const std::string& kind);
