// Every kind of local document whose upload reply is cut after the server
// stored it: it waits for its answer, the next run sends it again as it was,
// and the server and the handheld each hold it once, alone or in full runs.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_documents.h"
#include "server/upload_full_sync.h"
#include "server/upload_kinds.h"
#include "server/upload_writeback.h"
#include "store/answer_wait.h"
#include "wince/codepage.h"
#include "../support/record_fields.h"

#include <sqlite3.h>

#include <functional>

namespace {

class RoadsLostReplyTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    StartServer();
  }
  // One document of each kind waiting for upload, each under its own local
  // id as the handheld gives them; a bill payment pays a sent bill of 10.00
  // in full and the deposit takes the received payment.
  struct Case {
    int kind;
    short id;
    std::function<void()> put;
  };
  std::vector<Case> Cases() {
    return {
        {SYNC_UPLOAD_ESTIMATES, 41,
         [&] { Put(app_->m_estimateTable, WithLine(CEstimateRecord()), 41, DOC_LOCAL, {{u"CustomerID", u"C-1"}}); }},
        {SYNC_UPLOAD_ALL_INVOICES, 42,
         [&] { Put(app_->m_salesTable, WithLine(CSalesRecord()), 42, DOC_LOCAL, {{u"CustomerID", u"C-1"}}); }},
        {SYNC_UPLOAD_PURCHASE_ORDERS, 43,
         [&] {
           Put(app_->m_purchaseOrderTable, WithLine(CPurchaseOrderRecord()), 43, DOC_LOCAL,
               {{u"VenderName", u"Acme"}});
         }},
        {SYNC_UPLOAD_BILLS, 44,
         [&] {
           Put(app_->m_billTable, CBillRecord(), 44, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"10"}});
         }},
        {SYNC_UPLOAD_CHECKS, 45,
         [&] { Put(app_->m_checkTable, CCheckRecord(), 45, DOC_LOCAL, {{u"FromName", u"Acme"}}); }},
        {SYNC_UPLOAD_CHECK_REGISTER, 46,
         [&] { Put(app_->m_checkRegisterTable, CCheckRegisterRecord(), 46, DOC_LOCAL, {{u"RefNO", u"R-46"}}); }},
        {SYNC_UPLOAD_CARD_CHARGES, 47,
         [&] { Put(app_->m_cardChargeTable, CCardChargeRecord(), 47, DOC_LOCAL, {{u"FromName", u"Acme"}}); }},
        {SYNC_UPLOAD_RECEIVED_PAYMENTS, 48,
         [&] {
           Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), 48, DOC_LOCAL,
               {{u"CustomerID", u"C-1"}, {u"Amount", u"5"}});
         }},
        {SYNC_UPLOAD_BILL_PAYMENTS, 49,
         [&] {
           Put(app_->m_billTable, CBillRecord(), 40, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"10"}});
           RunSyncJob(*app_, SYNC_UPLOAD_BILLS, nullptr, 0, 0, nullptr);
           Put(app_->m_billPaymentTable, CBillPaymentRecord(), 49, DOC_LOCAL, {{u"Amount", u"10"}});
           CBillPaymentRecord payment;
           app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, 49, TRUE);
           payment.SetShortById(BILLPAY_BILL_LOCAL_ID, 40);
           app_->m_billPaymentTable.SaveRecord(&payment);
         }},
        {SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT, 50,
         [&] {
           Put(app_->m_paymentDepositTable, CPaymentDepositRecord(), 50, DOC_LOCAL, {{u"PaymentLocalID", u"48"}});
         }},
    };
  }
  // After the runs: the document left no answer note, and is sent (or gone,
  // for a kind kept only until sent) and held once under its server id.
  void ExpectSentOnce(const DocumentUpload& upload, short id) {
    CTable& table = upload.table(*app_);
    EXPECT_EQ(ShownDocumentStatus(table, id, DOC_LOCAL), DOC_LOCAL);
    CRecord* held = table.GetLayout();
    const bool kept = table.FindByShort(held, upload.localIdProp, id, TRUE) != 0;
    EXPECT_EQ(kept, !upload.deleteSent);
    if (!kept) return;
    EXPECT_EQ(held->GetShortValue(upload.statusProp), DOC_SENT);
    if (upload.txnIdProp == kNoField) return;
    const CString txn = held->GetStringValue(upload.txnIdProp);
    EXPECT_FALSE(txn.IsEmpty());
    EXPECT_EQ(RowsHolding(table, upload.txnIdProp, txn), 1) << test_support::Utf8(Str(txn));
  }
  // Puts every kind's document and gives the script whose first reply to
  // each kind's command is the one given.
  std::string PutEveryKind(const std::string& firstReply) {
    std::string script;
    for (const Case& c : Cases()) {
      c.put();
      script += (script.empty() ? "{\"" : ", \"") + std::to_string(FindDocumentUpload(c.kind)->command) + "\": [{" +
                firstReply + "}]";
    }
    return script + "}";
  }
  // After the full runs: the server holds each kind's document once and
  // the handheld shows each sent.
  void ExpectEveryKindStoredOnce() {
    for (const Case& c : Cases()) {
      const DocumentUpload* upload = FindDocumentUpload(c.kind);
      SCOPED_TRACE(upload->command);
      // Two bills: the one the payment paid, and the other.
      EXPECT_EQ(Stored(upload->command), c.kind == SYNC_UPLOAD_BILLS ? 2 : 1);
      // The payment was deposited: it is offered no more.
      if (c.kind == SYNC_UPLOAD_RECEIVED_PAYMENTS) continue;
      ExpectSentOnce(*upload, c.id);
    }
  }
};

