// Two handhelds of one company number their documents from the same start,
// so each sends documents under the same local ids, alike to the byte. The
// server keeps them apart by the device that sent them: each handheld gets
// its own answer and server id, and a resend after a cut answer is answered
// with its own document, never with the other handheld's.
#include "sync_test_fixture.h"

#include "app/server_commands.h"
#include "app/table_walk.h"
#include "server/logon.h"
#include "server/upload_time_records.h"
#include "../support/list_records.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr short kInvoice = 20, kPayment = 21, kDeposit = 22, kOrder = 23, kBill = 24, kBillPayment = 25,
                kCheck = 26, kTransfer = 27, kTime = 28;
constexpr int kCommands[] = {CMD_UPLOAD_INVOICE,     CMD_UPLOAD_RECEIVED_PAYMENT, CMD_UPLOAD_PAYMENT_TO_DEPOSIT,
                             CMD_UPLOAD_PURCHASE_ORDER, CMD_UPLOAD_BILL,          CMD_UPLOAD_BILL_PAYMENT,
                             CMD_UPLOAD_CHECK,       CMD_STOCK_ADJUSTMENT,        CMD_UPLOAD_TIME_RECORD};

class RoadsSecondhh11SameIdsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    StartUploadOnly();
  }

  // Moves to the other handheld or back.
  void SwitchHandheld() {
    onOther_ = !onOther_;
    UseHandheld(onOther_ ? 1 : 0);
  }

  // One of each kind under the same ids as the other handheld: a payment of
  // the invoice and its deposit, a bill and a payment of it, an order, a
  // check, a transfer in from a customer and a finished time record.
  void PutOneOfEach() {
    const auto idText = [](short id) {
      CString text;
      text.Format(u"%d", id);
      return text;
    };
    const CString invoiceId = idText(kInvoice), paymentId = idText(kPayment), billId = idText(kBill);
    CSalesRecord invoice;
    Put(app_->m_salesTable, AddOneLine(invoice), kInvoice, DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), kPayment, DOC_LOCAL,
        {{u"CustomerID", u"C-1"}, {u"Amount", u"10.00"}, {u"InvoiceLOCALID", invoiceId}});
    Put(app_->m_paymentDepositTable, CPaymentDepositRecord(), kDeposit, DOC_LOCAL,
        {{u"PaymentLocalID", paymentId}, {u"Customer", u"C-1"}, {u"Amount", u"10.00"}});
    CPurchaseOrderRecord order;
    Put(app_->m_purchaseOrderTable, AddOneLine(order), kOrder, DOC_LOCAL, {{u"VenderName", u"Acme"}});
    Put(app_->m_billTable, CBillRecord(), kBill, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"30.00"}});
    Put(app_->m_billPaymentTable, CBillPaymentRecord(), kBillPayment, DOC_LOCAL,
        {{u"VenderName", u"Acme"}, {u"BillLOCALID", billId}, {u"Amount", u"10.00"}});
    PutWaitingCheck(kCheck);
    PutIncoming(kTransfer, DOC_LOCAL, 1, u"", u"C-1");
    CTimeTrackingRecord time = test_support::HalfHourRecord(kTime, u"C-1");
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&time));
  }
  // One run of this handheld: the documents, then the time records.
  void Run() {
    ActiveSyncRun(*app_);
    UploadFinishedTimeRecords(*app_);
  }
  // The server ids this handheld holds for what it keeps once sent (a
  // deposited payment leaves, as do sent bill payments and deposits).
  std::map<int, std::u16string> HeldServerIds() {
    std::map<int, std::u16string> ids;
    for (const auto& [kind, id, command] : {std::tuple{SYNC_UPLOAD_ALL_INVOICES, kInvoice, CMD_UPLOAD_INVOICE},
                                            {SYNC_UPLOAD_PURCHASE_ORDERS, kOrder, CMD_UPLOAD_PURCHASE_ORDER},
                                            {SYNC_UPLOAD_BILLS, kBill, CMD_UPLOAD_BILL},
                                            {SYNC_UPLOAD_CHECKS, kCheck, CMD_UPLOAD_CHECK},
                                            {SYNC_UPLOAD_INCOMING, kTransfer, CMD_STOCK_ADJUSTMENT}}) {
      const auto held = Held(kind, id);
      EXPECT_EQ(held->GetShortValue(FindDocumentUpload(kind)->statusProp), DOC_SENT) << command;
      ids[command] = Str(held->GetStringValue(FindDocumentUpload(kind)->txnIdProp));
    }
    CTimeTrackingRecord time;
    EXPECT_TRUE(app_->m_timeTrackingTable.FindByShort(&time, TIME_ID, kTime, TRUE));
    EXPECT_TRUE(time.GetBoolValue(TIME_UPLOADED));
    ids[CMD_UPLOAD_TIME_RECORD] = Str(time.GetStringValue(TIME_TXN_ID));
    return ids;
  }
  // What the server stored of one device's documents, by command: the
  // server id and the header.
  struct StoredDocument {
    std::string serverId;
    std::string header;
  };
  std::map<std::string, std::map<int, std::vector<StoredDocument>>> StoredByDevice() const {
    std::map<std::string, std::map<int, std::vector<StoredDocument>>> stored;
    ForEachServerRow(
        "uploads.db", "SELECT device, command, 'TX-' || txn_id, header, local_id FROM uploads", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* row) {
          const auto text = [&](int column) {
            const unsigned char* value = sqlite3_column_text(row, column);
            return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
          };
          stored[text(0)][sqlite3_column_int(row, 1)].push_back({text(2), text(3)});
        });
    ForEachServerRow(
        "stock.db", "SELECT device, 'ADJ-' || txn_id FROM adjustments", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* row) {
          const auto* device = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
          const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
          stored[device != nullptr ? device : ""][CMD_STOCK_ADJUSTMENT].push_back({id, ""});
        });
    return stored;
  }
  // The units of MUG-BLU the server holds at the store.
  long StoreStock() const {
    long stock = -1;
    ForEachServerRow(
        "stock.db", "SELECT stock FROM stock WHERE location = 'Harbour Street Store' AND item = 'MUG-BLU'",
        [](sqlite3_stmt*) {}, [&](sqlite3_stmt* row) { stock = sqlite3_column_int(row, 0); });
    return stock;
  }

  bool onOther_ = false;
};

