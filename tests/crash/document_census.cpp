#include "document_census.h"

#include "app/table_walk.h"
#include "server/upload_chains.h"
#include "store/document_tables.h"
#include "store/tables.h"
#include "wince/codepage.h"
#include "wince/device.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

namespace crash_test {

void DriverLedger::Read(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word == "ready") {
    ready = true;
  } else if (word == "device") {
    deviceFailed = true;
  } else if (word == "saving") {
    int serial = 0;
    AnnouncedDocument doc;
    in >> serial >> doc.kind >> doc.replaces;
    // The codes are the rest of the line: an account's name holds spaces.
    std::string list;
    std::getline(in >> std::ws, list);
    std::istringstream codes(list);
    for (std::string code; std::getline(codes, code, ',');) doc.codes.insert(code);
    announced[serial] = doc;
  } else if (word == "saved") {
    int serial = 0, id = 0;
    in >> serial >> id;
    saved[serial] = id;
  }
}

namespace {

// Checks one stored document's lines against what was announced; the
// serial it is, or 0 with a fault noted.
int Identify(const std::string& where, const std::string& kind, const Lines& lines, const DriverLedger& ledger,
             Census& census) {
  if (lines.empty()) {
    census.faults.push_back(where + " is stored without lines");
    return 0;
  }
  // The newest lines name the document; an edit's older ones are those of
  // the documents it replaced, which its announcement lists too.
  int serial = 0;
  std::multiset<std::string> codes;
  for (const auto& [code, tag] : lines) {
    serial = std::max(serial, tag);
    codes.insert(code);
  }
  const auto found = ledger.announced.find(serial);
  if (found == ledger.announced.end()) {
    census.faults.push_back(where + " is document " + std::to_string(serial) + ", which was never stored");
    return 0;
  }
  if (found->second.kind != kind || found->second.codes != codes) {
    std::string text = where + " (document " + std::to_string(serial) + ") has the lines";
    for (const std::string& c : codes) text += " " + c;
    text += " of " + std::to_string(found->second.codes.size()) + " announced";
    census.faults.push_back(text);
    return 0;
  }
  return serial;
}

// An edited document found whole beside the one it replaced: both would
// be sent, the sale twice.
void CheckReplaced(const std::string& where, const DriverLedger& ledger, Census& census) {
  for (const auto& [serial, times] : census.whole) {
    const int replaced = ledger.announced.at(serial).replaces;
    if (replaced != 0 && census.whole.count(replaced) != 0)
      census.faults.push_back(where + " document " + std::to_string(replaced) + " is there beside document " +
                              std::to_string(serial) + ", which replaced it");
  }
}

// The header tables of the device: the kind each holds, and its local id,
// status and server id fields.
struct HeaderKind {
  const char* kind;
  WORD idProp;
  WORD statusProp;
  WORD txnProp;
};

// A document the server made itself and the synchronisation brought down
// (an open purchase order after a bill upload): the stand-in server's own
// are numbered otherwise than the uploads it stored ("TX-" and "ADJ-").
bool IsServersOwn(const CRecord& header, WORD txnProp) {
  const CString txn = header.GetStringValue(txnProp);
  return !txn.IsEmpty() && txn.Find(u"TX-") != 0 && txn.Find(u"ADJ-") != 0;
}

template <class TTable>
void CountHeaders(const HeaderKind& header, std::map<short, Lines>& lines, const DriverLedger& ledger,
                  Census& census) {
  TTable table;
  const std::string kind = header.kind;
  ForEachInKeyOrder(table, header.idProp, [&](const CRecord& row, DWORD) {
    const short id = row.GetShortValue(header.idProp);
    const short status = row.GetShortValue(header.statusProp);
    if (status == DOC_LOCAL || status == DOC_UPLOAD_FAILED || status == DOC_PARTIAL_SENT) ++census.pending;
    const std::string where = "device " + kind + " " + std::to_string(id);
    const Lines found = lines[id];
    lines.erase(id);
    if (IsServersOwn(row, header.txnProp)) return;
    const int serial = Identify(where, kind, found, ledger, census);
    if (serial == 0) return;
    ++census.whole[serial];
    const auto saved = ledger.saved.find(serial);
    if (saved != ledger.saved.end() && saved->second != id)
      census.faults.push_back(where + " was reported saved as " + std::to_string(saved->second));
    if (kind == "incoming" || kind == "outgoing")
      census.transfers.push_back({serial, kind == "incoming", status, row.GetShortValue(TRANSFER_TYPE) == 0,
                                  wince::ToUtf8(static_cast<LPCTSTR>(row.GetStringValue(TRANSFER_FROM))),
                                  wince::ToUtf8(static_cast<LPCTSTR>(row.GetStringValue(TRANSFER_TO))), found});
  });
  table.Close();
}

// Counts a payment (a bill paid, a payment received): one row, its amount
// its serial.
template <class TTable>
void CountPayments(const HeaderKind& header, WORD amountProp, const DriverLedger& ledger, Census& census) {
  TTable table;
  const std::string kind = header.kind;
  ForEachInKeyOrder(table, header.idProp, [&](const CRecord& row, DWORD) {
    const short id = row.GetShortValue(header.idProp);
    const short status = row.GetShortValue(header.statusProp);
    if (IsServersOwn(row, header.txnProp)) return;
    if (status == DOC_LOCAL || status == DOC_UPLOAD_FAILED) ++census.pending;
    const int serial = static_cast<int>(row.GetDoubleValue(amountProp));
    const std::string where = "device " + kind + " " + std::to_string(id);
    const auto found = ledger.announced.find(serial);
    if (found == ledger.announced.end() || found->second.kind != kind) {
      census.faults.push_back(where + " is document " + std::to_string(serial) + ", which was never stored as one");
      return;
    }
    ++census.whole[serial];
    const auto saved = ledger.saved.find(serial);
    if (saved != ledger.saved.end() && saved->second != id)
      census.faults.push_back(where + " was reported saved as " + std::to_string(saved->second));
  });
  table.Close();
}

// The payments one deposit act holds, as "#" and their amounts; the act is
// known by its memo, the serial.
using DepositActs = std::map<int, std::multiset<std::string>>;

// How many times an act is there whole, with a fault when it holds other
// payments than it was given or part of them.
int WholeActs(const std::string& where, int serial, const std::multiset<std::string>& payments,
              const DriverLedger& ledger, Census& census) {
  const auto found = ledger.announced.find(serial);
  if (found == ledger.announced.end() || found->second.kind != "deposit") {
    census.faults.push_back(where + " " + std::to_string(serial) + " was never stored");
    return 0;
  }
  const std::multiset<std::string>& given = found->second.codes;
  // Whole once, or as many times as it was sent.
  const size_t times = given.empty() ? 0 : payments.size() / given.size();
  bool whole = times > 0 && payments.size() == times * given.size();
  for (const std::string& payment : payments) whole = whole && payments.count(payment) == times * given.count(payment);
  if (!whole) {
    std::string text = where + " " + std::to_string(serial) + " holds the payments";
    for (const std::string& payment : payments) text += " " + payment;
    census.faults.push_back(text + " of " + std::to_string(given.size()) + " given");
    return 0;
  }
  return static_cast<int>(times);
}

// The deposit rows of the device by act. An act none of whose rows went to
// the server yet must be whole; sent rows are deleted one by one.
void CountDeposits(const DriverLedger& ledger, Census& census) {
  CPaymentDepositTable table;
  DepositActs acts;
  std::set<int> partlySent;
  ForEachInKeyOrder(table, DEPOSIT_PDAID, [&](const CRecord& row, DWORD) {
    const short status = row.GetShortValue(DEPOSIT_STATUS);
    if (status == DOC_LOCAL || status == DOC_UPLOAD_FAILED) ++census.pending;
    const int serial = std::atoi(wince::ToUtf8(static_cast<LPCTSTR>(row.GetStringValue(DEPOSIT_NOTES))).c_str());
    acts[serial].insert("#" + std::to_string(std::atoi(
                                  wince::ToUtf8(static_cast<LPCTSTR>(row.GetStringValue(DEPOSIT_AMOUNT))).c_str())));
    if (status == DOC_SENT) partlySent.insert(serial);
  });
  table.Close();
  for (const auto& [serial, payments] : acts) {
    if (partlySent.count(serial) != 0) continue;
    const int whole = WholeActs("device deposit", serial, payments, ledger, census);
    if (whole != 0) census.whole[serial] += whole;
  }
}

// Every line row of a table by its document's local id; an expense line's
// code as "=" and its account, its serial its amount.
template <class TTable>
void ReadLines(std::map<short, Lines>& lines, bool expenses) {
  TTable table;
  ForEachInKeyOrder(table, LINE_DOC_ID, [&](const CRecord& line, DWORD) {
    const std::string code = wince::ToUtf8(static_cast<LPCTSTR>(line.GetStringValue(LINE_CODE)));
    lines[line.GetShortValue(LINE_DOC_ID)].emplace_back(
        expenses ? "=" + code : code,
        expenses ? static_cast<int>(line.GetDoubleValue(LINE_PRICE)) : line.GetShortValue(LINE_QUANTITY));
  });
  table.Close();
}

// The rows of every list table the synchronisation fills.
void CountLists(Census& census) {
  auto count = [&](const char* name, auto table) {
    census.lists[name] = table.HasRows();
    table.Close();
  };
  count("products", CProductTable());
  count("customers", CCustomerTable());
  count("payment methods", CPaymentMethodTable());
  count("vendors and other names", CVendorTable());
  count("terms", CTermTable());
  count("classes", CClassTable());
  count("staff", CStaffTable());
  count("payroll items", CPayrollItemTable());
  count("accounts", CAccountTable());
  count("tax codes", CTaxCodeTable());
}

}  // namespace

