// The time sheets of the demo company and those uploaded, the new
// customers and vendors made on the handheld; the reply building the
// synchronisation commands share, and their dispatch.
#include "lists_common.h"
#include "app/server_commands.h"
#include "open_documents.h"
#include "sales_documents_sync.h"
#include "server_state.h"
#include "sync_commands.h"
#include "uploads_store.h"

#include "soapH.h"

#include <cmath>
#include <cstdio>

namespace {

char* WireCopy(struct soap* soap, const std::string& utf8) { return soap_strdup(soap, Utf8ToWire(utf8).c_str()); }

// A time sheet entry is dated by its day: a window asks for every day it
// touches, so that an entry of today comes down to each download of today
// and not only to one whose window reaches midnight. Days compare as their
// "%d-%02d-%02d" texts.
std::string DayOf(const std::string& text) { return text.substr(0, 10); }

// A time record a handheld uploaded, as a time sheet entry: its fields by
// the names the entries go by, under the server's id.
Fields TimeSheetOfUpload(const UploadedDocument& upload) {
  Fields entry{{"TxnID", ServerId(upload)}};
  for (const char* name : {"Entity", "Date", "Customer", "ItemService", "Rate", "Duration", "ClassRef",
                           "PayRollItemWage", "Notes", "IsBillable", "IsBilled"})
    if (std::string value = FieldValue(upload.header, name); !value.empty()) entry.emplace_back(name, value);
  return entry;
}

ns1__ParaList* TimeSheets(struct soap* soap, ns1__ParaList* in) {
  ns1__ParaList* reply = NewSyncReply(soap, in->command);
  std::string from, to;
  if (in->confPara1 != nullptr) {
    for (int i = 0; i < in->confPara1->__sizekeylist && i < in->confPara1->__sizevaluelist; ++i) {
      std::string name = WireToUtf8(in->confPara1->keylist[i]);
      if (name == "BQQueryFromDate") from = WireToUtf8(in->confPara1->valuelist[i]);
      if (name == "BQQueryToDate") to = WireToUtf8(in->confPara1->valuelist[i]);
    }
  }
  const std::string first = DayOf(from), last = DayOf(to);
  const auto asked = [&](const Fields& entry) {
    const std::string day = DayOf(FieldValue(entry, "Date"));
    return day >= first && day <= last;
  };
  std::vector<Fields> entries;
  for (const DemoCompany::Document& document : State().company.Documents("timesheet"))
    if (asked(document.header)) entries.push_back(document.header);
  // Each accepted upload is stored once, however often its device sent it.
  for (const UploadedDocument& upload : UploadedDocumentsOf(CMD_UPLOAD_TIME_RECORD))
    if (Fields entry = TimeSheetOfUpload(upload); asked(entry)) entries.push_back(std::move(entry));
  // The handheld reads every entry by the first one's names.
  SetConfigLists(soap, reply, SameNamedRecords(entries), false);
  return reply;
}

// A customer (180) or vendor (181) made on the handheld joins the list. A
// name the list holds already, in any case, stays as it is and the request
// is done: another handheld made it first, or this one sent it before and
// lost the answer.
ns1__ParaList* NewName(struct soap* soap, ns1__ParaList* in, const char* kind) {
  ns1__ParaList* reply = NewSyncReply(soap, in->command);
  Fields fields;
  if (in->confPara1 != nullptr)
    for (int i = 0; i < in->confPara1->__sizekeylist && i < in->confPara1->__sizevaluelist; ++i)
      fields.emplace_back(WireToUtf8(in->confPara1->keylist[i]), WireToUtf8(in->confPara1->valuelist[i]));
  std::string name = FieldValue(fields, "EX_FullName");
  if (name.empty()) name = FieldValue(fields, "Name");
  if (name.empty()) {
    RefuseRequest(soap, reply, std::string("A new ") + kind + " needs a name");
    return reply;
  }
  if (FieldValue(fields, "EX_FullName").empty()) fields.insert(fields.begin(), {"EX_FullName", name});
  if (!State().company.AddListRecord(kind, name, fields)) {
    RefuseRequest(soap, reply, std::string("The ") + kind + " " + name + " could not be stored");
    return reply;
  }
  reply->boolPara1 = true;
  return reply;
}

}  // namespace

std::string FieldValue(const Fields& fields, const std::string& name) {
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return std::string();
}

void PutFieldValue(Fields& fields, const std::string& name, const std::string& value) {
  for (auto& [key, old] : fields) {
    if (key != name) continue;
    old = value;
    return;
  }
  fields.emplace_back(name, value);
}

std::string MoneyText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

double Cents(double amount) {
  constexpr double kNudge = 1e-6;
  const double cents = std::round(amount * 100.0 + std::copysign(kNudge, amount));
  return cents == 0.0 ? 0.0 : cents / 100.0;
}

Fields FieldsOfList(const ns1__ConfigList* list) {
  Fields fields;
  if (list == nullptr) return fields;
  for (int i = 0; i < list->__sizekeylist && i < list->__sizevaluelist; ++i)
    fields.emplace_back(WireToUtf8(list->keylist[i]), WireToUtf8(list->valuelist[i]));
  return fields;
}

void RefuseRequest(struct soap* soap, ns1__ParaList* reply, const std::string& text) {
  reply->error1 = true;
  reply->errorCode1 = 10;
  reply->status1 = WireCopy(soap, text);
}

ns1__ParaList* NewSyncReply(struct soap* soap, int command) {
  ns1__ParaList* reply = soap_new_ns1__ParaList(soap, -1);
  reply->soap_default(soap);
  reply->command = command;
  return reply;
}

ns1__ConfigList* NewFieldList(struct soap* soap, const Fields& fields, bool withNames) {
  ns1__ConfigList* list = soap_new_ns1__ConfigList(soap, -1);
  list->soap_default(soap);
  int count = static_cast<int>(fields.size());
  list->size = count;
  list->__sizevaluelist = count;
  list->valuelist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  if (withNames) {
    list->__sizekeylist = count;
    list->keylist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  }
  for (int i = 0; i < count; ++i) {
    if (withNames) list->keylist[i] = WireCopy(soap, fields[i].first);
    list->valuelist[i] = WireCopy(soap, fields[i].second);
  }
  return list;
}

void SetConfigLists(struct soap* soap, ns1__ParaList* reply, const std::vector<Fields>& records, bool namesOnceOnly) {
  int count = static_cast<int>(records.size());
  reply->__sizeconfsPara1 = count;
  reply->confsPara1 = static_cast<ns1__ConfigList**>(soap_malloc(soap, sizeof(ns1__ConfigList*) * (count > 0 ? count : 1)));
  for (int i = 0; i < count; ++i) reply->confsPara1[i] = NewFieldList(soap, records[i], !namesOnceOnly || i == 0);
}

ns1__ParaList* DispatchSyncCommand(struct soap* soap, ns1__ParaList* in) {
  if (const char* kind = ListKindOfCommand(in->command)) return ListPageReply(soap, in, kind);
  if (ns1__ParaList* reply = DispatchSalesDocumentCommand(soap, in)) return reply;
  switch (in->command) {
    case CMD_LIST_TIME_SHEETS: return TimeSheets(soap, in);
    case CMD_NEW_CUSTOMER: return NewName(soap, in, "customer");
    case CMD_NEW_VENDOR: return NewName(soap, in, "vendor");
    default: return nullptr;
  }
}
