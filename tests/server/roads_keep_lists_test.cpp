// A list download that leaves an entry out as unreadable (a price of
// "12,50") keeps the row the handheld held of it; a row the server no
// longer lists still goes, also when the download is cut and taken up
// again behind its mark.
#include "sync_test_fixture.h"

#include <cstdio>
#include <map>
#include <set>

namespace {

// An inventory part entry: its name (also its code) and its price text as
// the server writes them.
struct Item {
  std::string name;
  std::string price;
};

std::string ItemPage(const std::vector<Item>& items) {
  std::string page = R"({"confsPara1": [)";
  for (size_t i = 0; i < items.size(); ++i)
    page += (i ? "," : "") + std::string(R"([["EX_FullName", ")") + items[i].name + R"("], ["productID", ")" +
            items[i].name + R"("], ["unitPrice", ")" + items[i].price + R"("]])";
  return page + "]}";
}

// Items I<from> .. I<to>, each at its number in whole units but those
// priced otherwise.
std::vector<Item> Items(int from, int to, const std::map<int, std::string>& prices = {}) {
  std::vector<Item> items;
  char name[16];
  for (int i = from; i <= to; ++i) {
    std::snprintf(name, sizeof name, "I%03d", i);
    const auto price = prices.find(i);
    items.push_back({name, price != prices.end() ? price->second : std::to_string(i) + ".00"});
  }
  return items;
}

class RoadsKeepListsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }
  // One run of the item lists with the inventory parts' replies scripted.
  int DownloadItems(const std::string& pages) {
    server_->Script(R"({"96": [)" + pages + "]}");
    CRecordingProgressDlg dlg;
    DownloadProductsAllCompanies(*app_, &dlg);
    TakeBoxes();
    const int result = dlg.Run();
    last_ = dlg.texts.empty() ? std::u16string() : dlg.texts.back();
    return result;
  }
  // The inventory parts held: code to the prices of its rows.
  std::map<std::string, std::vector<double>> HeldItems() {
    std::map<std::string, std::vector<double>> held;
    CDWordArray oids;
    CCeDBProp type(PRODUCT_TYPE, CEVT_LPWSTR);
    type.SetString(u"Inventory Part");
    CTable& table = app_->m_productTable;
    table.FindIdsWhere(oids, type);
    CProductRecord row;
    for (INT_PTR i = 0; i < oids.GetSize(); ++i)
      if (table.GetDatabase().SeekToRecord(oids[i]) && table.ReadCurrent(&row))
        held[wince::ToUtf8(row.GetStringValue(PRODUCT_CODE).GetString())].push_back(
            row.GetDoubleValue(PRODUCT_PRICE));
    return held;
  }
  std::u16string last_;
};

// Held: I001 at 1.00, I002 at 2.00, I003 at 3.00. The server then lists
// I001 at a new price, I002 unreadable, I004 new, and no longer I003.
TEST_F(RoadsKeepListsTest, AnUnreadableEntryKeepsItsOldRowAndOnlyIt) {
  ASSERT_EQ(DownloadItems(ItemPage(Items(1, 3))), 1);
  ASSERT_EQ(HeldItems().size(), 3u);

  ASSERT_EQ(DownloadItems(ItemPage({{"I001", "1.50"}, {"I002", "12,50"}, {"I004", "4.00"}})), 1);
  EXPECT_EQ(last_, u"Values that did not fit: held at a field's limit 0, left out 1; the first: Inventory Part \"I002\"");
  const std::map<std::string, std::vector<double>> want = {{"I001", {1.5}}, {"I002", {2.0}}, {"I004", {4.0}}};
  EXPECT_EQ(HeldItems(), want);

  // Once readable again, it is the server's value; gone from the list, the
  // row goes.
  ASSERT_EQ(DownloadItems(ItemPage(Items(1, 2, {{2, "2.25"}}))), 1);
  const std::map<std::string, std::vector<double>> after = {{"I001", {1.0}}, {"I002", {2.25}}};
  EXPECT_EQ(HeldItems(), after);
}

// 150 items held. The next download is cut after its first page, in which
// I050 is unreadable; taken up again, its second page has I120 unreadable
// and no I150. The rows of both unreadable ones stay, and I150 goes.
TEST_F(RoadsKeepListsTest, ACutDownloadKeepsTheOldRowsOfUnreadableEntries) {
  ASSERT_EQ(DownloadItems(ItemPage(Items(1, 100)) + "," + ItemPage(Items(101, 150))), 1);
  ASSERT_EQ(HeldItems().size(), 150u);

  std::map<int, std::string> renewed;
  for (int i = 1; i <= 150; ++i) renewed[i] = std::to_string(i) + ".50";
  renewed[50] = "12,50";
  EXPECT_EQ(DownloadItems(ItemPage(Items(1, 100, renewed)) + R"(, {"drop": true})"), 0);
  EXPECT_EQ(HeldItems().size(), 150u) << "a cut download holds each item once";

  renewed[120] = "1.2.0";
  EXPECT_EQ(DownloadItems(ItemPage(Items(101, 149, renewed))), 1);
  ASSERT_NE(server_->LogText().find(R"("strPara1":"I100")"), std::string::npos) << "resumed behind its mark";
  const auto held = HeldItems();
  EXPECT_EQ(held.size(), 149u);
  EXPECT_EQ(held.count("I150"), 0u);
  for (const auto& [code, prices] : held) {
    SCOPED_TRACE(code);
    ASSERT_EQ(prices.size(), 1u);
    const int number = std::stoi(code.substr(1));
    EXPECT_EQ(prices[0], number == 50 || number == 120 ? number : number + 0.5);
  }
}

}  // namespace
