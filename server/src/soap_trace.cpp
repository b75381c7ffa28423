/*
 * Turns a para list into one line of trace text. Both entry points return before any formatting
 * when the channel is off, and give an absent list a line of its own instead of reading through
 * the null pointer. Otherwise Outline formats the numbers and list sizes and ends with the field
 * names gathered by TextsPresent. A request line also names its destination, as cut down by
 * HostOf.
 */
#include "soap_trace.h"

#include "soapH.h"
#include "wince/trace.h"

#include <string>

namespace {

const wince::TraceChannel kSoapTrace("soap");

// Which of the text fields are filled, never what they hold.
std::string TextsPresent(const ns1__ParaList& p) {
  std::string out;
  const std::pair<const char*, const char*> fields[] = {
      {"companyName", p.companyName}, {"strPara1", p.strPara1}, {"strPara2", p.strPara2},
      {"strPara3", p.strPara3},       {"status1", p.status1},   {"status2", p.status2},
      {"status3", p.status3}};
  for (const auto& [name, value] : fields) {
    // An empty text counts as absent, just like a null one. With only companyName and status1
    // filled the result is "companyName,status1".
    if (value == nullptr || *value == '\0') continue;
    if (!out.empty()) out += ',';
    out += name;
  }
  return out.empty() ? "none" : out;
}

// A list that is present but empty gives 0, which keeps it apart from the -1 of a missing one.
int KeyCount(const ns1__KeyList* k) { return k != nullptr ? k->__sizeidlist : -1; }
int ConfigCount(const ns1__ConfigList* c) { return c != nullptr ? c->__sizekeylist : -1; }

// The outline of one para list; -1 marks a list that is absent.
std::string Outline(const ns1__ParaList& p) {
  // snprintf cuts the text at 399 characters and a terminator instead of running past the buffer.
  // The field names are joined on afterwards as a string, outside that limit.
  char text[400];
  std::snprintf(text, sizeof text,
                "command=%d ints=%d,%d,%d floats=%g,%g bools=%d%d%d errors=%d%d%d codes=%d,%d,%d keys=%d "
                "config=%d configs=%d table=%s tables=%d lists=%d texts=",
                p.command, p.intPara1, p.intPara2, p.intPara3, double(p.floatPara1), double(p.floatPara2),
                int(p.boolPara1), int(p.boolPara2), int(p.boolPara3), int(p.error1), int(p.error2), int(p.error3),
                p.errorCode1, p.errorCode2, p.errorCode3, KeyCount(p.keyPara1), ConfigCount(p.confPara1),
                p.__sizeconfsPara1, p.tablePara1 != nullptr ? "yes" : "no", p.__sizetablesPara1,
                p.__sizeparalists1);
  return text + TextsPresent(p);
}

// The scheme, host and port of the endpoint: anything after them (a path,
// or user information before the host) is left out.
std::string HostOf(const char* endpoint) {
  std::string url = endpoint != nullptr ? endpoint : "";
  size_t start = url.find("://");
  // Skips the three characters of "://"; an endpoint without a scheme is read from its first
  // character.
  start = start == std::string::npos ? 0 : start + 3;
  size_t end = url.find('/', start);
  std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  size_t at = host.rfind('@');
  if (at != std::string::npos) host.erase(0, at + 1);
  return host;
}

}  // namespace

void TraceSoapRequest(const char* endpoint, const ns1__ParaList* request) {
  if (!kSoapTrace.On()) return;
  if (request == nullptr) {
    kSoapTrace.Print("request to %s: no para list", HostOf(endpoint).c_str());
    return;
  }
  kSoapTrace.Print("request to %s: %s", HostOf(endpoint).c_str(), Outline(*request).c_str());
}

void TraceSoapReply(int result, const ns1__ParaList* reply) {
  if (!kSoapTrace.On()) return;
  if (reply == nullptr) {
    kSoapTrace.Print("reply: result %d, no para list", result);
    return;
  }
  kSoapTrace.Print("reply: result %d, %s", result, Outline(*reply).c_str());
}