TEST_F(RoadsLostReplyTest, EveryKindWhoseReplyWasLostIsStoredOnceOnEachSide) {
  for (const Case& c : Cases()) {
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    ASSERT_NE(upload, nullptr);
    SCOPED_TRACE(upload->command);
    c.put();
    const int before = Stored(upload->command);

    server_->Script("{\"" + std::to_string(upload->command) + "\": [{\"cutAfterBytes\": 150}]}");
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    EXPECT_EQ(Stored(upload->command), before + 1);
    EXPECT_EQ(ShownDocumentStatus(upload->table(*app_), c.id, DOC_LOCAL), DOC_ANSWER_LOST);
    // The refresh after the lost reply: a bill paid, a payment deposited.
    if (upload->refresh != nullptr) upload->refresh(*app_, nullptr);
    TakeBoxes();

    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    EXPECT_EQ(Stored(upload->command), before + 1);
    ExpectSentOnce(*upload, c.id);
  }
}

// A full run with every kind's first reply cut, then the runs after it:
// each document reaches the server once, whatever the refreshes between.
TEST_F(RoadsLostReplyTest, AFullRunThatLostEveryReplyIsMadeWholeByTheNext) {
  const std::string script = PutEveryKind("\"cutAfterBytes\": 150");
  TakeBoxes();
  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  server_->Script(script);
  ActiveSyncRun(*app_);
  server_->Script("{}");
  ActiveSyncRun(*app_);
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
  ExpectEveryKindStoredOnce();
}

// The same full run with each kind's first request lost before the server
// took it: the connection dropped, a proxy's error page, a reply that is no
// answer. None is shown as sent until it is, and each reaches the server once.
class RoadsLostRequestTest : public RoadsLostReplyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoadsLostRequestTest, AFullRunThatLostEveryRequestIsMadeWholeByTheNext) {
  const std::string script = PutEveryKind(GetParam());
  TakeBoxes();
  // The bills went before, with the one the payment pays.
  const int billsBefore = Stored(CMD_UPLOAD_BILL);
  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  server_->Script(script);
  ActiveSyncRun(*app_);
  for (const Case& c : Cases()) {
    if (c.kind == SYNC_UPLOAD_BILLS) continue;
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    SCOPED_TRACE(upload->command);
    EXPECT_EQ(Stored(upload->command), 0);
    EXPECT_NE(ShownDocumentStatus(upload->table(*app_), c.id, DOC_LOCAL), DOC_SENT);
  }
  EXPECT_EQ(Stored(CMD_UPLOAD_BILL), billsBefore);
  server_->Script("{}");
  ActiveSyncRun(*app_);
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
  ExpectEveryKindStoredOnce();
}

INSTANTIATE_TEST_SUITE_P(Losses, RoadsLostRequestTest,
                         ::testing::Values("\"drop\": true", "\"httpStatus\": 503",
                                           "\"rawBody\": \"<html>busy</html>\""));

}  // namespace
