// Schema and demo data of the stand-in desktop server's company. Records
// are kept as ordered name/value pairs under the handheld's server names, so
// that later commands can hand them out as they stand.
#include "demo_company.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

const char kSchema[] =
    "CREATE TABLE company(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE locations(position INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE staff(staff_id TEXT PRIMARY KEY, fields TEXT NOT NULL, salt BLOB NOT NULL, hash BLOB NOT NULL);"
    "CREATE TABLE list_records(kind TEXT NOT NULL, full_name TEXT NOT NULL, fields TEXT NOT NULL,"
    " PRIMARY KEY(kind, full_name));"
    "CREATE TABLE documents(kind TEXT NOT NULL, txn_id TEXT NOT NULL, header TEXT NOT NULL, lines TEXT NOT NULL,"
    " PRIMARY KEY(kind, txn_id));";

std::string ToJson(const Fields& fields) {
  QJsonArray array;
  for (const auto& [name, value] : fields)
    array.append(QJsonArray{QString::fromStdString(name), QString::fromStdString(value)});
  return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

Fields FromJson(const char* text) {
  Fields out;
  QJsonArray array = QJsonDocument::fromJson(QByteArray(text)).array();
  for (const auto& pair : array) {
    QJsonArray p = pair.toArray();
    out.emplace_back(p.at(0).toString().toStdString(), p.at(1).toString().toStdString());
  }
  return out;
}

struct Statement {
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  void Text(int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Blob(int index, const std::string& bytes) {
    sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  std::string Column(int index) {
    const void* data = sqlite3_column_blob(stmt, index);
    int size = sqlite3_column_bytes(stmt, index);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
  }
  sqlite3_stmt* stmt = nullptr;
};

// ---- Demo data --------------------------------------------------------

struct DemoStaff {
  const char* id;
  const char* name;
  const char* password;
  const char* userType;
  const char* warehouse;
  const char* outlet;
};

const DemoStaff kStaff[] = {
    {"1001", "Ada Fenwick", "counter", "1", "false", "Harbour Street Store"},
    {"1002", "Tom Ashby", "stockroom", "2", "true", "Mill Lane Warehouse"},
    {"1003", "Priya Wren", "ledger", "0", "false", "Harbour Street Store"},
};

struct DemoList {
  const char* kind;
  Fields fields;
};

Fields Customer(const char* name, const char* id, const char* street, const char* phone, const char* balance) {
  return {{"EX_FullName", name}, {"EX_ListID", std::string("C-") + id}, {"Name", name}, {"CustomerID", id},
          {"Add1", street},      {"Add2", "Port Avery"},               {"Handphone", phone}, {"Balance", balance}};
}

Fields Vendor(const char* name, const char* id, const char* street) {
  return {{"EX_FullName", name}, {"EX_ListID", std::string("V-") + id}, {"Name", name}, {"Add1", street}};
}

Fields Item(const char* code, const char* name, const char* price, const char* stock, const char* tax) {
  return {{"EX_FullName", code}, {"EX_ListID", std::string("I-") + code}, {"productID", code},
          {"productName", name}, {"unitPrice", price}, {"inventory", stock}, {"TaxCode2", tax}};
}

Fields Named(const char* name, const char* listId, Fields extra = {}) {
  Fields out{{"EX_FullName", name}, {"EX_ListID", listId}};
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

std::vector<DemoList> DemoLists() {
  return {
      {"customer", Customer("Beacon Bakery", "C100", "4 Quay Road", "555-0141", "120.50")},
      {"customer", Customer("Marlow & Sons Joinery", "C101", "17 Tanner Lane", "555-0178", "0.00")},
      {"customer", Customer("Pippa's Flower Cart", "C102", "Market Square", "555-0122", "48.00")},
      {"customer", Customer("Greystone Tea Rooms", "C103", "2 Abbey Walk", "555-0190", "310.25")},
      {"vendor", Vendor("Northfield Paper Supply", "N200", "Unit 3, Northfield Estate")},
      {"vendor", Vendor("Coastal Fresh Produce", "N201", "Dock 9")},
      {"vendor", Vendor("Hollis Hardware Wholesale", "N202", "88 Forge Street")},
      {"othername", Named("Parish Hall Committee", "O-300")},
      {"othername", Named("Jo Carver (contractor)", "O-301")},
      {"inventory", Item("MUG-BLU", "Blue stoneware mug", "8.50", "36", "TAX")},
      {"inventory", Item("TEA-EB", "English breakfast tea 250g", "4.20", "80", "TAX")},
      {"service", Item("GIFTWRAP", "Gift wrapping", "2.00", "0", "TAX")},
      {"service", Item("DELIVERY", "Local delivery", "5.00", "0", "NON")},
      {"assembly", Item("HAMPER-S", "Small gift hamper", "24.00", "6", "TAX")},
      {"noninventory", Item("BAG-PAPER", "Paper carrier bag", "0.10", "0", "NON")},
      {"othercharge", Item("RESTOCK", "Restocking fee", "3.50", "0", "NON")},
      {"subtotal", Item("SUBTOTAL", "Subtotal", "0.00", "0", "NON")},
      {"discount", Item("LOYAL10", "Loyalty discount 10%", "-10.00", "0", "NON")},
      {"salestaxitem", Named("County Sales Tax", "T-400", {{"Tax1Rate", "6.00"}})},
      {"salestaxitem", Named("Harbour District Tax", "T-401", {{"Tax1Rate", "1.50"}})},
      {"salestaxgroup", Named("Harbour Combined", "T-402", {{"Items", "County Sales Tax;Harbour District Tax"}})},
      {"taxcode", Named("TAX", "X-500", {{"Name", "TAX"}, {"Des", "Taxable"}, {"Tax1Rate", "7.50"},
                                          {"Tax1Active", "true"}})},
      {"taxcode", Named("NON", "X-501", {{"Name", "NON"}, {"Des", "Non-taxable"}, {"Tax1Rate", "0.00"},
                                          {"Tax1Active", "false"}})},
      {"term", Named("Net 30", "R-600")},
      {"term", Named("Due on receipt", "R-601")},
      {"class", Named("Retail", "K-700")},
      {"class", Named("Wholesale", "K-701")},
      {"account", Named("Harbour Savings Checking", "A-800", {{"Type", "Bank"}, {"Balance", "4250.75"}})},
      {"account", Named("Accounts Receivable", "A-801", {{"Type", "AccountsReceivable"}, {"Balance", "1210.00"}})},
      {"account", Named("Undeposited Funds", "A-802", {{"Type", "OtherCurrentAsset"}, {"Balance", "168.50"}})},
      {"account", Named("Shop Fittings", "A-803", {{"Type", "FixedAsset"}, {"Balance", "8400.00"}})},
      {"account", Named("Accounts Payable", "A-804", {{"Type", "AccountsPayable"}, {"Balance", "-1975.20"}})},
      {"account", Named("Business Card", "A-805", {{"Type", "CreditCard"}, {"Balance", "-318.40"}})},
      {"account", Named("Sales Tax Payable", "A-806", {{"Type", "OtherCurrentLiability"}, {"Balance", "-96.35"}})},
      {"account", Named("Shop Loan", "A-807", {{"Type", "LongTermLiability"}, {"Balance", "-12000.00"}})},
      {"account", Named("Owner's Equity", "A-808", {{"Type", "Equity"}, {"Balance", "-5000.00"}})},
      {"account", Named("Sales", "A-809", {{"Type", "Income"}, {"Balance", "-28450.60"}})},
      {"account", Named("Cost of Goods Sold", "A-810", {{"Type", "CostOfGoodsSold"}, {"Balance", "11230.15"}})},
      {"account", Named("Rent", "A-811", {{"Type", "Expense"}, {"Balance", "7200.00"}})},
      {"account", Named("Interest Earned", "A-812", {{"Type", "OtherIncome"}, {"Balance", "-12.40"}})},
      {"account", Named("Bank Charges", "A-813", {{"Type", "OtherExpense"}, {"Balance", "86.00"}})},
      {"account", Named("Rent:Shop Rent", "A-814", {{"Type", "Expense"}, {"Balance", "6000.00"}})},
      {"account", Named("Bank Charges:Card Fees", "A-815", {{"Type", "OtherExpense"}, {"Balance", "0.00"}})},
      {"paymentmethod", Named("Cash", "P-900")},
      {"paymentmethod", Named("Check", "P-901")},
      {"paymentmethod", Named("Card", "P-902")},
      {"payrollitem", Named("Hourly Wage", "W-950", {{"ItemType", "Hourly"}})},
      {"payrollitem", Named("Overtime", "W-951", {{"ItemType", "Hourly"}})},
  };
}

struct DemoDocument {
  const char* kind;
  const char* txnId;
  Fields header;
  std::vector<Fields> lines;
};

Fields Line(const char* code, const char* name, const char* price, const char* quantity) {
  return {{"ProductID", code}, {"ProductName", name}, {"UnitPrice", price}, {"Quantity", quantity},
          {"TaxCode", "TAX"}};
}

// A date counted back from today (yyyy-mm-dd).
std::string DaysAgo(int days) { return QDate::currentDate().addDays(-days).toString(Qt::ISODate).toStdString(); }

std::vector<DemoDocument> DemoDocuments() {
  return {
      {"purchaseorder", "PO-T1",
       {{"PONo", "PO-1041"}, {"VenderName", "Northfield Paper Supply"}, {"DueDate", "2026-12-30"},
        {"Totaltopay", "42.00"}, {"TxnID", "PO-T1"}},
       {Line("BAG-PAPER", "Paper carrier bag", "0.06", "700")}},
      {"invoice", "IN-T1",
       {{"OrderID", "INV-2210"}, {"CustomerID", "Beacon Bakery"}, {"Date", "2026-12-01"}, {"DueDate", "2026-12-31"},
        {"SubTotal", "112.10"}, {"TaxTotal", "8.40"}, {"Balance", "120.50"}, {"TxnID", "IN-T1"}},
       {Line("MUG-BLU", "Blue stoneware mug", "8.50", "12"), Line("TEA-EB", "English breakfast tea 250g", "4.20", "2")}},
      {"bill", "BL-T1",
       {{"VenderName", "Coastal Fresh Produce"}, {"RefNO", "CF-889"}, {"Amount", "64.80"}, {"Date", "2026-12-05"},
        {"DueDate", "2027-01-04"}, {"Terms", "Net 30"}, {"TxnID", "BL-T1"}},
       {Line("TEA-EB", "English breakfast tea 250g", "2.70", "24")}},
      {"estimate", "ES-T1",
       {{"CustomerID", "Greystone Tea Rooms"}, {"Date", "2026-12-10"}, {"Total", "240.00"}, {"TxnID", "ES-T1"}},
       {Line("HAMPER-S", "Small gift hamper", "24.00", "10")}},
      {"payment", "RP-T1",
       {{"CustomerID", "Pippa's Flower Cart"}, {"Amount", "48.00"}, {"PaymentMethod", "Cash"},
        {"Date", "2026-12-12"}, {"TxnID", "RP-T1"}},
       {}},
      // Five days ago: inside the year the handheld asks for time sheets,
      // whatever today is.
      {"timesheet", "TS-T1",
       {{"Entity", "Ada Fenwick"}, {"Customer", "Marlow & Sons Joinery"}, {"ItemService", "DELIVERY"},
        {"Duration", "01:30"}, {"Date", DaysAgo(5)}, {"PayRollItemWage", "Hourly Wage"}, {"TxnID", "TS-T1"}},
       {}},
  };
}

const Fields kCompany = {
    {"CompanyName", "Harbour Street Provisions"},
    {"CompanyAddress", "12 Harbour Street"},
    {"CompanyAddress2", "Old Town"},
    {"CompanyAddress3", ""},
    {"CompanyAddress4", ""},
    {"city", "Port Avery"},
    {"state", "CA"},
    {"postcode", "95001"},
    {"country", "USA"},
    {"defaultCompanyName", "Harbour Street Store"},
};

const char* const kLocations[] = {"Harbour Street Store", "Mill Lane Warehouse"};

}  // namespace

DemoCompany::~DemoCompany() {
  if (m_db != nullptr) sqlite3_close(m_db);
}

bool DemoCompany::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : "database error";
  sqlite3_free(message);
  return false;
}

bool DemoCompany::Open(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create the data folder " + dir + ": " + ec.message();
    return false;
  }
  ::chmod(dir.c_str(), 0700);
  std::string path = dir + "/company.db";
  bool exists = std::filesystem::exists(path);
  if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
    error = "cannot open " + path + ": " + sqlite3_errmsg(m_db);
    return false;
  }
  ::chmod(path.c_str(), 0600);
  sqlite3_busy_timeout(m_db, 5000);
  if (!Exec("PRAGMA journal_mode=WAL;", error)) return false;
  if (exists) {
    Statement check(m_db, "SELECT count(*) FROM staff");
    if (check.stmt != nullptr && sqlite3_step(check.stmt) == SQLITE_ROW) return true;
    error = path + " is not a demo company file";
    return false;
  }
  if (!Create(error)) {
    sqlite3_close(m_db);
    m_db = nullptr;
    std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

bool DemoCompany::Create(std::string& error) {
  if (!Exec("BEGIN;", error) || !Exec(kSchema, error)) return false;
  {
    Statement put(m_db, "INSERT INTO company(name, value) VALUES(?, ?)");
    for (const auto& [name, value] : kCompany) {
      put.Text(1, name);
      put.Text(2, value);
      sqlite3_step(put.stmt);
      sqlite3_reset(put.stmt);
    }
    Statement location(m_db, "INSERT INTO locations(name) VALUES(?)");
    for (const char* name : kLocations) {
      location.Text(1, name);
      sqlite3_step(location.stmt);
      sqlite3_reset(location.stmt);
    }
    Statement staff(m_db, "INSERT INTO staff(staff_id, fields, salt, hash) VALUES(?, ?, ?, ?)");
    for (const DemoStaff& s : kStaff) {
      Fields fields{{"staffID", s.id},        {"EX_FullName", s.name}, {"EX_ListID", std::string("S-") + s.id},
                    {"staffName", s.name},    {"outletName", s.outlet}, {"userType", s.userType},
                    {"warehouse", s.warehouse}};
      PasswordHash hash = HashNewPassword(s.password);
      staff.Text(1, s.id);
      staff.Text(2, ToJson(fields));
      staff.Blob(3, hash.salt);
      staff.Blob(4, hash.hash);
      if (sqlite3_step(staff.stmt) != SQLITE_DONE) {
        error = sqlite3_errmsg(m_db);
        return false;
      }
      sqlite3_reset(staff.stmt);
    }
    Statement list(m_db, "INSERT INTO list_records(kind, full_name, fields) VALUES(?, ?, ?)");
    for (const DemoList& record : DemoLists()) {
      list.Text(1, record.kind);
      list.Text(2, record.fields.front().second);
      list.Text(3, ToJson(record.fields));
      if (sqlite3_step(list.stmt) != SQLITE_DONE) {
        error = sqlite3_errmsg(m_db);
        return false;
      }
      sqlite3_reset(list.stmt);
    }
    Statement document(m_db, "INSERT INTO documents(kind, txn_id, header, lines) VALUES(?, ?, ?, ?)");
    for (const DemoDocument& d : DemoDocuments()) {
      QJsonArray lines;
      for (const Fields& line : d.lines)
        lines.append(QJsonDocument::fromJson(QByteArray::fromStdString(ToJson(line))).array());
      document.Text(1, d.kind);
      document.Text(2, d.txnId);
      document.Text(3, ToJson(d.header));
      document.Text(4, QJsonDocument(lines).toJson(QJsonDocument::Compact).toStdString());
      if (sqlite3_step(document.stmt) != SQLITE_DONE) {
        error = sqlite3_errmsg(m_db);
        return false;
      }
      sqlite3_reset(document.stmt);
    }
  }
  return Exec("COMMIT;", error);
}

std::optional<StaffMember> DemoCompany::FindStaff(const std::string& staffId) {
  std::lock_guard<std::mutex> lock(m_lock);
  Statement find(m_db, "SELECT fields, salt, hash FROM staff WHERE staff_id = ?");
  find.Text(1, staffId);
  if (sqlite3_step(find.stmt) != SQLITE_ROW) return std::nullopt;
  StaffMember member;
  member.staffId = staffId;
  member.fields = FromJson(reinterpret_cast<const char*>(sqlite3_column_text(find.stmt, 0)));
  member.password.salt = find.Column(1);
  member.password.hash = find.Column(2);
  return member;
}

Fields DemoCompany::CompanyInformation() {
  std::lock_guard<std::mutex> lock(m_lock);
  Fields out;
  Statement all(m_db, "SELECT name, value FROM company ORDER BY rowid");
  while (sqlite3_step(all.stmt) == SQLITE_ROW)
    out.emplace_back(all.Column(0), all.Column(1));
  return out;
}

std::vector<std::string> DemoCompany::Locations() {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<std::string> out;
  Statement all(m_db, "SELECT name FROM locations ORDER BY position");
  while (sqlite3_step(all.stmt) == SQLITE_ROW) out.push_back(all.Column(0));
  return out;
}

std::vector<Fields> DemoCompany::ListRecords(const std::string& kind) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<Fields> out;
  Statement all(m_db, "SELECT fields FROM list_records WHERE kind = ? ORDER BY full_name COLLATE NOCASE");
  all.Text(1, kind);
  while (sqlite3_step(all.stmt) == SQLITE_ROW)
    out.push_back(FromJson(reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0))));
  return out;
}

