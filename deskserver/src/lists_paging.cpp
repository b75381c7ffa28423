// List downloads in pages: the entries strictly after the full name the
// handheld sends, at most the page size it asks for, with the field names
// carried once, in the page's first entry.
#include "lists_common.h"
#include "app/server_commands.h"
#include "account_balances.h"
#include "server_state.h"
#include "stock_levels.h"
#include "sync_commands.h"

#include "soapH.h"

#include <algorithm>
#include <cstdio>

namespace {

// Ties a command number to its list kind. The one table serves both the dispatch of downloads and
// the check of which kinds can be generated.
struct ListCommand {
  int command;
  const char* kind;
};

const ListCommand kListCommands[] = {
    {CMD_LIST_CUSTOMERS, "customer"},
    {CMD_LIST_INVENTORY_PARTS, "inventory"},
    {CMD_LIST_SERVICES, "service"},
    {CMD_LIST_INVENTORY_ASSEMBLIES, "assembly"},
    {CMD_LIST_NON_INVENTORY_PARTS, "noninventory"},
    {CMD_LIST_OTHER_CHARGES, "othercharge"},
    {CMD_LIST_SUBTOTALS, "subtotal"},
    {CMD_LIST_DISCOUNTS, "discount"},
    {CMD_LIST_SALES_TAX_ITEMS, "salestaxitem"},
    {CMD_LIST_SALES_TAX_GROUPS, "salestaxgroup"},
    {CMD_LIST_VENDORS, "vendor"},
    {CMD_LIST_STAFF, "staff"},
    {CMD_LIST_PAYROLL_ITEMS, "payrollitem"},
    {CMD_LIST_OTHER_NAMES, "othername"},
    {CMD_LIST_CLASSES, "class"},
    {CMD_LIST_ACCOUNTS, "account"},
    {CMD_LIST_TERMS, "term"},
    {CMD_LIST_TAX_CODES, "taxcode"},
    {CMD_LIST_PAYMENT_METHODS, "paymentmethod"},
};

// The largest page a request may ask for.
const int kMaxPage = 1000;

}  // namespace

const char* ListKindOfCommand(int command) {
  for (const ListCommand& list : kListCommands)
    if (list.command == command) return list.kind;
  // Null lets DispatchSyncCommand go on to its other handlers.
  return nullptr;
}

ns1__ParaList* ListPageReply(struct soap* soap, ns1__ParaList* in, const char* kind) {
  ns1__ParaList* reply = NewSyncReply(soap, in->command);
  // Zero or a negative size means 100 rows; 5000 is cut to 1000.
  int size = in->intPara1 > 0 ? std::min(in->intPara1, kMaxPage) : 100;
  std::vector<Fields> records = State().company.ListPage(kind, WireToUtf8(in->strPara1), size);
  // The stock and balance steps run before the names are gathered, so that a field they add gets
  // its place in every row.
  ApplyLocationStock(records, WireToUtf8(in->companyName));
  if (std::string(kind) == "account") ApplyAccountBalances(records);
  if (records.empty()) return reply;

  // The page's names: every name any of its records carries, in order of
  // first appearance; each record's values follow those names.
  std::vector<std::string> names;
  for (const Fields& record : records)
    for (const auto& [name, value] : record)
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  // Records {A=1, B=2} and {B=3, C=4} give the names A, B, C and the rows "1", "2", "" and "",
  // "3", "4". A field a record lacks must stay as an empty text, or the values after it would move
  // under the wrong names.
  std::vector<Fields> aligned;
  for (const Fields& record : records) {
    Fields row;
    for (const std::string& name : names) {
      std::string value;
      for (const auto& [key, v] : record)
        if (key == name) value = v;
      row.emplace_back(name, value);
    }
    aligned.push_back(std::move(row));
  }
  // Sending the names once is right only because every row now has the same names in the same
  // order.
  SetConfigLists(soap, reply, aligned, true);
  return reply;
}

namespace {

// Builds the n-th made-up record and hands its full name back through fullName. The number is
// padded to six digits so that names sort in number order up to 999999, which paging by name
// follows. For n = 100 an item costs 1 + 100 % 97 = 4, written "4.25", with "100" as its
// inventory.
Fields GeneratedRecord(const std::string& kind, int n, std::string& fullName) {
  char code[64];
  std::snprintf(code, sizeof code, "GEN-%s-%06d", kind.c_str(), n);
  fullName = code;
  const bool item = kind == "inventory" || kind == "service" || kind == "assembly" || kind == "noninventory" ||
                    kind == "othercharge" || kind == "subtotal" || kind == "discount";
  if (item)
    return {{"EX_FullName", code},      {"EX_ListID", std::string("I-") + code}, {"productID", code},
            {"productName", std::string("Generated item ") + std::to_string(n)},
            {"unitPrice", std::to_string(1 + n % 97) + ".25"},
            {"inventory", std::to_string(n % 500)},  {"TaxCode2", "TAX"}};
  Fields out{{"EX_FullName", code}, {"EX_ListID", std::string("G-") + code}};
  if (kind == "customer" || kind == "vendor") out.emplace_back("Name", code);
  return out;
}

}  // namespace

// Staff is refused because ListPage takes that kind from the staff members and not from the list
// rows. The test needs no open company, so main can reject a bad kind before it opens the data.
bool IsGeneratedListKind(const std::string& kind) {
  for (const ListCommand& list : kListCommands)
    if (kind == list.kind && kind != "staff") return true;
  return false;
}

bool GenerateListRecords(const std::string& kind, int count) {
  if (!IsGeneratedListKind(kind) || count < 0) return false;
  std::vector<std::pair<std::string, Fields>> records;
  for (int i = 1; i <= count; ++i) {
    std::string name;
    Fields fields = GeneratedRecord(kind, i, name);
    records.emplace_back(name, std::move(fields));
  }
  // Replacing all clears the kind's earlier rows in the same transaction, so a later start with a
  // smaller count leaves no surplus records behind, and a count of 0 empties the kind.
  return State().company.PutListRecords(kind, records, true);
}
