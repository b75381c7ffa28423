// Roads of one employee's day timed on two handhelds that the server knows
// as two devices: the very same work typed on each is two entries, counted
// once each on both handhelds and on the server, to the minute.
#include "app/server_commands.h"
#include "app/settings_store.h"
#include "banking/time_tracking_dlg.h"
#include "time_fixture.h"
#include "../support/message_boxes.h"
#include "../support/text.h"

#include <string>
#include <vector>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsTime11TwoHandheldsTest : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    UseTimeWindowForSmith();
    CCustomerRecord jones = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Jones");
    ASSERT_TRUE(app_->m_customerTable.AddRecord(&jones));
  }
  // The time records held here, taken away, as when another handheld is
  // picked up, and put back.
  std::vector<CTimeTrackingRecord> TakeRecords() {
    std::vector<CTimeTrackingRecord> held;
    ForEachInKeyOrder(app_->m_timeTrackingTable, TIME_ID, [&](const CRecord& record, DWORD) {
      CTimeTrackingRecord copy;
      static_cast<CRecord&>(copy) = record;
      held.push_back(copy);
    });
    EXPECT_TRUE(app_->m_timeTrackingTable.Delete());
    CSettingsStore::DeleteEntry(u"download", u"TimeTrackingTo");
    return held;
  }
  void PutBack(std::vector<CTimeTrackingRecord>& held) {
    for (CTimeTrackingRecord& record : held) EXPECT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
};

// Each handheld types the same 1:20 for Ada and Smith today; this one's
// answer is cut in the second case, and the week comes down before the
// resend settles it.
TEST_F(RoadsTime11TwoHandheldsTest, TheSameWorkTypedOnEachIsTwoEntriesCountedOnceEach) {
  const struct {
    const char16_t* customer;
    bool cut;
  } cases[] = {{u"Smith", false}, {u"Jones", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.customer));
    const size_t sentBefore = server_.Requests(CMD_UPLOAD_TIME_RECORD).size();
    TimeTyped(c.customer, u"1:20");
    if (c.cut) server_.Script(R"({"152": [{"cutAfterBytes": 150}]})");
    Upload();
    server_.Script("{}");
    test_support::TakeBoxes();
    std::vector<CTimeTrackingRecord> own = TakeRecords();
    ASSERT_EQ(own.size(), 1u);

    BecomeAnotherHandheld();
    TimeTyped(c.customer, u"01:20");
    Upload();
    DownloadTimeSheets();
    EXPECT_EQ(Rows(c.customer), 2);
    EXPECT_EQ(WeekTotal(c.customer), u"02:40");
    TakeRecords();

    BecomeThisHandheldAgain();
    PutBack(own);
    Move(60);
    DownloadTimeSheets();
    Upload();
    test_support::ExpectNoBoxes();
    EXPECT_EQ(Rows(c.customer), 2);
    EXPECT_EQ(WeekTotal(c.customer), u"02:40");
    const auto sent = server_.Requests(CMD_UPLOAD_TIME_RECORD);
    ASSERT_EQ(sent.size(), sentBefore + (c.cut ? 3u : 2u));
    for (size_t i = sentBefore; i < sent.size(); ++i) EXPECT_NE(sent[i].find("01:20"), std::string::npos);

    // The server holds the two, once each.
    ASSERT_TRUE(app_->m_timeTrackingTable.Delete());
    DownloadAfresh();
    EXPECT_EQ(Rows(c.customer), 2);
    EXPECT_EQ(WeekTotal(c.customer), u"02:40");
    TakeRecords();
  }
}

}  // namespace
