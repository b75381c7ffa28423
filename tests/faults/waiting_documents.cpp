/*
 * Fills the handheld's tables with documents waiting for upload, then compares what the handheld
 * and the server's SQLite files hold, to find documents lost or stored twice. AddRound draws an id
 * for each document and keeps it in ids_ under its kind; Judge walks those ids, so it must run on
 * the object that added the rounds. Stock transfers are judged by the stock they moved, the other
 * kinds by how often the server holds their id. With allSent set, documents still on the handheld
 * must also be marked sent. Findings become test failures, and losses and doubles are counted in
 * the caller's Tally too.
 */
#include "waiting_documents.h"

#include "server/upload_chains.h"
#include "server/upload_writeback.h"
#include "store/answer_wait.h"
#include "store/layouts_simple_txn.h"
#include "wince/codepage.h"
#include "../support/record_fields.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <type_traits>

namespace faults {

namespace {

// The demo company's item the transfers move, its stock at the first
// location (the default one) before any adjustment, and the two locations.
constexpr char16_t kTransferItem[] = u"MUG-BLU";
// Serves twice: as the stock assumed when the server has no row for the first location, and as the
// base taken off to count credits. Both uses must agree, so that an untouched server gives 36 - 36
// = 0 credits.
constexpr long kFirstLocationListStock = 36;
constexpr char16_t kFirstLocation[] = u"Harbour Street Store";
constexpr char16_t kSecondLocation[] = u"Mill Lane Warehouse";

// What one document is on the handheld.
struct DocumentState {
  // When this is false after a read, the line count and status are still the defaults and say
  // nothing about the document.
  bool found = false;
  int lines = 0;
  short status = DOC_LOCAL;
  // Noted as sent with its answer lost: no screen edits it.
  bool answerLost = false;
};

// A missing field fails the test but does not stop it: the record goes on without that value.
void Set(CRecord& record, LPCTSTR name, LPCTSTR value) {
  CField* field = test_support::FieldNamed(record, name);
  if (field == nullptr) {
    ADD_FAILURE() << "no field " << wince::ToUtf8(name);
    return;
  }
  field->SetValueFromText(value);
}

// Fields are filled from text here, so ids and quantities that refer to other records are turned
// into decimal text first.
CString Number(int value) {
  CString text;
  text.Format(u"%d", value);
  return text;
}

CLineItemRecord Line(LPCTSTR product, LPCTSTR price, LPCTSTR quantity) {
  CLineItemRecord line;
  Set(line, u"ProductID", product);
  Set(line, u"UnitPrice", price);
  Set(line, u"Quantity", quantity);
  line.m_bValid = TRUE;
  return line;
}

// A document of the kind under its id, waiting for upload.
template <class TRecord>
void Begin(TRecord& record, short id) {
  // The id goes straight into the key field, by which Read later looks the record up. A record
  // type without a status field is accepted, unlike in Set, which reports a missing field.
  record.m_keyField.m_sValue = id;
  if (CField* status = test_support::FieldNamed(record, u"status")) status->m_sValue = DOC_LOCAL;
}

template <class TRecord>
void Save(CTable& table, TRecord& record) {
  record.m_bValid = TRUE;
  // A failed save is reported but the round goes on; the id is already in ids_, so Judge will look
  // for the document as well.
  EXPECT_TRUE(table.AddRecord(&record)) << "saving a waiting document";
}

template <class TRecord>
DocumentState Read(CTable& table, short id) {
  TRecord record;
  // Cleared before the lookup, so that the flag tested afterwards can only have been set by the
  // lookup. A document counts as found only when the call succeeds and the record is valid.
  record.m_bValid = FALSE;
  DocumentState state;
  state.found = table.FindByShort(&record, record.m_keyField.m_wPropId, id, TRUE) && record.m_bValid;
  if (!state.found) return state;
  // The choice is made at compile time, so record types without item lists never have to compile
  // these branches. The expense type is tested first: a type that matched both would otherwise be
  // counted by its items alone and its expense lines would be missed. Types matching neither keep
  // 0 lines, as kKinds expects of them.
  if constexpr (std::is_base_of_v<CExpenseTxnRecord, TRecord>) {
    state.lines = static_cast<int>(record.m_items.GetSize() + record.m_expenses.GetSize());
  } else if constexpr (std::is_base_of_v<CTxnRecord, TRecord>) {
    state.lines = static_cast<int>(record.m_items.GetSize());
  }
  // A type without a status field keeps DOC_LOCAL from the initializer.
  if (CField* status = test_support::FieldNamed(record, u"status")) state.status = status->m_sValue;
  state.answerLost = CAnswerWaitTable().Holds(table, id) != FALSE;
  return state;
}

DocumentState ReadTimeRecord(CAppData& app, short id) {
  CTimeTrackingRecord record;
  record.m_bValid = FALSE;
  DocumentState state;
  state.found = app.m_timeTrackingTable.FindByShort(&record, TIME_ID, id, TRUE) && record.m_bValid;
  // Time records carry an uploaded flag in place of a status, so the flag is mapped to DOC_SENT or
  // DOC_LOCAL and Judge can treat them like the other kinds.
  state.status = state.found && record.GetBoolValue(TIME_UPLOADED) ? DOC_SENT : DOC_LOCAL;
  state.answerLost = CAnswerWaitTable().Holds(app.m_timeTrackingTable, id) != FALSE;
  return state;
}

// How the judgement finds each kind: its upload command (0: not stored as
// an upload), its lines and its reader.
struct KindInfo {
  Kind kind;
  const char* name;
  int command;
  int lines;
  DocumentState (*read)(CAppData&, short);
};

// Judge goes through this table, so a kind without a row here is never checked, even if ids_ holds
// documents of it. The line counts must match what AddRound and SaveInvoice put into each record;
// a difference is counted as lost rows.
const KindInfo kKinds[] = {
    {Kind::kInvoice, "invoice", CMD_UPLOAD_INVOICE, kLinesPerInvoice,
     [](CAppData& app, short id) { return Read<CSalesRecord>(app.m_salesTable, id); }},
    {Kind::kCheck, "check", CMD_UPLOAD_CHECK, 0,
     [](CAppData& app, short id) { return Read<CCheckRecord>(app.m_checkTable, id); }},
    {Kind::kPurchaseOrder, "purchase order", CMD_UPLOAD_PURCHASE_ORDER, 2,
     [](CAppData& app, short id) { return Read<CPurchaseOrderRecord>(app.m_purchaseOrderTable, id); }},
    {Kind::kBill, "bill", CMD_UPLOAD_BILL, 2,
     [](CAppData& app, short id) { return Read<CBillRecord>(app.m_billTable, id); }},
    {Kind::kBillPayment, "bill payment", CMD_UPLOAD_BILL_PAYMENT, 0,
     [](CAppData& app, short id) { return Read<CBillPaymentRecord>(app.m_billPaymentTable, id); }},
    {Kind::kCardCharge, "card charge", CMD_UPLOAD_CARD_CHARGE, 1,
     [](CAppData& app, short id) { return Read<CCardChargeRecord>(app.m_cardChargeTable, id); }},
    {Kind::kRegisterEntry, "register entry", CMD_UPLOAD_CHECK_REGISTER, 0,
     [](CAppData& app, short id) { return Read<CCheckRegisterRecord>(app.m_checkRegisterTable, id); }},
    {Kind::kReceivedPayment, "received payment", CMD_UPLOAD_RECEIVED_PAYMENT, 0,
     [](CAppData& app, short id) { return Read<CReceivePaymentRecord>(app.m_receivePaymentTable, id); }},
    {Kind::kDeposit, "deposit", CMD_UPLOAD_PAYMENT_TO_DEPOSIT, 0,
     [](CAppData& app, short id) { return Read<CPaymentDepositRecord>(app.m_paymentDepositTable, id); }},
    {Kind::kTimeRecord, "time record", 152, 0, &ReadTimeRecord},
    {Kind::kStockTransfer, "stock transfer", 0, 1,
     [](CAppData& app, short id) { return Read<CIncomingRecord>(app.m_incomingTable, id); }},
};

// How many times the server stored each document of a command, by local id.
std::map<int, int> ServerHolds(const std::string& serverData, int command) {
  std::map<int, int> held;
  sqlite3* db = nullptr;
  const std::string path = serverData + "/uploads.db";
  // Opened read-only, so a missing file is not created. The map then stays empty, and every
  // document counts as stored 0 times.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT local_id, count(*) FROM uploads WHERE command = ? GROUP BY local_id", -1, &stmt,
                       nullptr);
    sqlite3_bind_int(stmt, 1, command);
    while (sqlite3_step(stmt) == SQLITE_ROW) held[sqlite3_column_int(stmt, 0)] = sqlite3_column_int(stmt, 1);
    // The statement has to be finalized before the close below, since SQLite refuses to close a
    // connection that still has one.
    sqlite3_finalize(stmt);
  }
  // Also reached when the open failed: SQLite may hand out a connection even then, and closing a
  // null one does nothing.
  sqlite3_close(db);
  return held;
}

