// The one operation of the service: log the request, answer from the reply
// script when one is set for the command, otherwise run the command against
// the demo company.
#include "banking_uploads.h"
#include "app/server_commands.h"
#include "connection_limits.h"
#include "bills_sync.h"
#include "purchase_orders_sync.h"
#include "raw_reply.h"
#include "reply_pacing.h"
#include "server_state.h"
#include "stock_levels.h"
#include "sync_commands.h"
#include "uploads_store.h"

#include "soapH.h"

#include <QJsonArray>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

// The copy belongs to the soap context, so it outlives the temporary string and needs no release
// by the caller.
char* WireText(struct soap* soap, const std::string& utf8) { return soap_strdup(soap, Utf8ToWire(utf8).c_str()); }

ns1__ConfigList* MakeList(struct soap* soap, const Fields& fields) {
  // A count of -1 asks gSOAP for a single object rather than an array; the context owns it.
  ns1__ConfigList* list = soap_new_ns1__ConfigList(soap, -1);
  list->soap_default(soap);
  int count = static_cast<int>(fields.size());
  list->__sizekeylist = list->__sizevaluelist = list->size = count;
  // At least one slot is requested, so an empty list does not ask for zero bytes; its counts still
  // say 0.
  list->keylist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  list->valuelist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  for (int i = 0; i < count; ++i) {
    list->keylist[i] = WireText(soap, fields[i].first);
    list->valuelist[i] = WireText(soap, fields[i].second);
  }
  return list;
}

ns1__KeyList* MakeIdList(struct soap* soap, const std::vector<std::string>& ids) {
  ns1__KeyList* keys = soap_new_ns1__KeyList(soap, -1);
  keys->soap_default(soap);
  int count = static_cast<int>(ids.size());
  keys->__sizeidlist = keys->size = count;
  keys->idlist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  for (int i = 0; i < count; ++i) keys->idlist[i] = WireText(soap, ids[i]);
  return keys;
}

ns1__ParaList* NewReply(struct soap* soap, int command) {
  ns1__ParaList* reply = soap_new_ns1__ParaList(soap, -1);
  reply->soap_default(soap);
  reply->command = command;
  return reply;
}

// The status is copied without the wire conversion that WireText does; the texts passed in this
// file are plain ASCII.
void SetError1(struct soap* soap, ns1__ParaList* reply, int code, const char* status) {
  reply->error1 = true;
  reply->errorCode1 = code;
  reply->status1 = soap_strdup(soap, status);
}

std::string Str(const char* text) { return text != nullptr ? text : ""; }

std::string Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[80];
  // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "2024-3-5". Month, day and
  // hour are not padded; minutes and seconds are.
  std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// The staff member whose session the header carries.
std::optional<std::string> SessionStaff(struct soap* soap) {
  // A missing header and a missing token both count as no session. The token is looked up as it
  // came, without conversion, since session texts are plain hex digits.
  if (soap->header == nullptr || soap->header->ns1__Token == nullptr) return std::nullopt;
  return State().sessions.Find(soap->header->ns1__Token);
}

const char kWrongLogOn[] = "Invalid staff ID or password";

ns1__ParaList* LogOn(struct soap* soap, ns1__ParaList* in) {
  ns1__ParaList* reply = NewReply(soap, in->command);
  // No staff id is that long: refused before it costs a record or a hash.
  if (in->strPara2 != nullptr && std::strlen(in->strPara2) > kLongestStaffId) {
    SetError1(soap, reply, 2, kWrongLogOn);
    return reply;
  }
  std::string staffId = WireToUtf8(in->strPara2);
  // A positive result is the number of seconds to wait, and the request is answered before the
  // staff lookup and the password check. A log-on that gets past this point reports back with
  // Failed or Succeeded under the same staff id.
  if (int wait = State().logOnAttempts.Reserve(staffId); wait > 0) {
    std::string text = "Too many failed log-ons; try again in " + std::to_string(wait) + " seconds";
    SetError1(soap, reply, 2, text.c_str());
    return reply;
  }
  std::optional<StaffMember> staff = State().company.FindStaff(staffId);
  // An unknown staff id also goes through the password check, with a null password, and gets the
  // same answer as a wrong password. The use of staff->fields further down relies on null never
  // matching.
  if (!StaffPasswordMatches(WireToUtf8(in->strPara3), staff ? &staff->password : nullptr)) {
    State().logOnAttempts.Failed(staffId);
    SetError1(soap, reply, 2, kWrongLogOn);
    return reply;
  }
  State().logOnAttempts.Succeeded(staffId);
  Fields fields = staff->fields;
  // At log-on the header's token is the device's id.
  const char* device = soap->header != nullptr ? soap->header->ns1__Token : nullptr;
  // The session is opened only after the password matched. It keeps the device id, which DeviceOf
  // can return for later requests; a missing header gives an empty one.
  fields.emplace_back("session", State().sessions.Open(staffId, WireToUtf8(device)));
  fields.emplace_back("currentDateTime", Now());
  reply->confPara1 = MakeList(soap, fields);
  reply->boolPara1 = true;
  return reply;
}

