// Reply building shared by the synchronisation commands.
#pragma once

#include "demo_company.h"

#include <string>
#include <vector>

struct soap;
class ns1__ParaList;
class ns1__ConfigList;

ns1__ParaList* NewSyncReply(struct soap* soap, int command);
ns1__ConfigList* NewFieldList(struct soap* soap, const Fields& fields, bool withNames);
// confsPara1 := one list per record; with namesOnceOnly only the first list
// carries the names (all records follow the first one's names).
void SetConfigLists(struct soap* soap, ns1__ParaList* reply, const std::vector<Fields>& records, bool namesOnceOnly);

const char* ListKindOfCommand(int command);
ns1__ParaList* ListPageReply(struct soap* soap, ns1__ParaList* in, const char* kind);
