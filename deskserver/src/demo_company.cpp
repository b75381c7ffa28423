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
#include <utility>

namespace {

// Keeps a company in one SQLite file, which is made and filled at the first opening and reused
// afterwards. Open has to succeed before the other calls, since they work on the connection it
// sets; the public queries and updates hold m_lock while they run, so threads sharing the object
// take turns. A record travels as Fields, is stored as JSON text by ToJson and is rebuilt by
// FromJson, while the columns beside that text serve for lookup and order. Pages of a list resume
// after a name, not at an offset.
const char kSchema[] =
    "CREATE TABLE company(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE locations(position INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE staff(staff_id TEXT PRIMARY KEY, fields TEXT NOT NULL, salt BLOB NOT NULL, hash BLOB NOT NULL);"
    "CREATE TABLE list_records(kind TEXT NOT NULL, full_name TEXT NOT NULL, fields TEXT NOT NULL,"
    " PRIMARY KEY(kind, full_name));"
    "CREATE TABLE documents(kind TEXT NOT NULL, txn_id TEXT NOT NULL, header TEXT NOT NULL, lines TEXT NOT NULL,"
    " PRIMARY KEY(kind, txn_id));";

// Writes an array of two-element arrays, not an object, because a JSON object in Qt would sort the
// names and drop repeats. One pair {"Name", "Cash"} becomes [["Name","Cash"]]. Values stay
// strings, so "8.50" keeps its last zero.
std::string ToJson(const Fields& fields) {
  QJsonArray array;
  for (const auto& [name, value] : fields)
    array.append(QJsonArray{QString::fromStdString(name), QString::fromStdString(value)});
  return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

// Reverses ToJson. Text that is null or no JSON array gives an empty record, and a pair that lacks
// a half gets an empty string for it, so nothing here reports an error.
Fields FromJson(const char* text) {
  Fields out;
  QJsonArray array = QJsonDocument::fromJson(QByteArray(text)).array();
  for (const auto& pair : array) {
    QJsonArray p = pair.toArray();
    out.emplace_back(p.at(0).toString().toStdString(), p.at(1).toString().toStdString());
  }
  return out;
}

// Ties a prepared statement to a scope, so that each early return finalizes it. When preparing
// fails, stmt stays null, and finalizing null does nothing. Do not copy one: both copies would
// finalize the same statement. Parameters count from 1, columns from 0.
struct Statement {
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  void Text(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy at once. Callers depend on it: they bind
    // temporaries, such as the result of ToJson, that are gone before the statement is stepped.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Blob(int index, const std::string& bytes) {
    sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  std::string Column(int index) {
    // The pointer is fetched before the size, so that the size is that of the form just fetched.
    // SQLite returns a null pointer for a zero-length value as well as for NULL; both come out as
    // an empty string.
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

// An address in the demo's town, and a mail box of an id.
std::string Address(const char* street) { return std::string(street) + ", Port Avery, CA 95001"; }
std::string Mailbox(const char* id) { return std::string(id) + "@port-avery.example"; }

// The rest of a staff member's employee record (what the log-on reply also
// carries: no empty values, never the password).
Fields StaffDetails(const DemoStaff& s) {
  const std::string name(s.name);
  // A name without a space gives npos: the whole name then becomes the first name and the last
  // name stays empty. "Ada Fenwick" has its space at 3, which gives "Ada" and "Fenwick".
  const size_t space = name.find(' ');
  return {{"staffIC", std::string("IC-") + s.id},
          {"StaffPhone", std::string("555-0") + s.id},
          {"StaffAddress", Address("Harbour Street")},
          {"FirstName", name.substr(0, space)},
          {"LastName", space == std::string::npos ? std::string() : name.substr(space + 1)},
          {"Email", Mailbox(s.id)},
          {"AccountNumber", std::string("E-") + s.id},
          {"Notes", std::string("Works at ") + s.outlet},
          {"SSN", std::string("900-00-") + s.id},
          {"EmployeeType", "Regular"},
          {"HiredDate", "2024-03-01"}};
}

struct DemoList {
  const char* kind;
  // The first pair has to be EX_FullName, because Create takes the value of the first pair as the
  // row's full_name, the name that lists are sorted and paged by.
  Fields fields;
};

// The demo's records carry every field the handheld's layout of their kind
// reads, as the desktop server sends them; a value it has none of is empty.

Fields Customer(const char* name, const char* id, const char* street, const char* phone, const char* balance,
                const char* occupation, const char* notes) {
  return {{"EX_FullName", name},    {"EX_ListID", std::string("C-") + id}, {"Name", name},
          {"CustomerID", id},       {"StaffID", "1001"},                  {"Birthday", ""},
          {"Address", Address(street)}, {"Email", Mailbox(id)},           {"Handphone", phone},
          {"Phone", phone},         {"Occupation", occupation},           {"Hobbies", ""},
          {"PointsAward", "0"},     {"OutletID", "Harbour Street Store"}, {"Balance", balance},
          {"Notes", notes},         {"Add1", street},                     {"Add2", "Port Avery"},
          {"Add3", ""},             {"Add4", ""},                         {"City", "Port Avery"},
          {"State", "CA"},          {"PostCode", "95001"},                {"Country", "USA"}};
}

// Vendors and other names share one layout.
Fields Vendor(const char* name, const char* id, const char* street, const char* contact, const char* phone,
              const char* balance, const char* notes, const char* vendorType = "Supplies") {
  return {{"EX_FullName", name},      {"EX_ListID", std::string("V-") + id}, {"Name", name},
          {"CompanyName", name},      {"Address", Address(street)},         {"Salutation", ""},
          {"FirstName", contact},     {"MiddleName", ""},                   {"LastName", ""},
          {"Suffix", ""},             {"Phone", phone},                     {"Mobile", ""},
          {"Pager", ""},              {"Fax", phone},                       {"Email", Mailbox(id)},
          {"Contact", contact},       {"NameOnCheck", name},                {"AccountNumber", std::string("AC-") + id},
          {"Notes", notes},           {"VendorType", vendorType},           {"VendorTaxIdent", ""},
          {"Terms", "Net 30"},        {"CreditLimit", "2000.00"},           {"Balance", balance},
          {"Add1", street},           {"Add2", "Port Avery"},               {"Add3", ""},
          {"Add4", ""},               {"City", "Port Avery"},               {"State", "CA"},
          {"PostCode", "95001"},      {"Country", "USA"}};
}

Fields Item(const char* code, const char* name, const char* price, const char* stock, const char* tax,
            const char* account = "Sales") {
  // The code, not the product name, is the full name, so item lists are ordered by code. The one
  // tax argument fills both tax code fields.
  return {{"EX_FullName", code}, {"EX_ListID", std::string("I-") + code}, {"productID", code},
          {"productName", name}, {"unitPrice", price},                    {"brandName", ""},
          {"inventory", stock},  {"account", account},                    {"TaxCode", tax},
          {"TaxCode2", tax},     {"includeTax", "false"}};
}

// A sales tax item or group: an item whose unit price is its rate in percent.
Fields TaxItem(const char* code, const char* name, const char* rate, Fields extra = {}) {
  // The rate is stored as given. A group's rate is not added up from its members: HARBOUR-ALL
  // carries 7.50 for COUNTY at 6.00 and HARBOUR at 1.50, so a change to a member's rate needs the
  // group's changed by hand.
  Fields out = Item(code, name, rate, "0", "NON", "Sales Tax Payable");
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

Fields Named(const char* name, const char* listId, Fields extra = {}) {
  // These two pairs come first and the extra ones are appended, which keeps EX_FullName at the
  // front where Create looks for it.
  Fields out{{"EX_FullName", name}, {"EX_ListID", listId}};
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

Fields Account(const char* name, const char* listId, const char* type, const char* balance) {
  return Named(name, listId, {{"Name", name}, {"Type", type}, {"Balance", balance}});
}

Fields PayrollItem(const char* name, const char* listId) {
  return Named(name, listId, {{"Name", name}, {"Type", "Hourly"}, {"ExpenseAccount", "Wages"},
                              {"LiabilityAccount", "Payroll Liabilities"}});
}

// Kind and full name together are the table's primary key, so two records that share both would
// make Create fail. Records refer to one another by plain text, which the schema does not check:
// the payroll items name the accounts "Wages" and "Payroll Liabilities", so renaming an account
// means changing its users too.
std::vector<DemoList> DemoLists() {
  return {
      {"customer", Customer("Beacon Bakery", "C100", "4 Quay Road", "555-0141", "120.50", "Baker",
                            "Deliveries before 7am")},
      {"customer", Customer("Marlow & Sons Joinery", "C101", "17 Tanner Lane", "555-0178", "0.00", "Joiner",
                            "Pays on the day")},
      {"customer", Customer("Pippa's Flower Cart", "C102", "Market Square", "555-0122", "48.00", "Florist",
                            "Market days only")},
      {"customer", Customer("Greystone Tea Rooms", "C103", "2 Abbey Walk", "555-0190", "310.25", "Caterer",
                            "Monthly statement")},
      {"vendor", Vendor("Northfield Paper Supply", "N200", "Unit 3, Northfield Estate", "Dana Reeve", "555-0301",
                        "0.00", "Bags and wrapping")},
      {"vendor", Vendor("Coastal Fresh Produce", "N201", "Dock 9", "Sam Okafor", "555-0302", "45.60",
                        "Tea and fresh goods")},
      {"vendor", Vendor("Hollis Hardware Wholesale", "N202", "88 Forge Street", "Lee Hollis", "555-0303",
                        "0.00", "Shop fittings")},
      {"othername", Vendor("Parish Hall Committee", "O300", "Church Lane", "Ruth Gale", "555-0310", "0.00",
                           "Hall hire", "")},
      {"othername", Vendor("Jo Carver (contractor)", "O301", "5 Mill Row", "Jo Carver", "555-0311", "0.00",
                           "Window displays", "")},
      {"inventory", Item("MUG-BLU", "Blue stoneware mug", "8.50", "36", "TAX")},
      {"inventory", Item("TEA-EB", "English breakfast tea 250g", "4.20", "80", "TAX")},
      {"service", Item("GIFTWRAP", "Gift wrapping", "2.00", "0", "TAX")},
      {"service", Item("DELIVERY", "Local delivery", "5.00", "0", "NON")},
      {"assembly", Item("HAMPER-S", "Small gift hamper", "24.00", "6", "TAX")},
      {"noninventory", Item("BAG-PAPER", "Paper carrier bag", "0.10", "0", "NON")},
      {"othercharge", Item("RESTOCK", "Restocking fee", "3.50", "0", "NON")},
      {"subtotal", Item("SUBTOTAL", "Subtotal", "0.00", "0", "NON")},
      {"discount", Item("LOYAL10", "Loyalty discount 10%", "-10.00", "0", "NON")},
      {"salestaxitem", TaxItem("COUNTY", "County Sales Tax", "6.00")},
      {"salestaxitem", TaxItem("HARBOUR", "Harbour District Tax", "1.50")},
      {"salestaxgroup", TaxItem("HARBOUR-ALL", "Harbour Combined", "7.50", {{"Items", "COUNTY;HARBOUR"}})},
      {"taxcode", Named("TAX", "X-500", {{"Name", "TAX"}, {"Des", "Taxable"}, {"Tax1Rate", "7.50"},
                                          {"Tax2Rate", "0.00"}, {"Tax1Active", "true"}, {"Tax2Active", "false"}})},
      {"taxcode", Named("NON", "X-501", {{"Name", "NON"}, {"Des", "Non-taxable"}, {"Tax1Rate", "0.00"},
                                          {"Tax2Rate", "0.00"}, {"Tax1Active", "false"}, {"Tax2Active", "false"}})},
      {"term", Named("Net 30", "R-600", {{"Name", "Net 30"}, {"DueDays", "30"}, {"DiscountDays", "10"},
                                          {"DiscountPct", "2.00"}})},
      {"term", Named("Due on receipt", "R-601", {{"Name", "Due on receipt"}, {"DueDays", "0"},
                                                  {"DiscountDays", "0"}, {"DiscountPct", "0.00"}})},
      // The class layout reads its name under "productname".
      {"class", Named("Retail", "K-700", {{"productname", "Retail"}})},
      {"class", Named("Wholesale", "K-701", {{"productname", "Wholesale"}})},
      {"account", Account("Harbour Savings Checking", "A-800", "Bank", "4250.75")},
      {"account", Account("Accounts Receivable", "A-801", "AccountsReceivable", "1210.00")},
      {"account", Account("Undeposited Funds", "A-802", "OtherCurrentAsset", "168.50")},
      {"account", Account("Shop Fittings", "A-803", "FixedAsset", "8400.00")},
      {"account", Account("Accounts Payable", "A-804", "AccountsPayable", "-1975.20")},
      {"account", Account("Business Card", "A-805", "CreditCard", "-318.40")},
      {"account", Account("Sales Tax Payable", "A-806", "OtherCurrentLiability", "-96.35")},
      {"account", Account("Shop Loan", "A-807", "LongTermLiability", "-12000.00")},
      {"account", Account("Owner's Equity", "A-808", "Equity", "-5000.00")},
      {"account", Account("Sales", "A-809", "Income", "-28450.60")},
      {"account", Account("Cost of Goods Sold", "A-810", "CostOfGoodsSold", "11230.15")},
      {"account", Account("Rent", "A-811", "Expense", "7200.00")},
      {"account", Account("Interest Earned", "A-812", "OtherIncome", "-12.40")},
      {"account", Account("Bank Charges", "A-813", "OtherExpense", "86.00")},
      {"account", Account("Rent:Shop Rent", "A-814", "Expense", "6000.00")},
      {"account", Account("Bank Charges:Card Fees", "A-815", "OtherExpense", "0.00")},
      {"account", Account("Wages", "A-816", "Expense", "9600.00")},
      {"account", Account("Payroll Liabilities", "A-817", "OtherCurrentLiability", "-420.00")},
      {"paymentmethod", Named("Cash", "P-900", {{"Name", "Cash"}})},
      {"paymentmethod", Named("Check", "P-901", {{"Name", "Check"}})},
      {"paymentmethod", Named("Card", "P-902", {{"Name", "Card"}})},
      {"payrollitem", PayrollItem("Hourly Wage", "W-950")},
      {"payrollitem", PayrollItem("Overtime", "W-951")},
  };
}

// One row of the documents table: the header is a single record, and lines holds one record for
// each item line. The kind and txnId pair must be unique, as it is the primary key; the header
// repeats the id under TxnID.
struct DemoDocument {
  const char* kind;
  const char* txnId;
  Fields header;
  std::vector<Fields> lines;
};

// Amounts are text and no total is computed from them; the headers carry theirs as literals. The
// purchase order's 700 bags at 0.06, for example, go with the 42.00 typed in its header, so edit
// both together.
Fields Line(const char* code, const char* name, const char* price, const char* quantity) {
  return {{"ProductID", code}, {"ProductName", name}, {"UnitPrice", price}, {"Quantity", quantity},
          {"TaxCode", "TAX"}};
}

// A date counted back from today (yyyy-mm-dd).
std::string DaysAgo(int days) { return QDate::currentDate().addDays(-days).toString(Qt::ISODate).toStdString(); }

// A document without item lines, such as the payment or the time sheet, passes an empty list; it
// is stored as "[]" and read back as no lines.
std::vector<DemoDocument> DemoDocuments() {
  return {
      {"purchaseorder", "PO-T1",
       {{"PONo", "PO-1041"}, {"VenderName", "Northfield Paper Supply"}, {"DueDate", "2026-12-30"},
        {"Totaltopay", "42.00"}, {"TxnID", "PO-T1"}},
       {Line("BAG-PAPER", "Paper carrier bag", "0.06", "700")}},
      {"invoice", "IN-T1",
       {{"OrderID", "INV-2210"}, {"CustomerID", "Beacon Bakery"}, {"Date", "2026-12-01"}, {"DueDate", "2026-12-31"},
        {"SubTotal", "112.10"}, {"TaxTotal", "8.40"}, {"Totaltopay", "120.50"}, {"Balance", "120.50"},
        {"TxnID", "IN-T1"}},
       {Line("MUG-BLU", "Blue stoneware mug", "8.50", "12"), Line("TEA-EB", "English breakfast tea 250g", "4.20", "2")}},
      {"bill", "BL-T1",
       {{"VenderName", "Coastal Fresh Produce"}, {"RefNO", "CF-889"}, {"Amount", "45.60"}, {"Date", "2026-12-05"},
        {"DueDate", "2027-01-04"}, {"Terms", "Net 30"}, {"TxnID", "BL-T1"}},
       {Line("TEA-EB", "English breakfast tea 250g", "1.90", "24")}},
      {"estimate", "ES-T1",
       {{"CustomerID", "Greystone Tea Rooms"}, {"Date", "2026-12-10"}, {"Totaltopay", "240.00"}, {"TxnID", "ES-T1"}},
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

// The order here is the order CompanyInformation returns, since the rows are inserted in turn and
// read back by rowid. The names are the table's primary key, so each may appear once.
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

// The insert leaves out the position, so SQLite numbers the rows itself, 1 and 2 here, and
// Locations returns them in this order. The staff records' outlets are spelled the same way, but
// nothing ties them together.
const char* const kLocations[] = {"Harbour Street Store", "Mill Lane Warehouse"};

}  // namespace

// sqlite3_close succeeds only once the connection's statements are finalized. That holds here
// because each Statement is local to a method and none outlives its call.
DemoCompany::~DemoCompany() {
  if (m_db != nullptr) sqlite3_close(m_db);
}

// Leaves error untouched on success. It takes no lock itself: PutListRecords calls it with m_lock
// held, and std::mutex cannot be locked twice by one thread.
bool DemoCompany::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : "database error";
  // SQLite allocated the message, so it has to be given back with sqlite3_free, and only after the
  // text has been copied into error.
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
  // This has to be asked before the database is opened, because SQLite makes a missing file; asked
  // later, a new file could pass for an old one and never get its tables.
  bool exists = std::filesystem::exists(path);
  if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
    error = "cannot open " + path + ": " + sqlite3_errmsg(m_db);
    return false;
  }
  ::chmod(path.c_str(), 0600);
  // When another connection holds the lock, a statement retries for up to 5000 milliseconds before
  // it fails as busy.
  sqlite3_busy_timeout(m_db, 5000);
  // With a write-ahead log, readers on other connections can go on while one writes.
  if (!Exec("PRAGMA journal_mode=WAL;", error)) return false;
  if (exists) {
    // On a file without a staff table the prepare fails and leaves stmt null. An empty staff table
    // passes, since count(*) still yields a row. The block matters as well: it finalizes this
    // half-read query before the DROP INDEX below, which SQLite refuses while a read is pending.
    Statement check(m_db, "SELECT count(*) FROM staff");
    if (check.stmt == nullptr || sqlite3_step(check.stmt) != SQLITE_ROW) {
      error = path + " is not a demo company file";
      return false;
    }
  } else if (!Create(error)) {
    // A file left behind here would count as existing at the next start, and Create would be
    // skipped. Closing first also drops the unfinished transaction, and the null pointer keeps the
    // destructor from closing the connection again.
    sqlite3_close(m_db);
    m_db = nullptr;
    std::filesystem::remove(path, ec);
    return false;
  }
  // The lists are paged in the order of their names without regard to
  // case, names that differ only in case in their exact order; without this
  // index each page sorts the whole list. A file made before it gets it now.
  if (Exec("DROP INDEX IF EXISTS list_records_by_name;"
           "CREATE INDEX IF NOT EXISTS list_records_by_names"
           " ON list_records(kind, full_name COLLATE NOCASE, full_name);",
           error))
    return true;
  error = "cannot index the lists of " + path + ": " + error;
  return false;
}

// Schema and rows go into one transaction. On failure this returns with the transaction still open
// and leaves the clean-up to Open, which closes the connection and removes the file.
bool DemoCompany::Create(std::string& error) {
  if (!Exec("BEGIN;", error) || !Exec(kSchema, error)) return false;
  {
    // The statements live in a block of their own so that they are finalized before the COMMIT.
    // Each is prepared once and reset after every row, since a statement has to be reset before it
    // takes new bindings.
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
      const Fields details = StaffDetails(s);
      fields.insert(fields.end(), details.begin(), details.end());
      // Only the salt and hash are stored. The password is not among the fields either, so
      // FindStaff cannot hand it out with the record.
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
      // The first pair's value is the full name, for example "Cash" from {"EX_FullName", "Cash"};
      // a record with no fields must not get here.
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
      // Each line is written as JSON and parsed again so that it nests as an array instead of
      // becoming a quoted string. The result has three levels, lines, pairs, then name and value:
      // [[["ProductID","TEA-EB"], ...]].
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

// The id must match exactly, including case; an unknown one gives nullopt. No password is checked
// here: the caller receives the stored salt and hash to do that with.
std::optional<StaffMember> DemoCompany::FindStaff(const std::string& staffId) {
  std::lock_guard<std::mutex> lock(m_lock);
  Statement find(m_db, "SELECT fields, salt, hash FROM staff WHERE staff_id = ?");
  find.Text(1, staffId);
  if (sqlite3_step(find.stmt) != SQLITE_ROW) return std::nullopt;
  StaffMember member;
  member.staffId = staffId;
  // SQLite owns this text only until the next step or the finalize, so it is parsed into the
  // record's own strings straight away.
  member.fields = FromJson(reinterpret_cast<const char*>(sqlite3_column_text(find.stmt, 0)));
  member.password.salt = find.Column(1);
  member.password.hash = find.Column(2);
  return member;
}

Fields DemoCompany::CompanyInformation() {
  std::lock_guard<std::mutex> lock(m_lock);
  Fields out;
  // The key is text, so without ORDER BY the row order would be unspecified; rowid gives back the
  // order of insertion.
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
  // NOCASE folds only the ASCII letters. The second sort term settles names that differ in case
  // alone, so the order is fixed, and it is the same order ListPage uses.
  Statement all(m_db, "SELECT fields FROM list_records WHERE kind = ? ORDER BY full_name COLLATE NOCASE, full_name");
  all.Text(1, kind);
  while (sqlite3_step(all.stmt) == SQLITE_ROW)
    out.push_back(FromJson(reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0))));
  return out;
}

// A kind that has no documents, or is unknown, counts as 0.
int DemoCompany::CountDocuments(const std::string& kind) {
  std::lock_guard<std::mutex> lock(m_lock);
  Statement count(m_db, "SELECT count(*) FROM documents WHERE kind = ?");
  count.Text(1, kind);
  return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int(count.stmt, 0) : 0;
}

// Returns up to count records that follow the name in after; an empty after means the first page.
// With customers and a count of 2, after "Greystone Tea Rooms" come Marlow & Sons Joinery and
// Pippa's Flower Cart, and the page after Pippa's is empty. The boundary is compared as a name, so
// the record it came from may have been deleted meanwhile without shifting the page.
std::vector<Fields> DemoCompany::ListPage(const std::string& kind, const std::string& after, int count) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<Fields> out;
  if (kind == "staff") {
    std::vector<std::pair<std::string, Fields>> staff;
    Statement all(m_db, "SELECT fields FROM staff");
    while (sqlite3_step(all.stmt) == SQLITE_ROW) {
      Fields fields = FromJson(reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 0)));
      // The staff table has no name column, so the name is dug out of each record's JSON, and the
      // sorting and paging are done in memory instead of by an index.
      std::string name;
      for (const auto& [key, value] : fields)
        if (key == "EX_FullName") name = value;
      staff.emplace_back(name, fields);
    }
    // The page order and the page boundary are one order: names without
    // regard to case, then names that differ only in case as they stand.
    auto key = [](const std::string& text) {
      std::string lower = text;
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which the bytes of a non-ASCII name can be where char is signed.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return std::make_pair(lower, text);
    };
    // The demo staff sort as Ada Fenwick, Priya Wren, Tom Ashby; with after set to "Priya Wren"
    // the loop below keeps only Tom Ashby.
    std::sort(staff.begin(), staff.end(), [&](const auto& a, const auto& b) { return key(a.first) < key(b.first); });
    for (const auto& [name, fields] : staff)
      if ((after.empty() || key(name) > key(after)) && static_cast<int>(out.size()) < count) out.push_back(fields);
    return out;
  }
  // The boundary compares as the order sorts, so that of two names that
  // differ only in case the one after the boundary is not taken for it. Its
  // first half alone is what lets the page start at the boundary in the
  // index: without it each page walks the list from its start.
  Statement page(m_db, after.empty()
                           ? "SELECT fields FROM list_records WHERE kind = ?1"
                             " ORDER BY full_name COLLATE NOCASE, full_name LIMIT ?3"
                           : "SELECT fields FROM list_records WHERE kind = ?1"
                             " AND full_name COLLATE NOCASE >= ?2"
                             " AND (full_name COLLATE NOCASE, full_name) > (?2, ?2)"
                             " ORDER BY full_name COLLATE NOCASE, full_name LIMIT ?3");
  page.Text(1, kind);
  if (!after.empty()) page.Text(2, after);
  // The written-out parameter numbers keep the count at 3 in both queries, although the first-page
  // query has no ?2.
  sqlite3_bind_int(page.stmt, 3, count);
  while (sqlite3_step(page.stmt) == SQLITE_ROW)
    out.push_back(FromJson(reinterpret_cast<const char*>(sqlite3_column_text(page.stmt, 0))));
  return out;
}

// Stores all the records or none. With replaceAll the kind's old records go first, so an empty
// list clears the kind; without it, a record of exactly the same name is overwritten and the
// others stay. The key respects case, so "Cash" and "cash" are two records here, unlike in
// AddListRecord.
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
      // Brings back what the DELETE and earlier inserts changed, and ends the transaction; left
      // open, it would make the next BEGIN fail.
      Exec("ROLLBACK;", error);
      return false;
    }
    sqlite3_reset(put.stmt);
  }
  return Exec("COMMIT;", error);
}

// Looks for the name and inserts in a single statement, so no other writer can slip in between.
// Case is ignored in the search: with "Cash" stored, adding "cash" changes nothing. That still
// returns true, as a statement that inserts no row also ends with SQLITE_DONE; false means a
// database error.
bool DemoCompany::AddListRecord(const std::string& kind, const std::string& fullName, const Fields& fields) {
  std::lock_guard<std::mutex> lock(m_lock);
  Statement add(m_db,
                "INSERT INTO list_records(kind, full_name, fields) SELECT ?1, ?2, ?3 WHERE NOT EXISTS"
                " (SELECT 1 FROM list_records WHERE kind = ?1 AND full_name = ?2 COLLATE NOCASE)");
  add.Text(1, kind);
  add.Text(2, fullName);
  add.Text(3, ToJson(fields));
  return sqlite3_step(add.stmt) == SQLITE_DONE;
}

// Documents come in the text order of their ids; a kind without any gives an empty vector.
std::vector<DemoCompany::Document> DemoCompany::Documents(const std::string& kind) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<Document> out;
  Statement all(m_db, "SELECT txn_id, header, lines FROM documents WHERE kind = ? ORDER BY txn_id");
  all.Text(1, kind);
  while (sqlite3_step(all.stmt) == SQLITE_ROW) {
    Document document;
    document.txnId = all.Column(0);
    document.header = FromJson(reinterpret_cast<const char*>(sqlite3_column_text(all.stmt, 1)));
    // Undoes the nesting Create made: the outer array is split into lines, and each line is
    // written out as JSON again because FromJson takes text. The temporary bytes live until the
    // end of that expression, long enough for FromJson to copy from them.
    QJsonArray lines = QJsonDocument::fromJson(QByteArray::fromStdString(all.Column(2))).array();
    for (const auto& line : lines)
      document.lines.push_back(
          FromJson(QJsonDocument(line.toArray()).toJson(QJsonDocument::Compact).constData()));
    out.push_back(std::move(document));
  }
  return out;
}
