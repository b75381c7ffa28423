// Roads of the time sheet between two handhelds of one company: time the
// other sent for a day this one has downloaded already still comes down,
// once, and its week sums it to the minute as the server holds it.
#include "banking/weekly_timesheet_dlg.h"
#include "gridctrl/GridNotify.h"
#include "time_fixture.h"
#include "../support/grid_taps.h"
#include "../support/list_records.h"
#include "../support/text.h"

#include <sqlite3.h>

#include <string>
#include <vector>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsTimesheet8Test : public TimeTest {
 protected:
  // The last day of the month before this one.
  CTime EndOfLastMonth() { return DaysAgo(app_->CurrentTime().GetDay()); }

  // What the desktop does to the demo company's time sheet entry, as SQL on
  // its store.
  void OnTheServer(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server_.dataDir() + "/company.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  // The demo entry as Ada's, of the day, for the minutes.
  void ServerEntryIs(const CTime& day, const std::string& duration) {
    OnTheServer(R"(UPDATE documents SET header = '[["Entity","Ada"],["Customer","Marlow"],["Duration",")" +
                duration + R"("],["Date",")" + test_support::Utf8(Str(app_->TodayDateText(day))) +
                R"("],["TxnID","TS-T1"]]' WHERE txn_id = 'TS-T1')");
  }
};

// This handheld downloaded the sheet (its mark is now); the other then
// sends time for a day before the mark. The next download brings it, once
// however often it runs, under the server's id.
TEST_F(RoadsTimesheet8Test, TimeSentForADayBeforeTheMarkComesDownOnce) {
  const struct {
    const char* name;
    const char16_t* customer;
    int daysAgo;  // -1: the last day of last month
  } cases[] = {
      {"yesterday", u"Smith", 1},
      {"last week", u"Jones", 7},
      {"the end of last month", u"Brown", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadTimeSheets();
    const CTime day = c.daysAgo < 0 ? EndOfLastMonth() : DaysAgo(c.daysAgo);
    AnotherHandheldSends(c.customer, u"01:17", day);
    for (int download = 0; download < 2; ++download) {
      SCOPED_TRACE(download);
      Move(60);
      DownloadTimeSheets();
      ASSERT_EQ(Rows(c.customer), 1);
    }
    CTimeTrackingRecord record;
    ASSERT_TRUE(FindTimeRecord(c.customer, record));
    EXPECT_EQ(Str(record.GetStringValue(TIME_TXN_ID)).rfind(u"TX-", 0), 0u);
    EXPECT_EQ(Str(record.GetStringValue(TIME_DATE)), Str(app_->TodayDateText(day)));
    EXPECT_EQ(WeekTotal(c.customer, day), u"01:17");
  }
}

// This handheld's own time for last week, stored by the server with its
// answer lost, comes down after the mark; with the resend settled the week
// holds it once.
TEST_F(RoadsTimesheet8Test, OwnTimeForLastWeekWithItsAnswerLostCountsOnce) {
  DownloadTimeSheets();
  const CTime day = DaysAgo(6);
  AddRecord(u"Smith", u"02:05", day);
  server_.Script(R"({"152": [{"cutAfterBytes": 150}]})");
  Upload();
  server_.Script("{}");
  Move(60);
  DownloadTimeSheets();
  Upload();
  EXPECT_EQ(Rows(u"Smith"), 1);
  EXPECT_EQ(WeekTotal(u"Smith", day), u"02:05");
}

// The desktop changes an entry this handheld holds (its minutes, then its
// day, back into last month): each next download follows it, and the week
// shows the server's minutes on the server's day. Removed on the server, it
// stays here until the sheet's table is emptied and downloaded again.
TEST_F(RoadsTimesheet8Test, AnEntryTheServerChangesFollowsItAndEmptyingDropsARemovedOne) {
  ServerEntryIs(DaysAgo(3), "01:30");
  DownloadAfresh();
  EXPECT_EQ(WeekTotal(u"Marlow", DaysAgo(3)), u"01:30");

  const struct {
    const char* name;
    CTime day;
    const char* duration;
  } changes[] = {
      {"minutes", DaysAgo(3), "00:45"},
      {"day", EndOfLastMonth(), "PT0H59M"},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    ServerEntryIs(change.day, change.duration);
    Move(60);
    DownloadTimeSheets();
    ASSERT_EQ(Rows(u"Marlow"), 1);
    CTimeTrackingRecord record;
    ASSERT_TRUE(FindTimeRecord(u"Marlow", record));
    EXPECT_EQ(Str(record.GetStringValue(TIME_DATE)), Str(app_->TodayDateText(change.day)));
  }
  EXPECT_EQ(WeekTotal(u"Marlow", EndOfLastMonth()), u"00:59");

  OnTheServer("DELETE FROM documents WHERE txn_id = 'TS-T1'");
  Move(60);
  DownloadTimeSheets();
  EXPECT_EQ(Rows(u"Marlow"), 1);
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [](HWND dialog) {
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdClear);
    gwes::test::OnModal(kSyncDialogTemplate, [](HWND) {});
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdDownload);
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  CWeeklyTimesheetDlg(nullptr).DoModal();
  EXPECT_EQ(Rows(u"Marlow"), 0);
}

}  // namespace
