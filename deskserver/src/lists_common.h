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

// A field's value by name; empty when there is none.
std::string FieldValue(const Fields& fields, const std::string& name);
// Sets a field's value, appending the field when it is missing.
void PutFieldValue(Fields& fields, const std::string& name, const std::string& value);
// An amount as the server writes it ("%.2f").
std::string MoneyText(double value);
// An amount to the cent, half a cent away from zero, as the handheld takes
// each line's amount: 3 x 0.335 (just below the half as a double) is 1.01.
double Cents(double amount);
// The fields of a name/value list the handheld sent.
Fields FieldsOfList(const ns1__ConfigList* list);
// Refuses a request the demo company cannot take, with error code 10.
void RefuseRequest(struct soap* soap, ns1__ParaList* reply, const std::string& text);

const char* ListKindOfCommand(int command);
ns1__ParaList* ListPageReply(struct soap* soap, ns1__ParaList* in, const char* kind);
