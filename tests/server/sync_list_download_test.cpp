// The list download against the stand-in server: pages of 100, the running
// count in the status line, the resume mark, and shared tables.
#include "sync_test_fixture.h"

namespace {

// Reads the resume mark of a list download. There is one setting for each command number, such as
// lastIDItem150 for the classes, and an empty text means that no download is waiting to be
// resumed.
CString Mark(int command) {
  CString name;
  name.Format(u"lastIDItem%d", command);
  return CSettingsStore::GetString(u"download", name, u"");
}

// Builds the status text of a page, so Updating(100, 200) gives "Updating [100] -- [200]".
std::u16string Updating(int from, int to) {
  CString text;
  text.Format(u"Updating [%d] -- [%d]", from, to);
  return Str(text);
}

}  // namespace

// Adds a download that is cut off part way, the common starting point of the tests about the
// resume mark.
class SyncListDownloadTest : public SyncTest {
 protected:
  // 250 classes whose download stops after two pages, with its mark.
  void StopClassesAfterTwoPages() {
    StartServer({"--generate-list", "class:250"});
    // The replies are used up in order: the two empty ones leave the server's own answer in place,
    // the third refuses the page. That leaves 200 of 250 rows, and the mark on the 200th name.
    server_->Script(R"({"150": [{}, {}, {"error1": true, "errorCode1": 99, "status1": "server busy"}]})");
    CDownloadProgressDlg first;
    SyncDownloadVendorLists(*app_, &first);
    EXPECT_EQ(first.Run(), 0);
    ASSERT_EQ(app_->m_classTable.HasRows(), 200);
    EXPECT_EQ(Str(Mark(150)), u"GEN-class-000200");
  }
};

