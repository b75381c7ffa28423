// Stock adjustments and the stock of each location.
//
// Command 130: companyName the location (empty: the default one);
// confPara1 "absvalue" "1" sets each listed item's stock to its "inventory",
// anything else adds the (signed) "inventory" to it; confsPara1 one list per
// item with "productID" its full name. An unknown location, an item that is
// not an inventory part or assembly, or a quantity that is not a whole
// number refuses the whole request and changes nothing. An adjustment that
// its device sends again as it was, under the same local id (intPara1), is
// applied once and answered as the first time: its reply was lost.
#include "stock_levels.h"
#include "app/server_commands.h"

#include "request_log.h"
#include "server_database.h"
#include "server_state.h"
#include "uploads_store.h"

#include "soapH.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace {


// Guards g_db and keeps the reading and writing of an adjustment together. It is not recursive, so
// the helpers marked as held must not lock it again.
std::mutex g_lock;
sqlite3* g_db = nullptr;

// Compares names exactly, unlike PairValue, and returns the first match. A missing field and an
// empty one look the same to the caller.
std::string FieldValue(const Fields& fields, const char* name) {
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return {};
}

std::vector<std::pair<std::string, std::string>> ReadPairs(const ns1__ConfigList* list) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (list == nullptr) return pairs;
  // Stops at the shorter of the two counts, so a key without a value or a value without a key is
  // left out.
  for (int i = 0; i < list->__sizekeylist && i < list->__sizevaluelist; ++i)
    pairs.emplace_back(WireToUtf8(list->keylist[i]), WireToUtf8(list->valuelist[i]));
  return pairs;
}

