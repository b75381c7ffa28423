#include "server_holdings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

namespace {

class ReadOnlyDatabase {
 public:
  explicit ReadOnlyDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(m_db);
      m_db = nullptr;
    }
  }
  ~ReadOnlyDatabase() { sqlite3_close(m_db); }
  ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
  ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

  // The first row's columns of a query with text parameters; zeros when
  // there is no row.
  void Row(const char* sql, std::initializer_list<std::string> texts, std::initializer_list<int> numbers,
           long long* columns, int count) {
    std::fill(columns, columns + count, 0);
    sqlite3_stmt* stmt = nullptr;
    if (m_db == nullptr || sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) return;
    int index = 1;
    for (const std::string& text : texts) sqlite3_bind_text(stmt, index++, text.c_str(), -1, SQLITE_TRANSIENT);
    for (int number : numbers) sqlite3_bind_int(stmt, index++, number);
    if (sqlite3_step(stmt) == SQLITE_ROW)
      for (int i = 0; i < count; ++i) columns[i] = sqlite3_column_int64(stmt, i);
    sqlite3_finalize(stmt);
  }

 private:
  sqlite3* m_db = nullptr;
};

KindHeld StoredUploads(ReadOnlyDatabase& uploads, const UploadKindInfo& kind) {
  // A document is its device's local id, or its content where it has none.
  const char* sql = kind.keyedByContent
                        ? "SELECT count(*), count(DISTINCT device || ':' || header) FROM uploads WHERE command = ?"
                        : "SELECT count(*), count(DISTINCT device || ':' || local_id) FROM uploads WHERE command = ?";
  long long columns[2];
  uploads.Row(sql, {}, {kind.command}, columns, 2);
  return {static_cast<int>(columns[0]), static_cast<int>(columns[1])};
}

// A location's stock of an item; `otherwise` when no adjustment reached it.
long long Stock(ReadOnlyDatabase& stock, const char* location, const char* item, long long otherwise) {
  long long columns[2];
  stock.Row("SELECT count(*), coalesce(max(stock), 0) FROM stock WHERE location = ? AND item = ?", {location, item}, {},
            columns, 2);
  return columns[0] > 0 ? columns[1] : otherwise;
}

long long ListStock(ReadOnlyDatabase& company, const char* item) {
  long long columns[1];
  company.Row(
      "SELECT CAST(json_extract(e.value, '$[1]') AS INTEGER) FROM list_records, json_each(list_records.fields) AS e "
      "WHERE list_records.full_name = ? AND json_extract(e.value, '$[0]') = 'inventory'",
      {item}, {}, columns, 1);
  return columns[0];
}

// A transfer's two halves, each counted by how far it moved its location's
// stock; the documents are those applied whole, the rows the halves of the
// side applied more often.
KindHeld Transfers(long long firstHalves, long long secondHalves) {
  const auto whole = std::min(firstHalves, secondHalves);
  const auto most = std::max(firstHalves, secondHalves);
  return {static_cast<int>(most), static_cast<int>(whole)};
}

}  // namespace

ServerHolds ReadServerHolds(const std::string& data) {
  ServerHolds held;
  ReadOnlyDatabase uploads(data + "/uploads.db");
  for (int kind = 0; kind < KIND_COUNT; ++kind)
    if (kind != KIND_INCOMING_TRANSFER && kind != KIND_OUTGOING_TRANSFER)
      held.kinds[kind] = StoredUploads(uploads, KindInfo(kind));

  // The store is the default location and starts from the list's stock, the
  // warehouse from none. Incoming transfers credit the store first, outgoing
  // ones debit it first.
  ReadOnlyDatabase stock(data + "/stock.db");
  ReadOnlyDatabase company(data + "/company.db");
  const long long mugs = ListStock(company, kIncomingItem), tea = ListStock(company, kOutgoingItem);
  held.kinds[KIND_INCOMING_TRANSFER] = Transfers(Stock(stock, kStoreLocation, kIncomingItem, mugs) - mugs,
                                                 -Stock(stock, kWarehouseLocation, kIncomingItem, 0));
  held.kinds[KIND_OUTGOING_TRANSFER] = Transfers(tea - Stock(stock, kStoreLocation, kOutgoingItem, tea),
                                                 Stock(stock, kWarehouseLocation, kOutgoingItem, 0));
  return held;
}