ns1__ParaList* LogOff(struct soap* soap, ns1__ParaList* in) {
  ns1__ParaList* reply = NewReply(soap, in->command);
  // boolPara1 is false when no such session was open, and ns1__execPara chooses the log entry by
  // it.
  reply->boolPara1 = State().sessions.Close(Str(in->strPara1));
  return reply;
}

ns1__ParaList* CompanyInformation(struct soap* soap, ns1__ParaList* in) {
  ns1__ParaList* reply = NewReply(soap, in->command);
  // The back end's name leads the list and the company's own fields follow in their order.
  Fields fields{{"backendName", State().backendName}};
  Fields company = State().company.CompanyInformation();
  fields.insert(fields.end(), company.begin(), company.end());
  reply->confPara1 = MakeList(soap, fields);
  reply->keyPara1 = MakeIdList(soap, State().company.Locations());
  return reply;
}

// These two commands run without the session check: log-on creates the session, and log-off names
// its own in strPara1.
bool IsSessionCommand(int command) { return command == CMD_LOG_ON || command == CMD_LOG_OFF; }

ns1__ParaList* InvalidSession(struct soap* soap, ns1__ParaList* in) {
  ns1__ParaList* reply = NewReply(soap, in->command);
  SetError1(soap, reply, 1, "Invalid session");
  return reply;
}

// Works as a chain: a handler that returns null passes the command on, and the first reply ends
// the search. The session check stands before all handlers but log-on and log-off, so a new
// command belongs below it. RefuseBankingUpload must stay ahead of DispatchUploadCommand, or its
// refusals would come too late.
ns1__ParaList* Dispatch(struct soap* soap, ns1__ParaList* in) {
  if (in->command == CMD_LOG_ON) return LogOn(soap, in);
  if (in->command == CMD_LOG_OFF) return LogOff(soap, in);
  if (!SessionStaff(soap)) return InvalidSession(soap, in);
  if (in->command == CMD_COMPANY_INFO) return CompanyInformation(soap, in);
  if (ns1__ParaList* reply = DispatchBillCommand(soap, in)) return reply;
  if (ns1__ParaList* reply = RefuseBankingUpload(soap, in)) return reply;
  if (ns1__ParaList* reply = DispatchPurchaseOrderCommand(soap, in)) return reply;
  if (ns1__ParaList* reply = DispatchStockCommand(soap, in)) return reply;
  if (ns1__ParaList* reply = DispatchSyncCommand(soap, in)) return reply;
  if (ns1__ParaList* reply = DispatchUploadCommand(soap, in)) return reply;
  ns1__ParaList* reply = NewReply(soap, in->command);
  std::string text = "Unknown command " + std::to_string(in->command);
  SetError1(soap, reply, 99, text.c_str());
  return reply;
}

// Starts from a default reply and overwrites only the members the script names, so an absent one
// keeps its default. By Qt's conversions a value of the wrong type becomes false, 0 or empty text.
ns1__ParaList* ScriptedMembers(struct soap* soap, int command, const QJsonObject& members) {
  ns1__ParaList* reply = NewReply(soap, command);
  auto flag = [&](const char* name, bool& target) {
    if (members.contains(name)) target = members.value(name).toBool();
  };
  auto number = [&](const char* name, int& target) {
    if (members.contains(name)) target = members.value(name).toInt();
  };
  auto text = [&](const char* name, char*& target) {
    if (members.contains(name)) target = WireText(soap, members.value(name).toString().toStdString());
  };
  flag("error1", reply->error1);
  flag("error2", reply->error2);
  flag("error3", reply->error3);
  number("errorCode1", reply->errorCode1);
  number("errorCode2", reply->errorCode2);
  number("errorCode3", reply->errorCode3);
  text("status1", reply->status1);
  text("status2", reply->status2);
  text("status3", reply->status3);
  flag("boolPara1", reply->boolPara1);
  flag("boolPara2", reply->boolPara2);
  flag("boolPara3", reply->boolPara3);
  number("intPara1", reply->intPara1);
  number("intPara2", reply->intPara2);
  number("intPara3", reply->intPara3);
  text("strPara1", reply->strPara1);
  text("strPara2", reply->strPara2);
  text("strPara3", reply->strPara3);
  // [[name, value], ...]; "$now" stands for the server's clock.
  auto fieldsOf = [](const QJsonArray& pairs) {
    Fields fields;
    for (const auto& pair : pairs) {
      // Qt returns an undefined value for an index past the end, so a pair with only a name gives
      // a field with an empty value.
      QJsonArray p = pair.toArray();
      std::string value = p.at(1).toString().toStdString();
      if (value == "$now") value = Now();
      fields.emplace_back(p.at(0).toString().toStdString(), value);
    }
    return fields;
  };
  if (members.contains("confPara1")) reply->confPara1 = MakeList(soap, fieldsOf(members.value("confPara1").toArray()));
  if (members.contains("confsPara1")) {
    const QJsonArray entries = members.value("confsPara1").toArray();
    // The count must match the array filled below, since the reply is serialised by it. Each entry
    // is itself an array of pairs and becomes one list.
    reply->__sizeconfsPara1 = static_cast<int>(entries.size());
    reply->confsPara1 = static_cast<ns1__ConfigList**>(
        soap_malloc(soap, sizeof(ns1__ConfigList*) * (entries.isEmpty() ? 1 : entries.size())));
    for (int i = 0; i < entries.size(); ++i) reply->confsPara1[i] = MakeList(soap, fieldsOf(entries.at(i).toArray()));
  }
  if (members.contains("idlist")) {
    std::vector<std::string> ids;
    for (const auto& id : members.value("idlist").toArray()) ids.push_back(id.toString().toStdString());
    reply->keyPara1 = MakeIdList(soap, ids);
  }
  return reply;
}

}  // namespace

