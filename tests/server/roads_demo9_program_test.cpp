// The demo as ./run gives it: a new device that holds only the server's
// address and the counter staff's identity, and the program's silent run
// against the demo company twice. The first brings each of the company's
// names and items once; the second sends and downloads nothing again.
#include "shop_day_fixture.h"

#include "../support/process_wait.h"

#include <unistd.h>

#include <filesystem>

namespace {

class RoadsDemo9ProgramTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built";
    StartServer();
    // What ./run sets on a device that has none of it.
    CSettingsStore::WriteString(u"config", u"pcserveraddress", u"127.0.0.1");
    CSettingsStore::WriteString(u"config", u"pcserverport", app_->m_strServerPort);
    errors_ = folder_ + ".stderr";
  }
  void TearDown() override {
    std::filesystem::remove(errors_);
    SyncTest::TearDown();
  }
  // The silent run, bounded in time; its exit status.
  int SilentRun() {
    CloseTables();
    const pid_t pid = StartProgram(folder_, {"AppRunAfterSync"}, errors_, {{"BQ_BROADCAST_TARGET", "127.0.0.1"}});
    const int status = test_support::WaitForChild(pid, 90 * 1000);
    CloseTables();
    return status;
  }
  void CloseTables() {
    for (CTable* table : {static_cast<CTable*>(&app_->m_customerTable), static_cast<CTable*>(&app_->m_productTable),
                          static_cast<CTable*>(&app_->m_vendorTable), static_cast<CTable*>(&app_->m_staffTable)})
      table->Close();
  }
  int ListRequests() const {
    int count = 0;
    for (int command : {CMD_LIST_CUSTOMERS, CMD_LIST_VENDORS, CMD_LIST_INVENTORY_PARTS, CMD_LIST_STAFF})
      count += Requests(command);
    return count;
  }
  // The rows of the table by server id, each held once.
  static int RowsOnce(CTable& table) {
    int rows = 0;
    for (const auto& [listId, count] : RowsByText(table, LIST_LISTID)) {
      EXPECT_FALSE(listId.empty());
      EXPECT_EQ(count, 1) << wince::ToUtf8(listId);
      rows += count;
    }
    return rows;
  }
  void ExpectTheCompanyOnce() {
    EXPECT_EQ(RowsOnce(app_->m_customerTable), 4);
    EXPECT_EQ(RowsOnce(app_->m_vendorTable), 5);
    EXPECT_GT(RowsOnce(app_->m_productTable), 0);
    EXPECT_EQ(RowsHolding(app_->m_productTable, PRODUCT_CODE, u"MUG-BLU"), 1);
  }
  std::string errors_;
};

TEST_F(RoadsDemo9ProgramTest, TwoSilentRunsOfTheDemoDeviceHoldTheCompanyOnceAndSendNothing) {
  ASSERT_EQ(SilentRun(), 0) << FileText(errors_);
  ExpectTheCompanyOnce();
  const int lists = ListRequests();
  EXPECT_GT(lists, 0);

  ASSERT_EQ(SilentRun(), 0) << FileText(errors_);
  ExpectTheCompanyOnce();
  EXPECT_EQ(ListRequests(), lists);
  EXPECT_EQ(Stored(CMD_UPLOAD_INVOICE), 0);
  EXPECT_EQ(Requests(CMD_NEW_CUSTOMER), 0);
}

}  // namespace
