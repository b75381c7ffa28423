// The program's silent run killed between a document's request and its
// answer, at each upload kind in turn, then started again: the server took
// the document while nobody listened, and the next run sends it once more
// as it was; each side holds it once and the handheld shows it sent. A
// transfer between locations is cut after each of its two requests.
#include "sync_test_fixture.h"

#include "../support/process_wait.h"
#include "../support/temp_folder.h"
#include "store/answer_wait.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class RoadsRestart9KilledRunTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
    StartServer();
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CSettingsStore::WriteString(u"config", u"pcserverport", app_->m_strServerPort);
    CSettingsStore::WriteInt(u"config", u"firsttimeconfig", 1);
    CSettingsStore::WriteInt(u"config", u"activeSynUpload", 1);
    CSettingsStore::WriteInt(u"config", u"activeSynDownload", 0);
    errors_ = folder_ + ".stderr";
  }
  void TearDown() override {
    std::filesystem::remove(errors_);
    SyncTest::TearDown();
  }
  // What the program may find open of the test's own is closed.
  void CloseTables() {
    for (CTable* table : std::initializer_list<CTable*>{
             &app_->m_estimateTable, &app_->m_salesTable, &app_->m_purchaseOrderTable, &app_->m_billTable,
             &app_->m_checkTable, &app_->m_checkRegisterTable, &app_->m_cardChargeTable,
             &app_->m_receivePaymentTable, &app_->m_billPaymentTable, &app_->m_paymentDepositTable,
             &app_->m_incomingTable})
      table->Close();
  }

  // What the server took of a command: stock adjustments move stock and
  // are noted apart from the documents.
  int Taken(int command) const {
    if (command != CMD_STOCK_ADJUSTMENT) return Stored(command);
    int count = -1;
    ForEachServerRow("stock.db", "SELECT count(*) FROM adjustments", [](sqlite3_stmt*) {},
                     [&](sqlite3_stmt* stmt) { count = sqlite3_column_int(stmt, 0); });
    return count;
  }

  // The silent run killed while the server holds back its answer to the
  // command's request after cutTurn others of it; the server then takes it.
  void KillAwaiting(int command, int cutTurn) {
    const int requests = Requests(command), taken = Taken(command);
    std::string turns;
    for (int turn = 0; turn < cutTurn; ++turn) turns += "{}, ";
    server_->Script("{\"" + std::to_string(command) + "\": [" + turns + "{\"delayMs\": 1500}]}");
    const pid_t run = StartProgram(folder_, {"AppRunAfterSync"}, errors_);
    const bool asked = gwes::test::RunUntil([&] { return Requests(command) > requests + cutTurn; }, 60000);
    kill(run, SIGKILL);
    test_support::WaitForChild(run, 30000);
    test_support::RemoveKilledProgramFolder(run);
    ASSERT_TRUE(asked) << FileText(errors_);
    ASSERT_TRUE(gwes::test::RunUntil([&] { return Taken(command) > taken + cutTurn; }, 30000));
    server_->Script("{}");
  }
  void RunToEnd() {
    EXPECT_EQ(test_support::WaitForChild(StartProgram(folder_, {"AppRunAfterSync"}, errors_), 90000), 0)
        << FileText(errors_);
  }
  std::string errors_;
};