// Request names match without regard to case, so "ProductID" is found as "productID"; the first
// match wins.
std::string PairValue(const std::vector<std::pair<std::string, std::string>>& pairs, const char* name) {
  for (const auto& [key, value] : pairs)
    if (QString::fromStdString(key).compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

// Accepts "12" and "-3", but not "1.5" or "12 ", where strtol stops before the end. Empty text is
// refused first, because strtol would read it as 0. The int range applies even where long is
// wider.
std::optional<long> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return value;
}

// The first location of the company is the default one; without locations the name is empty.
std::string DefaultLocation() {
  std::vector<std::string> locations = State().company.Locations();
  return locations.empty() ? std::string() : locations.front();
}

// The list stock of each inventory item by full name.
std::map<std::string, long> ListStock() {
  // Assemblies are read second, so a full name found in both kinds keeps the assembly's figure.
  // Text without a leading number counts as 0.
  std::map<std::string, long> stock;
  for (const char* kind : {"inventory", "assembly"})
    for (const Fields& item : State().company.ListRecords(kind))
      stock[FieldValue(item, "EX_FullName")] = std::atol(FieldValue(item, "inventory").c_str());
  return stock;
}

// Held: g_lock. The location's stock of the item, or nothing when no
// adjustment reached it yet.
std::optional<long> StoredStock(const std::string& location, const std::string& item) {
  sqlite3_stmt* find = nullptr;
  std::optional<long> value;
  if (sqlite3_prepare_v2(g_db, "SELECT stock FROM stock WHERE location = ? AND item = ?", -1, &find, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(find, 1, location.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 2, item.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(find) == SQLITE_ROW) value = sqlite3_column_int64(find, 0);
  }
  // SQLite accepts null here, so the one call also serves the path where the statement was not
  // prepared.
  sqlite3_finalize(find);
  return value;
}

// A stored row wins over the list figure. With 40 in the list and no row, the default location has
// 40 and another has 0; once a row says 35, the 40 no longer matters.
long CurrentStock(const std::string& location, bool isDefault, const std::string& item, long listStock) {
  std::optional<long> stored = StoredStock(location, item);
  if (stored) return *stored;
  return isDefault ? listStock : 0;
}

// The request as the repeat check compares it: the location, then every
// name and value of the header and of each line.
std::string RequestText(const std::string& location, const ns1__ParaList* in) {
  // The caller passes the resolved location, so a request that leaves it empty and one that names
  // the default location compare equal.
  std::string text = location;
  auto append = [&](const ns1__ConfigList* list) {
    // Added for a null list too, so each list keeps its place in the text.
    text += '\n';
    for (const auto& [key, value] : ReadPairs(list)) text += key + '=' + value + '\x1f';
  };
  append(in->confPara1);
  for (int i = 0; i < in->__sizeconfsPara1; ++i) append(in->confsPara1[i]);
  return text;
}

// Held: g_lock. The transaction id the same adjustment got before; 0 when
// it is new or cannot be told from another (no device or local id).
long long AppliedBefore(const std::string& device, int localId, const std::string& request) {
  if (device.empty() || localId == 0) return 0;
  sqlite3_stmt* find = nullptr;
  long long txn = 0;
  // The whole request text must match as well as the device and local id, so a local id used again
  // with other contents counts as a new adjustment.
  if (sqlite3_prepare_v2(g_db, "SELECT txn_id FROM adjustments WHERE device = ? AND local_id = ? AND request = ?", -1,
                         &find, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(find, 1, device.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(find, 2, localId);
    sqlite3_bind_text(find, 3, request.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(find) == SQLITE_ROW) txn = sqlite3_column_int64(find, 0);
  }
  sqlite3_finalize(find);
  return txn;
}

// Held: g_lock. Writes the adjustment down; its row id is the transaction
// id, 0 when it could not be written.
long long NoteAdjustment(const std::string& device, int localId, const std::string& request) {
  sqlite3_stmt* put = nullptr;
  long long txn = 0;
  if (sqlite3_prepare_v2(g_db, "INSERT INTO adjustments(device, local_id, request) VALUES(?,?,?)", -1, &put,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(put, 1, device.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, localId);
    sqlite3_bind_text(put, 3, request.c_str(), -1, SQLITE_TRANSIENT);
    // The row id is kept per connection, and the held lock keeps another thread from inserting
    // between the step and this read.
    if (sqlite3_step(put) == SQLITE_DONE) txn = sqlite3_last_insert_rowid(g_db);
  }
  sqlite3_finalize(put);
  return txn;
}

// The text is converted for the wire because it can carry item and location names from the
// request.
void Refuse(struct soap* soap, ns1__ParaList* reply, int code, const std::string& text) {
  reply->error1 = true;
  reply->errorCode1 = code;
  reply->status1 = soap_strdup(soap, Utf8ToWire(text).c_str());
}

ns1__ConfigList* ReplyList(struct soap* soap, const Fields& fields) {
  ns1__ConfigList* list = soap_new_ns1__ConfigList(soap, -1);
  list->soap_default(soap);
  int count = static_cast<int>(fields.size());
  list->__sizekeylist = list->__sizevaluelist = list->size = count;
  list->keylist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  list->valuelist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  for (int i = 0; i < count; ++i) {
    list->keylist[i] = soap_strdup(soap, Utf8ToWire(fields[i].first).c_str());
    list->valuelist[i] = soap_strdup(soap, Utf8ToWire(fields[i].second).c_str());
  }
  return list;
}

// Works in two phases. First the whole request is checked and gathered in changes, without
// touching the database, so a bad line leaves nothing half done. Then, under the lock, one
// transaction looks for an earlier application, writes the stock and notes the adjustment. A
// repeat skips the writing but gets its answer built the same way.
ns1__ParaList* StockAdjustment(struct soap* soap, ns1__ParaList* in, ns1__ParaList* reply) {
  std::string location = WireToUtf8(in->companyName);
  const std::string defaultLocation = DefaultLocation();
  if (location.empty()) location = defaultLocation;
  bool known = false;
  for (const std::string& name : State().company.Locations()) known = known || name == location;
  if (!known) {
    Refuse(soap, reply, 20, "Unknown location " + location);
    return reply;
  }
  const auto header = ReadPairs(in->confPara1);
  const bool absolute = PairValue(header, "absvalue") == "1";
  // Serves twice: as the list of items that may be adjusted, and as the starting figure for those
  // without a stored row at the default location.
  const std::map<std::string, long> listStock = ListStock();

  std::vector<std::pair<std::string, long>> changes;
  for (int i = 0; i < in->__sizeconfsPara1; ++i) {
    const auto line = ReadPairs(in->confsPara1[i]);
    const std::string item = PairValue(line, "productID");
    auto listed = listStock.find(item);
    if (listed == listStock.end()) {
      Refuse(soap, reply, 21, "No inventory item " + item);
      return reply;
    }
    std::optional<long> quantity = WholeNumber(PairValue(line, "inventory"));
    if (!quantity) {
      Refuse(soap, reply, 22, "The quantity of " + item + " is not a whole number");
      return reply;
    }
    // An item listed twice is kept as two changes in order. From 40, +5 and then -2 store 45 and
    // then 43, since the second reads what the first wrote; with absolute quantities the last one
    // stands.
    changes.emplace_back(item, *quantity);
  }

  const std::string device = RequestDevice(soap);
  const std::string request = RequestText(location, in);
  std::lock_guard<std::mutex> hold(g_lock);
  // IMMEDIATE takes SQLite's write lock at the start, so no other connection can change a figure
  // between its reading and its writing.
  if (g_db == nullptr || sqlite3_exec(g_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Refuse(soap, reply, 12, "The back end could not store the adjustment");
    return reply;
  }
  long long txn = AppliedBefore(device, in->intPara1, request);
  const bool repeated = txn > 0;
  sqlite3_stmt* put = nullptr;
  bool ok = sqlite3_prepare_v2(g_db, "INSERT OR REPLACE INTO stock(location, item, stock) VALUES(?,?,?)", -1, &put,
                               nullptr) == SQLITE_OK;
  for (const auto& [item, quantity] : changes) {
    // For a repeat the loop ends at once: the stock stays as it is and txn keeps the earlier id
    // for the answer.
    if (!ok || repeated) break;
    // Each item in changes was found in listStock above, so at() does not throw.
    long stock = absolute ? quantity
                          : CurrentStock(location, location == defaultLocation, item, listStock.at(item)) + quantity;
    sqlite3_bind_text(put, 1, location.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(put, 2, item.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(put, 3, stock);
    ok = sqlite3_step(put) == SQLITE_DONE;
    // Makes the statement ready for the next item; the outcome of the step is already kept in ok.
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  if (ok && !repeated) {
    // Noted in the same transaction as the stock, so both are kept or neither. If the stock were
    // kept alone, the same request sent again would be applied twice.
    txn = NoteAdjustment(device, in->intPara1, request);
    ok = txn > 0;
  }
  sqlite3_exec(g_db, ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
  if (!ok) {
    Refuse(soap, reply, 12, "The back end could not store the adjustment");
    return reply;
  }
  const std::string n = std::to_string(txn);
  Fields answer{{"TxnID", "ADJ-" + n}};
  const std::string ref = PairValue(header, "RefNO");
  // Without a reference of its own the adjustment takes the transaction number: 17 gives "ADJ-17"
  // and "17". A repeat gets the same texts, as they come from the earlier id and the same request.
  answer.emplace_back("RefNO", ref.empty() ? n : ref);
  const std::string date = PairValue(header, "Date");
  if (!date.empty()) answer.emplace_back("Date", date);
  reply->confPara1 = ReplyList(soap, answer);
  reply->boolPara1 = true;
  return reply;
}

}  // namespace

// Must run before stock commands can succeed: while g_db is null, adjustments are refused with
// code 12 and ApplyLocationStock leaves its items unchanged. AUTOINCREMENT keeps a transaction id
// from being given out again, even after its row is deleted.
bool OpenStockLevels(const std::string& dataDir, std::string& error) {
  const std::string path = dataDir + "/stock.db";
  std::lock_guard<std::mutex> hold(g_lock);
  return OpenServerDatabase(path,
                            "CREATE TABLE IF NOT EXISTS stock(location TEXT NOT NULL, item TEXT NOT NULL,"
                            " stock INTEGER NOT NULL, PRIMARY KEY(location, item));"
                            "CREATE TABLE IF NOT EXISTS adjustments(txn_id INTEGER PRIMARY KEY AUTOINCREMENT,"
                            " device TEXT, local_id INTEGER, request TEXT);"
                            "CREATE INDEX IF NOT EXISTS adjustments_by_device ON adjustments(device, local_id);",
                            g_db, error);
}

// Null for other commands lets the caller try its next handler.
ns1__ParaList* DispatchStockCommand(struct soap* soap, ns1__ParaList* in) {
  if (in->command != CMD_STOCK_ADJUSTMENT) return nullptr;
  ns1__ParaList* reply = soap_new_ns1__ParaList(soap, -1);
  reply->soap_default(soap);
  reply->command = in->command;
  return StockAdjustment(soap, in, reply);
}

// Rewrites the "inventory" fields in place, and each must arrive holding the list stock, which is
// the fallback for the default location. An item at "40" with a stored 35 becomes "35"; at another
// location without a row it becomes "0".
void ApplyLocationStock(std::vector<Fields>& items, const std::string& requested) {
  const std::string defaultLocation = DefaultLocation();
  const std::string location = requested.empty() ? defaultLocation : requested;
  const bool isDefault = location == defaultLocation;
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_db == nullptr) return;
  for (Fields& item : items) {
    const std::string name = FieldValue(item, "EX_FullName");
    for (auto& [key, value] : item) {
      if (key != "inventory") continue;
      value = std::to_string(CurrentStock(location, isDefault, name, std::atol(value.c_str())));
    }
  }
}