Census CountOnDevice(const std::string& device, const DriverLedger& ledger) {
  Census census;
  std::string why;
  if (!wince::OpenDevice(device) || !wince::CheckObjectStore(why)) {
    census.faults.push_back("the device did not open: " + why);
    return census;
  }
  {
    std::map<short, Lines> lines;
    ReadLines<CLineItemTable>(lines, false);
    ReadLines<CExpenseLineTable>(lines, true);
    CountHeaders<CSalesTable>({"invoice", SALES_PDAID, SALES_STATUS, SALES_TXN_ID}, lines, ledger, census);
    CountHeaders<CEstimateTable>({"estimate", ESTIMATE_PDAID, ESTIMATE_STATUS, ESTIMATE_TXN_ID}, lines, ledger,
                                 census);
    CountHeaders<CPurchaseOrderTable>({"order", PO_PDAID, PO_STATUS, PO_TXN_ID}, lines, ledger, census);
    CountHeaders<CBillTable>({"bill", BILL_PDAID, BILL_STATUS, BILL_TXN_ID}, lines, ledger, census);
    CountHeaders<CCheckTable>({"check", BANKING_PDAID, BANKING_STATUS, BANKING_TXN_ID}, lines, ledger, census);
    CountHeaders<CCardChargeTable>({"charge", BANKING_PDAID, BANKING_STATUS, BANKING_TXN_ID}, lines, ledger,
                                   census);
    CountHeaders<CIncomingTable>({"incoming", TRANSFER_PDAID, TRANSFER_STATUS, TRANSFER_TXN_ID}, lines, ledger,
                                 census);
    CountHeaders<COutgoingTable>({"outgoing", TRANSFER_PDAID, TRANSFER_STATUS, TRANSFER_TXN_ID}, lines, ledger,
                                 census);
    CountPayments<CBillPaymentTable>({"payment", BILLPAY_PDAID, BILLPAY_STATUS, BILLPAY_TXN_ID}, BILLPAY_AMOUNT,
                                     ledger, census);
    CountPayments<CReceivePaymentTable>({"received", PAYMENT_PDAID, PAYMENT_STATUS, PAYMENT_TXN_ID}, PAYMENT_AMOUNT,
                                        ledger, census);
    CountPayments<CCheckRegisterTable>({"register", REGISTER_PDAID, REGISTER_STATUS, REGISTER_TXN_ID},
                                       REGISTER_PAYMENT, ledger, census);
    CountDeposits(ledger, census);
    for (const auto& [id, rows] : lines)
      if (!rows.empty())
        census.faults.push_back(std::to_string(rows.size()) + " device lines of document " + std::to_string(id) +
                                ", which has no header");
    CheckReplaced("device:", ledger, census);
    CountLists(census);
    CProductTable products;
    census.products = products.HasRows();
    ForEachInKeyOrder(products, PRODUCT_CODE, [&](const CRecord& product, DWORD) {
      census.stock[wince::ToUtf8(static_cast<LPCTSTR>(product.GetStringValue(PRODUCT_CODE)))] =
          product.GetShortValue(PRODUCT_INVENTORY);
    });
    products.Close();
  }
  wince::CloseObjectStore();
  return census;
}