TEST_F(RoadsRestart9KilledRunTest, ARunKilledAwaitingEachKindsAnswerIsMadeWholeByTheNext) {
  struct Case {
    int kind;
    int command;
    short id;
    std::function<void()> put;
    // The request of the document the kill falls after, and how many the
    // server stores of it.
    int cutTurn = 0;
    int requests = 1;
  };
  const std::vector<Case> cases = {
      {SYNC_UPLOAD_ESTIMATES, CMD_UPLOAD_ESTIMATE, 41,
       [&] { Put(app_->m_estimateTable, WithLine(CEstimateRecord()), 41, DOC_LOCAL, {{u"CustomerID", u"C-1"}}); }},
      {SYNC_UPLOAD_ALL_INVOICES, CMD_UPLOAD_INVOICE, 42,
       [&] { Put(app_->m_salesTable, WithLine(CSalesRecord()), 42, DOC_LOCAL, {{u"CustomerID", u"C-1"}}); }},
      {SYNC_UPLOAD_PURCHASE_ORDERS, CMD_UPLOAD_PURCHASE_ORDER, 43,
       [&] {
         Put(app_->m_purchaseOrderTable, WithLine(CPurchaseOrderRecord()), 43, DOC_LOCAL,
             {{u"VenderName", u"Acme"}});
       }},
      {SYNC_UPLOAD_BILLS, CMD_UPLOAD_BILL, 44,
       [&] { Put(app_->m_billTable, CBillRecord(), 44, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"10"}}); }},
      {SYNC_UPLOAD_CHECKS, CMD_UPLOAD_CHECK, 45, [&] { PutWaitingCheck(45); }},
      {SYNC_UPLOAD_CHECK_REGISTER, CMD_UPLOAD_CHECK_REGISTER, 46,
       [&] { Put(app_->m_checkRegisterTable, CCheckRegisterRecord(), 46, DOC_LOCAL, {{u"RefNO", u"R-46"}}); }},
      {SYNC_UPLOAD_CARD_CHARGES, CMD_UPLOAD_CARD_CHARGE, 47,
       [&] { Put(app_->m_cardChargeTable, CCardChargeRecord(), 47, DOC_LOCAL, {{u"FromName", u"Acme"}}); }},
      {SYNC_UPLOAD_RECEIVED_PAYMENTS, CMD_UPLOAD_RECEIVED_PAYMENT, 48,
       [&] {
         Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), 48, DOC_LOCAL,
             {{u"CustomerID", u"C-1"}, {u"Amount", u"5"}});
       }},
      // Pays the bill sent above in full.
      {SYNC_UPLOAD_BILL_PAYMENTS, CMD_UPLOAD_BILL_PAYMENT, 49,
       [&] {
         Put(app_->m_billPaymentTable, CBillPaymentRecord(), 49, DOC_LOCAL, {{u"Amount", u"10"}});
         CBillPaymentRecord payment;
         app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, 49, TRUE);
         payment.SetShortById(BILLPAY_BILL_LOCAL_ID, 44);
         app_->m_billPaymentTable.SaveRecord(&payment);
       }},
      // Deposits the payment received above.
      {SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, CMD_UPLOAD_PAYMENT_TO_DEPOSIT, 50,
       [&] {
         Put(app_->m_paymentDepositTable, CPaymentDepositRecord(), 50, DOC_LOCAL, {{u"PaymentLocalID", u"48"}});
       }},
      // A transfer between locations goes up in two requests: killed after
      // the first, it waits half sent; killed after the second, its answer.
      {SYNC_UPLOAD_INCOMING, CMD_STOCK_ADJUSTMENT, 52, [&] { PutIncoming(52, DOC_LOCAL, 0); }, 0, 2},
      {SYNC_UPLOAD_INCOMING, CMD_STOCK_ADJUSTMENT, 53, [&] { PutIncoming(53, DOC_LOCAL, 0); }, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    c.put();
    CloseTables();
    const int stored = Taken(c.command);
    KillAwaiting(c.command, c.cutTurn);
    if (HasFatalFailure()) return;
    RunToEnd();
    EXPECT_EQ(Taken(c.command), stored + c.requests);
    const DocumentUpload& upload = *FindDocumentUpload(c.kind);
    CTable& table = upload.table(*app_);
    EXPECT_EQ(ShownDocumentStatus(table, c.id, DOC_LOCAL), DOC_LOCAL);
    const auto held = Held(c.kind, c.id);
    const bool kept = held->m_bValid;
    EXPECT_EQ(kept, !upload.deleteSent);
    if (kept) {
      EXPECT_EQ(held->GetShortValue(upload.statusProp), DOC_SENT);
      if (upload.txnIdProp != kNoField) {
        const CString txn = held->GetStringValue(upload.txnIdProp);
        EXPECT_FALSE(txn.IsEmpty());
        EXPECT_EQ(RowsHolding(table, upload.txnIdProp, txn), 1);
      }
    }
  }
  CloseTables();
}