// Gives no value when the query fails or there is no row for the item at that location; the caller
// chooses what stock that means.
std::optional<long> StockAt(sqlite3* db, const char16_t* location) {
  std::optional<long> stock;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT stock FROM stock WHERE location = ? AND item = ?", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    const std::string place = wince::ToUtf8(location);
    const std::string item = wince::ToUtf8(kTransferItem);
    // Names are compared as UTF-8 text. SQLITE_TRANSIENT makes SQLite take its own copy of the
    // bytes.
    sqlite3_bind_text(stmt, 1, place.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, item.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) stock = sqlite3_column_int64(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return stock;
}

// Each transfer moves one unit from the second location to the first: the
// first request credits the first location, the second debits the other.
void JudgeTransfers(CAppData& app, const std::vector<short>& ids, const std::string& serverData, bool allSent,
                    Tally& tally) {
  // A partly sent transfer has only its first request confirmed. With one transfer sent, one
  // partly sent and one still local, credited is 2 and debited is 1.
  int credited = 0;  // marked so on the handheld
  int debited = 0;
  for (short id : ids) {
    const DocumentState state = Read<CIncomingRecord>(app.m_incomingTable, id);
    if (!state.found || state.lines != 1) {
      ++tally.rowsLost;
      ADD_FAILURE() << "stock transfer " << id << " lost or with " << state.lines << " lines";
      // A lost transfer is left out of the marked counts but still counts in the total below, so
      // with allSent the totals cannot match either.
      continue;
    }
    if (state.status == DOC_SENT || state.status == DOC_PARTIAL_SENT) ++credited;
    if (state.status == DOC_SENT) ++debited;
  }
  const ServerStock stock = ReadServerStock(serverData);
  // Each transfer moves one unit, so the change in stock is the number of requests applied. After
  // three full transfers the first location holds 39 and the second -3, which gives 39 - 36 = 3
  // credits and 3 debits.
  const long credits = stock.firstLocation - kFirstLocationListStock;
  const long debits = -stock.secondLocation;
  const long transfers = static_cast<long>(ids.size());
  for (const auto& [name, applied, marked] :
       {std::tuple{"credited", credits, credited}, std::tuple{"debited", debits, debited}}) {
    // The server may be ahead of the handheld's marks, since a request can be applied and its
    // answer lost. Of 3 transfers with 2 marked, 3 applied passes, 4 means one was applied twice,
    // and 1 means a mark without its effect on the server.
    if (applied > transfers) {
      ++tally.storedTwice;
      ADD_FAILURE() << "the server " << name << " " << applied << " transfers of " << transfers;
    } else if (applied < marked) {
      ADD_FAILURE() << "the server " << name << " " << applied << " transfers, the handheld marked " << marked;
    }
    // Checked apart from the branches above, so one mismatch can be reported under both.
    if (allSent && (applied != transfers || marked != transfers)) {
      ++tally.rowsLost;
      ADD_FAILURE() << "after the recovering run the server " << name << " " << applied << " transfers, the handheld "
                    << "marked " << marked << ", of " << transfers;
    }
  }
}

}  // namespace

