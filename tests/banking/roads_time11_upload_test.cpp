// Roads of the time tracking list's Upload: what does not go up is said.
#include "app/server_commands.h"
#include "banking/time_tracking_dlg.h"
#include "banking/time_tracking_list_dlg.h"
#include "server/sync_jobs.h"
#include "time_fixture.h"
#include "../support/message_boxes.h"
#include "../support/text.h"

#include <string>
#include <vector>

using namespace banking_test;
using test_support::Str;

namespace {

class RoadsTime11UploadTest : public TimeTest {
 protected:
  void SetUp() override {
    TimeTest::SetUp();
    UseTimeWindowForSmith();
    // Each log-on sends the names made here first, as the program wires it.
    Services().uploadNewNames.Wire([](CAppData& app) { UploadPendingNewComponents(app, nullptr); });
  }
};

// Time for a customer made on this handheld waits until the server has
// taken the customer. The server refuses the name at the log-on of the
// list's Upload, and a second Upload in the same session does not offer it
// again: each says that the record stays, rather than ending as if
// everything went.
TEST_F(RoadsTime11UploadTest, TimeForACustomerTheServerHasNotTakenIsSaidToWait) {
  CCustomerRecord made = test_support::NamedRecord<CCustomerRecord>(CUSTOMER_NAME, u"Lantern Books");
  ASSERT_TRUE(app_->m_customerTable.AddRecord(&made));
  app_->IndexNewNameOfTable(&app_->m_customerTable, u"Lantern Books", 0);
  TimeTyped(u"Lantern Books", u"0:45", false);
  TimeTyped(u"Smith", u"1:00", false);
  server_.Script(R"({"180": {"error1": true, "errorCode1": 10, "status1": "The name is locked"}})");

  const std::u16string waits =
      u"1 time record waits for a customer made on this handheld to reach the server. It stays here and goes with a "
      u"later upload.";
  for (int upload = 0; upload < 2; ++upload) {
    SCOPED_TRACE(upload);
    wince::ClearMessageBoxTranscript();
    Upload();
    const auto boxes = wince::MessageBoxTranscript();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, waits);
    EXPECT_EQ(server_.Requests(CMD_UPLOAD_TIME_RECORD).size(), 1u);
    CTimeTrackingRecord waiting, sent;
    ASSERT_TRUE(FindTimeRecord(u"Lantern Books", waiting));
    EXPECT_FALSE(waiting.GetBoolValue(TIME_UPLOADED));
    EXPECT_EQ(Str(waiting.GetStringValue(TIME_DURATION)), u"00:45");
    ASSERT_TRUE(FindTimeRecord(u"Smith", sent));
    EXPECT_TRUE(sent.GetBoolValue(TIME_UPLOADED));
  }

  // Taken at the next log-on, the customer goes first and its time follows.
  server_.Script("{}");
  app_->m_bLoggedOn = FALSE;
  wince::ClearMessageBoxTranscript();
  Upload();
  EXPECT_TRUE(wince::MessageBoxTranscript().empty());
  CTimeTrackingRecord gone;
  ASSERT_TRUE(FindTimeRecord(u"Lantern Books", gone));
  EXPECT_TRUE(gone.GetBoolValue(TIME_UPLOADED));
  EXPECT_EQ(server_.Requests(CMD_UPLOAD_TIME_RECORD).size(), 2u);
}

}  // namespace
