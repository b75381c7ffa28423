#include "document_census.h"

#include "app/table_walk.h"
#include "server/upload_chains.h"
#include "store/document_tables.h"
#include "store/tables.h"
#include "wince/codepage.h"
#include "wince/device.h"

#include <sqlite3.h>

#include <algorithm>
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
    std::string list;
    in >> serial >> doc.kind >> list >> doc.replaces;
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

using Lines = std::vector<std::pair<std::string, int>>;  // code, quantity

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
  for (const auto& [code, quantity] : lines) {
    serial = std::max(serial, quantity);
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

template <class TTable>
void CountHeaders(TTable& table, WORD idProp, WORD statusProp, const std::string& kind,
                  std::map<short, Lines>& lines, const DriverLedger& ledger, Census& census) {
  ForEachInKeyOrder(table, idProp, [&](const CRecord& header, DWORD) {
    const short id = header.GetShortValue(idProp);
    const short status = header.GetShortValue(statusProp);
    if (status == DOC_LOCAL || status == DOC_UPLOAD_FAILED) ++census.pending;
    const std::string where = "device " + kind + " " + std::to_string(id);
    const int serial = Identify(where, kind, lines[id], ledger, census);
    lines.erase(id);
    if (serial == 0) return;
    ++census.whole[serial];
    const auto saved = ledger.saved.find(serial);
    if (saved != ledger.saved.end() && saved->second != id)
      census.faults.push_back(where + " was reported saved as " + std::to_string(saved->second));
  });
  table.Close();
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
    CLineItemTable lineTable;
    ForEachInKeyOrder(lineTable, LINE_DOC_ID, [&](const CRecord& line, DWORD) {
      lines[line.GetShortValue(LINE_DOC_ID)].emplace_back(
          wince::ToUtf8(static_cast<LPCTSTR>(line.GetStringValue(LINE_CODE))), line.GetShortValue(LINE_QUANTITY));
    });
    lineTable.Close();
    CSalesTable sales;
    CountHeaders(sales, SALES_PDAID, SALES_STATUS, "invoice", lines, ledger, census);
    CEstimateTable estimates;
    CountHeaders(estimates, ESTIMATE_PDAID, ESTIMATE_STATUS, "estimate", lines, ledger, census);
    for (const auto& [id, rows] : lines)
      if (!rows.empty())
        census.faults.push_back(std::to_string(rows.size()) + " device lines of document " + std::to_string(id) +
                                ", which has no header");
    CheckReplaced("device:", ledger, census);
    CProductTable products;
    census.products = products.HasRows();
    products.Close();
  }
  wince::CloseObjectStore();
  return census;
}

Census CountOnServer(const std::string& uploadsDb, const DriverLedger& ledger) {
  Census census;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uploadsDb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return census;  // nothing uploaded yet
  }
  sqlite3_busy_timeout(db, 5000);
  const char* sql =
      "SELECT u.txn_id, u.command, json_extract(j.value, '$.ProductID'), json_extract(j.value, '$.Quantity') "
      "FROM uploads u LEFT JOIN json_each(u.lines) j WHERE u.command IN (120, 175) ORDER BY u.txn_id";
  sqlite3_stmt* stmt = nullptr;
  std::map<long long, std::pair<std::string, Lines>> uploads;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      auto& [kind, lines] = uploads[sqlite3_column_int64(stmt, 0)];
      kind = sqlite3_column_int(stmt, 1) == 120 ? "invoice" : "estimate";
      if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) continue;
      const char* code = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      lines.emplace_back(code ? code : "", std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
    }
  } else {
    census.faults.push_back(std::string("the server's uploads could not be read: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  for (const auto& [txn, upload] : uploads) {
    const int serial = Identify("upload TX-" + std::to_string(txn), upload.first, upload.second, ledger, census);
    if (serial != 0) ++census.whole[serial];
  }
  CheckReplaced("server:", ledger, census);
  return census;
}

}  // namespace crash_test