// Only saves the record: the id is not added to ids_, so the caller must record it if Judge is to
// check the invoice. Judge expects kLinesPerInvoice lines, so an invoice saved with another count
// fits only callers that check it themselves.
BOOL WaitingDocuments::SaveInvoice(CAppData& app, short id, int lines) {
  CSalesRecord invoice;
  Begin(invoice, id);
  Set(invoice, u"CustomerID", u"C-1");
  for (int i = 0; i < lines; ++i) {
    // Quantities run 1, 2, 3 and so on, which keeps otherwise equal lines apart.
    CLineItemRecord line = Line(u"P-1", u"2.5", Number(i + 1));
    Set(line, u"ProductName", CString(std::u16string(300, u'd').c_str()));
    invoice.m_items.Add(line);
  }
  invoice.m_bValid = TRUE;
  return app.m_salesTable.AddRecord(&invoice);
}

void WaitingDocuments::AddRound(CAppData& app) {
  auto next = [&](Kind kind) {
    const short id = static_cast<short>(app.NextTransactionId());
    // Recorded before the document is saved, so one that never reached its table is found missing
    // by Judge.
    ids_[kind].push_back(id);
    return id;
  };
  short firstInvoice = 0;
  for (int i = 0; i < 2; ++i) {
    const short id = next(Kind::kInvoice);
    EXPECT_TRUE(SaveInvoice(app, id)) << "saving a waiting invoice";
    // The received payment further down refers to this invoice by its local id.
    if (i == 0) firstInvoice = id;
  }

  CCheckRecord check;
  Begin(check, next(Kind::kCheck));
  Save(app.m_checkTable, check);

  // An order that its bill covers in half, so that it stays open, and a
  // bill paid in full: once on the server the bill is closed.
  CPurchaseOrderRecord order;
  // Later records name earlier ones by local id: the bill names this order, the bill payment the
  // bill, and the deposit the received payment. Each id must therefore be drawn and kept before
  // the record that refers to it is filled in.
  const short orderId = next(Kind::kPurchaseOrder);
  Begin(order, orderId);
  Set(order, u"VenderName", u"Coastal Fresh Produce");
  Set(order, u"Totaltopay", u"17.00");
  order.m_items.Add(Line(kTransferItem, u"8.50", u"1"));
  order.m_items.Add(Line(kTransferItem, u"8.50", u"1"));
  Save(app.m_purchaseOrderTable, order);

  CBillRecord bill;
  const short billId = next(Kind::kBill);
  Begin(bill, billId);
  Set(bill, u"VenderName", u"Coastal Fresh Produce");
  Set(bill, u"POLOCALID", Number(orderId));
  // One line at 8.50 and one at 0 make up this amount, against the order's total of 2 x 8.50 =
  // 17.00.
  Set(bill, u"Amount", u"8.50");
  bill.m_items.Add(Line(kTransferItem, u"8.50", u"1"));
  bill.m_items.Add(Line(kTransferItem, u"0", u"1"));
  Save(app.m_billTable, bill);

  CBillPaymentRecord billPayment;
  Begin(billPayment, next(Kind::kBillPayment));
  Set(billPayment, u"VenderName", u"Coastal Fresh Produce");
  Set(billPayment, u"BillLOCALID", Number(billId));
  Set(billPayment, u"Amount", u"8.50");
  Save(app.m_billPaymentTable, billPayment);

  CCardChargeRecord charge;
  Begin(charge, next(Kind::kCardCharge));
  Set(charge, u"FromName", u"Coastal Fresh Produce");
  Set(charge, u"Totaltopay", u"5.00");
  charge.m_items.Add(Line(kTransferItem, u"5.00", u"1"));
  Save(app.m_cardChargeTable, charge);

  CCheckRegisterRecord entry;
  Begin(entry, next(Kind::kRegisterEntry));
  Set(entry, u"FromName", u"Coastal Fresh Produce");
  Set(entry, u"Payment", u"12.50");
  Save(app.m_checkRegisterTable, entry);

  CReceivePaymentRecord payment;
  const short paymentId = next(Kind::kReceivedPayment);
  Begin(payment, paymentId);
  Set(payment, u"CustomerID", u"C-1");
  Set(payment, u"InvoiceLOCALID", Number(firstInvoice));
  Set(payment, u"Amount", u"5.00");
  Save(app.m_receivePaymentTable, payment);

  CPaymentDepositRecord deposit;
  Begin(deposit, next(Kind::kDeposit));
  Set(deposit, u"PaymentLocalID", Number(paymentId));
  Set(deposit, u"Amount", u"5.00");
  Save(app.m_paymentDepositTable, deposit);

  // Alike in every round, as a day's records of one job are.
  CTimeTrackingRecord time;
  time.ClearValues();
  time.SetShortById(TIME_ID, next(Kind::kTimeRecord));
  time.SetStringById(TIME_ENTITY, u"Ada");
  time.SetStringById(TIME_CUSTOMER, u"C-1");
  time.SetStringById(TIME_DURATION, u"00:30");
  time.SetStringById(TIME_DATE, u"2026-12-18");
  time.SetBoolById(TIME_RUNNING, FALSE);
  // This flag is what marks the record as waiting; ReadTimeRecord reads it back as DOC_LOCAL.
  time.SetBoolById(TIME_UPLOADED, FALSE);
  Save(app.m_timeTrackingTable, time);

  CIncomingRecord transfer;
  Begin(transfer, next(Kind::kStockTransfer));
  transfer.SetShortById(TRANSFER_TYPE, 0);
  transfer.SetStringById(TRANSFER_FROM, kSecondLocation);
  transfer.SetStringById(TRANSFER_TO, kFirstLocation);
  transfer.m_items.Add(Line(kTransferItem, u"0", u"1"));
  Save(app.m_incomingTable, transfer);
}