// A full page does not tell whether more follows, so 100 entries need a second request that comes
// back empty, and 200 need a third. A page of 99 is short and ends the list at once.
TEST_F(SyncListDownloadTest, PagesOfAHundred) {
  struct Case {
    int entries;
    int requests;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {200, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    StartServer({"--generate-list", "payrollitem:" + std::to_string(c.entries)});
    app_->m_bLoggedOn = FALSE;  // a new server knows no session
    CRecordingProgressDlg dlg;
    SyncDownloadPayrollItems(*app_, &dlg);
    ASSERT_EQ(dlg.Run(), 1) << c.entries;
    EXPECT_EQ(Requests(147), c.requests) << c.entries;
    // Rows from the case before are still in the table when a case starts, so the exact count also
    // shows that a new download replaces them.
    EXPECT_EQ(app_->m_payrollItemTable.HasRows(), c.entries);
    EXPECT_TRUE(Mark(147).IsEmpty());
    for (int page = 0; page < c.requests; ++page) {
      // The end is capped at the number of entries. With 100 entries the empty second page reads
      // [100] -- [100].
      int from = page * 100, to = std::min(c.entries, from + 100);
      EXPECT_TRUE(dlg.Saw(Updating(from, to))) << c.entries << " page " << page;
    }
    CString finish;
    finish.Format(u"Download finish: %d items", c.entries);
    EXPECT_EQ(dlg.texts.back(), Str(finish));
    // Every row carries the list's name in its type property.
    CPayrollItemRecord row;
    if (c.entries > 0) {
      ASSERT_TRUE(app_->m_payrollItemTable.FindByString(&row, LIST_FULLNAME, u"GEN-payrollitem-000001", TRUE));
      EXPECT_EQ(Str(row.GetStringValue(PAYROLL_ITEM_TYPE)), u"pay roll item wage");
    }
  }
}

TEST_F(SyncListDownloadTest, InterruptedDownloadResumesBehindItsMark) {
  StopClassesAfterTwoPages();

  CDownloadProgressDlg second;
  SyncDownloadVendorLists(*app_, &second);
  EXPECT_EQ(second.Run(), 1);
  // The 200 rows already held and the 50 behind the mark.
  EXPECT_EQ(app_->m_classTable.HasRows(), 250);
  EXPECT_TRUE(Mark(150).IsEmpty());
  EXPECT_NE(server_->LogText().find("\"strPara1\":\"GEN-class-000200\""), std::string::npos);

  // Again after a finished download: a fresh start, each record once.
  CDownloadProgressDlg third;
  SyncDownloadVendorLists(*app_, &third);
  EXPECT_EQ(third.Run(), 1);
  EXPECT_EQ(app_->m_classTable.HasRows(), 250);
}

TEST_F(SyncListDownloadTest, MarkARowBehindAddsNoRowTwice) {
  StopClassesAfterTwoPages();
  // As a kill between the 200th row and its mark leaves it.
  CSettingsStore::WriteString(u"download", u"lastIDItem150", u"GEN-class-000199");

  CDownloadProgressDlg second;
  SyncDownloadVendorLists(*app_, &second);
  EXPECT_EQ(second.Run(), 1);
  // The server sends 51 entries after the 199th, and the first of them is already held. Adding it
  // blindly would give 251.
  EXPECT_EQ(app_->m_classTable.HasRows(), 250);
  CDWordArray ids;
  CCeDBProp name(LIST_FULLNAME, CEVT_LPWSTR);
  name.SetString(u"GEN-class-000200");
  EXPECT_EQ(app_->m_classTable.FindIdsWhere(ids, name), 1);
  EXPECT_TRUE(Mark(150).IsEmpty());
}

TEST_F(SyncListDownloadTest, DownloadStoppedBeforeItsFirstRowIsQueuedAgain) {
  StartServer({"--generate-list", "class:250"});
  CDownloadProgressDlg first;
  SyncDownloadVendorLists(*app_, &first);
  ASSERT_EQ(first.Run(), 1);
  ASSERT_EQ(app_->m_classTable.HasRows(), 250);
  // Again, and the first page fails: the rows held stay until a page comes.
  server_->Script(R"({"150": [{"error1": true, "errorCode1": 99, "status1": "server busy"}]})");
  CDownloadProgressDlg second;
  SyncDownloadVendorLists(*app_, &second);
  EXPECT_EQ(second.Run(), 0);
  EXPECT_EQ(app_->m_classTable.HasRows(), 250);

  CDownloadProgressDlg next;
  QueueNeededLists(*app_, next, SYNC_VENDOR_LISTS, nullptr);
  // The kind covers several lists, vendors and terms among them, but these were finished; the
  // class list, command 150, is the one that was cut off.
  ASSERT_EQ(next.Queue().GetSize(), 1);
  EXPECT_EQ(next.Queue()[0].nCommand, 150);
  EXPECT_EQ(next.Run(), 1);
  EXPECT_EQ(app_->m_classTable.HasRows(), 250);

  // Finished: nothing of the kind is queued again.
  CDownloadProgressDlg none;
  QueueNeededLists(*app_, none, SYNC_VENDOR_LISTS, nullptr);
  EXPECT_FALSE(none.HasItems());
}

TEST_F(SyncListDownloadTest, APageOfMoreThanWasAskedForIsRefusedWhole) {
  StartServer();
  std::string entries;
  // One entry more than a page may hold, named Item 1000 to Item 1100. The first hundred must not
  // be stored either.
  for (int i = 0; i < 101; ++i)
    entries += std::string(i > 0 ? "," : "") + "[[\"EX_FullName\", \"Item " + std::to_string(1000 + i) + "\"]]";
  server_->Script("{\"147\": {\"confsPara1\": [" + entries + "]}}");
  CRecordingProgressDlg dlg;
  SyncDownloadPayrollItems(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 0);
  EXPECT_EQ(app_->m_payrollItemTable.HasRows(), 0);
  EXPECT_TRUE(dlg.Saw(u"Download stopped: the server sent 101 entries where 100 were asked for"));
}

TEST_F(SyncListDownloadTest, RefusedPageLetsTheRunGoOn) {
  StartServer();
  // Error code 10 ends this one list and the run still returns 1, unlike code 99 in the tests
  // above, which stops the run with 0.
  server_->Script(R"({"145": {"error1": true, "errorCode1": 10, "status1": ""}})");
  CDownloadProgressDlg dlg;
  SyncDownloadVendorLists(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(Requests(157), 1);  // the terms after the refused vendors
}

// Vendors and other names share one table and are told apart by VENDOR_DATA_TYPE. Replacing the
// vendors must leave the rows of other types alone.
TEST_F(SyncListDownloadTest, VendorsReplaceOnlyTheirShareOfTheTable) {
  StartServer();
  AddVendorRow(u"Old helper", u"Other Name");
  AddVendorRow(u"Old supplier", u"Vendor");

  // The item is put together by hand, so that the vendor list runs without the other lists of its
  // kind.
  DownloadItem item;
  item.nRequestedKind = SYNC_VENDOR_LISTS;
  item.pfnRoutine = FindSyncKind(SYNC_VENDOR_LISTS)->routine;
  item.pTable = &app_->m_vendorTable;
  item.pLayout = new CVendorRecord;
  // Passes ownership of the layout allocated above to the item, which is why the test does not
  // delete it.
  item.bOwnsLayout = 1;
  item.wTypeProp = VENDOR_DATA_TYPE;
  item.nCommand = CMD_LIST_VENDORS;
  item.strDisplayName = u"Vendor";
  CRecordingProgressDlg dlg;
  dlg.AddDownloadItem(item);
  EXPECT_EQ(dlg.Run(), 1);
  // Counting starts at the one row that was kept, so three vendors from the server bring it to 4.
  EXPECT_TRUE(dlg.Saw(Updating(1, 4)));  // counted from the other names
  CVendorRecord probe;
  EXPECT_FALSE(app_->m_vendorTable.FindByString(&probe, LIST_FULLNAME, u"Old supplier", TRUE));
  EXPECT_TRUE(app_->m_vendorTable.FindByString(&probe, LIST_FULLNAME, u"Old helper", TRUE));
  EXPECT_TRUE(app_->m_vendorTable.FindByString(&probe, LIST_FULLNAME, u"Hollis Hardware Wholesale", TRUE));
  EXPECT_EQ(app_->m_vendorTable.HasRows(), 4);
}
