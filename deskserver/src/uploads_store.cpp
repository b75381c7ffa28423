// Upload commands: each accepted document is stored with a new transaction
// id and answered with the server's number, id and amounts; a document the
// back end could not take is refused with error1.
#include "uploads_store.h"
#include "app/server_commands.h"

#include "lists_common.h"
#include "open_documents.h"
#include "request_log.h"
#include "server_database.h"
#include "server_state.h"

#include "soapH.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

#include <cstdlib>
#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr Numbering kNumberings[] = {{CMD_UPLOAD_INVOICE, "OrderID", "INV-", "invoice"},
                                     {CMD_UPLOAD_PURCHASE_ORDER, "PONo", "PO-", "purchaseorder"}};

}  // namespace

const Numbering* NumberingOf(int command) {
  for (const Numbering& numbering : kNumberings)
    if (numbering.command == command) return &numbering;
  return nullptr;
}

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::mutex g_lock;
sqlite3* g_db = nullptr;
// The header fields by which documents name others (a bill its order, a
// payment its bill, invoice or payment) or go by their number: each is
// indexed.
const std::string kNamingFields[] = {"BillTxnID", "POTxnID", "PONo", "PaymentTxnID", "InvoiceTxnID", "OrderID"};
// The kinds that open lists offer until later uploads settle them: purchase
// orders, invoices, bills and received payments. Each stored one is noted
// in open_uploads until a list finds it settled, so that the lists read
// what is open, not everything ever uploaded.
constexpr int kOpenKinds[] = {CMD_UPLOAD_PURCHASE_ORDER, CMD_UPLOAD_INVOICE, CMD_UPLOAD_BILL,
                               CMD_UPLOAD_RECEIVED_PAYMENT};

Pairs ReadList(const ns1__ConfigList* list) {
  Pairs pairs;
  if (list == nullptr) return pairs;
  for (int i = 0; i < list->__sizekeylist && i < list->__sizevaluelist; ++i)
    pairs.emplace_back(WireToUtf8(list->keylist[i]), WireToUtf8(list->valuelist[i]));
  return pairs;
}