void WaitingDocuments::Judge(CAppData& app, const std::string& serverData, bool allSent, Tally& tally) const {
  for (const KindInfo& info : kKinds) {
    const auto at = ids_.find(info.kind);
    if (at == ids_.end()) continue;
    // Transfers take their own path before any lookup by command, because they have no upload
    // command to count by.
    if (info.kind == Kind::kStockTransfer) {
      JudgeTransfers(app, at->second, serverData, allSent, tally);
      continue;
    }
    const std::map<int, int> held = ServerHolds(serverData, info.command);
    for (short id : at->second) {
      // Adds the kind and id to each failure raised in this pass of the loop, which is why the
      // messages below leave them out.
      SCOPED_TRACE(std::string(info.name) + " " + std::to_string(id));
      const auto found = held.find(id);
      const int times = found == held.end() ? 0 : found->second;
      const DocumentState state = info.read(app, id);
      if (times > 1) {
        ++tally.storedTwice;
        ADD_FAILURE() << "stored " << times << " times";
      }
      // Gone from the handheld is sound only once the server holds it.
      if (!state.found) {
        if (times == 0) {
          ++tally.rowsLost;
          ADD_FAILURE() << "lost: not on the handheld nor on the server";
        }
        // The remaining checks compare the handheld's copy, and there is none. One stored copy on
        // the server is enough here, even with allSent set.
        continue;
      }
      if (state.lines != info.lines) {
        ++tally.rowsLost;
        ADD_FAILURE() << "has " << state.lines << " lines of " << info.lines;
      }
      if (state.status == DOC_SENT && times == 0) ADD_FAILURE() << "marked sent, not on the server";
      // What the server holds is never open to an edit that would make it a
      // second document.
      if (times > 0 && state.status != DOC_SENT && !state.answerLost) {
        // Counted as a double although the server holds one copy so far: an edited document would
        // go up again as another. A document noted as having lost its answer is exempt, since it
        // cannot be edited.
        ++tally.storedTwice;
        ADD_FAILURE() << "on the server, yet open to edits on the handheld (status " << state.status << ")";
      }
      // The strict check: exactly one copy on the server and a sent mark on the handheld, so a
      // lost answer no longer excuses an unsent status.
      if (allSent && (state.status != DOC_SENT || times != 1)) {
        ++tally.rowsLost;
        ADD_FAILURE() << "status " << state.status << ", on the server " << times << " times";
      }
    }
  }
}

