// Stock transfer uploads: the two requests of a transfer between locations,
// the transfer texts and signs, a half-applied transfer taken up by the
// next run on its own, and a request sent again for a lost reply applied
// once.
#include "sync_test_fixture.h"

#include "server/upload_chains.h"
#include "server/upload_stock_transfers.h"
#include "server/upload_writeback.h"

#include <sqlite3.h>

namespace {

class StockTransferTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  // The server's stock of the item at a location; `unset` before any
  // adjustment reached it.
  long ServerStock(const char* location, long unset) const {
    sqlite3* db = nullptr;
    long stock = unset;
    if (sqlite3_open_v2((server_->dataDir() + "/stock.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT stock FROM stock WHERE location = ? AND item = 'MUG-BLU'", -1, &stmt,
                             nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, location, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) stock = static_cast<long>(sqlite3_column_int64(stmt, 0));
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return stock;
  }
  short StatusOf(short id) {
    CIncomingRecord transfer;
    app_->m_incomingTable.FindByShort(&transfer, TRANSFER_PDAID, id, TRUE);
    return transfer.GetShortValue(TRANSFER_STATUS);
  }
};

TEST_F(StockTransferTest, BetweenLocationsCreditsThenDebits) {
  PutIncoming(1, DOC_LOCAL, 0, u"");
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(Requests(130), 2);
  EXPECT_EQ(StatusOf(1), DOC_SENT);
  const std::string log = server_->LogText();
  const size_t first = log.find("\"companyName\":\"Harbour Street Store\"");
  const size_t second = log.find("\"companyName\":\"Mill Lane Warehouse\"");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_NE(log.find("Transfer from location [Mill Lane Warehouse]"), std::string::npos);
  EXPECT_NE(log.find("Transfer to location [Harbour Street Store]"), std::string::npos);
  EXPECT_NE(log.find("\"-4\""), std::string::npos);
  EXPECT_NE(log.find("\"absvalue\""), std::string::npos);
}

TEST_F(StockTransferTest, HalfAppliedTransferIsTakenUpAlone) {
  PutIncoming(2, DOC_LOCAL, 0, u"moved");
  server_->Script(R"({"130": [{}, {"error1": true, "errorCode1": 3, "status1": "Depot closed"}]})");
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 0);
  EXPECT_EQ(StatusOf(2), DOC_PARTIAL_SENT);
  EXPECT_NE(server_->LogText().find("Transfer from location [Mill Lane Warehouse]moved"), std::string::npos);

  // No other transfer waits: the next run still sends the second half only.
  CDownloadProgressDlg dlg;
  UploadPendingIncomingStock(*app_, &dlg);
  EXPECT_TRUE(dlg.HasItems());
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(Requests(130), 3);
  EXPECT_EQ(StatusOf(2), DOC_SENT);
}

TEST_F(StockTransferTest, OtherKindsTakeOneRequest) {
  PutIncoming(3, DOC_UPLOAD_FAILED, 2, u"", u"Coastal Fresh Produce");
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(Requests(130), 1);
  EXPECT_EQ(StatusOf(3), DOC_SENT);
  EXPECT_NE(server_->LogText().find("Incoming from vendor [Coastal Fresh Produce]"), std::string::npos);
}

TEST_F(StockTransferTest, FailedFirstRequestLeavesTheRunGoing) {
  PutIncoming(4, DOC_LOCAL, 1, u"");
  server_->Script(R"({"130": [{"error1": true, "errorCode1": 3, "status1": "Shop closed"}]})");
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(StatusOf(4), DOC_UPLOAD_FAILED);
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(StatusOf(4), DOC_SENT);
}

TEST_F(StockTransferTest, RequestSentAgainForALostReplyIsAppliedOnce) {
  // The demo company's stock of the item at its first location.
  const long listStock = 36;
  PutIncoming(5, DOC_LOCAL, 0, u"");
  // Each half is taken by the server and its reply lost, in turn.
  server_->Script(R"({"130": [{"cutAfterBytes": 400}]})");
  UploadPendingIncomingStock(*app_, nullptr);
  EXPECT_EQ(StatusOf(5), DOC_LOCAL);  // as it was sent, waiting for that answer
  server_->Script(R"({"130": [{}, {"cutAfterBytes": 400}]})");
  UploadPendingIncomingStock(*app_, nullptr);
  EXPECT_EQ(StatusOf(5), DOC_PARTIAL_SENT);
  server_->Script("{}");
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(StatusOf(5), DOC_SENT);
  EXPECT_EQ(Requests(130), 4);
  EXPECT_EQ(ServerStock("Harbour Street Store", listStock), listStock + 4);
  EXPECT_EQ(ServerStock("Mill Lane Warehouse", 0), -4);

  // Another transfer alike in every way but its id is a transfer of its own.
  PutIncoming(6, DOC_LOCAL, 0, u"");
  EXPECT_EQ(UploadPendingIncomingStock(*app_, nullptr), 1);
  EXPECT_EQ(ServerStock("Harbour Street Store", listStock), listStock + 8);
}

}  // namespace