std::string Value(const Pairs& pairs, const char* name) {
  for (const auto& [key, value] : pairs)
    if (QString::fromStdString(key).compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

QJsonObject ToJson(const Pairs& pairs) {
  QJsonObject object;
  for (const auto& [key, value] : pairs) object.insert(QString::fromStdString(key), QString::fromStdString(value));
  return object;
}

ns1__ConfigList* MakeReplyList(struct soap* soap, const Pairs& pairs) {
  ns1__ConfigList* list = soap_new_ns1__ConfigList(soap, -1);
  list->soap_default(soap);
  int count = static_cast<int>(pairs.size());
  list->__sizekeylist = list->__sizevaluelist = list->size = count;
  list->keylist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  list->valuelist = static_cast<char**>(soap_malloc(soap, sizeof(char*) * (count > 0 ? count : 1)));
  for (int i = 0; i < count; ++i) {
    list->keylist[i] = soap_strdup(soap, Utf8ToWire(pairs[i].first).c_str());
    list->valuelist[i] = soap_strdup(soap, Utf8ToWire(pairs[i].second).c_str());
  }
  return list;
}

// The transaction id of the same document from the same device, stored
// before; 0 when there is none.
long long StoredBefore(const std::string& device, int command, int localId, const std::string& headerText,
                       const std::string& linesText) {
  if (device.empty()) return 0;
  sqlite3_stmt* find = nullptr;
  long long txn = 0;
  // A document the server numbered anew is known by the header it came with.
  if (sqlite3_prepare_v2(g_db, "SELECT txn_id FROM uploads WHERE device = ? AND command = ? AND local_id = ? AND "
                         "coalesce(sent_header, header) = ? AND lines = ?", -1, &find, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(find, 1, device.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(find, 2, command);
    sqlite3_bind_int(find, 3, localId);
    sqlite3_bind_text(find, 4, headerText.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 5, linesText.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(find) == SQLITE_ROW) txn = sqlite3_column_int64(find, 0);
  }
  sqlite3_finalize(find);
  return txn;
}

// A request's header and lines as they are stored.
struct DocumentTexts {
  std::string header;
  std::string lines;
};

DocumentTexts TextsOf(const Pairs& header, const std::vector<Pairs>& lines) {
  QJsonArray lineArray;
  for (const Pairs& line : lines) lineArray.append(ToJson(line));
  return {QJsonDocument(ToJson(header)).toJson(QJsonDocument::Compact).toStdString(),
          QJsonDocument(lineArray).toJson(QJsonDocument::Compact).toStdString()};
}

std::vector<Pairs> ReadLines(const ns1__ParaList* in) {
  std::vector<Pairs> lines;
  for (int i = 0; i < in->__sizeconfsPara1; ++i) lines.push_back(ReadList(in->confsPara1[i]));
  return lines;
}

// The document's row, and its note in open_uploads when it is of an open
// kind; -1 when either failed.
long long InsertUpload(int command, int localId, const std::string& headerText, const std::string& linesText,
                       const std::string& device) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(g_db, "INSERT INTO uploads(command, local_id, header, lines, device) VALUES(?,?,?,?,?)", -1,
                         &stmt, nullptr) != SQLITE_OK)
    return -1;
  sqlite3_bind_int(stmt, 1, command);
  sqlite3_bind_int(stmt, 2, localId);
  sqlite3_bind_text(stmt, 3, headerText.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 4, linesText.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 5, device.c_str(), -1, SQLITE_TRANSIENT);
  bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_finalize(stmt);
  if (!ok) return -1;
  const long long txn = sqlite3_last_insert_rowid(g_db);
  if (std::find(std::begin(kOpenKinds), std::end(kOpenKinds), command) != std::end(kOpenKinds)) {
    sqlite3_stmt* open = nullptr;
    ok = sqlite3_prepare_v2(g_db, "INSERT INTO open_uploads(txn_id, command) VALUES(?, ?)", -1, &open, nullptr) ==
         SQLITE_OK;
    if (ok) {
      sqlite3_bind_int64(open, 1, txn);
      sqlite3_bind_int(open, 2, command);
      ok = sqlite3_step(open) == SQLITE_DONE;
    }
    sqlite3_finalize(open);
  }
  return ok ? txn : -1;
}

// Another document of the kind the server holds goes by the number: one of
// the company's, or an upload sent with it or numbered so by the server;
// none when the store cannot tell.
std::optional<bool> NumberHeld(const Numbering& numbering, const std::set<std::string>& companyNumbers,
                               const std::string& number, long long txn) {
  if (companyNumbers.count(number) != 0) return true;
  const std::string prefix = numbering.prefix;
  long long numbered = -1;  // the upload prefix + n names, sent without a number
  if (number.rfind(prefix, 0) == 0 && number.size() > prefix.size() &&
      std::all_of(number.begin() + prefix.size(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    numbered = std::strtoll(number.c_str() + prefix.size(), nullptr, 10);
  // Written out as the field's index has it.
  const std::string field = std::string("json_extract(header, '$.") + numbering.field + "')";
  const std::string sql = "SELECT count(*) FROM uploads WHERE command = ?1 AND txn_id <> ?2 AND (" + field +
                          " = ?3 OR (txn_id = ?4 AND coalesce(" + field + ", '') = ''))";
  sqlite3_stmt* find = nullptr;
  std::optional<bool> held;
  if (sqlite3_prepare_v2(g_db, sql.c_str(), -1, &find, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(find, 1, numbering.command);
    sqlite3_bind_int64(find, 2, txn);
    sqlite3_bind_text(find, 3, number.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(find, 4, numbered);
    if (sqlite3_step(find) == SQLITE_ROW) held = sqlite3_column_int(find, 0) > 0;
  }
  sqlite3_finalize(find);
  return held;
}

// Invoices and purchase orders are found by their numbers, so a new one
// whose number another already goes by (two handhelds number theirs from
// the same start) gets a free one of its own: its number (or the server's)
// with "-2", "-3" and so on after it, which keeps the handheld's next number
// where it was. It is stored with the document, so that the lists and a
// resend all find it; the header as sent is kept for the resend.
bool GiveFreeNumber(const Numbering& numbering, long long txn, const Pairs& header, const std::string& headerText) {
  std::string number = Value(header, numbering.field);
  if (number.empty()) number = numbering.prefix + std::to_string(txn);
  std::set<std::string> companyNumbers;
  for (const DemoCompany::Document& document : State().company.Documents(numbering.companyKind))
    companyNumbers.insert(FieldValue(document.header, numbering.field));
  std::optional<bool> held = NumberHeld(numbering, companyNumbers, number, txn);
  if (!held) return false;
  if (!*held) return true;
  std::string free;
  for (int n = 2; free.empty(); ++n) {
    const std::string next = number + "-" + std::to_string(n);
    held = NumberHeld(numbering, companyNumbers, next, txn);
    if (!held) return false;
    if (!*held) free = next;
  }
  Pairs numbered;
  for (const auto& [key, value] : header)
    if (QString::fromStdString(key).compare(numbering.field, Qt::CaseInsensitive) != 0) numbered.emplace_back(key, value);
  numbered.emplace_back(numbering.field, free);
  const std::string numberedText = QJsonDocument(ToJson(numbered)).toJson(QJsonDocument::Compact).toStdString();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(g_db, "UPDATE uploads SET header = ?, sent_header = ? WHERE txn_id = ?", -1, &stmt,
                         nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(stmt, 1, numberedText.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, headerText.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(stmt, 3, txn);
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_finalize(stmt);
  return ok;
}

// The number a stored document goes by: its own, a free one the server
// gave it, or the server's.
std::string StoredNumber(const Numbering& numbering, long long txn) {
  std::string number;
  if (std::optional<UploadedDocument> stored =
          UploadedDocumentById(numbering.command, "TX-" + std::to_string(txn)))
    number = FieldValue(stored->header, numbering.field);
  return number.empty() ? numbering.prefix + std::to_string(txn) : number;
}

// Store's answer for a deposit of a payment that an accepted deposit took.
constexpr long long kDepositedAlready = -2;

// Whether an accepted deposit names the payment; none when the store
// cannot tell.
std::optional<bool> DepositedBefore(const std::string& paymentId) {
  sqlite3_stmt* find = nullptr;
  std::optional<bool> deposited;
  if (sqlite3_prepare_v2(g_db, "SELECT count(*) FROM uploads WHERE command = ? AND "
                         "json_extract(header, '$.PaymentTxnID') = ?", -1, &find, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(find, 1, CMD_UPLOAD_PAYMENT_TO_DEPOSIT);
    sqlite3_bind_text(find, 2, paymentId.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(find) == SQLITE_ROW) deposited = sqlite3_column_int(find, 0) > 0;
  }
  sqlite3_finalize(find);
  return deposited;
}

// Stores one document; its row id is the transaction id. A document that
// its device sends again as it was (the reply to the first sending was lost
// on the way, or the device could not record it) is stored once and
// answered with the same id. A payment goes into one deposit only: one
// that another handheld deposited too is not taken again.
long long Store(struct soap* soap, int command, int localId, const Pairs& header, const std::vector<Pairs>& lines) {
  const auto [headerText, linesText] = TextsOf(header, lines);
  const std::string device = RequestDevice(soap);
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_db == nullptr) return -1;
  if (long long txn = StoredBefore(device, command, localId, headerText, linesText); txn > 0) return txn;
  if (command == CMD_UPLOAD_PAYMENT_TO_DEPOSIT && !Value(header, "PaymentTxnID").empty()) {
    const std::optional<bool> deposited = DepositedBefore(Value(header, "PaymentTxnID"));
    if (!deposited) return -1;
    if (*deposited) return kDepositedAlready;
  }
  if (sqlite3_exec(g_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
  long long txn = InsertUpload(command, localId, headerText, linesText, device);
  if (const Numbering* numbering = NumberingOf(command);
      txn > 0 && numbering != nullptr && !GiveFreeNumber(*numbering, txn, header, headerText))
    txn = -1;
  if (txn > 0 && sqlite3_exec(g_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return txn;
  sqlite3_exec(g_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return -1;
}

void Refuse(struct soap* soap, ns1__ParaList* reply, int code, const char* text) {
  reply->error1 = true;
  reply->errorCode1 = code;
  reply->status1 = soap_strdup(soap, text);
}

ns1__ParaList* UploadInvoice(struct soap* soap, ns1__ParaList* in, ns1__ParaList* reply) {
  Pairs header = ReadList(in->confPara1);
  std::vector<Pairs> lines = ReadLines(in);
  if (Value(header, "CustomerID").empty()) {
    Refuse(soap, reply, 10, "The invoice has no customer");
    return reply;
  }
  const InvoiceFigures figures = FiguresOfInvoice(header, lines);
  long long txn = Store(soap, in->command, in->intPara1, header, lines);
  if (txn < 0) {
    Refuse(soap, reply, 12, "The back end could not store the invoice");
    return reply;
  }
  const std::string number = StoredNumber(*NumberingOf(CMD_UPLOAD_INVOICE), txn);
  // The server's numbers; billing address and due date are not answered,
  // so the handheld keeps its own.
  reply->confPara1 = MakeReplyList(soap, {{"TxnID", "TX-" + std::to_string(txn)},
                                          {"OrderID", number},
                                          {"SubTotal", MoneyText(figures.subTotal)},
                                          {"TaxTotal", MoneyText(figures.tax)},
                                          {"AppliedAmount", MoneyText(figures.applied)},
                                          {"Balance", MoneyText(figures.Balance())}});
  reply->boolPara1 = true;
  return reply;
}

// The other documents: stored, answered with the server's id and the
// numbers the handheld takes back (its own when it sent them).
ns1__ParaList* UploadDocument(struct soap* soap, ns1__ParaList* in, ns1__ParaList* reply) {
  Pairs header = ReadList(in->confPara1);
  std::vector<Pairs> lines = ReadLines(in);
  long long txn = Store(soap, in->command, in->intPara1, header, lines);
  if (txn == kDepositedAlready) {
    const std::string text = "The payment " + Value(header, "PaymentTxnID") + " is deposited already";
    Refuse(soap, reply, 10, text.c_str());
    return reply;
  }
  if (txn < 0) {
    Refuse(soap, reply, 12, "The back end could not store the document");
    return reply;
  }
  const std::string n = std::to_string(txn);
  auto given = [&](const char* name, const std::string& otherwise) {
    std::string value = Value(header, name);
    return value.empty() ? otherwise : value;
  };
  Pairs answer{{"TxnID", "TX-" + n}, {"RefNO", given("RefNO", n)}};
  if (!Value(header, "Date").empty()) answer.emplace_back("Date", Value(header, "Date"));
  if (in->command == CMD_UPLOAD_PURCHASE_ORDER)
    answer.emplace_back("PONo", StoredNumber(*NumberingOf(CMD_UPLOAD_PURCHASE_ORDER), txn));
  if (in->command == CMD_UPLOAD_ESTIMATE) answer.emplace_back("OrderID", given("OrderID", "EST-" + n));
  reply->confPara1 = MakeReplyList(soap, answer);
  reply->boolPara1 = true;
  return reply;
}

bool IsDocumentUpload(int command) {
  for (int known : {CMD_UPLOAD_PURCHASE_ORDER, CMD_STOCK_ADJUSTMENT, CMD_UPLOAD_TIME_RECORD, CMD_UPLOAD_BILL,
                    CMD_UPLOAD_BILL_PAYMENT, CMD_UPLOAD_RECEIVED_PAYMENT, CMD_UPLOAD_PAYMENT_TO_DEPOSIT,
                    CMD_UPLOAD_CARD_CHARGE, CMD_UPLOAD_ESTIMATE, CMD_UPLOAD_CHECK, CMD_UPLOAD_CHECK_REGISTER})
    if (command == known) return true;
  return false;
}

// The print request: recorded with its flags; an invoice the server does
// not hold, uploaded or the company's own, is refused.
ns1__ParaList* PrintInvoice(struct soap* soap, ns1__ParaList* in, ns1__ParaList* reply) {
  std::string number = WireToUtf8(in->strPara1);
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_db == nullptr) return reply;
  bool known = false;
  for (const DemoCompany::Document& invoice : State().company.Documents("invoice")) {
    if (FieldValue(invoice.header, "OrderID") == number) {
      known = true;
      break;
    }
  }
  // The uploads are asked only for a number the company does not hold.
  sqlite3_stmt* find = nullptr;
  if (!known && sqlite3_prepare_v2(g_db, "SELECT count(*) FROM uploads WHERE command = ? AND "
                                   "(json_extract(header, '$.OrderID') = ? OR ('INV-' || txn_id) = ?)", -1, &find,
                                   nullptr) == SQLITE_OK) {
    sqlite3_bind_int(find, 1, CMD_UPLOAD_INVOICE);
    sqlite3_bind_text(find, 2, number.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 3, number.c_str(), -1, SQLITE_TRANSIENT);
    known = sqlite3_step(find) == SQLITE_ROW && sqlite3_column_int(find, 0) > 0;
  }
  sqlite3_finalize(find);
  if (!known) {
    Refuse(soap, reply, 10, "The server holds no such invoice");
    return reply;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(g_db, "INSERT INTO prints(invoice, background, select_printer, preview) VALUES(?,?,?,?)", -1,
                         &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, number.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, in->boolPara1 ? 1 : 0);
    sqlite3_bind_int(stmt, 3, in->boolPara2 ? 1 : 0);
    sqlite3_bind_int(stmt, 4, in->boolPara3 ? 1 : 0);
    sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  reply->boolPara1 = true;
  return reply;
}

}  // namespace

bool OpenUploadStore(const std::string& dataDir, std::string& error) {
  std::string path = dataDir + "/uploads.db";
  std::lock_guard<std::mutex> hold(g_lock);
  const char* schema =
      "CREATE TABLE IF NOT EXISTS uploads(txn_id INTEGER PRIMARY KEY AUTOINCREMENT, command INTEGER, "
      "local_id INTEGER, header TEXT, lines TEXT, received TEXT DEFAULT CURRENT_TIMESTAMP);"
      "CREATE TABLE IF NOT EXISTS prints(id INTEGER PRIMARY KEY AUTOINCREMENT, invoice TEXT, background INTEGER, "
      "select_printer INTEGER, preview INTEGER, received TEXT DEFAULT CURRENT_TIMESTAMP);";
  if (!OpenServerDatabase(path, schema, g_db, error)) return false;
  // The sending device, for a repeated upload; a store made before it was
  // kept gets the column now, and fails only when it already has it.
  sqlite3_exec(g_db, "ALTER TABLE uploads ADD COLUMN device TEXT", nullptr, nullptr, nullptr);
  // The header as sent, where the server changed the stored one (a new
  // invoice number); the same for a store made before it was kept.
  sqlite3_exec(g_db, "ALTER TABLE uploads ADD COLUMN sent_header TEXT", nullptr, nullptr, nullptr);
  sqlite3_exec(g_db, "CREATE INDEX IF NOT EXISTS uploads_by_device ON uploads(device, command, local_id)", nullptr,
               nullptr, nullptr);
  for (const std::string& field : kNamingFields) {
    const std::string index = "CREATE INDEX IF NOT EXISTS uploads_by_" + field +
                              " ON uploads(command, json_extract(header, '$." + field + "'))";
    sqlite3_exec(g_db, index.c_str(), nullptr, nullptr, nullptr);
  }
  // A store kept before the open documents were noted has each of its
  // documents of an open kind noted now; the lists settle them as they go.
  const bool noted = sqlite3_exec(g_db, "SELECT 1 FROM open_uploads LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!noted) {
    std::string kinds;
    for (int kind : kOpenKinds) kinds += (kinds.empty() ? "" : ", ") + std::to_string(kind);
    const std::string note =
        "BEGIN IMMEDIATE; CREATE TABLE open_uploads(txn_id INTEGER PRIMARY KEY, command INTEGER NOT NULL); "
        "INSERT INTO open_uploads SELECT txn_id, command FROM uploads WHERE command IN (" + kinds + "); COMMIT;";
    if (sqlite3_exec(g_db, note.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      error = std::string("cannot note the open documents in ") + path + ": " + sqlite3_errmsg(g_db);
      sqlite3_exec(g_db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  return true;
}

void ForgetSettledUpload(const std::string& serverId) {
  if (serverId.rfind("TX-", 0) != 0) return;
  std::lock_guard<std::mutex> hold(g_lock);
  sqlite3_stmt* stmt = nullptr;
  if (g_db == nullptr || sqlite3_prepare_v2(g_db, "DELETE FROM open_uploads WHERE txn_id = ?", -1, &stmt, nullptr) !=
                             SQLITE_OK)
    return;
  sqlite3_bind_int64(stmt, 1, std::strtoll(serverId.c_str() + 3, nullptr, 10));
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
}

namespace {

Fields FieldsOf(const QJsonObject& object) {
  Fields fields;
  for (auto it = object.begin(); it != object.end(); ++it)
    fields.emplace_back(it.key().toStdString(), it.value().toString().toStdString());
  return fields;
}

}  // namespace

namespace {

// The documents of one upload command that the condition after it picks;
// `bind` binds the condition's values from parameter 2 on.
template <class TBind>
std::vector<UploadedDocument> SelectDocuments(int command, const std::string& condition, TBind bind) {
  std::vector<UploadedDocument> documents;
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_db == nullptr) return documents;
  const std::string sql =
      "SELECT txn_id, local_id, header, lines FROM uploads WHERE command = ? " + condition + " ORDER BY txn_id";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(g_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return documents;
  sqlite3_bind_int(stmt, 1, command);
  bind(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    UploadedDocument document;
    document.txnId = sqlite3_column_int64(stmt, 0);
    document.localId = sqlite3_column_int(stmt, 1);
    const auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(stmt, column);
      return QByteArray(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    };
    document.header = FieldsOf(QJsonDocument::fromJson(text(2)).object());
    for (const QJsonValue& line : QJsonDocument::fromJson(text(3)).array()) document.lines.push_back(FieldsOf(line.toObject()));
    documents.push_back(std::move(document));
  }
  sqlite3_finalize(stmt);
  return documents;
}

}  // namespace

std::vector<UploadedDocument> UploadedDocumentsNaming(int command, const std::string& field, const std::string& value) {
  // Written out as the index has it, so that the index is used.
  if (std::find(std::begin(kNamingFields), std::end(kNamingFields), field) == std::end(kNamingFields)) return {};
  return SelectDocuments(command, "AND json_extract(header, '$." + field + "') = ?", [&](sqlite3_stmt* stmt) {
    sqlite3_bind_text(stmt, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  });
}

std::vector<UploadedDocument> UploadedDocumentsOf(int command) {
  return SelectDocuments(command, "", [](sqlite3_stmt*) {});
}

std::optional<UploadedDocument> UploadedDocumentById(int command, const std::string& serverId) {
  if (serverId.rfind("TX-", 0) != 0 || serverId.size() == 3) return std::nullopt;
  char* end = nullptr;
  const long long txnId = std::strtoll(serverId.c_str() + 3, &end, 10);
  if (*end != '\0') return std::nullopt;
  std::vector<UploadedDocument> found =
      SelectDocuments(command, "AND txn_id = ?", [&](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 2, txnId); });
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

namespace {

// A header field name written into a query: letters and digits only.
bool IsPlainFieldName(const std::string& field) {
  return !field.empty() && std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The rows of a query with the command bound as its one parameter: a text
// and a second value, read by `second`.
template <typename T>
std::vector<std::pair<std::string, T>> SelectPairs(const std::string& sql, int command,
                                                   T (*second)(sqlite3_stmt*, int)) {
  std::vector<std::pair<std::string, T>> rows;
  std::lock_guard<std::mutex> hold(g_lock);
  sqlite3_stmt* stmt = nullptr;
  if (g_db == nullptr || sqlite3_prepare_v2(g_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return rows;
  sqlite3_bind_int(stmt, 1, command);
  while (sqlite3_step(stmt) == SQLITE_ROW) rows.emplace_back(ColumnText(stmt, 0), second(stmt, 1));
  sqlite3_finalize(stmt);
  return rows;
}

std::vector<std::pair<std::string, double>> SelectTextsAndNumbers(const std::string& sql, int command) {
  return SelectPairs<double>(sql, command, &sqlite3_column_double);
}

}  // namespace

// The documents of the command (parameter 1) still noted open.
const char kOpenOfCommand[] =
    " FROM open_uploads JOIN uploads USING (txn_id) WHERE open_uploads.command = ? ORDER BY txn_id";

std::vector<std::pair<std::string, double>> UploadedAmounts(int command, const std::string& field) {
  if (!IsPlainFieldName(field)) return {};
  return SelectTextsAndNumbers(
      "SELECT 'TX-' || txn_id, CAST(json_extract(header, '$." + field + "') AS REAL)" + kOpenOfCommand, command);
}

std::vector<std::pair<std::string, std::string>> UploadedTexts(int command, const std::string& field) {
  if (!IsPlainFieldName(field)) return {};
  return SelectPairs<std::string>("SELECT 'TX-' || txn_id, json_extract(header, '$." + field + "')" + kOpenOfCommand,
                                  command, &ColumnText);
}

std::vector<std::pair<std::string, double>> UploadedLineTotals(int command) {
  return SelectTextsAndNumbers(
      // Each line to the cent, half a cent away from zero, as Cents takes it.
      std::string("SELECT 'TX-' || txn_id, (SELECT total(ROUND(amount * 100 + (CASE WHEN amount < 0 THEN -1e-6 "
                  "ELSE 1e-6 END)) / 100.0) FROM (SELECT CAST(json_extract(line.value, '$.UnitPrice') AS REAL) * "
                  "CAST(json_extract(line.value, '$.Quantity') AS REAL) AS amount FROM json_each(uploads.lines) AS "
                  "line))") +
          kOpenOfCommand,
      command);
}

std::map<std::string, double> UploadedTotalsByNaming(int command, const std::string& totalField,
                                                     const std::string& namingField) {
  std::map<std::string, double> totals;
  if (!IsPlainFieldName(totalField) || !IsPlainFieldName(namingField)) return totals;
  // Only what names an upload still open, or a document of the company's
  // own (whose ids are not "TX-n"): each part found through the field's
  // index.
  const std::string named = "json_extract(header, '$." + namingField + "')";
  const std::string select = "SELECT " + named + ", total(CAST(json_extract(header, '$." + totalField +
                             "') AS REAL)) FROM uploads WHERE command = ?1 AND ";
  const std::string sql = select + named + " IN (SELECT 'TX-' || txn_id FROM open_uploads) GROUP BY 1 UNION ALL " +
                          select + named + " > '' AND " + named + " < 'TX-' GROUP BY 1 UNION ALL " + select + named +
                          " >= 'TX.' GROUP BY 1";
  for (auto& [name, total] : SelectTextsAndNumbers(sql, command)) totals[name] = total;
  return totals;
}

std::string RequestDevice(struct soap* soap) {
  if (soap->header == nullptr || soap->header->ns1__Token == nullptr) return {};
  return State().sessions.DeviceOf(soap->header->ns1__Token);
}

bool IsRepeatedUpload(struct soap* soap, const ns1__ParaList* in) {
  const auto [headerText, linesText] = TextsOf(ReadList(in->confPara1), ReadLines(in));
  const std::string device = RequestDevice(soap);
  std::lock_guard<std::mutex> hold(g_lock);
  return g_db != nullptr && StoredBefore(device, in->command, in->intPara1, headerText, linesText) > 0;
}

ns1__ParaList* DispatchUploadCommand(struct soap* soap, ns1__ParaList* in) {
  if (in->command != CMD_UPLOAD_INVOICE && in->command != CMD_PRINT_INVOICE && !IsDocumentUpload(in->command)) return nullptr;
  ns1__ParaList* reply = soap_new_ns1__ParaList(soap, -1);
  reply->soap_default(soap);
  reply->command = in->command;
  if (in->command == CMD_UPLOAD_INVOICE) return UploadInvoice(soap, in, reply);
  if (in->command == CMD_PRINT_INVOICE) return PrintInvoice(soap, in, reply);
  return UploadDocument(soap, in, reply);
}
