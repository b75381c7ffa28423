// Every kind of local document whose upload reply is cut after the server
// stored it: it waits for its answer, the next run sends it again as it was,
// and the server and the handheld each hold it once.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_documents.h"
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
    StartServer();
  }
  template <class TRecord>
  void Put(CTable& table, TRecord record, short id, short status,
           std::initializer_list<std::pair<LPCTSTR, LPCTSTR>> values) {
    record.m_keyField.m_sValue = id;
    if (CField* f = test_support::FieldNamed(record, u"status")) f->m_sValue = status;
    for (const auto& [name, value] : values) {
      CField* f = test_support::FieldNamed(record, name);
      ASSERT_NE(f, nullptr) << wince::ToUtf8(name);
      f->SetValueFromText(value);
    }
    record.m_bValid = TRUE;
    ASSERT_TRUE(table.Open(0));
    ASSERT_TRUE(table.SaveRecord(&record));
  }
  // One line of 2 x 12.50.
  template <class TRecord>
  static TRecord WithLine(TRecord document) {
    CLineItemRecord line;
    FindFieldByServerName(line, u"ProductID")->SetValueFromText(u"MUG-BLU");
    line.SetShortById(LINE_QUANTITY, 2);
    FindFieldByServerName(line, u"UnitPrice")->SetValueFromText(u"12.50");
    line.m_bValid = TRUE;
    document.m_items.Add(line);
    return document;
  }
  int Stored(int command) const {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2((server_->dataDir() + "/uploads.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM uploads WHERE command = ?", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, command);
        if (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int(stmt, 0);
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
  }
  // The rows of the table whose property holds the text.
  static int RowsHolding(CTable& table, WORD prop, const CString& text) {
    int n = 0;
    CRecord* row = table.GetLayout();
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      if (table.ReadCurrent(row) && row->GetStringValue(prop) == text) ++n;
    }
    return n;
  }
};

TEST_F(RoadsLostReplyTest, EveryKindWhoseReplyWasLostIsStoredOnceOnEachSide) {
  constexpr short kId = 41;
  struct Case {
    int kind;
    std::function<void()> put;
  };
  const Case cases[] = {
      {SYNC_UPLOAD_ESTIMATES,
       [&] { Put(app_->m_estimateTable, WithLine(CEstimateRecord()), kId, DOC_LOCAL, {{u"CustomerID", u"C-1"}}); }},
      {SYNC_UPLOAD_ALL_INVOICES,
       [&] { Put(app_->m_salesTable, WithLine(CSalesRecord()), kId, DOC_LOCAL, {{u"CustomerID", u"C-1"}}); }},
      {SYNC_UPLOAD_PURCHASE_ORDERS,
       [&] {
         Put(app_->m_purchaseOrderTable, WithLine(CPurchaseOrderRecord()), kId, DOC_LOCAL, {{u"VenderName", u"Acme"}});
       }},
      {SYNC_UPLOAD_BILLS,
       [&] { Put(app_->m_billTable, CBillRecord(), kId, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"10"}}); }},
      {SYNC_UPLOAD_CHECKS,
       [&] { Put(app_->m_checkTable, CCheckRecord(), kId, DOC_LOCAL, {{u"FromName", u"Acme"}}); }},
      {SYNC_UPLOAD_CHECK_REGISTER,
       [&] {
         Put(app_->m_checkRegisterTable, CCheckRegisterRecord(), kId, DOC_LOCAL, {{u"RefNO", u"R-41"}});
       }},
      {SYNC_UPLOAD_CARD_CHARGES,
       [&] { Put(app_->m_cardChargeTable, CCardChargeRecord(), kId, DOC_LOCAL, {{u"FromName", u"Acme"}}); }},
      {SYNC_UPLOAD_RECEIVED_PAYMENTS,
       [&] {
         Put(app_->m_receivePaymentTable, CReceivePaymentRecord(), kId, DOC_LOCAL,
             {{u"CustomerID", u"C-1"}, {u"Amount", u"5"}});
       }},
      // Paid in full and deposited: the refresh after the lost reply finds
      // the bill paid and the payment deposited.
      {SYNC_UPLOAD_BILL_PAYMENTS,
       [&] {
         Put(app_->m_billTable, CBillRecord(), 40, DOC_LOCAL, {{u"VenderName", u"Acme"}, {u"Amount", u"10"}});
         RunSyncJob(*app_, SYNC_UPLOAD_BILLS, nullptr, 0, 0, nullptr);
         Put(app_->m_billPaymentTable, CBillPaymentRecord(), kId, DOC_LOCAL, {{u"Amount", u"10"}});
         CBillPaymentRecord payment;
         app_->m_billPaymentTable.FindByShort(&payment, BILLPAY_PDAID, kId, TRUE);
         payment.SetShortById(BILLPAY_BILL_LOCAL_ID, 40);
         app_->m_billPaymentTable.SaveRecord(&payment);
       }},
      {SYNC_UPLOAD_PAYMENTS_TO_DEPOSIT,
       [&] {
         Put(app_->m_paymentDepositTable, CPaymentDepositRecord(), kId, DOC_LOCAL,
             {{u"PaymentLocalID", CString(std::to_string(kId).c_str())}});
       }},
  };
  for (const Case& c : cases) {
    const DocumentUpload* upload = FindDocumentUpload(c.kind);
    ASSERT_NE(upload, nullptr);
    SCOPED_TRACE(upload->command);
    CTable& table = upload->table(*app_);
    c.put();
    const int before = Stored(upload->command);

    server_->Script("{\"" + std::to_string(upload->command) + "\": [{\"cutAfterBytes\": 150}]}");
    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    server_->Script("{}");
    EXPECT_EQ(Stored(upload->command), before + 1);
    EXPECT_EQ(ShownDocumentStatus(table, kId, DOC_LOCAL), DOC_ANSWER_LOST);
    if (upload->refresh != nullptr) upload->refresh(*app_, nullptr);
    TakeBoxes();

    RunSyncJob(*app_, c.kind, nullptr, 0, 0, nullptr);
    for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
    EXPECT_EQ(Stored(upload->command), before + 1);
    EXPECT_EQ(ShownDocumentStatus(table, kId, DOC_LOCAL), DOC_LOCAL);
    CRecord* held = table.GetLayout();
    const bool kept = table.FindByShort(held, upload->localIdProp, kId, TRUE) != 0;
    EXPECT_EQ(kept, !upload->deleteSent);
    if (!kept) continue;
    EXPECT_EQ(held->GetShortValue(upload->statusProp), DOC_SENT);
    if (upload->txnIdProp == kNoField) continue;
    const CString txn = held->GetStringValue(upload->txnIdProp);
    EXPECT_FALSE(txn.IsEmpty());
    EXPECT_EQ(RowsHolding(table, upload->txnIdProp, txn), 1) << test_support::Utf8(Str(txn));
  }
}

}  // namespace
