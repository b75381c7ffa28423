// The demo device against the demo company: the test data generators' rows
// and a first full run leave each of the company's names, items and open
// documents once on the handheld, a second run sends nothing, and the
// generators run again over a synced device keep one row of each.
#include "shop_day_fixture.h"

#include <map>

namespace {

class RoadsDemo9DeviceTest : public ShopDayTest {
 protected:
  // The rows of the company's list kinds the server holds.
  int ServerListRows(const std::string& kinds) const {
    int count = -1;
    ForEachServerRow(
        "company.db", "SELECT count(*) FROM list_records WHERE kind IN (" + kinds + ")", [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* stmt) { count = sqlite3_column_int(stmt, 0); });
    return count;
  }
  // Each server id of the table held once; the number of rows with one.
  static int RowsWithServerIds(CTable& table) {
    int rows = 0;
    for (const auto& [listId, count] : RowsByText(table, LIST_LISTID)) {
      if (listId.empty()) continue;
      EXPECT_EQ(count, 1) << wince::ToUtf8(listId);
      rows += count;
    }
    return rows;
  }
  void Generate() {
    app_->GenerateTestProducts();
    app_->GenerateTestCustomers();
    EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"Total Product Size 1000", u"Total Customer Size 1000"}));
  }
  // The open documents the demo company holds, each once.
  void ExpectOpenDocumentsOnce() {
    for (const auto& [kind, txnId] :
         {std::pair{SYNC_UPLOAD_ALL_INVOICES, u"IN-T1"}, std::pair{SYNC_UPLOAD_BILLS, u"BL-T1"},
          std::pair{SYNC_UPLOAD_RECEIVED_PAYMENTS, u"RP-T1"}, std::pair{SYNC_UPLOAD_PURCHASE_ORDERS, u"PO-T1"},
          std::pair{SYNC_UPLOAD_ESTIMATES, u"ES-T1"}})
      EXPECT_EQ(RowsByTxnId(kind, txnId), 1) << wince::ToUtf8(txnId);
  }
  // The customer and item lists again, as their screens' download does.
  void DownloadLists() {
    CRecordingProgressDlg dlg;
    dlg.QueueSync(SYNC_CUSTOMERS, 0, 0, nullptr);
    dlg.QueueSync(SYNC_ITEMS, 0, 0, nullptr);
    EXPECT_NE(dlg.Run(), 0);
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{});
  }
  std::map<std::string, int> TableRows() {
    return {{"customers", app_->m_customerTable.HasRows()}, {"items", app_->m_productTable.HasRows()},
            {"vendors", app_->m_vendorTable.HasRows()},     {"invoices", app_->m_salesTable.HasRows()},
            {"bills", app_->m_billTable.HasRows()},         {"payments", app_->m_receivePaymentTable.HasRows()}};
  }
};

// The generators fill a new device, then the first full run: the filled
// tables are not downloaded again by it, the open documents come once each
// and nothing goes up; a second run sends nothing and changes no table.
TEST_F(RoadsDemo9DeviceTest, AGeneratedDeviceSyncsEachRowOnceAndSendsNothing) {
  UseHandheld(1);
  Generate();
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1000);
  EXPECT_EQ(app_->m_productTable.HasRows(), 1000);
  EXPECT_EQ(RowsWithServerIds(app_->m_vendorTable), ServerListRows("'vendor', 'othername'"));
  ExpectOpenDocumentsOnce();
  EXPECT_EQ(UploadRequests(), 0);
  EXPECT_EQ(ServerHolds("customer", u"Name 42"), 0);

  const std::map<std::string, int> rows = TableRows();
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(UploadRequests(), 0);
  EXPECT_EQ(TableRows(), rows);
  ExpectOpenDocumentsOnce();
}