// Every kind's first answer is cut twice over: this handheld's and the
// other's, each sent while the other waits for its own. The runs alternate
// until both have sent all. The server then holds each document once for
// each device, each handheld holds the server id of its own, the payments
// and deposits name their own handheld's invoice, bill and payment, and the
// transfer moved the stock twice.
TEST_F(RoadsSecondhh11SameIdsTest, AlikeDocumentsUnderOneIdFromTwoHandheldsStayApart) {
  PutOneOfEach();
  SwitchHandheld();
  PutOneOfEach();
  SwitchHandheld();
  std::string script = "{";
  for (int command : kCommands)
    script += (script.size() > 1 ? ", \"" : "\"") + std::to_string(command) +
              "\": [{\"cutAfterBytes\": 150}, {\"cutAfterBytes\": 150}]";
  server_->Script(script + "}");

  // Each run gets one answer cut at most; the handhelds take turns until
  // every kind went up four times (two cut, two answered), twenty runs at most.
  const auto allWentUp = [&] {
    return std::all_of(std::begin(kCommands), std::end(kCommands), [&](int command) { return Requests(command) >= 4; });
  };
  for (int run = 0; run < 20 && !allWentUp(); ++run) {
    Run();
    SwitchHandheld();
  }
  TakeBoxes();
  const std::map<int, std::u16string> here = HeldServerIds();
  SwitchHandheld();
  const std::map<int, std::u16string> there = HeldServerIds();

  const auto stored = StoredByDevice();
  ASSERT_EQ(stored.size(), 2u) << "one set of documents from each device";
  std::set<std::string> servedHere, servedThere;
  for (const auto& [device, commands] : stored) {
    SCOPED_TRACE(device);
    for (int command : kCommands) {
      ASSERT_EQ(commands.count(command), 1u) << command;
      EXPECT_EQ(commands.at(command).size(), 1u) << command;
    }
    const auto ownOf = [&](int command) { return commands.at(command).front().serverId; };
    const bool isHere = test_support::Utf8(here.at(CMD_UPLOAD_INVOICE)) == ownOf(CMD_UPLOAD_INVOICE);
    const std::map<int, std::u16string>& held = isHere ? here : there;
    for (const auto& [command, serverId] : held) EXPECT_EQ(test_support::Utf8(serverId), ownOf(command)) << command;
    const auto names = [&](int command, const std::string& field, int named) {
      const std::string header = commands.at(command).front().header;
      EXPECT_NE(header.find("\"" + field + "\":\"" + ownOf(named) + "\""), std::string::npos) << header;
    };
    names(CMD_UPLOAD_RECEIVED_PAYMENT, "InvoiceTxnID", CMD_UPLOAD_INVOICE);
    names(CMD_UPLOAD_BILL_PAYMENT, "BillTxnID", CMD_UPLOAD_BILL);
    names(CMD_UPLOAD_PAYMENT_TO_DEPOSIT, "PaymentTxnID", CMD_UPLOAD_RECEIVED_PAYMENT);
    (isHere ? servedHere : servedThere).insert(ownOf(CMD_UPLOAD_INVOICE));
  }
  EXPECT_EQ(servedHere.size(), 1u);
  EXPECT_EQ(servedThere.size(), 1u);
  EXPECT_EQ(StoreStock(), 36 + 8) << "the store's 36 mugs and four in from each";
  for (int command : kCommands) EXPECT_EQ(Requests(command), 4) << command;
}