// The documents that name another waiting behind it (a bill its order, a
// payment its invoice, a bill payment its bill, a deposit its payment), the
// run killed while the named one's answer is away: the next run settles it
// once and the ones behind it go up naming its server id.
TEST_F(RoadsRestart9KilledRunTest, DocumentsBehindOneWhoseAnswerWasCutNameItsServerId) {
  struct Link {
    int kind, namedKind;
    short offset, namedOffset;
    WORD txnIdProp;
  };
  const Link links[] = {{SYNC_UPLOAD_BILLS, SYNC_UPLOAD_PURCHASE_ORDERS, 1, 0, BILL_PO_TXN_ID},
                        {SYNC_UPLOAD_RECEIVED_PAYMENTS, SYNC_UPLOAD_ALL_INVOICES, 3, 2, PAYMENT_INVOICE_TXN_ID},
                        {SYNC_UPLOAD_BILL_PAYMENTS, SYNC_UPLOAD_BILLS, 4, 1, BILLPAY_BILL_TXN_ID},
                        {SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, SYNC_UPLOAD_RECEIVED_PAYMENTS, 5, 3, DEPOSIT_PAYMENT_TXN_ID}};
  short base = 60;
  for (const Link& cut : links) {
    const int command = FindDocumentUpload(cut.namedKind)->command;
    SCOPED_TRACE(command);
    const auto id = [&](short offset) { return static_cast<short>(base + offset); };
    const CString payment(std::to_string(id(3)).c_str());
    Put(app_->m_purchaseOrderTable, WithLine(CPurchaseOrderRecord()), id(0), DOC_LOCAL, {{u"VenderName", u"Acme"}});
    Put(app_->m_billTable, WithLine(CBillRecord()), id(1), DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"25"}});
    Put(app_->m_salesTable, WithLine(CSalesRecord()), id(2), DOC_LOCAL, {{u"CustomerID", u"C-1"}});
    Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), id(3), DOC_LOCAL,
        {{u"CustomerID", u"C-1"}, {u"Amount", u"5"}});
    Put(app_->m_billPaymentTable, CBillPaymentRecord(), id(4), DOC_LOCAL, {{u"Amount", u"25"}});
    Put(app_->m_paymentDepositTable, CPaymentDepositRecord(), id(5), DOC_LOCAL,
        {{u"PaymentLocalID", static_cast<LPCTSTR>(payment)}});
    for (const Link& link : links) {
      const auto named = Held(link.kind, id(link.offset));
      ASSERT_TRUE(named->m_bValid);
      const WORD localIdProp = FindDocumentUpload(link.kind)->reference.localIdProp;
      named->SetShortById(localIdProp, id(link.namedOffset));
      ASSERT_TRUE(FindDocumentUpload(link.kind)->table(*app_).SaveRecord(named.get()));
    }
    CloseTables();
    std::map<int, int> before;
    for (const DocumentUpload& upload : DocumentUploads()) before[upload.command] = Taken(upload.command);

    KillAwaiting(command, 0);
    if (HasFatalFailure()) return;
    RunToEnd();
    // Each of the six once on the server.
    for (const auto& [command, taken] : before) {
      const bool put = command == CMD_UPLOAD_PURCHASE_ORDER || command == CMD_UPLOAD_BILL ||
                       command == CMD_UPLOAD_INVOICE || command == CMD_UPLOAD_RECEIVED_PAYMENT ||
                       command == CMD_UPLOAD_BILL_PAYMENT || command == CMD_UPLOAD_PAYMENT_TO_DEPOSIT;
      EXPECT_EQ(Taken(command), taken + (put ? 1 : 0)) << command;
    }
    for (const Link& link : links) {
      SCOPED_TRACE(link.kind);
      // A payment deposited is offered no more, and a deposit is kept only
      // until sent.
      const auto named = Held(link.namedKind, id(link.namedOffset));
      const CString txn =
          named->m_bValid ? named->GetStringValue(FindDocumentUpload(link.namedKind)->txnIdProp) : CString();
      const auto behind = Held(link.kind, id(link.offset));
      if (!behind->m_bValid) continue;
      EXPECT_EQ(behind->GetShortValue(FindDocumentUpload(link.kind)->statusProp), DOC_SENT);
      EXPECT_FALSE(behind->GetStringValue(link.txnIdProp).IsEmpty());
      if (named->m_bValid) {
        EXPECT_EQ(Str(behind->GetStringValue(link.txnIdProp)), Str(txn));
      }
    }
    CloseTables();
    base += 10;
  }
}

}  // namespace