// The lists downloaded again over the generated rows, twice: the company's
// customers in place of the generated ones, its items once each.
TEST_F(RoadsDemo9DeviceTest, ListsDownloadedOverGeneratedRowsHoldTheCompanysOnce) {
  UseHandheld(1);
  Generate();
  ASSERT_TRUE(FullRun());
  for (int pass = 0; pass < 2; ++pass) {
    DownloadLists();
    EXPECT_EQ(RowsWithServerIds(app_->m_customerTable), ServerListRows("'customer'"));
    EXPECT_EQ(app_->m_customerTable.HasRows(), ServerListRows("'customer'"));
    EXPECT_EQ(RowsHolding(app_->m_customerTable, LIST_FULLNAME, kBakery), 1);
    EXPECT_EQ(RowsHolding(app_->m_customerTable, CUSTOMER_NAME, u"Name 42"), 0);
    EXPECT_GT(RowsWithServerIds(app_->m_productTable), 0);
    EXPECT_EQ(RowsHolding(app_->m_productTable, PRODUCT_CODE, u"MUG-BLU"), 1);
    // The generated products are of no list's type: they stay, once each.
    EXPECT_EQ(RowsHolding(app_->m_productTable, PRODUCT_CODE, u"42"), 1);
    EXPECT_EQ(app_->m_productTable.HasRows(), 1000 + RowsWithServerIds(app_->m_productTable));
  }
  EXPECT_EQ(UploadRequests(), 0);
}

// The generators run twice over a synced device keep one generated row of
// each and send nothing.
TEST_F(RoadsDemo9DeviceTest, TheGeneratorsRunTwiceOverASyncedDeviceKeepOneOfEach) {
  Generate();
  Generate();
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1000);
  EXPECT_EQ(app_->m_productTable.HasRows(), 1000);
  EXPECT_EQ(RowsHolding(app_->m_customerTable, CUSTOMER_NAME, u"Name 42"), 1);
  EXPECT_EQ(RowsHolding(app_->m_productTable, PRODUCT_CODE, u"42"), 1);
  EXPECT_EQ(RowsHolding(app_->m_customerTable, LIST_FULLNAME, kBakery), 0);
  ASSERT_TRUE(FullRun());
  EXPECT_EQ(app_->m_customerTable.HasRows(), 1000);
  EXPECT_EQ(UploadRequests(), 0);
}

// A customer download cut after its first page leaves its resume mark;
// the generators replace the table under it. The next download brings
// every customer of the company once, not only those behind the mark.
class RoadsDemo9CutListTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    Services().autoConfigNetwork.Wire([](CAppData&) -> BOOL { return FALSE; });
  }
};

TEST_F(RoadsDemo9CutListTest, ACutDownloadThenTheGeneratorsThenTheListAgainHoldsEachCustomerOnce) {
  StartServer({"--generate-list", "customer:250"});
  const auto download = [&](bool mayFail) {
    CRecordingProgressDlg dlg;
    dlg.QueueSync(SYNC_CUSTOMERS, 0, 0, nullptr);
    const BOOL done = dlg.Run() != 0;
    const std::vector<std::u16string> boxes = TakeBoxes();
    if (!mayFail) {
      EXPECT_EQ(boxes, std::vector<std::u16string>{});
    }
    return done;
  };
  server_->Script(R"({"37": [{}, {"cutAfterBytes": 150}]})");
  EXPECT_FALSE(download(true));
  ASSERT_GT(app_->m_customerTable.HasRows(), 0);
  server_->Script("{}");

  app_->GenerateTestCustomers();
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Total Customer Size 1000"});
  ASSERT_TRUE(download(false));
  int withIds = 0;
  for (const auto& [listId, count] : RowsByText(app_->m_customerTable, LIST_LISTID)) {
    if (listId.empty()) continue;
    EXPECT_EQ(count, 1) << wince::ToUtf8(listId);
    withIds += count;
  }
  EXPECT_EQ(withIds, 250);
}

// The same for an item download cut after its first page of inventory
// parts, then the products generated.
TEST_F(RoadsDemo9CutListTest, ACutItemDownloadThenTheGeneratorsThenTheItemsAgainHoldEachPartOnce) {
  StartServer({"--generate-list", "inventory:250"});
  const auto download = [&] {
    CRecordingProgressDlg dlg;
    dlg.QueueSync(SYNC_ITEMS, 0, 0, nullptr);
    const BOOL done = dlg.Run() != 0;
    TakeBoxes();
    return done;
  };
  server_->Script(R"({"96": [{}, {"cutAfterBytes": 150}]})");
  EXPECT_FALSE(download());
  server_->Script("{}");

  app_->GenerateTestProducts();
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Total Product Size 1000"});
  ASSERT_TRUE(download());
  EXPECT_EQ(RowsByText(app_->m_productTable, PRODUCT_TYPE)[u"Inventory Part"], 250);
  for (const auto& [listId, count] : RowsByText(app_->m_productTable, LIST_LISTID)) {
    if (!listId.empty()) {
      EXPECT_EQ(count, 1) << wince::ToUtf8(listId);
    }
  }
}

}  // namespace