// Handles a request in stages: check the path, take a script, settle unscripted requests that lack
// a session or are a log-on or log-off, then log and answer the rest. Unscripted commands go to
// Dispatch, while a script can delay, drop, replace or pace the reply. The log entry for log-on
// and log-off waits for the outcome; for the others it is written first.
int ns1__execPara(struct soap* soap, ns1__ParaList* in0, struct ns1__execParaResponse& result) {
  NoteRequestWhole(soap);
  // Any other path gets a 404 before a script is taken or a line is logged.
  if (std::strcmp(soap->path, kServicePath) != 0) return SendRawReply(soap, 404);
  // Stands in for a request without a parameter element, so the code below can read in->command
  // without a null check. It lives until this call returns.
  ns1__ParaList empty;
  empty.soap_default(soap);
  ns1__ParaList* in = in0 != nullptr ? in0 : &empty;
  // The reply carries no header of its own; the request's stays until the
  // command has run, since the session check reads it.
  struct DropHeader {
    struct soap* soap;
    // Running this in a destructor covers each return below, the raw replies and faults included.
    ~DropHeader() { soap->header = nullptr; }
  } dropHeader{soap};

  // Taken before the session check because a script bypasses the branches below. A script with
  // members of its own is answered from them; one without goes through Dispatch, which checks the
  // session itself.
  std::optional<ScriptedReply> script = State().script->Take(in->command);
  // A request without a session is written down only by its command, so
  // that whoever may not use the service cannot fill the log either.
  if (!script && !IsSessionCommand(in->command) && !SessionStaff(soap)) {
    State().log->WriteRefused(soap->path, in->command, "Invalid session");
    result._execParaReturn = InvalidSession(soap, in);
    return SOAP_OK;
  }
  // So are a log-on that fails and a log-off of no open session; what the
  // request held is written once the command has run, as it ran.
  if (!script && IsSessionCommand(in->command)) {
    // Runs before anything is logged, because the reply decides between a full entry and a refused
    // one.
    ns1__ParaList* reply = Dispatch(soap, in);
    if (in->command == CMD_LOG_ON && reply->error1)
      State().log->WriteRefused(soap->path, in->command, reply->status1);
    else if (in->command == CMD_LOG_OFF && !reply->boolPara1)
      State().log->WriteRefused(soap->path, in->command, "Invalid session");
    else
      State().log->Write(soap->path, soap->header, in);
    result._execParaReturn = reply;
    return SOAP_OK;
  }
  // Logged before the script acts, so a request whose connection is then dropped still leaves its
  // line.
  State().log->Write(soap->path, soap->header, in);
  if (!script) {
    result._execParaReturn = Dispatch(soap, in);
    return SOAP_OK;
  }
  // The script's steps apply in this order: delay, hold, drop, raw reply, pacing, fault, members.
  // An earlier one that returns hides the later ones; a script with both drop and a fault only
  // drops.
  if (script->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(script->delayMs));
  if (script->holdMs > 0) State().script->HoldUntilChanged(script->holdMs);
  if (script->drop) {
    ::shutdown(soap->socket, SHUT_RDWR);
    // The connection is not to be reused, and SOAP_STOP tells gSOAP to send no response of its
    // own.
    soap->keep_alive = 0;
    return soap->error = SOAP_STOP;
  }
  if (script->httpStatus != 0 || script->hasRawBody)
    return SendRawReply(soap, script->httpStatus != 0 ? script->httpStatus : 200, script->rawBody);
  // A negative count is raised to 0 first, since -1 as size_t would become a huge number. Pacing
  // is set up before the faults, so it is in place whichever reply follows.
  PaceReply(soap, static_cast<size_t>(std::max(script->cutAfterBytes, 0)), script->trickleMs);
  if (script->fault == "client") return soap_sender_fault(soap, script->faultString.c_str(), nullptr);
  if (script->fault == "server") return soap_receiver_fault(soap, script->faultString.c_str(), nullptr);
  result._execParaReturn =
      script->members.isEmpty() ? Dispatch(soap, in) : ScriptedMembers(soap, in->command, script->members);
  return SOAP_OK;
}
