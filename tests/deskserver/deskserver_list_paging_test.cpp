// The stand-in server's list pages: each page starts strictly after the
// name the handheld sends, in the order the pages are cut in.
#include <sqlite3.h>

#include "deskserver_client.h"

#include <set>
#include <string>
#include <vector>

namespace {

class DeskServerListPagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::NewFolder("bq-desk-paging");
    ASSERT_FALSE(folder_.empty());
    data_ = folder_ + "/data";
  }
  void TearDown() override { test_support::RemoveFolder(folder_); }

  // A customer list request after the name, at most `size` entries.
  static std::string ListCustomers(const std::string& session, const std::string& after, int size) {
    return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
           " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Header><n:Token>" +
           session + "</n:Token><n:ID>1001</n:ID></e:Header><e:Body><n:execPara><in0><command>37</command>" +
           "<strPara1>" + after + "</strPara1><intPara1>" + std::to_string(size) +
           "</intPara1></in0></n:execPara></e:Body></e:Envelope>";
  }
  // The full names of a page's entries, in order: each entry's first value,
  // as the names hold the full name first. Texts stay in their XML form,
  // which a request carries back as it stands.
  static std::vector<std::string> FullNames(const std::string& reply) {
    std::vector<std::string> names;
    for (size_t at = reply.find("<confsPara1>"); at != std::string::npos; at = reply.find("<confsPara1>", at + 1)) {
      const size_t start = reply.find("<valuelist>", at) + 11;
      names.push_back(reply.substr(start, reply.find("</valuelist>", start) - start));
    }
    return names;
  }

  std::string folder_;
  std::string data_;
};

// Names that differ only in case are each one entry: paging one entry at a
// time puts a page boundary between them, and each page still starts with
// the next entry of the whole list.
TEST_F(DeskServerListPagingTest, NamesDifferingOnlyInCaseAreEachPagedOnce) {
  { Server first(data_); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data_ + "/company.db").c_str(), &db), SQLITE_OK);
  for (const char* name : {"Quay Stores", "QUAY STORES", "quay stores"}) {
    const std::string fields = std::string("[[\"EX_FullName\",\"") + name + "\"],[\"EX_ListID\",\"L-" + name +
                               "\"],[\"Name\",\"" + name + "\"]]";
    const std::string sql = "INSERT INTO list_records(kind, full_name, fields) VALUES('customer', '" +
                            std::string(name) + "', '" + fields + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  sqlite3_close(db);

  Server server(data_);
  ASSERT_NE(server.port, 0);
  const std::string session = SessionOf(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")));
  ASSERT_FALSE(session.empty());
  const std::vector<std::string> whole = FullNames(PostOnce(server.port, ListCustomers(session, "", 1000)));
  ASSERT_GE(whole.size(), 4u);

  std::vector<std::string> paged;
  for (std::string after; paged.size() <= whole.size();) {
    const std::vector<std::string> page = FullNames(PostOnce(server.port, ListCustomers(session, after, 1)));
    if (page.empty()) break;
    ASSERT_EQ(page.size(), 1u);
    paged.push_back(page[0]);
    after = page[0];
  }
  EXPECT_EQ(paged, whole);
  const std::set<std::string> names(whole.begin(), whole.end());
  EXPECT_EQ(names.size(), whole.size());
  for (const char* name : {"Quay Stores", "QUAY STORES", "quay stores"}) EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
