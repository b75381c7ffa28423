// The full synchronisation against the stand-in server on a fresh device:
// waiting documents go up, the missing lists come down, silently.
#include "sync_test_fixture.h"

#include "app/settings_store.h"
#include "server/upload_chains.h"
#include "server/upload_full_sync.h"
#include "server/upload_writeback.h"
#include "server/wiring.h"
#include "wince/codepage.h"

namespace {

class FullSyncTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().activeSyncRun.Wire(&ActiveSyncRun);
    StartServer();
  }
};

TEST_F(FullSyncTest, SilentRunUploadsAndDownloadsEverything) {
  PutWaitingCheck(8);
  // The settings' defaults.
  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  wince::ClearMessageBoxTranscript();

  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;

  EXPECT_EQ(Requests(178), 1);
  CCheckRecord stored;
  app_->m_checkTable.FindByShort(&stored, BANKING_PDAID, 8, TRUE);
  EXPECT_EQ(stored.GetShortValue(BANKING_STATUS), DOC_SENT);
  EXPECT_TRUE(app_->HasProducts());
  EXPECT_TRUE(app_->HasCustomers());
  EXPECT_TRUE(app_->HasAccounts());
  for (const auto& box : wince::MessageBoxTranscript()) ADD_FAILURE() << wince::ToUtf8(box.text);

  // Nothing waits any more: a second run sends nothing again.
  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(178), 1);
}

TEST_F(FullSyncTest, RefusedInvoiceDoesNotStopTheRun) {
  CSalesRecord invoice;
  invoice.m_keyField.m_sValue = 4;
  invoice.SetShortById(SALES_STATUS, DOC_LOCAL);
  FindFieldByServerName(invoice, u"CustomerID")->SetValueFromText(u"C-4");
  invoice.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_salesTable.Open(0));
  ASSERT_TRUE(app_->m_salesTable.SaveRecord(&invoice));
  PutWaitingCheck(8);
  app_->m_bActiveSyncUpload = TRUE;
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  server_->Script(R"({"120": [{"error1": true, "errorCode1": 10, "status1": "Customer on hold"}]})");

  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(120), 1);
  EXPECT_EQ(Requests(178), 1);
  EXPECT_TRUE(app_->HasProducts());
  EXPECT_TRUE(app_->HasCustomers());
  EXPECT_TRUE(app_->HasAccounts());
  CSalesRecord refused;
  app_->m_salesTable.FindByShort(&refused, SALES_PDAID, 4, TRUE);
  EXPECT_EQ(refused.GetShortValue(SALES_STATUS), DOC_UPLOAD_FAILED);
  EXPECT_EQ(Str(refused.GetStringValue(SALES_ERROR)), u"Customer on hold");

  // The next run sends the invoice again and nothing else twice.
  const size_t before = server_->LogLines().size();
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  EXPECT_EQ(Requests(120), 2);
  EXPECT_EQ(Requests(178), 1);
  std::vector<std::string> again = server_->LogLines();
  for (size_t i = before; i < again.size(); ++i) {
    const std::string& line = again[i];
    const bool expected = line.find("\"command\":120,") != std::string::npos ||
                          line.find("\"command\":128,") != std::string::npos ||
                          line.find("\"command\":129,") != std::string::npos;
    EXPECT_TRUE(expected) << line;
  }
  CSalesRecord sent;
  app_->m_salesTable.FindByShort(&sent, SALES_PDAID, 4, TRUE);
  EXPECT_EQ(sent.GetShortValue(SALES_STATUS), DOC_SENT);
}

TEST_F(FullSyncTest, StoppedItemDownloadIsFinishedByTheNextRun) {
  StartServer({"--generate-list", "inventory:250"});
  server_->Script(R"({"96": [{}, {}, {"error1": true, "errorCode1": 99, "status1": "server busy"}]})");
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  ASSERT_TRUE(app_->HasProducts());
  ASSERT_FALSE(app_->HasTaxCodes());
  EXPECT_FALSE(CSettingsStore::GetString(u"download", u"lastIDItem96", u"").IsEmpty());

  // The table is no longer empty, yet the next run finishes the list from
  // its mark and brings the lists that never came.
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  EXPECT_NE(server_->LogText().find("\"strPara1\":\"GEN-inventory-000200\""), std::string::npos);
  EXPECT_TRUE(CSettingsStore::GetString(u"download", u"lastIDItem96", u"").IsEmpty());
  EXPECT_TRUE(app_->HasTaxCodes());
  CCeDBProp inventory(PRODUCT_TYPE, CEVT_LPWSTR);
  inventory.SetString(u"Inventory Part");
  CDWordArray ids;
  EXPECT_EQ(app_->m_productTable.FindIdsWhere(ids, inventory), 250);

  // Finished: a third run downloads no items again.
  const int before = Requests(96);
  ActiveSyncRun(*app_);
  EXPECT_EQ(Requests(96), before);
}

// A first run stopped in the second location's items, after the tax codes
// came with the first location's: the next run still brings every list
// that never came, each judged by its own table and mark.
TEST_F(FullSyncTest, InterruptedFirstRunIsFinishedListByList) {
  StartServer({"--generate-list", "inventory:250"});
  server_->Script(R"({"96": [{}, {}, {}, {"error1": true, "errorCode1": 99, "status1": "server busy"}]})");
  app_->m_bActiveSyncDownload = TRUE;
  app_->m_bSilent = TRUE;
  ActiveSyncRun(*app_);
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  ASSERT_TRUE(app_->HasTaxCodes());
  ASSERT_FALSE(app_->HasVendorList());

  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  for (CTable* table : {static_cast<CTable*>(&app_->m_vendorTable), static_cast<CTable*>(&app_->m_termTable),
                        static_cast<CTable*>(&app_->m_classTable), static_cast<CTable*>(&app_->m_customerTable),
                        static_cast<CTable*>(&app_->m_paymentMethodTable), static_cast<CTable*>(&app_->m_staffTable),
                        static_cast<CTable*>(&app_->m_payrollItemTable), static_cast<CTable*>(&app_->m_accountTable)})
    EXPECT_GT(table->HasRows(), 0) << table->GetDbType();
  for (int i = 0; i < 2; ++i) EXPECT_GT(app_->GetCompanyProductTable(app_->m_companyList[i])->HasRows(), 0) << i;
  EXPECT_TRUE(app_->HasVendorList());
}

TEST_F(FullSyncTest, NoSessionMeansNoDialog) {
  UsePort(1);
  app_->m_bSilent = TRUE;
  gwes::test::ClearScripts();
  ActiveSyncRun(*app_);
  app_->m_bSilent = FALSE;
  EXPECT_TRUE(gwes::test::Failures().empty());
}

}  // namespace
