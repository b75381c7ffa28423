// The stock count upload against a stand-in server: what one request
// carries, the local stock and the counts afterwards, a refused request that
// keeps everything for the next try, and nothing to send.
#include "inventory/stock_count_report_dlg.h"
#include "inventory/stock_counts.h"
#include "inventory_server_support.h"

using namespace inventory_test;

namespace {

class StockCountUploadTest : public InventoryServerTest {
 protected:
  // Runs the report's upload with the filter and account given.
  // A null account leaves the box as the report opened it.
  void Upload(BOOL onlyCounted, const char16_t* account = nullptr) {
    CStockCountReportDlg report(nullptr);
    gwes::test::OnModal(CStockCountReportDlg::kPortraitTemplate, [&](HWND dialog) {
      CheckDlgButton(dialog, CStockCountReportDlg::kOnlyCounted, onlyCounted ? BST_CHECKED : BST_UNCHECKED);
      if (account != nullptr) SetDlgItemTextW(dialog, CStockCountReportDlg::kAccountBox, account);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdUpload);
      gwes::test::Command(dialog, CStockCountReportDlg::kCmdExit);
    });
    EXPECT_EQ(report.DoModal(), IDCANCEL);
  }
};

TEST_F(StockCountUploadTest, TheCountsOfThisLocationGoAsTheNewStock) {
  DemoLocations(kStore);
  CProductTable* store = app_->GetCompanyProductTable(kStore);
  AddItem(store, u"MUG-BLU", 36, u"Inventory Part", u"Inventory Asset");
  AddItem(store, u"TEA-EB", 80);
  // The account box lists the accounts but starts empty.
  CAccountRecord account;
  account.SetStringById(ACCOUNT_NAME, u"Inventory Asset");
  account.SetStringById(LIST_FULLNAME, u"Inventory Asset");
  account.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_accountTable.AddRecord(&account));
  StoreStockCount(*app_, u"MUG-BLU", 30);
  StoreStockCount(*app_, u"TEA-EB", 80);
  app_->m_strCurrentCompany = kWarehouse;
  AddItem(app_->GetCompanyProductTable(kWarehouse), u"TEA-EB", 0);
  StoreStockCount(*app_, u"TEA-EB", 4);
  app_->m_strCurrentCompany = kStore;

  Upload(TRUE);
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Holds(sent[0], "\"companyName\":\"Harbour Street Store\"")) << sent[0];
  // An empty account still goes, before "absvalue" 1.
  EXPECT_TRUE(Holds(sent[0], "\"keylist\":[\"Account\",\"absvalue\"],\"size\":2,\"valuelist\":[\"\",\"1\"]"))
      << sent[0];
  // The count equal to the recorded stock goes too: the server's may differ.
  EXPECT_TRUE(Holds(sent[0], "\"confsPara1\":[{\"keylist\":[\"productID\",\"inventory\",\"account\"],\"size\":3,"
                             "\"valuelist\":[\"MUG-BLU\",\"30\",\"Inventory Asset\"]},"
                             "{\"keylist\":[\"productID\",\"inventory\"],\"size\":2,\"valuelist\":[\"TEA-EB\",\"80\"]}]"))
      << sent[0];
  EXPECT_EQ(StockOf(store, u"MUG-BLU"), 30);
  EXPECT_EQ(StockOf(store, u"TEA-EB"), 80);
  // The store's counts are gone; the warehouse's stays.
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 1);
  EXPECT_EQ(StockOf(app_->GetCompanyProductTable(kWarehouse), u"TEA-EB"), 0);
}

TEST_F(StockCountUploadTest, WithoutOnlyCountedAnUncountedItemGoesAsZero) {
  AddItem(u"MUG-BLU", 36);
  AddItem(u"TEA-EB", 0);
  AddItem(u"GIFTWRAP", 0, u"Service");
  Upload(FALSE, u"Inventory Asset");
  const std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Holds(sent[0], "\"valuelist\":[\"Inventory Asset\",\"1\"]")) << sent[0];
  // The item without an account sends no "account".
  EXPECT_TRUE(Holds(sent[0], "\"confsPara1\":[{\"keylist\":[\"productID\",\"inventory\"],\"size\":2,"
                             "\"valuelist\":[\"MUG-BLU\",\"0\"]}]"))
      << sent[0];
  EXPECT_EQ(StockOf(&app_->m_productTable, u"MUG-BLU"), 0);
}

TEST_F(StockCountUploadTest, ARefusedUploadKeepsTheCountsAndSentOnesNeverGoTwice) {
  // No current location named: the rows end in a bare underscore.
  app_->m_companyList.RemoveAll();
  app_->m_companyList.Add(kStore);
  AddItem(u"MUG-BLU", 36);
  StoreStockCount(*app_, u"MUG-BLU", 20);
  // A count stored under the default location's name: with no current
  // location named it is this location's too, so it is sent and removed.
  AddItem(u"TEA-EB", 80);
  app_->m_strCurrentCompany = kStore;
  StoreStockCount(*app_, u"TEA-EB", 70);
  app_->m_strCurrentCompany = u"";
  Script(R"({"130": [{"error1": true, "errorCode1": 5, "status1": "Stock is locked"}]})");
  Upload(TRUE);
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 2);
  EXPECT_EQ(StockOf(&app_->m_productTable, u"MUG-BLU"), 36);

  Upload(TRUE);
  std::vector<std::string> sent = Requests(130);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(Holds(sent[1], "\"valuelist\":[\"MUG-BLU\",\"20\"]")) << sent[1];
  EXPECT_TRUE(Holds(sent[1], "\"valuelist\":[\"TEA-EB\",\"70\"]")) << sent[1];
  EXPECT_EQ(app_->m_stockCheckTable.HasRows(), 0);
  EXPECT_EQ(StockOf(&app_->m_productTable, u"MUG-BLU"), 20);
  EXPECT_EQ(StockOf(&app_->m_productTable, u"TEA-EB"), 70);

  // Nothing left to send: said so, and no request.
  wince::ClearMessageBoxTranscript();
  Upload(TRUE);
  EXPECT_EQ(Requests(130).size(), 2u);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"No count differs from the recorded stock: nothing to upload."});
}

}  // namespace
