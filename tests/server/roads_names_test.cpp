// Names made on two handhelds: the same new customer or vendor added on
// each, in the same or another case, or sent again after its answer was
// lost, is one name on the server and one row on each handheld after a
// download.
#include "sync_test_fixture.h"

#include "server/logon.h"
#include "server/sync_jobs.h"
#include "wince/codepage.h"

namespace {

class RoadsNamesTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    StartServer();
  }

  // A log-on, which sends the names made on the handheld first.
  void LogOn() {
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
    app_->m_bLoggedOn = FALSE;
    ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  }

  // Rows of the table whose full name equals the name, without regard to
  // case.
  static int Holds(CTable& table, CRecord& row, const std::u16string& name) {
    int n = 0;
    for (int j = 0; j < table.HasRows(); ++j) {
      table.Open(0);
      table.GetDatabase().SeekToIndex(j);
      if (table.ReadCurrent(&row) && row.GetStringValue(LIST_FULLNAME).CompareNoCase(name.c_str()) == 0) ++n;
    }
    return n;
  }
};

TEST_F(RoadsNamesTest, TheSameNewNameFromTwoHandheldsIsOneName) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    bool vendor;
  } cases[] = {
      {u"Harbour Cafe", u"Harbour Cafe", false},
      {u"Harbour Cafe", u"HARBOUR CAFE", false},
      {u"Quayside Timber", u"quayside timber", true},
  };
  size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(wince::ToUtf8(c.second));
    StartServer();
    const size_t a = next++, b = next++;
    for (size_t handheld : {a, b}) {
      UseHandheld(handheld);
      const char16_t* name = handheld == a ? c.first : c.second;
      if (c.vendor) {
        AddNewVendor(name);
      } else {
        AddNewCustomer(name);
      }
      LogOn();
      EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0) << "the name stays waiting";
    }
    EXPECT_EQ(ServerHolds(c.vendor ? "vendor" : "customer", c.first), 1);

    // Both handhelds hold it once after a download of the list, and the
    // name the second one's documents carry finds the server's row.
    for (size_t handheld : {a, b}) {
      UseHandheld(handheld);
      CVendorRecord vendor;
      CCustomerRecord customer;
      CString found;
      if (c.vendor) {
        ASSERT_EQ(SyncDownloadVendorLists(*app_, nullptr), 1);
        EXPECT_EQ(Holds(app_->m_vendorTable, vendor, c.first), 1);
        found = app_->FindVendor(c.second, TRUE).GetStringValue(LIST_FULLNAME);
      } else {
        ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
        EXPECT_EQ(Holds(app_->m_customerTable, customer, c.first), 1);
        found = app_->FindCustomer(c.second, TRUE).GetStringValue(LIST_FULLNAME);
      }
      EXPECT_EQ(Str(found), c.first);
    }
  }
}

// The second handheld downloads the list while its own new name waits: the
// server's row of that name takes the place of its own, whatever the case.
TEST_F(RoadsNamesTest, AListDownloadWhileTheNameWaitsHoldsItOnce) {
  AddNewCustomer(u"Harbour Cafe");
  LogOn();
  UseHandheld(1);
  app_->m_bSilent = TRUE;
  AddNewCustomer(u"HARBOUR CAFE");
  server_->Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "busy"}})");
  LogOn();
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  ASSERT_EQ(app_->m_nameIndexTable.HasRows(), 1);
  CCustomerRecord row;
  EXPECT_EQ(Holds(app_->m_customerTable, row, u"Harbour Cafe"), 1);
  EXPECT_EQ(Str(app_->FindCustomer(u"HARBOUR CAFE", TRUE).GetStringValue(LIST_FULLNAME)), u"Harbour Cafe");

  server_->Script("{}");
  LogOn();
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  EXPECT_EQ(ServerHolds("customer", u"Harbour Cafe"), 1);
}

TEST_F(RoadsNamesTest, ANewNameWhoseAnswerWasLostIsOneNameAfterTheNextRun) {
  AddNewCustomer(u"Lantern Books");
  server_->Script(R"({"180": [{"cutAfterBytes": 20}]})");
  app_->m_bSilent = TRUE;
  LogOn();
  EXPECT_EQ(Requests(180), 1);
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 1);

  LogOn();  // the next run's log-on sends it again
  EXPECT_EQ(app_->m_nameIndexTable.HasRows(), 0);
  EXPECT_EQ(ServerHolds("customer", u"Lantern Books"), 1);
  ASSERT_EQ(SyncDownloadCustomers(*app_, nullptr), 1);
  CCustomerRecord row;
  EXPECT_EQ(Holds(app_->m_customerTable, row, u"Lantern Books"), 1);
}

}  // namespace