namespace {

// The upload commands of the documents with lines, and their kinds.
const std::pair<int, const char*> kUploadKinds[] = {{120, "invoice"}, {175, "estimate"}, {114, "order"},
                                                     {160, "bill"},    {178, "check"},    {174, "charge"}};

const char* KindOfCommand(int command) {
  for (const auto& [known, kind] : kUploadKinds)
    if (known == command) return kind;
  return "";
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The payments the server stored, one upload each: bill payments, payments
// received and check register payments by their amounts, deposits by their
// acts.
void ReadPaymentUploads(sqlite3* db, const DriverLedger& ledger, Census& census) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT txn_id, command, coalesce(json_extract(header, '$.Amount'), "
                         "json_extract(header, '$.Payment')), json_extract(header, '$.Notes') "
                         "FROM uploads WHERE command IN (164, 170, 173, 179) ORDER BY txn_id",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    census.faults.push_back(std::string("the server's payments could not be read: ") + sqlite3_errmsg(db));
    return;
  }
  DepositActs acts;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++census.stored;
    const int command = sqlite3_column_int(stmt, 1);
    const int amount = std::atoi(ColumnText(stmt, 2).c_str());
    if (command == 173) {
      acts[std::atoi(ColumnText(stmt, 3).c_str())].insert("#" + std::to_string(amount));
      continue;
    }
    const std::string kind = command == 164 ? "payment" : command == 170 ? "received" : "register";
    const auto found = ledger.announced.find(amount);
    if (found == ledger.announced.end() || found->second.kind != kind)
      census.faults.push_back("upload TX-" + std::to_string(sqlite3_column_int64(stmt, 0)) + " is " + kind + " " +
                              std::to_string(amount) + ", which was never stored");
    else
      ++census.whole[amount];
  }
  sqlite3_finalize(stmt);
  // A payment is deposited by one deposit only.
  std::map<std::string, std::vector<int>> depositsOf;
  for (const auto& [serial, payments] : acts) {
    const int whole = WholeActs("server deposit", serial, payments, ledger, census);
    if (whole != 0) census.whole[serial] += whole;
    for (const std::string& payment : std::set<std::string>(payments.begin(), payments.end()))
      depositsOf[payment].push_back(serial);
  }
  for (const auto& [payment, deposits] : depositsOf) {
    if (deposits.size() < 2) continue;
    census.duplicates += static_cast<int>(deposits.size()) - 1;
    std::string text = "server: payment " + payment + " is deposited by";
    for (int deposit : deposits) text += " " + std::to_string(deposit);
    census.faults.push_back(text);
  }
}

