/*
 * Checks that a check, card charge or check register entry is consistent in its amounts, and
 * builds the error reply when it is not. RefuseBankingUpload lets other commands through with
 * null, and Refusal gives the objection as text, empty when there is none. Nothing is kept between
 * calls.
 */
#include "banking_uploads.h"
#include "app/server_commands.h"

#include "lists_common.h"
#include "request_log.h"

#include "soapH.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// Totals that differ by less than half a cent are the same.
constexpr double kCentTolerance = 0.005;

// A null list, a missing name, a null value and text that is no number all give 0; the first
// matching name decides.
double Number(const ns1__ConfigList* list, const char* name) {
  if (list == nullptr) return 0;
  for (int i = 0; i < list->__sizekeylist && i < list->__sizevaluelist; ++i)
    if (list->keylist[i] != nullptr && strcasecmp(list->keylist[i], name) == 0)
      return list->valuelist[i] != nullptr ? std::atof(list->valuelist[i]) : 0;
  return 0;
}

bool IsExpenseMarker(const ns1__ConfigList* line) {
  if (line == nullptr) return false;
  for (int i = 0; i < line->__sizekeylist && i < line->__sizevaluelist; ++i)
    if (line->keylist[i] != nullptr && strcasecmp(line->keylist[i], "ProductID") == 0)
      return line->valuelist[i] != nullptr && WireToUtf8(line->valuelist[i]) == "-8";
  return false;
}

// What the lines come to, each to the cent: item lines up to the marker,
// expense lines after.
double LinesTotal(const ns1__ParaList* in) {
  double total = 0;
  bool expenses = false;
  for (int i = 0; i < in->__sizeconfsPara1; ++i) {
    const ns1__ConfigList* line = in->confsPara1[i];
    if (IsExpenseMarker(line)) {
      expenses = true;
      continue;
    }
    // Two at 1.50 add 3.00 before the marker; after it, a line with UnitPrice 20 adds 20 even
    // without a Quantity.
    total += Cents(expenses ? Number(line, "UnitPrice") : Number(line, "UnitPrice") * Number(line, "Quantity"));
  }
  return Cents(total);
}

std::string Refusal(const ns1__ParaList* in) {
  char text[160] = "";
  if (in->command == CMD_UPLOAD_CHECK || in->command == CMD_UPLOAD_CARD_CHARGE) {
    const double booked = LinesTotal(in);
    const double sent = Number(in->confPara1, "Totaltopay");
    // Lines of 19.99 against a sent 20.00 are refused, while binary rounding noise stays under the
    // tolerance.
    if (std::fabs(booked - sent) >= kCentTolerance)
      std::snprintf(text, sizeof text, "The lines come to %.2f, not to the total %.2f", booked, sent);
  } else if (in->command == CMD_UPLOAD_CHECK_REGISTER) {
    // An entry with neither amount passes.
    if (Number(in->confPara1, "Payment") > 0 && Number(in->confPara1, "Deposit") > 0)
      std::snprintf(text, sizeof text, "A register entry is a payment or a deposit, not both");
  }
  return text;
}

}  // namespace

ns1__ParaList* RefuseBankingUpload(struct soap* soap, ns1__ParaList* in) {
  if (in->command != CMD_UPLOAD_CARD_CHARGE && in->command != CMD_UPLOAD_CHECK && in->command != CMD_UPLOAD_CHECK_REGISTER)
    return nullptr;
  const std::string refusal = Refusal(in);
  if (refusal.empty()) return nullptr;
  ns1__ParaList* reply = NewSyncReply(soap, in->command);
  reply->error1 = true;
  reply->errorCode1 = 10;
  // The text is copied into the soap context because the local string ends with this call.
  reply->status1 = soap_strdup(soap, Utf8ToWire(refusal).c_str());
  return reply;
}
