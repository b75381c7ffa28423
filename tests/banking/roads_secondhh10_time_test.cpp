// Roads of one employee's time recorded on two handhelds for the same day:
// the answer to this handheld's record is cut, and the next download brings
// the server's copy of it beside the other's. Each piece of work counts
// once, here and on the server, also when both took the very same work.
#include "time_fixture.h"
#include "app/server_commands.h"
#include "../support/list_records.h"
#include "../support/message_boxes.h"
#include "../support/text.h"

using namespace banking_test;
using test_support::Str;

namespace {

using RoadsSecondhh10TimeTest = TimeTest;

TEST_F(RoadsSecondhh10TimeTest, OwnTimeWithItsAnswerCutAndTheOthersOfTheSameDayCountOnceEach) {
  const struct {
    const char16_t* customer;
    const char16_t* others;  // the other handheld's minutes of the same work
    const char16_t* week;
  } cases[] = {{u"Smith", u"01:00", u"03:05"}, {u"Jones", u"02:05", u"04:10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Utf8(c.customer));
    DownloadTimeSheets();
    const CTime day = DaysAgo(2);
    const size_t sent = server_.Requests(CMD_UPLOAD_TIME_RECORD).size();

    ASSERT_NO_FATAL_FAILURE(AnotherHandheldSends(c.customer, c.others, day));

    AddRecord(c.customer, u"02:05", day);
    server_.Script(R"({"152": [{"cutAfterBytes": 150}]})");
    Upload();
    server_.Script("{}");
    test_support::TakeBoxes();
    Move(60);
    DownloadTimeSheets();
    Upload();
    test_support::ExpectNoBoxes();
    EXPECT_EQ(server_.Requests(CMD_UPLOAD_TIME_RECORD).size(), sent + 3);
    EXPECT_EQ(Rows(c.customer), 2);
    EXPECT_EQ(WeekTotal(c.customer, day), c.week);

    // A handheld that holds none of it brings down the two, once.
    ASSERT_TRUE(app_->m_timeTrackingTable.Delete());
    DownloadAfresh();
    EXPECT_EQ(Rows(c.customer), 2);
    EXPECT_EQ(WeekTotal(c.customer, day), c.week);
  }
}

}  // namespace
