// A run stopped after the server took an invoice and before the handheld
// noted the reply sends the invoice again on its next run; the server
// knows it for the one it holds and answers with the same transaction.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_invoices.h"

#include <sqlite3.h>

namespace {

class UploadResendTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    RegisterInvoiceUploads(Services().syncRoutines);
    StartServer();
  }
  CSalesRecord Invoice(short id, short quantity) {
    CSalesRecord invoice;
    invoice.SetShortById(SALES_PDAID, id);
    invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
    invoice.SetStringById(SALES_CUSTOMER, u"C-1");
    CLineItemRecord line;
    line.SetStringById(LINE_CODE, u"P-1");
    line.SetDoubleById(LINE_PRICE, 12.5);
    line.SetShortById(LINE_QUANTITY, quantity);
    line.m_bValid = TRUE;
    invoice.m_items.Add(line);
    invoice.m_bValid = TRUE;
    return invoice;
  }
  // Stores the invoice as it was before a run, as if the run's write-back
  // never happened; after the next run, its transaction id.
  CString UploadFrom(CSalesRecord invoice) {
    EXPECT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
    EXPECT_EQ(UploadPendingInvoices(*app_, nullptr), 1);
    CSalesRecord sent;
    app_->m_salesTable.FindByShort(&sent, SALES_PDAID, invoice.GetShortValue(SALES_PDAID), TRUE);
    EXPECT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT);
    return sent.GetStringValue(SALES_TXN_ID);
  }
  int StoredInvoices() const {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2((server_->dataDir() + "/uploads.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM uploads WHERE command = 120", -1, &stmt, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
  }
};

TEST_F(UploadResendTest, AnInvoiceSentAgainUnchangedIsStoredOnce) {
  const CSalesRecord before = Invoice(7, 2);
  const CString first = UploadFrom(before);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_EQ(Str(UploadFrom(before)), Str(first));
  EXPECT_EQ(Requests(120), 2);
  EXPECT_EQ(StoredInvoices(), 1);

  // Another document under the same local id (after the ids wrapped) is a
  // document of its own.
  const CString other = UploadFrom(Invoice(7, 3));
  EXPECT_NE(Str(other), Str(first));
  EXPECT_EQ(StoredInvoices(), 2);
}

}  // namespace
