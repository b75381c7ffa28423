// Two companies on one handheld: each company's items come down into its own
// product table, and a restart of the program keeps the companies and their
// tables, so the next run doubles nothing.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/upload_full_sync.h"

namespace {

const char16_t kStore[] = u"Harbour Street Store";
const char16_t kWarehouse[] = u"Mill Lane Warehouse";

class RoadsSessionsCompaniesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    app_->m_bActiveSyncUpload = FALSE;
    app_->m_bActiveSyncDownload = TRUE;
  }
  // The program ends with its settings saved and starts again from them.
  void Restart() {
    app_->SaveLoadSettings(TRUE);
    const CString address = app_->m_strServerAddress;
    const CString port = app_->m_strServerPort;
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
    ASSERT_EQ(Str(app_->m_strServerAddress), Str(address));
    ASSERT_EQ(Str(app_->m_strServerPort), Str(port));
  }
  // The items of the company's table, by their names.
  std::vector<std::u16string> ItemsOf(LPCTSTR company) {
    CProductTable& table = *app_->GetCompanyProductTable(company);
    std::vector<std::u16string> names;
    CRecord* row = table.GetLayout();
    table.Open(0);
    for (int j = 0; j < table.HasRows(); ++j) {
      table.GetDatabase().SeekToIndex(j);
      if (table.ReadCurrent(row)) names.push_back(Str(row->GetStringValue(LIST_FULLNAME)));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RoadsSessionsCompaniesTest, EachCompanyKeepsItsOwnItemsThroughARestart) {
  ASSERT_TRUE(ActiveSyncRun(*app_));
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(Str(app_->m_strDefaultCompany), kStore);
  EXPECT_NE(app_->GetCompanyProductTable(kWarehouse), &app_->m_productTable);
  const std::vector<std::u16string> store = ItemsOf(kStore);
  const std::vector<std::u16string> warehouse = ItemsOf(kWarehouse);
  EXPECT_FALSE(store.empty());
  EXPECT_FALSE(warehouse.empty());
  const int itemRequests = Requests(CMD_LIST_INVENTORY_PARTS);
  EXPECT_EQ(itemRequests, 2);  // one for each company

  app_->m_strCurrentCompany = kWarehouse;
  Restart();
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(Str(app_->m_companyList[1]), kWarehouse);
  EXPECT_EQ(Str(app_->m_strDefaultCompany), kStore);
  EXPECT_EQ(Str(app_->m_strCurrentCompany), kStore);  // a start works for the default company
  EXPECT_EQ(Str(app_->GetCompanyProductTable(kWarehouse)->GetDbName()), u"BQDB10001");
  EXPECT_EQ(ItemsOf(kStore), store);
  EXPECT_EQ(ItemsOf(kWarehouse), warehouse);

  // The next run finds each company's items held: nothing comes twice.
  UsePort(server_->port());
  ASSERT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(ItemsOf(kStore), store);
  EXPECT_EQ(ItemsOf(kWarehouse), warehouse);
  EXPECT_EQ(Requests(CMD_LIST_INVENTORY_PARTS), itemRequests);
  // Asked for again, each company's items go on from its own mark.
  EXPECT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  EXPECT_EQ(Requests(CMD_LIST_INVENTORY_PARTS), itemRequests * 2);
  EXPECT_EQ(ItemsOf(kStore), store);
  EXPECT_EQ(ItemsOf(kWarehouse), warehouse);
  for (const std::u16string& box : TakeBoxes()) ADD_FAILURE() << test_support::Utf8(box);
}

}  // namespace
