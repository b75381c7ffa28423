// A run from the Tool menu finds that the server made the warehouse its
// default location, moves each location's items to its own table, and the
// handheld then loses its power before the program ends: started again, each
// location still shows its own stock, and the next run downloads nothing
// again for it.
#include "sync_test_fixture.h"

#include "server/upload_full_sync.h"
#include "../support/message_boxes.h"

#include <map>

namespace {

const char16_t kStore[] = u"Harbour Street Store";
const char16_t kWarehouse[] = u"Mill Lane Warehouse";

class RoadsRestart12DefaultLocationTest : public SyncTest {
 protected:
  // MUG-BLU's stock as the location's table holds it.
  short MugsAt(LPCTSTR company) {
    CProductRecord mug;
    if (!app_->GetCompanyProductTable(company)->FindByString(&mug, LIST_FULLNAME, u"MUG-BLU", TRUE)) return -999;
    return mug.GetShortValue(PRODUCT_INVENTORY);
  }
  // The program started again on the device as it was left: the settings
  // as last saved, the tables as last written. The state object of before
  // loaded no settings, so it saves none as it goes, as a power loss.
  void StartAgain() {
    app_.reset();
    app_ = std::make_unique<CAppData>();
    app_->SaveLoadSettings(FALSE);
    app_->m_bSilent = TRUE;
  }
};

TEST_F(RoadsRestart12DefaultLocationTest, EachLocationKeepsItsStockWhenThePowerGoesAfterTheDefaultMoved) {
  StartServer();
  app_->m_bSilent = TRUE;
  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = TRUE;
  PutIncoming(1, DOC_LOCAL, 0);  // 4 MUG-BLU from the warehouse to the store
  ASSERT_TRUE(UploadPendingIncomingStock(*app_, nullptr));
  ASSERT_TRUE(ActiveSyncRun(*app_));
  const short store = MugsAt(kStore), warehouse = MugsAt(kWarehouse);
  ASSERT_EQ(warehouse, -4);
  ASSERT_NE(store, warehouse);
  // The settings as a program end saves them.
  app_->SaveLoadSettings(TRUE);
  ASSERT_EQ(Str(app_->m_strDefaultCompany), kStore);

  ServerSql("UPDATE company SET value = 'Mill Lane Warehouse' WHERE name = 'defaultCompanyName';");
  app_->m_bLoggedOn = FALSE;
  ASSERT_TRUE(ActiveSyncRun(*app_));
  ASSERT_EQ(MugsAt(kWarehouse), warehouse);
  ASSERT_EQ(MugsAt(kStore), store);
  const int itemRequests = Requests(CMD_LIST_INVENTORY_PARTS);

  // The power goes before the program ends.
  StartAgain();
  EXPECT_EQ(Str(app_->m_strDefaultCompany), kWarehouse);
  EXPECT_EQ(MugsAt(kWarehouse), warehouse);
  EXPECT_EQ(MugsAt(kStore), store);

  app_->m_bLoggedOn = FALSE;
  ASSERT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(MugsAt(kWarehouse), warehouse);
  EXPECT_EQ(MugsAt(kStore), store);
  EXPECT_EQ(Requests(CMD_LIST_INVENTORY_PARTS), itemRequests) << "the items came again";
  test_support::ExpectNoBoxes();
}

}  // namespace
