// A handheld that works for two locations of the company: the choice of the
// current one, a log-on that changes the list, and each location's items
// kept in its own table through a download cut part-way.
#include "sync_test_fixture.h"

#include "resources/resource.h"
#include "server/discovery_dialogs.h"
#include "server/list_download_marks.h"
#include "server/logon.h"
#include "server/upload_full_sync.h"
#include "server/wiring.h"
#include "../support/message_boxes.h"
#include "../support/screen_rotation.h"

#include <map>

namespace {

const char16_t kStore[] = u"Harbour Street Store";
const char16_t kWarehouse[] = u"Mill Lane Warehouse";

class RoadsLocationsTest : public SyncTest {
 protected:
  // The item at a row of the location's table, by full name, with its stock.
  std::map<std::u16string, short> StockOf(LPCTSTR company) {
    CProductTable& table = *app_->GetCompanyProductTable(company);
    std::map<std::u16string, short> stock;
    CProductRecord row;
    EXPECT_TRUE(table.Open(0));
    const int rows = table.HasRows();
    for (int j = 0; j < rows; ++j) {
      table.GetDatabase().SeekToIndex(j);
      if (!table.ReadCurrent(&row)) continue;
      const std::u16string name = Str(row.GetStringValue(LIST_FULLNAME));
      EXPECT_EQ(stock.count(name), 0u) << test_support::Utf8(name) << " held twice";
      stock[name] = row.GetShortValue(PRODUCT_INVENTORY);
    }
    return stock;
  }
  // The entry the location list shows chosen.
  static std::u16string Chosen(HWND dialog) {
    HWND list = gwes::test::FindControl(dialog, IDC_NET_LIST);
    const LRESULT at = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) return u"(none)";
    TCHAR text[64] = {};
    ::SendMessage(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The store takes in 4 MUG-BLU from the warehouse; a run from the Tool
  // menu sends them and brings the items down.
  void TakeInMugsFromTheWarehouse() {
    StartServer();
    app_->m_bSilent = TRUE;
    app_->m_bActiveSyncUpload = FALSE;
    app_->m_bActiveSyncDownload = TRUE;
    PutIncoming(1, DOC_LOCAL, 0);
    ASSERT_TRUE(UploadPendingIncomingStock(*app_, nullptr));
    ASSERT_TRUE(ActiveSyncRun(*app_));
  }
  // The server makes the warehouse its default; the next run logs on again.
  void MakeTheWarehouseTheDefault() {
    ServerSql("UPDATE company SET value = 'Mill Lane Warehouse' WHERE name = 'defaultCompanyName';");
    app_->m_bLoggedOn = FALSE;
    ASSERT_TRUE(ActiveSyncRun(*app_));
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

TEST_F(RoadsLocationsTest, TheLocationListShowsTheCurrentOneAndKeepsAPickThroughATurn) {
  WireServerLink(Services());
  // A name that begins another's must not take its place.
  for (const char16_t* name : {u"Mill Lane Annex", u"Harbour", u"Mill Lane"}) app_->m_companyList.Add(name);
  app_->m_strDefaultCompany = u"Harbour";
  app_->m_strCurrentCompany = u"Mill Lane";
  std::u16string preselected, afterTurn, afterTurnBack;
  gwes::test::OnModal(kAddressListTemplate, [&](HWND dialog) {
    preselected = Chosen(dialog);
    ::SendMessage(gwes::test::FindControl(dialog, IDC_NET_LIST), LB_SETCURSEL, 1, 0);
    test_support::Rotate(DMDO_90);
    gwes::test::Pump();
    afterTurn = Chosen(dialog);
    test_support::Rotate(DMDO_0);
    gwes::test::Pump();
    afterTurnBack = Chosen(dialog);
    gwes::test::Command(dialog, IDOK);
  });
  EXPECT_TRUE(app_->ChooseLocation());
  test_support::Rotate(DMDO_0);
  EXPECT_EQ(preselected, u"Mill Lane");
  EXPECT_EQ(afterTurn, u"Harbour");
  EXPECT_EQ(afterTurnBack, u"Harbour");
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Harbour");

  // Confirmed as it was offered: the current location stays.
  app_->m_strCurrentCompany = u"Mill Lane";
  gwes::test::OnModal(kAddressListTemplate, [](HWND dialog) { gwes::test::Command(dialog, IDOK); });
  EXPECT_FALSE(app_->ChooseLocation());
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Mill Lane");
}

TEST_F(RoadsLocationsTest, ALogOnThatNoLongerListsTheCurrentLocationWorksForTheDefault) {
  StartServer();
  ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  app_->m_strCurrentCompany = kWarehouse;

  // Still listed: the choice stays.
  ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
  EXPECT_EQ(Str(app_->m_strCurrentCompany), kWarehouse);

  // The warehouse is closed and a kiosk opened on the server.
  ServerSql("DELETE FROM locations WHERE name = 'Mill Lane Warehouse';"
            "INSERT INTO locations(name) VALUES('Quay Kiosk');");
  ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(Str(app_->m_companyList[1]), u"Quay Kiosk");
  EXPECT_EQ(Str(app_->m_strCurrentCompany), kStore);
  EXPECT_EQ(app_->GetCurrentProductTable(), &app_->m_productTable);
  test_support::ExpectNoBoxes();
}

TEST_F(RoadsLocationsTest, ADownloadCutInOneLocationGoesOnIntoThatLocationsTableOnly) {
  // More inventory parts than one page holds, and a warehouse stock of its own.
  StartServer({"--generate-list", "inventory:150"});
  app_->m_bSilent = TRUE;
  app_->m_bActiveSyncUpload = FALSE;
  app_->m_bActiveSyncDownload = TRUE;
  PutIncoming(1, DOC_LOCAL, 0);  // 4 MUG-BLU from the warehouse to the store
  ASSERT_TRUE(UploadPendingIncomingStock(*app_, nullptr));

  // The store's two pages come, then the warehouse's first; its second is lost.
  server_->Script(R"({"96": [{}, {}, {}, {"drop": true}]})");
  EXPECT_FALSE(ActiveSyncRun(*app_));
  const std::map<std::u16string, short> storeBefore = StockOf(kStore);
  EXPECT_EQ(StockOf(kWarehouse).size(), 100u);
  TakeBoxes();

  // The user works for the warehouse meanwhile; the next run finishes its items.
  app_->m_strCurrentCompany = kWarehouse;
  ASSERT_TRUE(ActiveSyncRun(*app_));
  const std::map<std::u16string, short> store = StockOf(kStore);
  const std::map<std::u16string, short> warehouse = StockOf(kWarehouse);
  EXPECT_EQ(store, storeBefore);
  ASSERT_EQ(warehouse.size(), store.size());
  for (const auto& [name, stock] : warehouse) {
    ASSERT_EQ(store.count(name), 1u) << test_support::Utf8(name);
    EXPECT_EQ(stock, name == u"MUG-BLU" ? -4 : 0) << test_support::Utf8(name);
  }
  EXPECT_FALSE(HasListDownloadMark(kWarehouse, CMD_LIST_INVENTORY_PARTS));
  test_support::ExpectNoBoxes();
}

TEST_F(RoadsLocationsTest, AfterTheServerMakesTheWarehouseItsDefaultEachLocationShowsItsOwnStock) {
  ASSERT_NO_FATAL_FAILURE(TakeInMugsFromTheWarehouse());
  const std::map<std::u16string, short> store = StockOf(kStore);
  const std::map<std::u16string, short> warehouse = StockOf(kWarehouse);
  ASSERT_EQ(warehouse.at(u"MUG-BLU"), -4);
  ASSERT_NE(store.at(u"MUG-BLU"), -4);

  ASSERT_NO_FATAL_FAILURE(MakeTheWarehouseTheDefault());
  ASSERT_EQ(Str(app_->m_strDefaultCompany), kWarehouse);
  EXPECT_EQ(app_->GetCompanyProductTable(kWarehouse), &app_->m_productTable);
  EXPECT_EQ(StockOf(kWarehouse), warehouse);
  EXPECT_EQ(StockOf(kStore), store);
  // The warehouse's own table of before holds nothing that could come back.
  EXPECT_EQ(app_->OpenCompanyProductTable(1)->HasRows(), 0);
  test_support::ExpectNoBoxes();
}

// The handheld then loses its power before the program ends: started
// again, each location still shows its own stock, and the next run
// downloads nothing again for it.
TEST_F(RoadsLocationsTest, EachLocationKeepsItsStockWhenThePowerGoesAfterTheDefaultMoved) {
  ASSERT_NO_FATAL_FAILURE(TakeInMugsFromTheWarehouse());
  const std::map<std::u16string, short> store = StockOf(kStore);
  const std::map<std::u16string, short> warehouse = StockOf(kWarehouse);
  ASSERT_EQ(warehouse.at(u"MUG-BLU"), -4);
  ASSERT_NE(store.at(u"MUG-BLU"), -4);
  // The settings as a program end saves them.
  app_->SaveLoadSettings(TRUE);
  ASSERT_EQ(Str(app_->m_strDefaultCompany), kStore);

  ASSERT_NO_FATAL_FAILURE(MakeTheWarehouseTheDefault());
  ASSERT_EQ(StockOf(kWarehouse), warehouse);
  ASSERT_EQ(StockOf(kStore), store);
  const int itemRequests = Requests(CMD_LIST_INVENTORY_PARTS);

  // The power goes before the program ends.
  StartAgain();
  EXPECT_EQ(Str(app_->m_strDefaultCompany), kWarehouse);
  EXPECT_EQ(StockOf(kWarehouse), warehouse);
  EXPECT_EQ(StockOf(kStore), store);

  app_->m_bLoggedOn = FALSE;
  ASSERT_TRUE(ActiveSyncRun(*app_));
  EXPECT_EQ(StockOf(kWarehouse), warehouse);
  EXPECT_EQ(StockOf(kStore), store);
  EXPECT_EQ(Requests(CMD_LIST_INVENTORY_PARTS), itemRequests) << "the items came again";
  test_support::ExpectNoBoxes();
}

TEST_F(RoadsLocationsTest, ATransferFromAnotherHandheldShowsInBothLocationsWhenTheItemsComeAgain) {
  StartServer();
  app_->m_bSilent = TRUE;
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  std::map<std::u16string, short> store = StockOf(kStore);
  std::map<std::u16string, short> warehouse = StockOf(kWarehouse);

  // The handheld at the store takes in 4 mugs from the warehouse.
  PutIncoming(1, DOC_LOCAL, 0);
  ASSERT_TRUE(UploadPendingIncomingStock(*app_, nullptr));
  app_->m_incomingTable.Delete();

  // This one, at the warehouse, asks for the items again.
  app_->m_strCurrentCompany = kWarehouse;
  ASSERT_TRUE(DownloadProductsAllCompanies(*app_, nullptr));
  store[u"MUG-BLU"] += 4;
  warehouse[u"MUG-BLU"] -= 4;
  EXPECT_EQ(StockOf(kStore), store);
  EXPECT_EQ(StockOf(kWarehouse), warehouse);
  EXPECT_EQ(app_->FindCompanyProduct(u"MUG-BLU", TRUE).GetShortValue(PRODUCT_INVENTORY), warehouse.at(u"MUG-BLU"));
  test_support::ExpectNoBoxes();
}

}  // namespace