int DemoCompany::CountDocuments(const std::string& kind) {
  std::lock_guard<std::mutex> lock(m_lock);
  Statement count(m_db, "SELECT count(*) FROM documents WHERE kind = ?");
  count.Text(1, kind);
  return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int(count.stmt, 0) : 0;
}

std::vector<Fields> DemoCompany::ListPage(const std::string& kind, const std::string& after, int count) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<Fields> out;
  if (kind == "staff") {
    std::vector<std::pair<std::string, Fields>> staff;
    Statement all(m_db, "SELECT fields FROM staff");
    while (sqlite3_step(all.stmt) == SQLITE_ROW) {
      Fields fields = FromJson(reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0)));
      std::string name;
      for (const auto& [key, value] : fields)
        if (key == "EX_FullName") name = value;
      staff.emplace_back(name, fields);
    }
    auto lower = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    std::sort(staff.begin(), staff.end(), [&](const auto& a, const auto& b) { return lower(a.first) < lower(b.first); });
    for (const auto& [name, fields] : staff)
      if ((after.empty() || lower(name) > lower(after)) && static_cast<int>(out.size()) < count) out.push_back(fields);
    return out;
  }
  Statement page(m_db, after.empty()
                           ? "SELECT fields FROM list_records WHERE kind = ?1 ORDER BY full_name COLLATE NOCASE LIMIT ?3"
                           : "SELECT fields FROM list_records WHERE kind = ?1 AND full_name > ?2 COLLATE NOCASE"
                             " ORDER BY full_name COLLATE NOCASE LIMIT ?3");
  page.Text(1, kind);
  if (!after.empty()) page.Text(2, after);
  sqlite3_bind_int(page.stmt, 3, count);
  while (sqlite3_step(page.stmt) == SQLITE_ROW)
    out.push_back(FromJson(reinterpret_cast<const char*>(sqlite3_column_text(page.stmt, 0))));
  return out;
}

