// A time record whose job and notes hold marks of XML and of lists, a line
// break, a tab and letters beyond ASCII: typed in the time window, sent to
// the stand-in server, and listed back in the time sheets as the one record
// already held, its texts as typed.
#include "banking/time_tracking_dlg.h"
#include "banking/weekly_timesheet_dlg.h"
#include "time_fixture.h"
#include "../support/message_boxes.h"

#include <string>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsText8TimeTest : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    UseTimeWindowForSmith();
  }
};

TEST_F(RoadsText8TimeTest, NotesAndJobComeBackFromTheServerAsTyped) {
  const std::u16string job = u"M\u00fcller & S\u00f6hne <B\u00e4ckerei> \u674e\u8bb0";
  const std::u16string notes = u"Fitting & <sanding>; \"2\" coats, 'oak'\r\n\u00e9\u00fc \u20ac5\tdone";
  CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, job.c_str());
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));

  app_->ShowTimeTracking();
  HWND window = app_->m_pTimeTrackingDlg->GetSafeHwnd();
  Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
  Choose(window, CTimeTrackingDlg::kJobBox, job.c_str());
  SetDlgItemTextW(window, CTimeTrackingDlg::kNotes, notes.c_str());
  SetDlgItemTextW(window, CTimeTrackingDlg::kDuration, u"1:15");
  gwes::test::Command(window, CTimeTrackingDlg::kCmdStart);
  gwes::test::Command(window, CTimeTrackingDlg::kCmdStop);
  gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
  CTimeTrackingRecord stored;
  ASSERT_TRUE(FindTimeRecord(job.c_str(), stored));
  EXPECT_EQ(Str(stored.GetStringValue(TIME_NOTES)), notes);

  Upload();
  ASSERT_TRUE(FindTimeRecord(job.c_str(), stored));
  ASSERT_TRUE(stored.GetBoolValue(TIME_UPLOADED));
  const std::u16string txn = Str(stored.GetStringValue(TIME_TXN_ID));
  EXPECT_FALSE(txn.empty());

  for (int download = 0; download < 2; ++download) {
    SCOPED_TRACE(download);
    DownloadAfresh();
    EXPECT_EQ(Rows(job.c_str()), 1);
    ASSERT_TRUE(FindTimeRecord(job.c_str(), stored));
    EXPECT_EQ(Str(stored.GetStringValue(TIME_TXN_ID)), txn);
    EXPECT_EQ(Str(stored.GetStringValue(TIME_NOTES)), notes);
    EXPECT_EQ(Str(stored.GetStringValue(TIME_DURATION)), u"01:15");
  }
  CWeeklyTimesheetDlg sheet(nullptr);
  gwes::test::OnModal(CWeeklyTimesheetDlg::kPortraitTemplate, [&](HWND dialog) {
    EXPECT_EQ(sheet.m_grid.GetRowCount(), 2);
    EXPECT_EQ(ItemText(dialog, CWeeklyTimesheetDlg::kTotal), u"01:15");
    gwes::test::Command(dialog, CWeeklyTimesheetDlg::kCmdExit);
  });
  sheet.DoModal();
  test_support::ExpectNoBoxes();
}

// A listed name typed into a pick box with blanks around it, as the soft
// keyboard leaves a word, or in another case, is that name; of two names
// differing only in case, the one typed so; a listed name with a blank of
// its own is found typed with it.
TEST_F(RoadsText8TimeTest, APickBoxTakesTheListedNameTypedWithBlanksOrCase) {
  for (const char16_t* name : {u"HARBOUR CAFE", u"Harbour Cafe", u"Quay Stores "}) {
    CCustomerRecord customer = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, name);
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&customer));
  }
  const struct {
    const char16_t* typed;
    const char16_t* taken;
  } cases[] = {
      {u"Smith ", u"Smith"},
      {u"  smith\t", u"Smith"},
      {u"Harbour Cafe", u"Harbour Cafe"},
      {u"HARBOUR CAFE ", u"HARBOUR CAFE"},
      {u"quay stores ", u"Quay Stores "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.typed));
    app_->m_timeTrackingTable.Delete();
    app_->ShowTimeTracking();
    HWND window = app_->m_pTimeTrackingDlg->GetSafeHwnd();
    Choose(window, CTimeTrackingDlg::kNameBox, u"Ada");
    TypeName(window, CTimeTrackingDlg::kJobBox, c.typed);
    SetDlgItemTextW(window, CTimeTrackingDlg::kDuration, u"0:10");
    gwes::test::Command(window, CTimeTrackingDlg::kCmdSave);
    test_support::ExpectNoBoxes();
    CTimeTrackingRecord stored;
    EXPECT_TRUE(FindTimeRecord(c.taken, stored));
    EXPECT_EQ(Rows(c.taken), 1);
  }
}

}  // namespace
