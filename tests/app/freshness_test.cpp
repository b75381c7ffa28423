// Whether the time-tracking data may be used without a new download.
#include "app_test_support.h"

namespace {

void StampHoursAgo(CAppData& app, CTimeSpan age) {
  CSettingsStore::WriteString(u"download", u"TimeTrackingTo", app.DateTimeIsoText(app.CurrentTime() - age));
}

TEST_F(AppTest, TimeTrackingFreshnessByStampAndRows) {
  // No stamp and no rows: stale, and the database now exists.
  EXPECT_FALSE(app_->IsTimeTrackingFresh());
  EXPECT_TRUE(CCeDBDatabase::Exists(u"BrookmereTimeTracking"));

  StampHoursAgo(*app_, CTimeSpan(0, 24, 59, 0));
  EXPECT_TRUE(app_->IsTimeTrackingFresh());
  StampHoursAgo(*app_, CTimeSpan(0, 25, 0, 0));
  EXPECT_FALSE(app_->IsTimeTrackingFresh());
  // A stamp later than now counts as very old.
  StampHoursAgo(*app_, CTimeSpan(-1, 0, 0, 0));
  EXPECT_FALSE(app_->IsTimeTrackingFresh());

  // Rows on the handheld make it fresh whatever the stamp says.
  CTimeTrackingRecord task;
  task.SetShortById(TIME_ID, 1);
  task.m_bValid = TRUE;
  ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&task));
  EXPECT_TRUE(app_->IsTimeTrackingFresh());
  CSettingsStore::DeleteEntry(u"download", u"TimeTrackingTo");
  EXPECT_TRUE(app_->IsTimeTrackingFresh());
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