bool DemoCompany::PutListRecords(const std::string& kind, const std::vector<std::pair<std::string, Fields>>& records,
                                 bool replaceAll) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::string error;
  if (!Exec("BEGIN;", error)) return false;
  if (replaceAll) {
    Statement clear(m_db, "DELETE FROM list_records WHERE kind = ?");
    clear.Text(1, kind);
    sqlite3_step(clear.stmt);
  }
  Statement put(m_db, "INSERT OR REPLACE INTO list_records(kind, full_name, fields) VALUES(?, ?, ?)");
  for (const auto& [name, fields] : records) {
    put.Text(1, kind);
    put.Text(2, name);
    put.Text(3, ToJson(fields));
    if (sqlite3_step(put.stmt) != SQLITE_DONE) {
      Exec("ROLLBACK;", error);
      return false;
    }
    sqlite3_reset(put.stmt);
  }
  return Exec("COMMIT;", error);
}

std::vector<DemoCompany::Document> DemoCompany::Documents(const std::string& kind) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<Document> out;
  Statement all(m_db, "SELECT txn_id, header, lines FROM documents WHERE kind = ? ORDER BY txn_id");
  all.Text(1, kind);
  while (sqlite3_step(all.stmt) == SQLITE_ROW) {
    Document document;
    document.txnId = all.Column(0);
    document.header = FromJson(reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 1)));
    QJsonArray lines = QJsonDocument::fromJson(QByteArray::fromStdString(all.Column(2))).array();
    for (const auto& line : lines)
      document.lines.push_back(
          FromJson(QJsonDocument(line.toArray()).toJson(QJsonDocument::Compact).constData()));
    out.push_back(std::move(document));
  }
  return out;
}
