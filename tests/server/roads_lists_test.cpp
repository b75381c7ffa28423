// A customer list that changes on the server while the handheld reads it
// page by page: every name the server still holds is held once, under the
// name the server gave it last.
#include "sync_test_fixture.h"

#include "server/sync_jobs.h"

#include <cstdio>
#include <map>

namespace {

struct Entry {
  std::string name;
  std::string listId;
};

// A scripted customer page (command 37).
std::string Page(const std::vector<Entry>& entries) {
  std::string page = R"({"confsPara1": [)";
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    page += (i ? "," : "") + std::string(R"([["Name", ")") + e.name + R"("], ["EX_FullName", ")" + e.name +
            R"("], ["EX_ListID", ")" + e.listId + R"("]])";
  }
  return page + "]}";
}

// Customers C001 to C100 (list ids L001 to L100): a full first page.
std::vector<Entry> FirstPage() {
  std::vector<Entry> entries;
  char name[16], id[16];
  for (int i = 1; i <= 100; ++i) {
    std::snprintf(name, sizeof name, "C%03d", i);
    std::snprintf(id, sizeof id, "L%03d", i);
    entries.push_back({name, id});
  }
  return entries;
}

class RoadsListsTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
    app_->m_bSilent = TRUE;
  }
  // The held customers: list id to full names.
  std::map<std::string, std::vector<std::string>> HeldCustomers() {
    std::map<std::string, std::vector<std::string>> held;
    CTable& table = app_->m_customerTable;
    CCustomerRecord row;
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      if (table.ReadCurrent(&row))
        held[wince::ToUtf8(row.GetStringValue(LIST_LISTID).GetString())].push_back(
            wince::ToUtf8(row.GetStringValue(LIST_FULLNAME).GetString()));
    }
    return held;
  }
};

TEST_F(RoadsListsTest, AListThatChangesBetweenPagesHoldsEachNameOnce) {
  const std::string first = Page(FirstPage());
  struct Case {
    const char* what;
    std::vector<std::string> runs;  // each run's scripted pages, a JSON array
    int lastResult;
    size_t held;
  } cases[] = {
      // C050 renamed behind the mark: it comes again on the second page.
      {"renamed", {"[" + first + "," + Page({{"C101", "L101"}, {"Zenith Books", "L050"}}) + "]"}, 1, 101},
      // The cut comes between the pages; the rename reaches the resumed run.
      {"renamed across a cut",
       {"[" + first + R"(, {"drop": true}])", "[" + Page({{"C101", "L101"}, {"Zenith Books", "L050"}}) + "]"},
       1,
       101},
      // A server that sends its first page again gets no row twice.
      {"repeated page", {"[" + first + "," + first + "]"}, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartServer();
    app_->m_bLoggedOn = FALSE;
    int result = -1;
    for (const std::string& run : c.runs) {
      server_->Script(R"({"37": )" + run + "}");
      result = SyncDownloadCustomers(*app_, nullptr);
    }
    EXPECT_EQ(result, c.lastResult);
    if (c.runs.size() > 1) {
      EXPECT_NE(server_->LogText().find(R"("strPara1":"C100")"), std::string::npos) << "resumed behind its mark";
    }
    auto held = HeldCustomers();
    EXPECT_EQ(held.size(), c.held);
    for (const auto& [id, names] : held) EXPECT_EQ(names.size(), 1u) << id << " held as " << names.back();
    if (c.held > 100) {
      EXPECT_EQ(held["L050"], std::vector<std::string>{"Zenith Books"});
    }
    app_->m_customerTable.Delete();
    CSettingsStore::DeleteEntry(u"download", u"lastIDItem37");
  }
}

// A name made on the handheld while its list's download waits to be taken
// up again: the server's row of it, met behind the mark, takes its place.
TEST_F(RoadsListsTest, AResumedDownloadHoldsAWaitingNameOnce) {
  server_->Script(R"({"37": [)" + Page(FirstPage()) + R"(, {"drop": true}]})");
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 0);
  AddNewCustomer(u"Harbour Cafe");
  server_->Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "busy"}, "37": [)" +
                  Page({{"C101", "L101"}, {"Harbour Cafe", "L200"}}) + "]}");
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  ASSERT_NE(server_->LogText().find(R"("strPara1":"C100")"), std::string::npos) << "resumed behind its mark";
  auto held = HeldCustomers();
  EXPECT_EQ(held.size(), 102u);
  EXPECT_EQ(held["L200"], std::vector<std::string>{"Harbour Cafe"});
  EXPECT_EQ(held.count(""), 0u) << "the waiting row stayed beside the server's";
}

}  // namespace