ServerStock ReadServerStock(const std::string& serverData) {
  // These defaults stand when the database cannot be opened, so a server that has adjusted nothing
  // yet shows no credits and no debits.
  ServerStock stock{kFirstLocationListStock, 0};
  sqlite3* db = nullptr;
  const std::string path = serverData + "/stock.db";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    stock.firstLocation = StockAt(db, kFirstLocation).value_or(kFirstLocationListStock);
    stock.secondLocation = StockAt(db, kSecondLocation).value_or(0);
  }
  sqlite3_close(db);
  return stock;
}

// Returns -1 when the product is not found or has no inventory field.
long HandheldStock(CAppData& app) {
  CProductRecord product;
  product.m_bValid = FALSE;
  if (!app.m_productTable.FindByString(&product, PRODUCT_CODE, kTransferItem, TRUE) || !product.m_bValid) return -1;
  CField* inventory = product.FindField(PRODUCT_INVENTORY);
  return inventory != nullptr ? inventory->m_sValue : -1;
}

namespace {

template <class TVisit>
void ForEachSentKey(CTable& table, WORD keyProp, WORD statusProp, TVisit visit) {
  // A table that does not open or has no rows leads to no visits, so both callers return an empty
  // list.
  if (!table.Open(0) || table.HasRows() == 0) return;
  CCeDBDatabase& db = table.GetDatabase();
  for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) {
    CCeDBRecord row;
    if (!db.ReadCurrRecord(&row)) break;
    const CCeDBProp* key = row.GetPropFromIdent(keyProp);
    const CCeDBProp* status = row.GetPropFromIdent(statusProp);
    // The type is tested before the text is read, because a key property may hold something other
    // than a string. Rows that are not marked sent are skipped, so a key shared by a sent and a
    // waiting row is seen once.
    if (key == nullptr || key->GetType() != CEVT_LPWSTR || status == nullptr || status->GetShort() != DOC_SENT)
      continue;
    const CString text = key->GetString();
    // Rows with an empty key are passed over; otherwise several of them would look like one
    // repeated key. The visitor gets its own string, independent of the row.
    if (!text.IsEmpty()) visit(std::u16string(static_cast<LPCTSTR>(text)));
  }
}

}  // namespace

// Names each repeated key once, however often it occurs, in the sorted order of the map. Sent rows
// with keys B, A, B give just B.
std::vector<std::u16string> KeysTwice(CTable& table, WORD keyProp, WORD statusProp) {
  std::map<std::u16string, int> seen;
  ForEachSentKey(table, keyProp, statusProp, [&](const std::u16string& key) { ++seen[key]; });
  std::vector<std::u16string> twice;
  for (const auto& [key, count] : seen)
    if (count > 1) twice.push_back(key);
  return twice;
}

// Keeps repeats and the order in which the table is read: sent rows B, A, B give all three.
std::vector<std::u16string> SentKeys(CTable& table, WORD keyProp, WORD statusProp) {
  std::vector<std::u16string> keys;
  ForEachSentKey(table, keyProp, statusProp, [&](const std::u16string& key) { keys.push_back(key); });
  return keys;
}

}  // namespace faults