// Every upload of a document with lines, by transaction: its kind and
// lines. After the expense marker the lines are expense lines.
void ReadUploads(sqlite3* db, std::map<long long, std::pair<std::string, Lines>>& uploads, Census& census) {
  std::string commands;
  for (const auto& [command, kind] : kUploadKinds) commands += (commands.empty() ? "" : ",") + std::to_string(command);
  const std::string sql =
      "SELECT u.txn_id, u.command, json_extract(j.value, '$.ProductID'), json_extract(j.value, '$.Quantity'), "
      "json_extract(j.value, '$.UnitPrice') FROM uploads u LEFT JOIN json_each(u.lines) j WHERE u.command IN (" +
      commands + ") ORDER BY u.txn_id, j.key";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    census.faults.push_back(std::string("the server's uploads could not be read: ") + sqlite3_errmsg(db));
    return;
  }
  std::map<long long, bool> inExpenses;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const long long txn = sqlite3_column_int64(stmt, 0);
    auto& [kind, lines] = uploads[txn];
    kind = KindOfCommand(sqlite3_column_int(stmt, 1));
    if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) continue;
    const std::string code = ColumnText(stmt, 2);
    if (code == "-8") {
      inExpenses[txn] = true;
      continue;
    }
    if (inExpenses[txn])
      lines.emplace_back("=" + code, std::atoi(ColumnText(stmt, 4).c_str()));
    else
      lines.emplace_back(code, std::atoi(ColumnText(stmt, 3).c_str()));
  }
  sqlite3_finalize(stmt);
}