// Both handhelds number their orders from the same start, and each sends
// an open order under the number "00001", the second with its answer cut.
// Every handheld is offered both orders afterwards, each under a number of
// its own, and the order that came second holds the number the server gave
// it, the same for its resend.
TEST_F(RoadsSecondhh11SameIdsTest, OrdersUnderOneNumberFromTwoHandheldsAreBothOffered) {
  const auto sendOrder = [&](bool cut) {
    CPurchaseOrderRecord order;
    Put(app_->m_purchaseOrderTable, AddOneLine(order), kOrder, DOC_LOCAL,
        {{u"VenderName", u"Acme"}, {u"PONo", u"00001"}});
    if (cut) {
      server_->Script("{\"" + std::to_string(CMD_UPLOAD_PURCHASE_ORDER) + "\": [{\"cutAfterBytes\": 150}]}");
      Run();
      server_->Script("{}");
      TakeBoxes();
      EXPECT_NE(StatusOf(SYNC_UPLOAD_PURCHASE_ORDERS, kOrder), DOC_SENT);
    }
    Run();
    EXPECT_EQ(StatusOf(SYNC_UPLOAD_PURCHASE_ORDERS, kOrder), DOC_SENT);
  };
  sendOrder(false);
  SwitchHandheld();
  sendOrder(true);
  EXPECT_EQ(Requests(CMD_UPLOAD_PURCHASE_ORDER), 3);
  EXPECT_EQ(Stored(CMD_UPLOAD_PURCHASE_ORDER), 2);
  const auto held = [&] {
    std::map<std::u16string, std::u16string> numbers;  // by server id
    ForEachInKeyOrder(app_->m_purchaseOrderTable, PO_PDAID, [&](const CRecord& order, DWORD) {
      if (order.GetStringValue(PO_VENDOR) == u"Acme")
        numbers[Str(order.GetStringValue(PO_TXN_ID))] = Str(order.GetStringValue(PO_NUMBER));
    });
    return numbers;
  };
  const std::map<std::u16string, std::u16string> sentThere = held();
  ASSERT_EQ(sentThere.size(), 1u);
  EXPECT_EQ(sentThere.begin()->second, u"00001-2");

  for (int handheld = 0; handheld < 2; ++handheld) {
    SCOPED_TRACE(handheld);
    SwitchHandheld();
    app_->m_bActiveSyncDownload = TRUE;
    EXPECT_TRUE(SyncDownloadOpenPurchaseOrders(*app_, nullptr));
    TakeBoxes();
    const std::map<std::u16string, std::u16string> offered = held();
    ASSERT_EQ(offered.size(), 2u);
    std::set<std::u16string> numbers;
    for (const auto& [txnId, number] : offered) numbers.insert(number);
    EXPECT_EQ(numbers, (std::set<std::u16string>{u"00001", u"00001-2"}));
    EXPECT_EQ(offered.at(sentThere.begin()->first), u"00001-2");
  }
}

}  // namespace
