// A server's name/value list read into a record of each list kind, as the
// downloads read them, and the record written back as the uploads would
// send it. The first byte chooses the layout and whether the names come
// in a list of their own (as on a page's later entries); the rest is text,
// one "name=value" a line, or the names, an empty line and the values.
#include "fuzz_support.h"

#include "server/name_value_mapping.h"
#include "store/layouts_lists.h"
#include "store/layouts_simple_txn.h"

#include "wince/codepage.h"

#include "soapH.h"

#include <memory>
#include <vector>

namespace {

std::unique_ptr<CRecord> NewRecord(int kind) {
  switch (kind) {
    case 0: return std::make_unique<CProductRecord>();
    case 1: return std::make_unique<CCustomerRecord>();
    case 2: return std::make_unique<CVendorRecord>();
    case 3: return std::make_unique<CStaffRecord>();
    case 4: return std::make_unique<CAccountRecord>();
    case 5: return std::make_unique<CTermRecord>();
    case 6: return std::make_unique<CPayrollItemRecord>();
    case 7: return std::make_unique<CTaxCodeRecord>();
    case 8: return std::make_unique<CPaymentMethodRecord>();
    case 9: return std::make_unique<CTimeTrackingRecord>();
    default: return std::make_unique<CReceivePaymentRecord>();
  }
}

ns1__ConfigList* NewList(struct soap* soap, const std::vector<std::string>& keys,
                         const std::vector<std::string>& values) {
  auto texts = [&](const std::vector<std::string>& from) {
    char** out = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (from.size() + 1)));
    for (size_t i = 0; i < from.size(); ++i) out[i] = soap_strdup(soap, from[i].c_str());
    return out;
  };
  ns1__ConfigList* list = soap_new_ns1__ConfigList(soap, -1);
  list->soap_default(soap);
  list->__sizekeylist = int(keys.size());
  list->keylist = texts(keys);
  list->__sizevaluelist = int(values.size());
  list->valuelist = texts(values);
  list->size = int(keys.size());
  return list;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(text.substr(start, end - start));
  lines.emplace_back(text.substr(start));
  for (std::string& line : lines)
    if (line.find('\0') != std::string::npos) line.resize(line.find('\0'));
  return lines;
}

// The list read into a new record of the kind, and that record's list.
CNameValueList RoundTrip(struct soap* soap, int kind, const CNameValueList& list) {
  std::vector<std::string> names, values;
  for (int i = 0; i < list.keylist.GetSize(); ++i) {
    names.push_back(wince::ToWireText(std::u16string_view(list.keylist[i].GetString())));
    values.push_back(wince::ToWireText(std::u16string_view(list.valuelist[i].GetString())));
  }
  std::unique_ptr<CRecord> record = NewRecord(kind);
  if (NameValuesToRecord(NewList(soap, names, values), record.get(), nullptr) == nullptr) __builtin_trap();
  CNameValueList out;
  RecordToNameValues(record.get(), &out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool namesApart = (data[0] & 0x80) != 0;
  std::unique_ptr<CRecord> record = NewRecord((data[0] & 0x7F) % 11);
  std::vector<std::string> names, values;
  std::vector<std::string> lines = Lines(fuzz::Bytes(data + 1, size - 1));
  size_t blank = 0;
  while (blank < lines.size() && !lines[blank].empty()) ++blank;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (namesApart) {
      if (i < blank) names.push_back(lines[i]);
      else if (i > blank) values.push_back(lines[i]);
    } else {
      size_t eq = lines[i].find('=');
      names.push_back(lines[i].substr(0, eq));
      values.push_back(eq == std::string::npos ? std::string() : lines[i].substr(eq + 1));
    }
  }

  // The context's allocations go at the end of each input; making a
  // context is most of a short input's time, so there is one.
  static struct soap* soap = soap_new();
  ns1__ConfigList* nameList = NewList(soap, names, namesApart ? std::vector<std::string>() : values);
  ns1__ConfigList* valueList = namesApart ? NewList(soap, {}, values) : nameList;
  const bool fits = NameValuesToRecord(valueList, record.get(), namesApart ? nameList : nullptr) != nullptr;
  LookupNameValue(nameList, u"FullName");

  // What the program sends of a record it read must read back, and from
  // then on be sent the same (a value smaller than the decimals sent reads
  // back as zero, once).
  CNameValueList sent;
  RecordToNameValues(record.get(), &sent);
  if (fits) {
    const int kind = (data[0] & 0x7F) % 11;
    CNameValueList again = RoundTrip(soap, kind, sent);
    CNameValueList third = RoundTrip(soap, kind, again);
    if (again.keylist.GetSize() != sent.keylist.GetSize() || third.keylist.GetSize() != again.keylist.GetSize())
      __builtin_trap();
    for (int i = 0; i < again.keylist.GetSize(); ++i)
      if (third.valuelist[i] != again.valuelist[i]) __builtin_trap();
  }
  soap_destroy(soap);
  soap_end(soap);
  return 0;
}