// Stock by location and item.
using StockKey = std::pair<std::string, std::string>;

// The server's default location: its first.
std::string DefaultLocation(const std::string& companyDb) {
  sqlite3* db = nullptr;
  std::string name;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_open_v2(companyDb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT name FROM locations ORDER BY position LIMIT 1", -1, &stmt, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    name = ColumnText(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return name;
}

// The stock the server holds of each item at each location beyond what it
// held before the campaign, as the stock adjustments left it.
std::map<StockKey, int> StockChanges(const std::string& stockDb, const std::string& defaultLocation,
                                     const std::map<std::string, int>& listStock, Census& census) {
  std::map<StockKey, int> changes;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(stockDb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return changes;  // no adjustment yet
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT location, item, stock FROM stock", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const std::string location = ColumnText(stmt, 0);
      const std::string item = ColumnText(stmt, 1);
      const auto listed = listStock.find(item);
      const int before = location == defaultLocation && listed != listStock.end() ? listed->second : 0;
      changes[{location, item}] += sqlite3_column_int(stmt, 2) - before;
    }
  } else {
    census.faults.push_back(std::string("the server's stock could not be read: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  std::erase_if(changes, [](const auto& change) { return change.second == 0; });
  return changes;
}

}  // namespace

Census CountOnServer(const std::string& dataFolder, const DriverLedger& ledger,
                     const std::map<std::string, int>& listStock, const Census& device) {
  Census census;
  sqlite3* db = nullptr;
  std::map<long long, std::pair<std::string, Lines>> uploads;
  if (sqlite3_open_v2((dataFolder + "/uploads.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    ReadUploads(db, uploads, census);
    ReadPaymentUploads(db, ledger, census);
  }
  sqlite3_close(db);
  census.stored += static_cast<int>(uploads.size());
  for (const auto& [txn, upload] : uploads) {
    const int serial = Identify("upload TX-" + std::to_string(txn), upload.first, upload.second, ledger, census);
    if (serial != 0) ++census.whole[serial];
  }
  CheckReplaced("server:", ledger, census);

  // Each sent transfer changed the stock once by its lines: in at the
  // default location for an incoming one, out for an outgoing one; out of
  // one location into the other for one between two (two requests).
  const std::string defaultLocation = DefaultLocation(dataFolder + "/company.db");
  std::map<StockKey, int> expected;
  for (const FoundTransfer& transfer : device.transfers) {
    if (transfer.status != DOC_SENT) continue;
    for (const auto& [code, quantity] : transfer.lines) {
      if (transfer.between) {
        expected[{transfer.to, code}] += quantity;
        expected[{transfer.from, code}] -= quantity;
      } else {
        expected[{defaultLocation, code}] += transfer.incoming ? quantity : -quantity;
      }
    }
    ++census.whole[transfer.serial];
    census.stored += transfer.between ? 2 : 1;
  }
  std::erase_if(expected, [](const auto& change) { return change.second == 0; });
  const std::map<StockKey, int> held =
      StockChanges(dataFolder + "/stock.db", defaultLocation, listStock, census);
  std::set<StockKey> keys;
  for (const auto& [key, change] : expected) keys.insert(key);
  for (const auto& [key, change] : held) keys.insert(key);
  for (const StockKey& key : keys) {
    const int want = expected.count(key) ? expected.at(key) : 0;
    const int got = held.count(key) ? held.at(key) : 0;
    if (want != got)
      census.faults.push_back("the server's stock of " + key.second + " at " + key.first + " changed by " +
                              std::to_string(got) + ", the sent transfers by " + std::to_string(want));
  }
  return census;
}

}  // namespace crash_test
